// The NETWARD plug-in in the host task of a whole road (snmpd, PORTKEP2, PORTKEEP) with the host's
// desktop: agent windows opened through the "SNMP Manager" class and driven through their view's
// messages, as the menus and tool buttons do; their tree read back through the report's line source.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "agent_peer.h"
#include "host_desktop.h"
#include "road.h"

// A window's caption and its children's texts, " | " between them.
std::string WindowTexts(HWND window);

class WindowRoad {
 public:
  WindowRoad(const std::string& community, const std::vector<std::string>& view, RoadOptions options = {});
  ~WindowRoad();
  const std::string& Error() const { return error_; }

  Road& road() { return *road_; }
  AgentPeer& agent() { return *agent_; }
  hostdesktop::Desktop& desktop() { return *desktop_; }
  DWORD ManagerClass() const { return managerClass_; }
  // Where the session's printer writes (WIN.INI [windows] device).
  std::string PdfPath() const;

  // In the host task: an agent window on 127.0.0.1 (OM_OPEN_AGENT), opened; its id.
  DWORD OpenAgent();
  HWND ViewOf(DWORD window);
  HWND ListOf(DWORD window);
  // Posts the message to the window's view and pumps until the view is idle again.
  bool Command(DWORD window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, DWORD ms = 30000);
  // No operation runs in the window's view.
  bool Idle(DWORD window);
  // The tree's visible lines as the report gets them (empty while an operation runs).
  bool Lines(DWORD window, std::vector<std::string>& lines, WORD mode = 0);
  // The line's index in the list, -1 when not shown (leading blanks of the report ignored).
  int LineIndex(DWORD window, const std::string& text);
  // The last message the engine put on the status line.
  std::string StatusText(DWORD window);
  // Clicks a line of the list, as the operator would.
  void ClickLine(DWORD window, int line);
  // The modal dialogs and boxes that come up while `work` runs are answered by `answer`, which gets
  // the window (dialog or box) each time it is the active window; it returns true when done with it.
  void WithDialogs(const std::function<bool(HWND)>& answer, const std::function<void()>& work);
  void Pump(DWORD ms);
  bool PumpUntil(const std::function<bool()>& done, DWORD ms);
  // The texts of the boxes OpenAgent answered.
  std::vector<std::string> boxes;

 private:
  std::unique_ptr<AgentPeer> agent_;
  std::unique_ptr<Road> road_;
  std::unique_ptr<hostdesktop::Desktop> desktop_;
  HINSTANCE module_ = 0;
  DWORD managerClass_ = 0;
  std::string error_;
};
