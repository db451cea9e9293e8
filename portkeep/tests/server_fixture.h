// One desktop session with the host's broker and classes, the PORTKEEP plug-in loaded from its
// file, a transport task, and client objects of the test's own that record what reaches them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "comunit.h"
#include "qvclassobject.h"
#include "win_session.h"
#include "windows.h"

struct Received {
  DWORD sender;
  WORD message;
  LPARAM p1;
  LPARAM p2;
  std::vector<BYTE> block;  // the data of a reply or trap block, without its prefix
};

class TestClient : public QVLeaf {
 public:
  explicit TestClient(DWORD classId) : QVLeaf(classId, 0) {}
  LRESULT OnMessage(DWORD sender, WORD message, LPARAM p1, LPARAM p2) override;

  std::vector<Received> received;
  std::function<void(TestClient&, WORD message)> onMessage;  // runs after recording
};

// A ComUnit as the encoder makes it: the requester, the cookie and a message of a few bytes.
std::vector<BYTE> RequestUnit(DWORD requester, WORD cookie, WORD status = 0);
// A far block {size; data} made the way a client makes one.
void* FarBlockOf(const std::vector<BYTE>& data);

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

  std::unique_ptr<win::Session> session;
  HINSTANCE plugin = 0;
  DWORD clientClass = 0;
  std::vector<TestClient*> clients;
};
