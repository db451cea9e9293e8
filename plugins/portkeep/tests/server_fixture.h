// One desktop session with the host's broker and classes, the PORTKEEP plug-in loaded from its
// file, a transport task, and client objects of the test's own that record what reaches them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../framework/tests/box_answers.h"
#include "test_client.h"
#include "win_session.h"
#include "windows.h"

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  virtual win::SessionOptions Options() const { return {}; }

  // Loads the plug-in and runs QV_REGISTERDLL: the sheet id.
  DWORD RegisterPlugin();
  TestClient& NewClient();
  // Lets every task and the broker's queue run until nothing moves.
  void Settle();
  LRESULT ToServer(TestClient& from, WORD message, LPARAM p1 = 0, LPARAM p2 = 0);
  LRESULT PostToServer(TestClient& from, WORD message, LPARAM p1 = 0, LPARAM p2 = 0);
  DWORD ServerId() const;
  // Whether one of the texts of a box the operator saw holds `part`.
  static bool ShowsText(const fw_test::SeenBox& box, const std::string& part);

  std::filesystem::path dir_;
  std::unique_ptr<win::Session> session;
  HINSTANCE plugin = 0;
  DWORD clientClass = 0;
  std::vector<TestClient*> clients;
};
