// PORTKEP2's entry: one instance per system, a minimised window, the message loop.
#include <cstdio>
#include <string>
#include <vector>

#include "transport_program.h"
#include "win_profile.h"
#include "windows.h"

namespace {

std::string ReadSetting(const char* key) {
  char value[64] = {};
  GetPrivateProfileString(kSettingsSection, key, "", value, sizeof value, kSettingsFile);
  return value;
}

// Restore, Size, Minimize and Maximize go: the window stays an icon. Move, Close and Switch To stay.
void TrimSystemMenu(HWND window) {
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return;
  RemoveMenu(menu, 0, MF_BYPOSITION);
  for (int i = 0; i < 3; ++i) RemoveMenu(menu, 1, MF_BYPOSITION);
}

}  // namespace

extern "C" int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int) {
  if (hPrevInstance) return 0;
  TransportProgram program;
  std::vector<std::string> problems;
  const TransportSettings settings = ReadTransportSettings(ReadSetting, &problems);
  for (const std::string& problem : problems) win::ReportSettingProblem(problem);
  if (int code = program.StartUp(hInstance, settings)) {
    // The box says what the operator knows it by; the log line says why.
    std::fprintf(stderr, "PORTKEP2: %s: %s\n", StartupText(code), program.FailureCause().c_str());
    MessageBox(0, StartupText(code), kFatalCaption, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
    return code;  // a failed start ends with its code, so the session can tell it from a normal end
  }
  ShowWindow(program.Window(), SW_SHOWMINIMIZED);
  UpdateWindow(program.Window());
  TrimSystemMenu(program.Window());
  MSG msg{};
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  if (program.Window()) program.ShutDown();
  return static_cast<int>(msg.wParam);
}
