// A desktop session with PORTKEP2 started in it, its ports set in a Windows directory of the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "win_session.h"
#include "wintypes.h"

class ProgramFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void TearDown() override;

  // Writes the [PORTKEP2] keys (an empty value removes a key) and starts the program; answers its
  // instance, or the WinExec error.
  UINT Start(win::ClockMode clock, const std::string& localPort, const std::string& remotePort,
             const std::string& extraKey = "", const std::string& extraValue = "");
  // The program's module file, by its full path.
  static const char* ModuleFile();
  // Ends the session: the program is asked to quit and its task ends.
  void Stop();

  std::unique_ptr<win::Session> session;
  HTASK task = 0;
};
