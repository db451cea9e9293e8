/*
 * Provides tool buttons and the bitmap objects they draw. The bitmap class hands out one shared
 * object per owner and name, and a button refers to it by id and asks for its handle whenever it
 * measures or draws itself. A button's down, enabled and latched flags decide its look and whether
 * a release posts its command to the window of its frame. Both kinds of object can be archived: a
 * bitmap object saves its owner and name and loads the bitmap again, while a button saves a
 * reference to its bitmap object.
 */
#include "tool_buttons.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "gsend.h"
#include "host_messages.h"
#include "object_directory.h"
#include "window_messages.h"

namespace hostobjects {

using namespace om::tool_button;

namespace {
// An owner tag is the module name of a language library ("NETWARD$"), up to 10 bytes, NUL padded.
std::string Tag(LPARAM p) {
  const auto* t = reinterpret_cast<const char*>(p);
  if (IsNullObjectId(t)) return {};
  // A tag that fills all 10 bytes has no NUL at its end, so the length is bounded here.
  return std::string(t, strnlen(t, 10));
}
std::string Text(LPARAM p) {
  const auto* t = reinterpret_cast<const char*>(p);
  // At most 255 characters, which with the NUL fit the 256-byte buffer used in BitmapObject::Load.
  return IsNullObjectId(t) ? std::string() : std::string(t, strnlen(t, 255));
}
constexpr int kBorder = 4;  // around the bitmap: the frame line and the bevel
}  // namespace

BitmapObject::BitmapObject(DWORD classId, LPARAM ownerTag, LPARAM name)
    : QVLeaf(classId, 0), owner(Tag(ownerTag)), bitmapName(Text(name)) {
  LoadBitmapOfOwner();
}

BitmapObject::~BitmapObject() {
  // The object owns its bitmap handle. Others get it through kBitmapHandle and must not delete it.
  if (bitmap) DeleteObject(bitmap);
}

void BitmapObject::LoadBitmapOfOwner() {
  // Sets the member to 0 while freeing the old bitmap, so a failed load below leaves no deleted
  // handle behind.
  if (bitmap) DeleteObject(std::exchange(bitmap, 0));
  // GetModuleHandle finds modules that are already loaded and loads none. If the owner is absent
  // or its tag is empty, bitmap stays 0.
  if (HMODULE module = owner.empty() ? 0 : GetModuleHandle(owner.c_str()))
    bitmap = LoadBitmap(module, bitmapName.c_str());
}

LRESULT BitmapObject::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  if (message == kBitmapHandle) return bitmap;
  if (message == om::object::OM_IS_PERSISTENT) return 1;
  return QVLeaf::OnMessage(senderId, message, p1, p2);
}

SHORT BitmapObject::Store(DWORD archiveId) {
  using namespace om::archive;
  return QVLeaf::Store(archiveId) &&
                 Send(archiveId, OM_ARC_WRITE_STRING, reinterpret_cast<LPARAM>(owner.c_str())) == 0 &&
                 Send(archiveId, OM_ARC_WRITE_STRING, reinterpret_cast<LPARAM>(bitmapName.c_str())) == 0
             ? 1
             : 0;
}

SHORT BitmapObject::Load(DWORD archiveId) {
  using namespace om::archive;
  // Zero-filled and larger than the longest tag and name that the constructor keeps, 10 and 255
  // characters.
  char tag[16] = {}, name[256] = {};
  if (!QVLeaf::Load(archiveId) || Send(archiveId, OM_ARC_READ_STRING, reinterpret_cast<LPARAM>(tag), sizeof tag) != 0 ||
      Send(archiveId, OM_ARC_READ_STRING, reinterpret_cast<LPARAM>(name), sizeof name) != 0)
    return 0;
  owner = tag;
  bitmapName = name;
  // The archive holds no bitmap, just its owner and name. If the owner's module isn't loaded, the
  // object still loads, with a bitmap of 0.
  LoadBitmapOfOwner();
  return 1;
}

