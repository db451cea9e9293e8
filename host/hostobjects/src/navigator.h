// "Navigator": the host's overview of one window object. Its small window shows the window's whole
// content (the icons of its children) scaled down, with the part the window shows framed; a click
// in it scrolls the window so that the point is in the middle of what it shows. Window objects that answer 133 with 1
// tell it what changes (QVWindow::NotifyNavigator); it tells the object it starts or stops showing (140).
#pragma once

#include "host_class.h"
#include "qvleaf.h"
#include "windows.h"

namespace hostobjects {

inline constexpr char kNavigatorClass[] = "Navigator";

class Navigator : public QVLeaf {
 public:
  Navigator(DWORD classId, LPARAM, LPARAM) : QVLeaf(classId, 0) {}
  ~Navigator() override;
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

  DWORD Followed() const { return followed_; }
  HWND Window() const { return window_; }
  // The window's events.
  void Paint(HWND window);
  void ScrollFollowedTo(POINT client);
  void Hide();

 private:
  void Show(DWORD windowObject);
  void Repaint();
  RECT ShownPart();
  // The followed window's content and the scale that fits it into the navigator's client area.
  bool Geometry(RECT& content, double& scale);

  DWORD followed_ = 0;
  HWND window_ = 0;
};

}  // namespace hostobjects
