// One desktop session with the host's broker and classes (and "QVArchive"), the ALERTVOY plug-in
// loaded from its file and registered, and the test objects of test_objects.h.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "test_objects.h"
#include "trap_event.h"
#include "win_session.h"
#include "windows.h"

class AlertVoyFixture : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // QV_REGISTERDLL with the flag: the sheet id.
  DWORD RegisterPlugin(WORD noInstances = 0);
  void Settle();
  LRESULT To(DWORD receiver, WORD message, LPARAM p1 = 0, LPARAM p2 = 0);
  DWORD Manager() const;
  DWORD Class(const char* name) const;
  // A "Trap Agent" with the given traps (enabled, severity 0, named "trap<id>").
  DWORD NewAgent(const std::vector<DWORD>& trapIds);
  // A FARPOOL id list of the ids (freed by the caller).
  static void* List(const std::vector<DWORD>& ids);
  LRESULT Dispatch(const TrapEvent& event);
  static TrapEvent Event(DWORD agent, DWORD trapId, const char* text = "linkDown - ifIndex.2 = 2");

  std::filesystem::path dir_;
  std::unique_ptr<win::Session> session;
  HINSTANCE plugin = 0;
  alertvoy_test::BrowserStandIn browser;
};
