// IconContainer: the base of every object that can be shown as an icon in window objects. It knows
// the windows that show it, its icon's place and selection in each, and its alarm counts per
// severity, which it passes up to those windows.
#pragma once

#include <utility>
#include <vector>

#include "qvleaf.h"
#include "win_gdi_windows.h"
#include "windows.h"

class IconContainer : public QVLeaf {
 public:
  IconContainer(DWORD classId, HICON icon);

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;

  // Asks the object itself for its icon size (105) and derives the cell.
  virtual void CalcIconSize();

  LRESULT SendToHost(WORD message, LPARAM p1 = 0, LPARAM p2 = 0);

  struct Placement {
    DWORD windowId = 0;  // ids are kept in 32 bits
    POINT position{0, 0};
    WORD selected = 0;
    WORD mark = 0;  // the second per-window word: non-zero keeps it from selection and opening
  };
  const std::vector<Placement>& Placements() const { return placements_; }
  const Placement* PlacementIn(DWORD windowId) const;
  SHORT HighestSeverity() const { return highest_; }
  const std::vector<WORD>& AlarmCounts() const { return alarms_; }
  HICON Icon() const { return icon_; }
  SIZE IconSize() const { return iconSize_; }
  SIZE CellSize() const { return cellSize_; }
  // True while `id` is a registered object (it answers its own id).
  static bool Exists(DWORD id);
  // The colour of the highest active severity from the trap manager; false without one.
  bool SeverityColor(SHORT severity, COLORREF* color);

 protected:
  Placement* FindPlacement(DWORD windowId);
  // The icon's rectangle in window w (its cell around the kept position), unscrolled.
  RECT IconRectIn(DWORD windowId);
  void RepaintIconIn(DWORD windowId);
  void RepaintEverywhere();
  LRESULT DestroyIcon();
  // 144 and 145: the counts change, then go up to every window that shows the object.
  LRESULT ChangeAlarm(WORD message, LPARAM severity, LPARAM count);
  LRESULT DrawIconIn(DWORD windowId);
  bool LocateTrapManager();

  HICON icon_;
  SIZE cellSize_{64, 50};
  SIZE iconSize_{32, 32};
  bool sizeKnown_ = false;
  std::vector<Placement> placements_;
  std::vector<WORD> alarms_;
  SHORT highest_ = -1;
  DWORD hostId_ = 0;
  LRESULT host87_ = 0;
  DWORD trapManagerId_ = 0;
  HWND frame_ = 0;
  HWND mdiClient_ = 0;
  bool closing_ = false;
};
