/*
 * Converts dialogs, menus, accelerator tables, images and string blocks to flat byte layouts and
 * back. Each Encode function and its Decode partner handle the same fields in the same order, so a
 * change to one needs the same change in the other. Decoders fill a local value and move it to
 * *out only after the last check, leaving *out untouched on failure. Bytes left over count as
 * damage, just like missing ones.
 */
#include "win_resource_layouts.h"

#include "byte_io.h"

namespace win::res {

namespace {

using bytes::Reader;
using bytes::Writer;

// Returns false so that callers can report and leave in one statement; error may be null.
bool Fail(std::string* error, const char* what) {
  if (error) *error = what;
  return false;
}

// A kind byte comes first, then a 16-bit id, a NUL-terminated name, or nothing for kNone.
void PutName(Writer& w, const NameOrId& n) {
  w.U8(n.kind);
  if (n.kind == NameOrId::kId) w.U16(n.id);
  if (n.kind == NameOrId::kName) w.CString(n.name);
}

// An unknown kind fails, since there is no telling how many bytes belong to it.
bool GetName(Reader& r, NameOrId* n) {
  uint8_t kind;
  if (!r.U8(&kind)) return false;
  *n = {};
  switch (kind) {
    case NameOrId::kNone: return true;
    case NameOrId::kId: n->kind = NameOrId::kId; return r.U16(&n->id);
    case NameOrId::kName: n->kind = NameOrId::kName; return r.CString(&n->name);
    default: return false;
  }
}

// Negative values keep their bit pattern: -1 is written as 0xFFFF, and GetRect reads it back as
// -1.
void PutRect(Writer& w, int16_t x, int16_t y, int16_t cx, int16_t cy) {
  for (int16_t v : {x, y, cx, cy}) w.U16(static_cast<uint16_t>(v));
}

bool GetRect(Reader& r, int16_t* x, int16_t* y, int16_t* cx, int16_t* cy) {
  return r.I16(x) && r.I16(y) && r.I16(cx) && r.I16(cy);
}

// Items are written depth first, with a popup's children directly after its text. A popup holding
// Open and Quit, followed by Help, becomes popup, Open, Quit with end mark, Help with end mark.
void PutMenuLevel(Writer& w, const std::vector<MenuItem>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& m = items[i];
    // The end mark comes from the position alone; one already in the item's flags is dropped.
    uint16_t flags = static_cast<uint16_t>(m.flags & ~kMfEnd);
    if (i + 1 == items.size()) flags |= kMfEnd;
    w.U16(flags);
    // A popup has no id field, and the reader relies on the same flag to know that.
    if (!(flags & kMfPopup)) w.U16(m.id);
    w.CString(m.text);
    if (flags & kMfPopup) PutMenuLevel(w, m.children);
  }
}

// Bounds the recursion on damaged data. The top level is depth 0, so 17 levels pass and the next
// fails.
constexpr int kMaxMenuDepth = 16;

// Reads one level up to the item carrying the end mark, so it expects at least one item. Items may
// already be in *items when it fails; DecodeMenu passes a local vector for that reason.
bool GetMenuLevel(Reader& r, std::vector<MenuItem>* items, int depth, std::string* error) {
  if (depth > kMaxMenuDepth) return Fail(error, "menu nested too deeply");
  for (;;) {
    MenuItem m;
    if (!r.U16(&m.flags)) return Fail(error, "menu item cut short");
    if (!(m.flags & kMfPopup) && !r.U16(&m.id)) return Fail(error, "menu item cut short");
    if (!r.CString(&m.text)) return Fail(error, "menu text not terminated");
    // Taken before the mark is stripped. Decoded flags never carry kMfEnd, and PutMenuLevel puts
    // it back by position.
    const bool last = m.flags & kMfEnd;
    m.flags = static_cast<uint16_t>(m.flags & ~kMfEnd);
    if ((m.flags & kMfPopup) && !GetMenuLevel(r, &m.children, depth + 1, error)) return false;
    items->push_back(std::move(m));
    if (last) return true;
  }
}

}  // namespace

std::vector<uint8_t> EncodeDialog(const DialogTemplate& d) {
  Writer w;
  w.U32(d.style);
  w.U32(d.exStyle);
  // The count precedes the rectangle, so the decoder knows it long before the items start.
  w.U16(static_cast<uint16_t>(d.items.size()));
  PutRect(w, d.x, d.y, d.cx, d.cy);
  PutName(w, d.menu);
  PutName(w, d.className);
  w.CString(d.caption);
  w.U16(d.pointSize);
  w.CString(d.faceName);
  for (const DialogItem& it : d.items) {
    w.U32(it.style);
    w.U32(it.exStyle);
    PutRect(w, it.x, it.y, it.cx, it.cy);
    w.U16(it.id);
    w.CString(it.className);
    PutName(w, it.text);
  }
  return w.Take();
}