// 82 answers the bitmap object of (owner, name), made on first demand and shared after; 83 destroys
// the owner's objects (a plug-in going frees its bitmaps).
LRESULT BmpWrapperClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  if (message != kBitmapOf && message != kReleaseOwner)
    return HostClass<BitmapObject>::OnMessage(senderId, message, p1, p2);
  const std::string owner = Tag(p1);
  // Both messages need an owner, so an empty tag matches nothing and creates nothing.
  if (owner.empty()) return 0;
  IdArray ids;
  // The ids are collected before the loops, so destroying an object doesn't disturb the walk over
  // them.
  ListInstances(kBmpWrapperClass, ids);
  if (message == kReleaseOwner) {
    for (DWORD id : ids)
      if (auto* b = InstanceOf<BitmapObject>(id, kBmpWrapperClass); b && b->owner == owner)
        Send(id, om::object::OM_DESTROY);
    return 1;
  }
  const std::string name = Text(p2);
  for (DWORD id : ids)
    if (auto* b = InstanceOf<BitmapObject>(id, kBmpWrapperClass); b && b->owner == owner && b->bitmapName == name)
      return id;
  auto* made = new (std::nothrow) BitmapObject(objectId_, p1, p2);
  // An object whose bitmap can't be loaded is not kept, so a later request tries again once the
  // module is there.
  if (made && !made->bitmap) {
    delete made;
    return 0;
  }
  return CreateInstance(made);
}

ToolButton::ToolButton(DWORD classId, LPARAM bitmap, LPARAM cmd)
    : QVLeaf(classId, 0), bitmapObject(static_cast<DWORD>(bitmap)), command(static_cast<WORD>(cmd)) {}

// The bitmap's size plus the border on both sides: 16 by 14 pixels become 24 by 22. Without a
// usable bitmap the size is fixed at those same 24 by 22.
SIZE ToolButton::Size() {
  BITMAP bm{};
  const auto bitmap = static_cast<HBITMAP>(bitmapObject ? Send(bitmapObject, kBitmapHandle) : 0);
  if (!bitmap || !GetObject(bitmap, sizeof bm, &bm)) return SIZE{24, 22};
  return SIZE{bm.bmWidth + 2 * kBorder, bm.bmHeight + 2 * kBorder};
}

// The Windows 3.1 tool button: a black frame, a white and grey bevel (turned round while pressed or
// set), the bitmap in the middle, one pixel down and right while in; a disabled button shows its
// face only.
void ToolButton::Draw(HDC dc, int x, int y) {
  const SIZE size = Size();
  // A pressed button and a latched one look the same.
  const bool in = down || latched;
  RECT r{x, y, x + size.cx, y + size.cy};
  HBRUSH face = CreateSolidBrush(RGB(192, 192, 192));
  FillRect(dc, &r, face);
  DeleteObject(face);
  HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  HPEN grey = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  HGDIOBJ old = SelectObject(dc, black);
  // The lines run at right - 1 and bottom - 1 because those are the last pixels inside the area
  // that FillRect painted.
  MoveTo(dc, r.left, r.top);
  LineTo(dc, r.right - 1, r.top);
  LineTo(dc, r.right - 1, r.bottom - 1);
  LineTo(dc, r.left, r.bottom - 1);
  LineTo(dc, r.left, r.top);
  // The top and left bevel is grey while the button is in and white while it is out; the lower and
  // right bevel is drawn just for a button that is out.
  SelectObject(dc, in ? grey : white);
  MoveTo(dc, r.left + 1, r.bottom - 2);
  LineTo(dc, r.left + 1, r.top + 1);
  LineTo(dc, r.right - 2, r.top + 1);
  if (!in) {
    SelectObject(dc, grey);
    MoveTo(dc, r.right - 2, r.top + 1);
    LineTo(dc, r.right - 2, r.bottom - 2);
    LineTo(dc, r.left + 1, r.bottom - 2);
  }
  // The pens can be deleted once none of them is selected into the device context any more.
  SelectObject(dc, old);
  for (HPEN p : {black, white, grey}) DeleteObject(p);
  const auto bitmap = static_cast<HBITMAP>(bitmapObject ? Send(bitmapObject, kBitmapHandle) : 0);
  if (!bitmap || !enabled) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  const int shift = in ? 1 : 0;
  // Taking the border off again gives the bitmap's own size, for example 24 - 8 = 16 pixels. While
  // the button is in, the same area is copied one pixel further right and down.
  BitBlt(dc, x + kBorder + shift, y + kBorder + shift, size.cx - 2 * kBorder, size.cy - 2 * kBorder, memory, 0, 0,
         SRCCOPY);
  SelectObject(memory, oldBitmap);
  DeleteDC(memory);
}

