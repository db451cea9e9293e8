// A session with the host's broker and classes, "QVArchive", ALERTVOY's classes (without instances),
// a trap manager stand-in that keeps the events it gets, and THRESH's language library as the
// resource module; or, with realTrapManager_ set before SetUp, ALERTVOY's own instances (the trap
// manager, its severities and fixed actions) in place of the stand-in.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qvclassobject.h"
#include "trap_event.h"
#include "win_session.h"
#include "windows.h"

namespace thresh_test {

// The first "AlertVoyager": keeps every event; severities 0, 1, 2 have colours yellow, blue, red.
class ManagerStandIn : public QVLeaf {
 public:
  using QVLeaf::QVLeaf;
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override;
  std::vector<TrapEvent> events;
  LRESULT answer = 1;
};

// An object that records what it is sent (an owner of levels, a threshold's stand-in).
class Recorder : public QVLeaf {
 public:
  using QVLeaf::QVLeaf;
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override;
  std::vector<std::pair<WORD, LPARAM>> seen;
};

class ThreshFixture : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;
  void Settle();
  DWORD NewRecorder();
  static std::string TextOf(LRESULT farText);

  std::filesystem::path dir_;
  std::unique_ptr<win::Session> session;
  HINSTANCE alertvoy = 0;
  bool realTrapManager_ = false;
  ManagerStandIn* manager = nullptr;  // none with the real trap manager
  std::vector<Recorder*> recorders;
  std::vector<uint8_t> language_;
};

}  // namespace thresh_test
