// The decoded forms of resources, as LockResource hands them out, with their decoders (for USER
// and GDI) and encoders (for the resource compiler). docs/resource-layouts.md gives the bytes.
// Every decoder checks every length against the block and answers false with a reason.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace win::res {

// A resource reference inside a template: nothing, a number, or a name.
struct NameOrId {
  enum Kind : uint8_t { kNone = 0, kId = 1, kName = 2 } kind = kNone;
  uint16_t id = 0;
  std::string name;
  bool operator==(const NameOrId&) const = default;
};

struct DialogItem {
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  uint16_t id = 0;
  std::string className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", "SCROLLBAR" or own
  NameOrId text;          // a name for the usual text; an id for an ICON control's icon
  bool operator==(const DialogItem&) const = default;
};

struct DialogTemplate {
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  NameOrId menu;
  NameOrId className;
  std::string caption;
  uint16_t pointSize = 0;  // 0: no FONT statement
  std::string faceName;
  std::vector<DialogItem> items;
  bool operator==(const DialogTemplate&) const = default;
};

// Menu item flags as Windows has them.
constexpr uint16_t kMfGrayed = 0x0001, kMfDisabled = 0x0002, kMfChecked = 0x0008,
                   kMfPopup = 0x0010, kMfMenuBarBreak = 0x0020, kMfMenuBreak = 0x0040,
                   kMfEnd = 0x0080, kMfSeparator = 0x0800, kMfHelp = 0x4000;

struct MenuItem {
  uint16_t flags = 0;  // without kMfEnd, which the encoding adds
  uint16_t id = 0;     // 0 for popups and separators
  std::string text;
  std::vector<MenuItem> children;  // of a popup
  bool operator==(const MenuItem&) const = default;
};

// Accelerator flags as Windows has them.
constexpr uint8_t kFVirtKey = 0x01, kFNoInvert = 0x02, kFShift = 0x04, kFControl = 0x08,
                  kFAlt = 0x10, kFLast = 0x80;

struct Accelerator {
  uint8_t flags = 0;  // without kFLast, which the encoding adds
  uint16_t key = 0;
  uint16_t cmd = 0;
  bool operator==(const Accelerator&) const = default;
};

// BITMAP, ICON and CURSOR: 32-bit pixels 0xAARRGGBB, rows top to bottom; alpha is 0xFF for an
// opaque pixel and 0 for a transparent one (XPM's "None"). hotX/hotY matter for cursors only.
struct Image {
  uint16_t width = 0, height = 0;
  uint16_t hotX = 0, hotY = 0;
  std::vector<uint32_t> pixels;
  bool operator==(const Image&) const = default;
};
constexpr uint16_t kMaxImageSide = 1024;

// RT_STRING holds the strings n with n / 16 + 1 == the resource's number, 16 to a block.
using StringBlock = std::array<std::string, 16>;

std::vector<uint8_t> EncodeDialog(const DialogTemplate& d);
bool DecodeDialog(const uint8_t* data, size_t size, DialogTemplate* out, std::string* error);
std::vector<uint8_t> EncodeMenu(const std::vector<MenuItem>& items);
bool DecodeMenu(const uint8_t* data, size_t size, std::vector<MenuItem>* out, std::string* error);
std::vector<uint8_t> EncodeAccelerators(const std::vector<Accelerator>& table);
bool DecodeAccelerators(const uint8_t* data, size_t size, std::vector<Accelerator>* out,
                        std::string* error);
std::vector<uint8_t> EncodeImage(const Image& image);
bool DecodeImage(const uint8_t* data, size_t size, Image* out, std::string* error);
std::vector<uint8_t> EncodeStringBlock(const StringBlock& block);
bool DecodeStringBlock(const uint8_t* data, size_t size, StringBlock* out, std::string* error);

}  // namespace win::res