LRESULT ToolButton::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_BUTTON_SIZE: {
      const SIZE s = Size();
      return MAKELONG(s.cx, s.cy);
    }
    case OM_BUTTON_DRAW:
      // The position comes packed in two words and may be negative, so the words are read as
      // signed: 0xFFFE means -2.
      Draw(static_cast<HDC>(p1), static_cast<SHORT>(LOWORD(p2)), static_cast<SHORT>(HIWORD(p2)));
      return 1;
    case OM_BUTTON_OWNER:
      frame = static_cast<DWORD>(p1);
      return 1;
    case OM_BUTTON_PRESSED:
    case OM_BUTTON_BACK:
      // A disabled button never goes down, which also keeps a later release from acting.
      down = enabled;
      return 1;
    case OM_BUTTON_LEFT:
    case OM_BUTTON_CANCELLED:
      down = false;
      return 1;
    case OM_BUTTON_RELEASED: {
      // The press must still be in force: OM_BUTTON_LEFT and OM_BUTTON_CANCELLED clear down, so a
      // release after them posts nothing.
      const bool act = enabled && down;
      down = false;
      if (!act) return 1;
      // The command goes to the frame's window, as a menu item's would.
      const auto window = static_cast<HWND>(frame ? Send(frame, om::window::OM_GET_WINDOW_HANDLE) : 0);
      // Posted and not sent, so the button has finished with this message before the command runs.
      if (IsWindow(window)) PostMessage(window, WM_COMMAND, command, 0);
      return 1;
    }
    case OM_BUTTON_ENABLE:
    case OM_BUTTON_STATE: {
      bool& flag = message == OM_BUTTON_ENABLE ? enabled : latched;
      // Comparing with p1 as a truth value means that 1 followed by 5 is no change. The frame is
      // asked to redraw just when the flag really flips.
      if (flag != (p1 != 0)) {
        flag = p1 != 0;
        if (frame) Send(frame, om::window::OM_TB_REDRAW_BUTTON, objectId_);
      }
      return 1;
    }
    case om::object::OM_IS_PERSISTENT:
      return 1;
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

// Archived with its tool bar: the bitmap object, the command, the enabled and set flags.
SHORT ToolButton::Store(DWORD archiveId) {
  using namespace om::archive;
  if (!QVLeaf::Store(archiveId)) return 0;
  // A button without a bitmap object can't be archived. Writing an object reports success with 1,
  // whereas the word writes below report it with 0.
  if (!bitmapObject || Send(archiveId, OM_ARC_WRITE_OBJECT, bitmapObject) != 1) return 0;
  return Send(archiveId, OM_ARC_WRITE_WORD, command) == 0 && Send(archiveId, OM_ARC_WRITE_WORD, enabled) == 0 &&
                 Send(archiveId, OM_ARC_WRITE_WORD, latched) == 0
             ? 1
             : 0;
}

SHORT ToolButton::Load(DWORD archiveId) {
  using namespace om::archive;
  if (!QVLeaf::Load(archiveId)) return 0;
  bitmapObject = static_cast<DWORD>(Send(archiveId, OM_ARC_READ_OBJECT));
  // Read into temporaries, so the command and both flags change just when all three reads have
  // succeeded.
  WORD cmd = 0, en = 0, set = 0;
  if (!IsValidObjectId(bitmapObject) || Send(archiveId, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&cmd)) != 0 ||
      Send(archiveId, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&en)) != 0 ||
      Send(archiveId, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&set)) != 0)
    return 0;
  command = cmd;
  enabled = en != 0;
  latched = set != 0;
  return 1;
}

}  // namespace hostobjects
