// PORTKEP2's entry: one instance per system, a minimised window, the message loop.
#include <cstdio>
#include <string>

#include "transport_program.h"
#include "windows.h"

namespace {

std::string ReadSetting(const char* key) {
  char value[64] = {};
  GetPrivateProfileString(kSettingsSection, key, "", value, sizeof value, kSettingsFile);
  return value;
}

// The session has no message boxes yet: the failure is told on the standard error stream, with the
// sound of a stop box.
void FatalError(const char* text) {
  MessageBeep(MB_ICONHAND);
  std::fprintf(stderr, "%s: %s\n", kFatalCaption, text);
}

}  // namespace

extern "C" int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int) {
  if (hPrevInstance) return 0;
  TransportProgram program;
  if (int code = program.StartUp(hInstance, ReadTransportSettings(ReadSetting))) {
    FatalError(StartupText(code));
    return 0;
  }
  ShowWindow(program.Window(), SW_SHOWMINIMIZED);
  UpdateWindow(program.Window());
  MSG msg{};
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  if (program.Window()) program.ShutDown();
  return static_cast<int>(msg.wParam);
}
