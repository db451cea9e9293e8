/*
 * Starts an agent, a road to it and the host's desktop with the plug-in loaded, then drives agent
 * windows by messages and reads them back as text. The constructor stops at the first part that
 * fails to start and records why, so the error must be checked before the other calls. Window
 * calls work through the view found under an agent window, while pumping lets posted work run. The
 * report source doubles as the probe for an idle view.
 */
#include "window_road.h"

#include <fstream>

#include "agent_view_messages.h"
#include "gsend.h"
#include "hubx_host.h"
#include "netward_messages.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvarchive.h"
#include "report_manager.h"
#include "window_messages.h"
#include "windows.h"

#ifndef NETWARD_PATH
#error NETWARD_PATH names the plug-in module
#endif

namespace aw = om::agent_window;

// Takes direct children only, and an empty child still adds its separator: caption "A" with
// children "B" and "" gives "A | B | ". Each text is cut at 1023 characters.
std::string WindowTexts(HWND window) {
  char text[1024] = "";
  GetWindowText(window, text, sizeof text);
  std::string all = text;
  for (HWND item = GetWindow(window, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT)) {
    GetWindowText(item, text, sizeof text);
    all += std::string(" | ") + text;
  }
  return all;
}

WindowRoad::WindowRoad(const std::string& community, const std::vector<std::string>& view, RoadOptions options) {
  agent_ = std::make_unique<AgentPeer>(community, view);
  if (!agent_->Started()) {
    error_ = "snmpd did not start";
    return;
  }
  // Replaces whatever port the caller put in the options, which is why the agent has to be running
  // first.
  options.agentPort = agent_->Port();
  road_ = std::make_unique<Road>(community, DEFAULT_BOOK, options);
  if (!road_->Error().empty()) {
    error_ = road_->Error();
    return;
  }
  // The session's printer writes its pages to report.pdf in the Windows directory.
  std::ofstream(road_->Dir() / "WIN.INI") << "[windows]\ndevice=PDF Printer,PDF," << PdfPath() << "\n";
  road_->Do([&] {
    reportmgr::RegisterReportManager();
    REGISTERCLASSQVARCHIVE();
    desktop_ = std::make_unique<hostdesktop::Desktop>();
    if (!desktop_->Open(0, SW_SHOW)) error_ = "the desktop did not open";
    module_ = LoadLibrary(NETWARD_PATH);
    // A LoadLibrary result of 32 or less counts as an error code, not a module; the pointer then
    // stays null and sheet is 0.
    auto registerDll = module_ > 32 ? reinterpret_cast<DWORD (*)()>(
                                          reinterpret_cast<void*>(GetProcAddress(module_, "QV_REGISTERDLL")))
                                    : nullptr;
    const DWORD sheet = registerDll ? registerDll() : 0;
    if (!IsValidObjectId(sheet)) error_ = "NETWARD did not register";
    else desktop_->AddSheet(sheet);
    managerClass_ = FindClass("SNMP Manager");
  });
}

WindowRoad::~WindowRoad() {
  if (road_ && road_->Error().empty()) {
    road_->Do([&] {
      for (const char* name : {"SNMP Manager", "SNMPReport", reportmgr::kClassName, "QVArchive"})
        if (DWORD cls = FindClass(name)) ShutDownObject(cls);
      // Posts left by the class shutdowns are delivered while the desktop and the module's code
      // still exist; FreeLibrary therefore comes last.
      hubx::DispatchPosts();
      if (desktop_) desktop_->Close();
      desktop_.reset();
      if (module_ > 32) FreeLibrary(module_);
    });
  }
  road_.reset();
}

bool WindowRoad::PumpUntil(const std::function<bool()>& done, DWORD ms) {
  // A tick keeps the loop turning while nothing else arrives, so the limit is kept.
  const UINT tick = SetTimer(0, 0, 10, nullptr);
  const bool result = road_->PumpUntil(done, ms);
  KillTimer(0, tick);
  return result;
}

std::string WindowRoad::PdfPath() const { return (road_->Dir() / "report.pdf").string(); }

void WindowRoad::Pump(DWORD ms) { PumpUntil([] { return false; }, ms); }

