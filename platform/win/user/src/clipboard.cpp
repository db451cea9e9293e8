// The clipboard: one owner at a time between OpenClipboard and CloseClipboard, data as global memory
// handles by format. CF_TEXT is NUL-terminated CP1252 text. With a display's clipboard behind it
// (win_clipboard_backend.h), CF_TEXT set here is offered to the display's other programs, and while
// another program owns the display's clipboard CF_TEXT is that program's text.
#include <cstring>
#include <map>

#include "standard_classes.h"
#include "win_clipboard_backend.h"
#include "win_controls.h"

namespace win::user {
namespace {
struct Clipboard {
  HWND openedBy = 0;
  bool open = false;
  HWND owner = 0;
  std::map<UINT, HGLOBAL> data;
};
Clipboard& Board() {
  static Clipboard board;
  return board;
}
void FreeAll(Clipboard& b) {
  for (auto& [format, h] : b.data) GlobalFree(h);
  b.data.clear();
}

// The text of a CF_TEXT block, never read past the block.
std::string BlockText(HGLOBAL h) {
  const char* p = h ? static_cast<const char*>(GlobalLock(h)) : nullptr;
  if (!p) return {};
  std::string text(p, strnlen(p, GlobalSize(h)));
  GlobalUnlock(h);
  return text;
}

// Another program's text as a block of the clipboard's (freed with the clipboard's other data).
HGLOBAL ForeignText(Clipboard& b, const std::string& text) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
  char* p = h ? static_cast<char*>(GlobalLock(h)) : nullptr;
  if (!p) {
    if (h) GlobalFree(h);
    return 0;
  }
  std::memcpy(p, text.c_str(), text.size() + 1);
  GlobalUnlock(h);
  if (auto it = b.data.find(CF_TEXT); it != b.data.end()) GlobalFree(it->second);
  b.data[CF_TEXT] = h;
  return h;
}
}  // namespace

bool PutClipboardText(HWND owner, const std::string& text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
  bool ok = false;
  if (char* p = h ? static_cast<char*>(GlobalLock(h)) : nullptr) {
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(h);
    ok = SetClipboardData(CF_TEXT, h) != 0;
  }
  if (!ok && h) GlobalFree(h);
  CloseClipboard();
  return ok;
}

bool GetClipboardText(HWND owner, std::string* text) {
  if (!OpenClipboard(owner)) return false;
  HGLOBAL h = GetClipboardData(CF_TEXT);
  bool ok = false;
  if (const char* p = h ? static_cast<const char*>(GlobalLock(h)) : nullptr) {
    // The block may hold no terminator; never read past it.
    const size_t size = GlobalSize(h);
    text->assign(p, strnlen(p, size));
    GlobalUnlock(h);
    ok = true;
  }
  CloseClipboard();
  return ok;
}

}  // namespace win::user

using win::user::Board;

BOOL OpenClipboard(HWND hwnd) {
  auto& b = Board();
  if (b.open) return FALSE;
  b.open = true;
  b.openedBy = hwnd;
  return TRUE;
}

BOOL CloseClipboard() {
  auto& b = Board();
  if (!b.open) return FALSE;
  b.open = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  auto& b = Board();
  if (!b.open) return FALSE;
  win::user::FreeAll(b);
  b.owner = b.openedBy;
  if (auto display = win::GetClipboardBackend()) display->Withdraw();
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  auto& b = Board();
  if (!b.open) return 0;
  if (auto it = b.data.find(format); it != b.data.end() && it->second != data) GlobalFree(it->second);
  b.data[format] = data;
  if (auto display = win::GetClipboardBackend(); display && format == CF_TEXT && data)
    display->Offer(win::user::BlockText(data));
  return data;
}

HANDLE GetClipboardData(UINT format) {
  auto& b = Board();
  if (!b.open) return 0;
  if (auto display = win::GetClipboardBackend(); display && format == CF_TEXT && display->OthersOwn()) {
    // Another program's text, or none when it does not come (too large, or no answer in time).
    const std::optional<std::string> text = display->Fetch();
    return text ? win::user::ForeignText(b, *text) : 0;
  }
  auto it = b.data.find(format);
  return it == b.data.end() ? 0 : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  if (Board().data.count(format) != 0) return TRUE;
  auto display = win::GetClipboardBackend();
  return format == CF_TEXT && display && display->OthersOwn();
}

HWND GetClipboardOwner() { return Board().owner; }

int CountClipboardFormats() { return static_cast<int>(Board().data.size()); }