bool DecodeDialog(const uint8_t* data, size_t size, DialogTemplate* out, std::string* error) {
  Reader r(data, size);
  DialogTemplate d;
  uint16_t count;
  if (!r.U32(&d.style) || !r.U32(&d.exStyle) || !r.U16(&count) ||
      !GetRect(r, &d.x, &d.y, &d.cx, &d.cy))
    return Fail(error, "dialog header cut short");
  if (!GetName(r, &d.menu) || !GetName(r, &d.className) || !r.CString(&d.caption) ||
      !r.U16(&d.pointSize) || !r.CString(&d.faceName))
    return Fail(error, "dialog header damaged");
  // The count is not used to reserve memory; if it promises too much, the loop ends at the first
  // item the data lacks.
  for (uint16_t i = 0; i < count; ++i) {
    DialogItem it;
    if (!r.U32(&it.style) || !r.U32(&it.exStyle) || !GetRect(r, &it.x, &it.y, &it.cx, &it.cy) ||
        !r.U16(&it.id) || !r.CString(&it.className) || !GetName(r, &it.text))
      return Fail(error, "dialog item damaged");
    d.items.push_back(std::move(it));
  }
  if (r.Left() != 0) return Fail(error, "bytes after the last dialog item");
  *out = std::move(d);
  return true;
}

// An empty menu is just these four header bytes.
std::vector<uint8_t> EncodeMenu(const std::vector<MenuItem>& items) {
  Writer w;
  w.U16(0);  // version
  w.U16(0);  // bytes of header extension
  PutMenuLevel(w, items);
  return w.Take();
}

bool DecodeMenu(const uint8_t* data, size_t size, std::vector<MenuItem>* out,
                std::string* error) {
  Reader r(data, size);
  uint16_t version, extra;
  if (!r.U16(&version) || !r.U16(&extra) || version != 0 || extra != 0)
    return Fail(error, "menu header damaged");
  std::vector<MenuItem> items;
  // Nothing after the header means an empty menu, which GetMenuLevel could not read.
  if (r.Left() != 0 && !GetMenuLevel(r, &items, 0, error)) return false;
  if (r.Left() != 0) return Fail(error, "bytes after the menu's last item");
  *out = std::move(items);
  return true;
}

std::vector<uint8_t> EncodeAccelerators(const std::vector<Accelerator>& table) {
  Writer w;
  for (size_t i = 0; i < table.size(); ++i) {
    // As in menus, the last entry is marked by position, whatever the caller's flags say.
    uint8_t flags = static_cast<uint8_t>(table[i].flags & ~kFLast);
    if (i + 1 == table.size()) flags |= kFLast;
    w.U8(flags);
    w.U16(table[i].key);
    w.U16(table[i].cmd);
  }
  return w.Take();
}

bool DecodeAccelerators(const uint8_t* data, size_t size, std::vector<Accelerator>* out,
                        std::string* error) {
  // An entry is one byte of flags and two 16-bit values. Size zero is refused, so a decoded table
  // has at least one entry.
  if (size == 0 || size % 5 != 0) return Fail(error, "accelerator table size is not 5 bytes an entry");
  Reader r(data, size);
  std::vector<Accelerator> table;
  for (size_t i = 0; i < size / 5; ++i) {
    Accelerator a;
    // These reads go unchecked because the size test has already ensured five bytes for each
    // entry.
    r.U8(&a.flags);
    r.U16(&a.key);
    r.U16(&a.cmd);
    const bool last = a.flags & kFLast;
    // Checks both directions: in a 10-byte table the first entry must lack the mark and the second
    // must have it.
    if (last != (i + 1 == size / 5)) return Fail(error, "accelerator end mark misplaced");
    a.flags = static_cast<uint8_t>(a.flags & ~kFLast);
    table.push_back(a);
  }
  *out = std::move(table);
  return true;
}

std::vector<uint8_t> EncodeImage(const Image& image) {
  Writer w;
  w.U16(image.width);
  w.U16(image.height);
  w.U16(image.hotX);
  w.U16(image.hotY);
  for (uint32_t p : image.pixels) w.U32(p);
  return w.Take();
}

bool DecodeImage(const uint8_t* data, size_t size, Image* out, std::string* error) {
  Reader r(data, size);
  Image im;
  if (!r.U16(&im.width) || !r.U16(&im.height) || !r.U16(&im.hotX) || !r.U16(&im.hotY))
    return Fail(error, "image header cut short");
  // Comes before the multiplication and the resize, so both work with bounded, nonzero sides.
  if (im.width == 0 || im.height == 0 || im.width > kMaxImageSide || im.height > kMaxImageSide)
    return Fail(error, "image size out of range");
  if (im.hotX >= im.width || im.hotY >= im.height) return Fail(error, "hot spot outside the image");
  const size_t n = static_cast<size_t>(im.width) * im.height;
  // Four bytes a pixel, compared exactly: 32 by 32 needs 4096. Testing before the resize keeps a
  // damaged header from claiming more memory than the data justifies.
  if (r.Left() != n * 4) return Fail(error, "image pixel data does not match its size");
  im.pixels.resize(n);
  for (uint32_t& p : im.pixels) r.U32(&p);
  *out = std::move(im);
  return true;
}

// Strings carry a 16-bit length and no NUL, so an unused slot takes two zero bytes.
std::vector<uint8_t> EncodeStringBlock(const StringBlock& block) {
  Writer w;
  for (const std::string& s : block) {
    w.U16(static_cast<uint16_t>(s.size()));
    w.Raw(s);
  }
  return w.Take();
}

bool DecodeStringBlock(const uint8_t* data, size_t size, StringBlock* out, std::string* error) {
  Reader r(data, size);
  StringBlock b;
  // StringBlock itself sets how many strings are read; the data holds no count.
  for (std::string& s : b) {
    uint16_t n;
    if (!r.U16(&n) || !r.Bytes(n, &s)) return Fail(error, "string table block cut short");
  }
  if (r.Left() != 0) return Fail(error, "bytes after the string table block");
  *out = std::move(b);
  return true;
}

}  // namespace win::res
