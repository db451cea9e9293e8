// QVWindow: a window object. It owns one MDI child of the host's frame, keeps the objects shown in
// it as icons, lays them out, draws and scrolls them, handles selection, opening and closing, and
// saves its window state with its children.
#pragma once

#include <vector>

#include "icon_container.h"
#include "qvclassobject.h"
#include "qvexport.h"
#include "window_messages.h"

class QVWindow : public IconContainer {
 public:
  QVWindow(DWORD classId, HICON icon, HMENU menu, HACCEL accelerators, DWORD helpObjectId, DWORD helpId);
  ~QVWindow() override;

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;

  // The window procedure of the object's MDI child; the default is the MDI child's.
  virtual LRESULT WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  // Draws the client area into dc; the base draws nothing and answers 0.
  virtual LRESULT OnDraw(HDC dc);
  virtual void PrepareDC(HDC dc);
  virtual void RestoreDC(HDC dc);

  // Opens (or brings up) the window: the saved style when asked, else `style`; size or null.
  HWND OpenWindow(BOOL useSavedStyle, DWORD style, const SIZE* size);
  DWORD SetHelpContext(DWORD context);
  int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
  void EnableHostCommands(BOOL flag);
  void NotifyNavigator(int kind, BOOL flag);

  struct Child {
    DWORD id;
    LONG key;  // order key: children with a smaller one are drawn first
  };
  const std::vector<Child>& Children() const { return children_; }
  HWND Window() const { return hwnd_; }
  POINT ScrollOrigin() const { return scroll_; }
  RECT ContentRect() const { return content_; }
  DWORD Current() const { return current_; }
  int NextCell() const { return nextCell_; }
  const RECT& WindowRect() const { return rect_; }
  DWORD CreationStyle() const { return style_; }
  // The rectangle of the n-th automatically placed icon (no scrolling).
  static RECT GridCell(int n);

  // The hook binds a window being created to its object.
  static LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam);
  static QVWindow* FromWindow(HWND window);

 protected:
  LRESULT DefaultProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  bool IsBelow(DWORD id);
  bool CanHold(DWORD child);
  LRESULT AddChild(DWORD child);
  LRESULT RemoveChild(DWORD child);
  LRESULT Drop(DWORD child, const RECT* rect);
  LRESULT TakeOut(DWORD child);
  LRESULT SelectChild(DWORD child);
  LRESULT SetCurrent(DWORD child);
  LRESULT Arrange();
  LRESULT DrawChildren(HDC dc, int mode);
  LRESULT QueryClose(LPARAM p2);
  LRESULT DestroyWindowObject();
  LRESULT RecountAlarms(LPARAM children);
  void Recompute();
  void SetScrollRanges();
  void ScrollBy(int dx, int dy);
  void ScrollTo(POINT origin);
  void OnScroll(int bar, WORD code, int thumb);
  void OnKeyDown(WPARAM key);
  void OnLeftButton(POINT point);
  void OnDragMove(POINT point);
  void OnDragEnd(POINT point);
  void OnPaint(HWND window);
  void PaintIconic(HWND window);
  void OnClose();
  void InvalidateWindowRect(const RECT* rect);
  void HandleCommand(WORD command);
  void ShowHelp(DWORD context);
  bool InHelpMode();

  HMENU menu_;
  HACCEL accelerators_;
  HDC dc_ = 0;  // the context of a running 134/150, else 0
  int drawMode_ = 0;
  LPARAM navigator_ = 0;
  std::vector<Child> children_;
  int nextCell_ = 0;
  DWORD current_ = 0;
  DWORD helpObjectId_;
  DWORD helpId_;
  DWORD helpContext_ = 0xFFFFFFFF;
  HWND hwnd_ = 0;
  DWORD style_ = 0;
  RECT rect_{0, 0, 400, 300};
  POINT scroll_{0, 0};
  RECT content_{0, 0, 1, 1};
  int displayMode_ = 0;
  POINT dragOffset_{0, 0};  // where in its icon the pressed child was taken
  DWORD dragChild_ = 0;     // the child pressed, while the button is down
  POINT dragStart_{0, 0};
  bool dragging_ = false;
  bool arrangePending_ = false;
  int dcUsers_ = 0;
  int selfQueries_ = 0;  // its own OM_QUERY_CLOSE in progress, which counts as a send of its own
  HDC ownDc_ = 0;
};

// The class object of "QVWindow"; it makes no instances.
class QVWindowClass : public QVClassObject {
 public:
  QVWindowClass();
};

QV_EXPORT LRESULT CALLBACK WINDOW_PROC(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT CALLBACK SENDMESSAGEHOOK(int code, WPARAM wParam, LPARAM lParam);
QV_EXPORT LRESULT QVWINDOWGATE(void* object, PARAMSTRUCT* ps);
// The id of class "QVWindow", registered when it is missing; 0 when it cannot be had.
QV_EXPORT DWORD REGISTERCLASSQVWINDOW();
