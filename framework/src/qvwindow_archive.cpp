// QVWindow's record: after the icon part, the persistent children and their order keys, the next
// free cell, the current child, and the window's rectangle, style, scroll origin, content and
// display mode. Children are written as objects, so a graph shared or cyclic through the windows
// that show each other is written once (the archive's back-references).
#include "host_messages.h"
#include "qvwindow.h"

using namespace om::archive;

namespace {
bool WriteRect(QVLeaf& self, DWORD archive, const RECT& r) {
  for (LONG v : {r.left, r.top, r.right, r.bottom})
    if (self.Send(archive, OM_ARC_WRITE_WORD, static_cast<WORD>(v)) != 0) return false;
  return true;
}
bool ReadWord(QVLeaf& self, DWORD archive, LONG* v) {
  WORD w = 0;
  if (self.Send(archive, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&w)) != 0) return false;
  *v = static_cast<SHORT>(w);
  return true;
}
bool ReadRect(QVLeaf& self, DWORD archive, RECT* r) {
  return ReadWord(self, archive, &r->left) && ReadWord(self, archive, &r->top) && ReadWord(self, archive, &r->right) &&
         ReadWord(self, archive, &r->bottom);
}
}  // namespace

SHORT QVWindow::Store(DWORD archiveId) {
  if (!IconContainer::Store(archiveId)) return 0;
  auto word = [&](LONG v) { return Send(archiveId, OM_ARC_WRITE_WORD, static_cast<WORD>(v)) == 0; };
  std::vector<Child> persistent;
  for (const Child& c : children_)
    if (Send(c.id, OM_IS_PERSISTENT)) persistent.push_back(c);
  if (!word(static_cast<LONG>(persistent.size()))) return 0;
  for (const Child& c : persistent)
    if (Send(archiveId, OM_ARC_WRITE_OBJECT, c.id) != 1) return 0;
  for (const Child& c : persistent)
    if (Send(archiveId, OM_ARC_WRITE_REFERENCE, static_cast<DWORD>(c.key)) != 0) return 0;
  if (!word(nextCell_)) return 0;
  const bool current = current_ && Send(current_, OM_IS_PERSISTENT);
  if (!word(current ? 1 : 0) || (current && Send(archiveId, OM_ARC_WRITE_OBJECT, current_) != 1)) return 0;
  if (IsWindow(hwnd_)) {
    style_ = static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE));
    if (!IsIconic(hwnd_) && !IsZoomed(hwnd_)) {
      GetWindowRect(hwnd_, &rect_);
      POINT corner{rect_.left, rect_.top};
      ScreenToClient(mdiClient_, &corner);
      OffsetRect(&rect_, corner.x - rect_.left, corner.y - rect_.top);
    }
  }
  if (!WriteRect(*this, archiveId, rect_) || Send(archiveId, OM_ARC_WRITE_REFERENCE, style_) != 0) return 0;
  if (!word(scroll_.x) || !word(scroll_.y) || !WriteRect(*this, archiveId, content_)) return 0;
  return word(displayMode_) ? 1 : 0;
}

SHORT QVWindow::Load(DWORD archiveId) {
  if (!IconContainer::Load(archiveId)) return 0;
  LONG count = 0;
  if (!ReadWord(*this, archiveId, &count) || count < 0) return 0;
  std::vector<Child> children;
  for (LONG i = 0; i < count; ++i) {
    const auto id = static_cast<DWORD>(Send(archiveId, OM_ARC_READ_OBJECT));
    if (!IsValidObjectId(id)) return 0;
    children.push_back(Child{id, 0});
  }
  for (Child& c : children) {
    DWORD key = 0;
    if (Send(archiveId, OM_ARC_READ_REFERENCE, reinterpret_cast<LPARAM>(&key)) != 0) return 0;
    c.key = static_cast<LONG>(key);
  }
  // A damaged archive must not make a window its own ancestor.
  children_.clear();
  for (const Child& c : children)
    if (c.id != objectId_) children_.push_back(c);
  LONG cell = 0, hasCurrent = 0;
  if (!ReadWord(*this, archiveId, &cell) || !ReadWord(*this, archiveId, &hasCurrent)) return 0;
  nextCell_ = static_cast<WORD>(cell);
  current_ = 0;
  if (hasCurrent) {
    current_ = static_cast<DWORD>(Send(archiveId, OM_ARC_READ_OBJECT));
    if (!IsValidObjectId(current_)) return 0;
  }
  DWORD style = 0;
  LONG x = 0, y = 0, mode = 0;
  if (!ReadRect(*this, archiveId, &rect_) ||
      Send(archiveId, OM_ARC_READ_REFERENCE, reinterpret_cast<LPARAM>(&style)) != 0 ||
      !ReadWord(*this, archiveId, &x) || !ReadWord(*this, archiveId, &y) || !ReadRect(*this, archiveId, &content_) ||
      !ReadWord(*this, archiveId, &mode))
    return 0;
  style_ = style;
  scroll_ = POINT{std::max<LONG>(0, x), std::max<LONG>(0, y)};
  displayMode_ = mode >= 0 && mode <= 2 ? static_cast<int>(mode) : 0;
  return 1;
}
