// The host's tool-bar classes: "Class BmpWrapper" (bitmaps of the plug-ins' language libraries by
// owner tag and name), "Tool Button" (a button of a tool-bar frame that draws its bitmap and sends
// its command to the frame's window) and "Tool Bar Switch" (a button that stays in when set).
#pragma once

#include <string>

#include "host_class.h"
#include "qvleaf.h"
#include "windows.h"

namespace hostobjects {

inline constexpr char kBmpWrapperClass[] = "Class BmpWrapper";
inline constexpr char kToolButtonClass[] = "Tool Button";
inline constexpr char kToolBarSwitchClass[] = "Tool Bar Switch";

// Message of a bitmap object: its bitmap handle (0 when the bitmap could not be loaded).
inline constexpr WORD kBitmapHandle = 32;
// Class messages of "Class BmpWrapper".
inline constexpr WORD kBitmapOf = 82;      // far owner tag, far bitmap name: a bitmap object
inline constexpr WORD kReleaseOwner = 83;  // far owner tag: that owner's bitmap objects go

class BitmapObject : public QVLeaf {
 public:
  BitmapObject(DWORD classId, LPARAM ownerTag, LPARAM bitmapName);
  ~BitmapObject() override;
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;
  void LoadBitmapOfOwner();
  std::string owner, bitmapName;
  HBITMAP bitmap = 0;
};

class BmpWrapperClass : public HostClass<BitmapObject> {
 public:
  BmpWrapperClass() : HostClass<BitmapObject>(kBmpWrapperClass) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
};

class ToolButton : public QVLeaf {
 public:
  ToolButton(DWORD classId, LPARAM bitmapObject, LPARAM command);
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;
  void Draw(HDC dc, int x, int y);
  SIZE Size();

  DWORD bitmapObject;
  WORD command;
  DWORD frame = 0;
  bool down = false;  // pressed, with the mouse inside
  bool enabled = true;
  bool latched = false;  // a switch that is set stays in
  bool isSwitch = false;
};

template <bool isSwitch>
class ToolButtonClass : public QVClassObject {
 public:
  ToolButtonClass() : QVClassObject(0, isSwitch ? kToolBarSwitchClass : kToolButtonClass) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override {
    if (message == om::classobj::OM_CREATE) return CreateInstance(Make(p1, p2));
    if (message == om::classobj::OM_LOAD) return LoadInstance(Make(0, 0), p1, p2);
    return QVClassObject::OnMessage(senderId, message, p1, p2);
  }

 private:
  ToolButton* Make(LPARAM bitmap, LPARAM command) {
    auto* b = new (std::nothrow) ToolButton(objectId_, bitmap, command);
    if (b) b->isSwitch = isSwitch;
    return b;
  }
};

}  // namespace hostobjects
