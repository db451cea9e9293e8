/*
 * Starts the program under test in a fresh session for each Start call and ends it again at
 * tear-down. The environment variable for the Windows directory is set once per suite, the
 * settings are written next, and the program is launched last, so it finds them in place.
 */
#include "program_fixture.h"

#include <stdlib.h>

#include "transport_settings.h"
#include "windows.h"

void ProgramFixture::SetUpTestSuite() {
  // Initialised on the first call only, so suites in one process share the directory. mkdtemp
  // fills in the pattern in place; when it fails, /tmp is used.
  static std::string dir = [] {
    char pattern[] = "/tmp/tolvex-pk2-windir-XXXXXX";
    return std::string(mkdtemp(pattern) ? pattern : "/tmp");
  }();
  setenv("TOLVEX_WINDIR", dir.c_str(), 1);
}

UINT ProgramFixture::Start(win::ClockMode clock, const std::string& localPort, const std::string& remotePort,
                           const std::string& extraKey, const std::string& extraValue) {
  auto set = [](const char* key, const std::string& value) {
    WritePrivateProfileString(kSettingsSection, key, value.empty() ? nullptr : value.c_str(), kSettingsFile);
  };
  set("LocalPort", localPort);
  set("RemotePort", remotePort);
  // Both keys are written on every start, which removes a value left by an earlier one. An
  // extraKey outside this list has no effect.
  for (const char* key : {"BindAddress", "MatchAnyAgentAddress"}) set(key, key == extraKey ? extraValue : "");
  win::SessionOptions options;
  options.clock = clock;
  options.modulePath = {PORTKEP2_MODULE_DIR};
  session = std::make_unique<win::Session>(options);
  UINT r = WinExec(ModuleFile(), SW_SHOWMINIMIZED);
  session->RunUntilIdle();
  return r;
}

const char* ProgramFixture::ModuleFile() { return PORTKEP2_MODULE_DIR "/portkep2.so"; }

void ProgramFixture::Stop() {
  // The check lets a test call Stop itself before TearDown calls it again.
  if (session) session->Shutdown(2000);
  session.reset();
}

void ProgramFixture::TearDown() { Stop(); }
