// MessageBox: a modal dialog built for the text, caption, icon, buttons and default button asked for.
// A box without an owner, or with MB_TASKMODAL, disables the task's top-level windows while it is up.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "control_draw.h"
#include "dialog_manager.h"
#include "standard_classes.h"
#include "win_controls.h"
#include "win_strings.h"

namespace win::user {
namespace {

// Turns the type bits into a list of buttons, lays out a dialog template in memory around the
// text, and runs it modally with BoxProc, whose EndDialog value becomes the answer. ButtonsFor is
// the common source for the layout, the default button and the Cancel rule, so the three agree.
// Windows that must not take input are disabled before the dialog exists and enabled again once it
// has ended.
struct Button {
  int id;
  const char* label;
};

// Never returns an empty list: an unknown type gets a lone OK. The choice of the default button
// relies on that, as it subtracts 1 from the size.
std::vector<Button> ButtonsFor(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

// Windows' stock icons for the four icon kinds.
int StockIcon(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return 32513;
    case MB_ICONQUESTION: return 32514;
    case MB_ICONEXCLAMATION: return 32515;
    case MB_ICONASTERISK: return 32516;
    // 0 means no icon; BuildBox then leaves out the icon item and moves the text left.
    default: return 0;
  }
}

// Lives on MessageBox's stack and reaches BoxProc by address, which works because RunModal does
// not return before the dialog has ended.
struct BoxParams {
  UINT type;
  int defaultId;
  bool hasCancel;
};

BOOL CALLBACK BoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* p = reinterpret_cast<BoxParams*>(GetWindowLong(h, DWL_USER));
  switch (msg) {
    case WM_INITDIALOG:
      // Kept in the window so that later messages, whose lParam means something else, can find the
      // parameters.
      SetWindowLong(h, DWL_USER, lParam);
      p = reinterpret_cast<BoxParams*>(lParam);
      SendMessage(h, DM_SETDEFID, p->defaultId, 0);
      SetFocus(GetDlgItem(h, p->defaultId));
      // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the
      // focus to a control of its own choosing.
      return FALSE;
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      if (id == IDCANCEL && !p->hasCancel) {
        // Escape answers OK in a box whose only button is OK, and does nothing in the others.
        if ((p->type & MB_TYPEMASK) == MB_OK) EndDialog(h, IDOK);
        return TRUE;
      }
      // Only an id that belongs to a control in the box can end it; other commands are swallowed.
      if (GetDlgItem(h, id)) EndDialog(h, id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Starts with one empty line, so empty text still counts as one line high. "\r\n" and "\n" both
// break once, because '\r' is dropped.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == '\n') out.emplace_back();
    else if (c != '\r') out.back() += c;
  }
  return out;
}

res::DialogTemplate BuildBox(const std::string& text, const std::string& caption, UINT type) {
  // Laid out in dialog units of the system font (8 x 16 pixels: 2 pixels a unit across, 2 down). The
  // text is as wide as its longest line, up to 300 units; longer lines wrap, and the box is as tall as
  // the wrapped text, so that every word of it shows.
  const std::vector<Button> buttons = ButtonsFor(type);
  const bool icon = StockIcon(type) != 0;
  int textWidth = 0;
  for (const std::string& line : Lines(text)) textWidth = std::max(textWidth, TextWidth(0, line));
  const SIZE units = DialogBaseUnitsOf(0);
  const int textCx = std::min(textWidth * 4 / units.cx + 4, 300);
  const int height = WrappedTextHeight(0, text, textCx * units.cx / 4);
  const int textCy = std::max((height * 8 + units.cy - 1) / units.cy, 8);
  const int left = icon ? 36 : 10;
  const int buttonsCx = static_cast<int>(buttons.size()) * 46 - 6;
  const int cx = std::max(left + textCx + 10, buttonsCx + 20);
  const int bodyCy = std::max(textCy, icon ? 20 : 0);
  res::DialogTemplate t;
  // Centred on the screen, whatever the owner, as Windows puts a message box.
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | WS_VISIBLE;
  if (type & MB_SYSTEMMODAL) t.style |= DS_SYSMODAL;
  t.cx = static_cast<int16_t>(cx);
  t.cy = static_cast<int16_t>(bodyCy + 40);
  t.caption = caption;
  if (icon) {
    res::DialogItem i;
    i.style = WS_VISIBLE | SS_ICON;
    i.x = 10;
    i.y = 8;
    i.cx = 16;
    i.cy = 16;
    i.id = static_cast<uint16_t>(-1);
    i.className = "STATIC";
    i.text.kind = res::NameOrId::kId;
    i.text.id = static_cast<uint16_t>(StockIcon(type));
    t.items.push_back(i);
  }
  res::DialogItem label;
  label.style = WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
  label.x = static_cast<int16_t>(left);
  label.y = static_cast<int16_t>(8 + (bodyCy - textCy) / 2);
  label.cx = static_cast<int16_t>(textCx);
  label.cy = static_cast<int16_t>(textCy);
  label.id = static_cast<uint16_t>(-1);
  label.className = "STATIC";
  label.text.kind = res::NameOrId::kName;
  label.text.name = text;
  t.items.push_back(label);
  int x = (cx - buttonsCx) / 2;
  bool first = true;
  for (const Button& b : buttons) {
    res::DialogItem i;
    i.style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | (first ? WS_GROUP : 0);
    i.x = static_cast<int16_t>(x);
    i.y = static_cast<int16_t>(bodyCy + 18);
    i.cx = 40;
    i.cy = 14;
    i.id = static_cast<uint16_t>(b.id);
    i.className = "BUTTON";
    i.text.kind = res::NameOrId::kName;
    i.text.name = b.label;
    t.items.push_back(i);
    x += 46;
    first = false;
  }
  return t;
}

bool& Unattended() {
  static bool unattended = false;
  return unattended;
}

std::string WithoutMnemonic(std::string label) {
  std::erase(label, '&');
  return label;
}

struct Disabled {
  std::vector<HWND> windows;
};

BOOL CALLBACK DisableOne(HWND h, LPARAM lParam) {
  auto* d = reinterpret_cast<Disabled*>(lParam);
  // Only windows disabled here are recorded. One that was already disabled stays so after the box
  // closes.
  if (IsWindowEnabled(h) && IsWindowVisible(h)) {
    EnableWindow(h, FALSE);
    d->windows.push_back(h);
  }
  return TRUE;
}

}  // namespace

void SetUnattendedBoxes(bool unattended) { Unattended() = unattended; }

}  // namespace win::user

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  using namespace win::user;
  RegisterStandardClasses();
  // Told on stderr as well, so that a box nobody sees (a session without a display) still says why.
  std::string told = text ? text : "";
  std::replace(told.begin(), told.end(), '\r', ' ');
  std::replace(told.begin(), told.end(), '\n', ' ');
  std::fprintf(stderr, "tolvex: message box \"%s\": %s\n", win::AnsiToUtf8(caption ? caption : "Error").c_str(),
               win::AnsiToUtf8(told).c_str());
  if (owner && !IsWindow(owner)) owner = 0;
  const std::vector<Button> buttons = ButtonsFor(type);
  const size_t defIndex = std::min<size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);
  BoxParams params{type, buttons[defIndex].id,
                   std::any_of(buttons.begin(), buttons.end(), [](const Button& b) { return b.id == IDCANCEL; })};
  MessageBeep(type & MB_ICONMASK);
  // Nobody can answer a box of an unattended session: shown, it would hold its task (and, modal, its
  // windows) for good.
  if (Unattended()) {
    std::fprintf(stderr, "tolvex: message box \"%s\" answered %s: nobody can answer it without a display\n",
                 win::AnsiToUtf8(caption ? caption : "Error").c_str(),
                 win::AnsiToUtf8(WithoutMnemonic(buttons[defIndex].label)).c_str());
    return buttons[defIndex].id;
  }
  Disabled disabled;
  if (!owner || (type & (MB_TASKMODAL | MB_SYSTEMMODAL))) {
    if (type & MB_SYSTEMMODAL) EnumWindows(DisableOne, reinterpret_cast<LPARAM>(&disabled));
    else EnumTaskWindows(GetCurrentTask(), DisableOne, reinterpret_cast<LPARAM>(&disabled));
  }
  const win::res::DialogTemplate t = BuildBox(text ? text : "", caption ? caption : "Error", type);
  const int result = RunModal(0, t, owner, BoxProc, reinterpret_cast<LPARAM>(&params));
  for (HWND h : disabled.windows)
    if (IsWindow(h)) EnableWindow(h, TRUE);
  return result < 0 ? 0 : result;
}