DWORD WindowRoad::OpenAgent() {
  const BYTE loopback[4] = {127, 0, 0, 1};
  DWORD address = 0;
  // Copies the bytes in memory order, so the address is in network order whatever the machine's
  // byte order.
  std::memcpy(&address, loopback, 4);
  const auto id = static_cast<DWORD>(GSend(0, managerClass_, om::agent_manager::OM_OPEN_AGENT, address, 1));
  if (!IsValidObjectId(id)) return 0;
  LRESULT mayOpen = 0;
  WithDialogs(
      [&](HWND box) {
        boxes.push_back(WindowTexts(box));
        PostMessage(box, WM_COMMAND, IDOK, 0);
        return true;
      },
      [&] { mayOpen = GSend(0, id, om::icon::OM_MAY_OPEN); });
  if (!mayOpen) return 0;
  GSend(0, id, om::window::OM_OPEN);
  Pump(200);
  return id;
}

HWND WindowRoad::ViewOf(DWORD window) {
  const auto child = static_cast<HWND>(GSend(0, window, om::window::OM_GET_WINDOW_HANDLE));
  return child ? GetWindow(child, GW_CHILD) : 0;
}

HWND WindowRoad::ListOf(DWORD window) {
  const HWND view = ViewOf(window);
  return view ? GetDlgItem(view, 600) : 0;
}

bool WindowRoad::Lines(DWORD window, std::vector<std::string>& lines, WORD mode) {
  lines.clear();
  // A refused start leaves lines empty. After an accepted one, lines are fetched until a null
  // pointer, and message 139 follows, as in Idle.
  if (!GSend(0, window, aw::OM_AW_REPORT_START, mode)) return false;
  while (auto* line = reinterpret_cast<const char*>(GSend(0, window, aw::OM_AW_REPORT_LINE))) lines.emplace_back(line);
  GSend(0, window, 139, 0, 0);
  return true;
}

// The report's restart form (mode 3) starts nothing but is refused while an operation runs.
bool WindowRoad::Idle(DWORD window) {
  if (!GSend(0, window, aw::OM_AW_REPORT_START, 3)) return false;
  GSend(0, window, 139, 0, 0);
  return true;
}

bool WindowRoad::Command(DWORD window, UINT message, WPARAM wParam, LPARAM lParam, DWORD ms) {
  const HWND view = ViewOf(window);
  if (!view) return false;
  PostMessage(view, message, wParam, lParam);
  // Gives the posted message time to be handled; without it the view could still look idle before
  // the operation has begun.
  Pump(20);
  return PumpUntil([&] { return Idle(window); }, ms);
}

int WindowRoad::LineIndex(DWORD window, const std::string& text) {
  std::vector<std::string> lines;
  if (!Lines(window, lines)) return -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const size_t start = l.find_first_not_of(' ');
    if (start != std::string::npos && l.compare(start, std::string::npos, text) == 0) return static_cast<int>(i);
    // Two blanks must follow the name, so "ifIndex" finds "  ifIndex  3" but not "ifIndexes  3".
    // The first match wins.
    if (start != std::string::npos && l.compare(start, text.size() + 2, text + "  ") == 0) return static_cast<int>(i);
  }
  return -1;
}

std::string WindowRoad::StatusText(DWORD window) {
  const HWND view = ViewOf(window);
  if (!view) return "";
  for (HWND child = GetWindow(view, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // 600 is the list's control id, so the first other child supplies the text.
    if (GetDlgCtrlID(child) == 600) continue;
    char text[512] = "";
    GetWindowText(child, text, sizeof text);
    return text;
  }
  return "";
}

void WindowRoad::ClickLine(DWORD window, int line) {
  const HWND list = ListOf(window);
  const int top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
  const LPARAM at = MAKELONG(40, (line - top) * 16 + 8);
  SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessage(list, WM_LBUTTONUP, 0, at);
  Pump(20);
}

namespace {
// A timer callback gets no pointer of the caller's, so the current answer is kept here; null
// outside WithDialogs.
std::function<bool(HWND)>* answering = nullptr;
void CALLBACK AnswerTick(HWND, UINT, UINT, DWORD) {
  const HWND active = GetActiveWindow();
  const auto* desktop = hostdesktop::TheDesktop();
  if (answering && active && (!desktop || active != desktop->Frame())) (*answering)(active);
}
}  // namespace

// A modal dialog keeps work() from returning, but its own message loop still dispatches the 20 ms
// timer, and that tick calls the answer. Calls must not be nested, since the inner one clears
// answering on its way out.
void WindowRoad::WithDialogs(const std::function<bool(HWND)>& answer, const std::function<void()>& work) {
  std::function<bool(HWND)> copy = answer;
  answering = &copy;
  const UINT timer = SetTimer(0, 0, 20, &AnswerTick);
  work();
  KillTimer(0, timer);
  answering = nullptr;
}
