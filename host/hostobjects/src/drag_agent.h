// "DDAgent Class" and "Variable Entity": the host's drag and drop of objects between windows.
// A plug-in starts a drag of an object with OM_DD_START_DRAG to the agent while the mouse button is
// held; the agent captures the mouse, asks the objects of the windows under the cursor whether they
// take the object, and drops it on the one under the cursor when the button comes up. Escape or
// losing the capture cancels the drag.
#pragma once

#include "host_class.h"
#include "qvleaf.h"

namespace hostobjects {

inline constexpr char kDragAgentClass[] = "DDAgent Class";
inline constexpr char kVariableEntityClass[] = "Variable Entity";

// What a source drags for "the selected variables": it stands for them until a target asks the source
// (OM_DROP_CONVERT) for the variables themselves.
class VariableEntity : public QVLeaf {
 public:
  VariableEntity(DWORD classId, LPARAM, LPARAM) : QVLeaf(classId, 0) {}
};

class DragAgent : public QVLeaf {
 public:
  DragAgent(DWORD classId, LPARAM, LPARAM) : QVLeaf(classId, 0) {}
  ~DragAgent() override;
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

  // The drag window's events.
  void Track(POINT screen);
  void Drop(POINT screen);
  void Cancel();
  HWND Window() const { return dragWindow_; }

 private:
  LRESULT Start(DWORD source, DWORD object);
  // The object of the window object under the screen point (through "HWND Map"), 0 for none.
  DWORD ObjectAt(POINT screen, HWND* window) const;
  void Finish(bool dropped);

  HWND dragWindow_ = 0;
  DWORD object_ = 0;
  DWORD source_ = 0;
  DWORD under_ = 0;     // the object under the cursor, asked OM_DRAG_TEST
  bool accepted_ = false;  // and it takes the drop
  POINT cursor_{};         // where it was last
};

}  // namespace hostobjects
