// Renders the reference look headless: a CTL3D dialog, an owner-drawn list, the Open dialog and a
// menu bar open on a cascading popup, as PNG files in the build folder (docs/reference-look keeps the
// copies that were looked at).
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "../../kernel/tests/temp_dir.h"
#include "commdlg.h"
#include "frame_paint.h"
#include "script.h"
#include "win_paths.h"
#include "ui_ids.h"
#include "win_gdi_session.h"
#include "win_gdi_windows.h"
#include "window_fixture.h"

// Builds small windows and dialogs under a test session, lets painting settle, then checks single
// pixels or measurements and in several tests saves an image. SampleProc fills the dialog that
// four tests share, and two other procedures handle one message themselves and pass the rest to
// it. The fixture attaches the module resources first, because the dialog template is looked up in
// them by instance handle. Modal windows block their caller, so a Script must be in place before
// they open; its steps then inspect and close them from within the modal loop.
extern "C" const unsigned char tolvex_module_resources[];
extern "C" const size_t tolvex_module_resources_size;

namespace {
// The same handle must go to AttachModuleResources and CreateDialog, since it ties the "Sample"
// template to the attached resources.
constexpr HINSTANCE kInst = 78;

// Fills the controls once, at WM_INITDIALOG, and returns FALSE for other messages so that the
// dialog manager handles them.
BOOL CALLBACK SampleProc(HWND h, UINT m, WPARAM, LPARAM) {
  if (m != WM_INITDIALOG) return FALSE;
  win::user::SetCtl3dLook(h, true);
  SetDlgItemText(h, IDC_NAME, "public");
  for (const char* s : {"10.0.0.1", "10.0.0.2", "router.lab", "switch-3"})
    SendDlgItemMessage(h, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendDlgItemMessage(h, IDC_LIST, LB_SETCURSEL, 1, 0);
  for (const char* s : {"SNMPv1", "SNMPv2c"}) SendDlgItemMessage(h, IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendDlgItemMessage(h, IDC_COMBO, CB_SETCURSEL, 0, 0);
  // Checks IDC_SLOW and clears the other buttons in the range IDC_FAST to IDC_OFF.
  CheckRadioButton(h, IDC_FAST, IDC_OFF, IDC_SLOW);
  CheckDlgButton(h, IDC_APPLY, 1);
  return TRUE;
}

// Leaves the messages to the fixture's procedure, so a window class of a test's own can still be
// steered through OwnerHook.
LRESULT CALLBACK FrameProc(HWND h, UINT m, WPARAM w, LPARAM l) { return user_test::OwnerProc(h, m, w, l); }

// A part of the desktop as it is shown now, as a PNG file.
bool WriteScreenPart(const RECT& part, const std::string& path, std::string* error) {
  // The surface is as large as the screen, so screen coordinates index it directly. A part of {20,
  // 20, 460, 300} gives a 440 by 280 image whose pixel (0, 0) comes from (20, 20).
  win::gdi::Surface desktop(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), false);
  win::gdi::ComposeScreen(desktop);
  win::gdi::Surface out(part.right - part.left, part.bottom - part.top, false);
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) out.Set(x, y, desktop.At(part.left + x, part.top + y));
  return win::gdi::WritePng(out, path, error);
}

// Takes client coordinates, because GetDC covers the client area only. The DC is held for one
// read, so callers may loop over it without keeping DCs open.
COLORREF Pixel(HWND h, int x, int y) {
  HDC hdc = GetDC(h);
  const COLORREF c = GetPixel(hdc, x, y);
  ReleaseDC(h, hdc);
  return c;
}

// The texts of every module's language library, longest first.
std::vector<std::string> LanguageTextsLongestFirst() {
  std::vector<std::string> texts;
  const std::regex entry(R"re(^\s*\d+\s*,\s*"((?:[^"]|"")*)")re");
  // Looks exactly one folder deep: .rc files directly in LANG_SOURCE_DIR are not read. A missing
  // folder makes the iterator throw, which fails the test.
  for (const auto& dir : std::filesystem::directory_iterator(LANG_SOURCE_DIR)) {
    if (!dir.is_directory()) continue;
    for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
      if (file.path().extension() != ".rc") continue;
      std::ifstream in(file.path());
      std::string line;
      std::smatch m;
      while (std::getline(in, line)) {
        if (!std::regex_search(line, m, entry)) continue;
        std::string text = m[1];
        // Drops one quote of a pair and resumes after the one kept, so four quotes in a row become
        // two and not one.
        for (size_t at = text.find("\"\""); at != std::string::npos; at = text.find("\"\"", at + 1)) text.erase(at, 1);
        texts.push_back(text);
      }
    }
  }
  std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  return texts;
}

// What a box shows of its text: the height its static text needs at its width, and the height it has.
struct TextFit {
  // Both stay 0 when no text label is found, which the caller detects by asking for a shown height
  // above 0.
  int needed = 0, shown = 0;
  bool insideBox = false;
};

// Callback for EnumChildWindows: TRUE goes on to the next child, FALSE stops at the first match.
// The LPARAM must point to an HWND, which is left untouched when nothing matches.
BOOL CALLBACK FindBoxText(HWND child, LPARAM out) {
  char cls[16] = {};
  GetClassName(child, cls, sizeof cls);
  const LONG style = GetWindowLong(child, GWL_STYLE);
  if (std::string(cls) != "Static" && std::string(cls) != "STATIC") return TRUE;
  // The low bits of the style hold the kind of static control. SS_LEFT is 0, so it can only be
  // recognised by masking and comparing; this passes over the static that holds the icon.
  if ((style & 0x0F) != SS_LEFT) return TRUE;
  *reinterpret_cast<HWND*>(out) = child;
  return FALSE;
}

// Must run while the box is still open, so it is called from a script step and not after
// MessageBox returns.
TextFit MeasureBox(HWND box) {
  TextFit fit;
  HWND label = 0;
  EnumChildWindows(box, FindBoxText, reinterpret_cast<LPARAM>(&label));
  if (!label) return fit;
  char text[1024] = {};
  GetWindowText(label, text, sizeof text);
  RECT r;
  GetClientRect(label, &r);
  HDC hdc = GetDC(label);
  const HFONT font = static_cast<HFONT>(SendMessage(label, WM_GETFONT, 0, 0));
  // A null font means that the control uses the system font, which a fresh DC already has
  // selected.
  HGDIOBJ old = font ? SelectObject(hdc, font) : 0;
  RECT calc{0, 0, r.right, 0};
  // DT_CALCRECT draws nothing: it wraps the text at the given width and returns the height.
  // DT_NOPREFIX keeps an ampersand as a character, so it counts towards the width.
  fit.needed = DrawText(hdc, text, -1, &calc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  if (old) SelectObject(hdc, old);
  ReleaseDC(label, hdc);
  fit.shown = r.bottom;
  RECT boxRect, labelRect;
  GetWindowRect(box, &boxRect);
  GetWindowRect(label, &labelRect);
  // The label must end above the bottom of the box, and the box must not run past the bottom or
  // right edge of the screen.
  fit.insideBox = labelRect.bottom <= boxRect.bottom && boxRect.bottom <= GetSystemMetrics(SM_CYSCREEN) &&
                  boxRect.right <= GetSystemMetrics(SM_CXSCREEN);
  return fit;
}

// Adds the module's resources to the base fixture. They are attached after the base is set up and
// detached before it is torn down.
class ReferenceLook : public user_test::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    std::string error;
    // A failed assertion here keeps the test body from running, so no test goes on without its
    // dialog template.
    ASSERT_TRUE(win::AttachModuleResources(kInst, tolvex_module_resources, tolvex_module_resources_size, &error)) << error;
  }
  void TearDown() override {
    win::DetachModuleResources(kInst);
    UserTest::TearDown();
  }
};

// A window scroll bar repaints only when it would look different: after lines come and go one at a
// time, scrolling and resizing, the bar on the window shows what painting it afresh shows.
TEST_F(ReferenceLook, AScrollBarThatSkipsUnchangedPaintsStillShowsItsState) {
  HWND list = CreateWindow("LISTBOX", nullptr, WS_POPUP | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 20, 20, 200,
                           160, 0, 0, 0, nullptr);
  ASSERT_NE(list, 0);
  // Reads the rightmost 20 columns over the full window height. The scroll bar lies outside the
  // client area, hence GetWindowDC and coordinates counted from the window's corner.
  auto barPixels = [&] {
    RECT w;
    GetWindowRect(list, &w);
    HDC dc = GetWindowDC(list);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < w.bottom - w.top; ++y)
      for (int x = w.right - w.left - 20; x < w.right - w.left; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(list, dc);
    return pixels;
  };
  auto repainted = [&] {
    // Changes neither place, size nor order; SWP_FRAMECHANGED alone makes the frame, and the bar
    // with it, be worked out and painted again.
    SetWindowPos(list, 0, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    session.RunUntilIdle();
    return barPixels();
  };
  // The changes build on one another, so their order matters: 3000 rows are added, deletion from
  // the end leaves 100 and later 3. Deleting from the end keeps the next index valid.
  const std::vector<std::function<void()>> changes = {
      [&] {
        for (int i = 0; i < 3000; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("ifInOctets.1"));
      },
      [&] { SendMessage(list, LB_SETTOPINDEX, 1500, 0); },
      [&] {
        for (int i = 2999; i >= 100; --i) SendMessage(list, LB_DELETESTRING, i, 0);
      },
      [&] { SetWindowPos(list, 0, 0, 0, 200, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); },
      [&] { SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0); },
      [&] {
        for (int i = 99; i >= 3; --i) SendMessage(list, LB_DELETESTRING, i, 0);
      },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    changes[i]();
    session.RunUntilIdle();
    // Has to be read before repainted() runs, since that call replaces the very pixels under test.
    const std::vector<COLORREF> shown = barPixels();
    EXPECT_TRUE(shown == repainted()) << "change " << i;
  }
  DestroyWindow(list);
}

TEST_F(ReferenceLook, Ctl3dDialog) {
  ShowWindow(owner, SW_HIDE);
  HWND d = CreateDialog(kInst, "Sample", 0, SampleProc);
  ASSERT_NE(d, 0);
  // The dialog is modeless, so its paint messages are still waiting; reading pixels before they
  // are handled would not show the finished dialog.
  session.RunUntilIdle();
  EXPECT_EQ(Pixel(d, 4, 4), GetSysColor(COLOR_BTNFACE));                      // grey face
  EXPECT_EQ(Pixel(GetDlgItem(d, IDC_NAME), 60, 4), GetSysColor(COLOR_WINDOW));  // white field
  std::string error;
  EXPECT_TRUE(win::gdi::WriteWindowPng(d, REFERENCE_DIR "/dialog.png", &error)) << error;
  DestroyWindow(d);
}

TEST_F(ReferenceLook, DisabledButtonsDrawGreyTextInACtl3dDialog) {
  ShowWindow(owner, SW_HIDE);
  HWND d = CreateDialog(kInst, "Sample", 0, SampleProc);
  ASSERT_NE(d, 0);
  HWND radio = GetDlgItem(d, IDC_FAST);
  // Disabled before the session runs, so the label is painted in its disabled state.
  EnableWindow(radio, FALSE);
  session.RunUntilIdle();
  RECT r;
  GetClientRect(radio, &r);
  int grey = 0, black = 0;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 18; x < r.right; ++x) {  // the label, right of the button's circle
      const COLORREF c = Pixel(radio, x, y);
      grey += c == GetSysColor(COLOR_GRAYTEXT);
      black += c == RGB(0, 0, 0);
    }
  EXPECT_GT(grey, 0);
  // Grey alone would not be enough: a label drawn partly in black must fail too.
  EXPECT_EQ(black, 0);
  DestroyWindow(d);
}

// An edit asks its dialog for its colours (WM_CTLCOLOR, CTLCOLOR_EDIT) and draws with the answer: a
// dialog that greys its read-only edits' text has them grey, the others black, on the brush it gives.
HBRUSH yellow = 0;
// Answers only for edits and leaves the rest to SampleProc, so the controls are still filled. In
// this message the low word of lParam is the control, the high word its kind, and wParam the DC.
BOOL CALLBACK GreyReadOnlyProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_CTLCOLOR && HIWORD(l) == CTLCOLOR_EDIT) {
    const HWND edit = static_cast<HWND>(LOWORD(l));
    if (GetWindowLong(edit, GWL_STYLE) & ES_READONLY) SetTextColor(static_cast<HDC>(w), GetSysColor(COLOR_GRAYTEXT));
    // The text background must match the brush, or the cells behind the letters would stand out
    // from the field.
    SetBkColor(static_cast<HDC>(w), RGB(255, 255, 0));
    // The brush is handed back as the return value itself. It still belongs to the test, which
    // deletes it after the last dialog is gone.
    return static_cast<BOOL>(yellow);
  }
  return SampleProc(h, m, w, l);
}

TEST_F(ReferenceLook, AnEditDrawsWithTheColoursItsDialogAnswers) {
  ShowWindow(owner, SW_HIDE);
  yellow = CreateSolidBrush(RGB(255, 255, 0));
  for (const bool readOnly : {false, true}) {
    HWND d = CreateDialog(kInst, "Sample", 0, GreyReadOnlyProc);
    ASSERT_NE(d, 0);
    HWND edit = GetDlgItem(d, IDC_NAME);
    SendMessage(edit, EM_SETREADONLY, readOnly, 0);
    // A focused edit could show its selection in highlight colours, and those pixels would land in
    // the "other" count, which must be 0.
    SetFocus(GetDlgItem(d, IDOK));  // no selection shown
    session.RunUntilIdle();
    RECT r;
    GetClientRect(edit, &r);
    // The four counts cover the whole client area, so a stray colour anywhere in the field is
    // caught.
    int grey = 0, black = 0, yellowField = 0, other = 0;
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x) {
        const COLORREF c = Pixel(edit, x, y);
        if (c == GetSysColor(COLOR_GRAYTEXT)) ++grey;
        else if (c == RGB(0, 0, 0)) ++black;
        else if (c == RGB(255, 255, 0)) ++yellowField;
        else ++other;
      }
    EXPECT_EQ(grey > 0, readOnly) << readOnly;
    EXPECT_EQ(black > 0, !readOnly) << readOnly;
    EXPECT_GT(yellowField, r.right * r.bottom / 2) << "the field is the dialog's brush";
    EXPECT_EQ(other, 0) << readOnly;
    DestroyWindow(d);
  }
  DeleteObject(yellow);
}

// A group box draws only its frame and caption: what its dialog paints inside the box shows.
RECT markInsideBox{};
// Paints the mark itself and returns TRUE, so the dialog manager does no painting of its own for
// WM_PAINT.
BOOL CALLBACK PaintsInsideTheBoxProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m != WM_PAINT) return SampleProc(h, m, w, l);
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(h, &ps);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(hdc, &markInsideBox, red);
  DeleteObject(red);
  EndPaint(h, &ps);
  return TRUE;
}

TEST_F(ReferenceLook, WhatTheDialogPaintsInsideAGroupBoxShows) {
  ShowWindow(owner, SW_HIDE);
  HWND d = CreateDialog(kInst, "Sample", 0, PaintsInsideTheBoxProc);
  ASSERT_NE(d, 0);
  markInsideBox = RECT{80, 40, 94, 70};  // right of the radio buttons, inside "Polling" (8, 26, 90, 52)
  // Turns dialog units into pixels in place, which needs the dialog's font and so a dialog that
  // exists. The mark is therefore set after creation, and the window is invalidated to be painted
  // with it.
  MapDialogRect(d, &markInsideBox);
  // The corners come from position plus size: 8 + 90 = 98 and 26 + 52 = 78.
  RECT box{8, 26, 98, 78};
  MapDialogRect(d, &box);
  InvalidateRect(d, nullptr, TRUE);
  session.RunUntilIdle();
  win::gdi::Surface screen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), false);
  // The group box is a window above the dialog, so only the composed screen tells whether it
  // covers the mark.
  win::gdi::ComposeScreen(screen);
  auto shown = [&](int x, int y) {
    POINT p{x, y};
    ClientToScreen(d, &p);
    return screen.At(p.x, p.y);
  };
  // Halfway down, the row misses the caption and crosses the mark: in dialog units it is 52, and
  // the mark runs from 40 to 70.
  const int midY = (box.top + box.bottom) / 2;
  EXPECT_EQ(shown((markInsideBox.left + markInsideBox.right) / 2, midY), RGB(255, 0, 0)) << "the dialog's mark";
  EXPECT_NE(shown(box.left, midY), GetSysColor(COLOR_BTNFACE)) << "the box's frame";
  // The right edge of a RECT is exclusive, so the last column of the frame is one to the left.
  EXPECT_NE(shown(box.right - 1, midY), GetSysColor(COLOR_BTNFACE));
  DestroyWindow(d);
}

TEST_F(ReferenceLook, OwnerDrawnList) {
  ShowWindow(owner, SW_HIDE);
  WNDCLASS wc{};
  wc.lpfnWndProc = FrameProc;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = "LookFrame";
  RegisterClass(&wc);
  HWND frame = CreateWindow("LookFrame", "Agent 10.0.0.1", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 260, 200, 0, 0, 0, nullptr);
  static const COLORREF kColours[] = {RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(128, 0, 128)};
  // Set before the list exists, because a fixed-height owner-drawn list asks for its row height
  // while it is being created.
  user_test::OwnerHook() = [](HWND, UINT m, WPARAM, LPARAM l, bool* handled) -> LRESULT {
    if (m == WM_MEASUREITEM) {
      reinterpret_cast<MEASUREITEMSTRUCT*>(l)->itemHeight = 20;
      *handled = true;
      return TRUE;
    }
    if (m != WM_DRAWITEM) return 0;
    *handled = true;
    auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(l);
    // An item of -1 means an empty list that only reports focus; there is no row to draw.
    if (d->itemID == static_cast<UINT>(-1)) return TRUE;
    const bool sel = d->itemState & ODS_SELECTED;
    HBRUSH back = CreateSolidBrush(GetSysColor(sel ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    FillRect(d->hDC, &d->rcItem, back);
    DeleteObject(back);
    // In a row 20 pixels high the swatch is 28 wide and 14 high.
    RECT swatch{d->rcItem.left + 3, d->rcItem.top + 3, d->rcItem.left + 31, d->rcItem.bottom - 3};
    // Six rows share five colours: row 5, "Critical (copy)", has 5 % 5 = 0 and gets the red of
    // "Critical".
    HBRUSH colour = CreateSolidBrush(kColours[d->itemData % 5]);
    FillRect(d->hDC, &swatch, colour);
    DeleteObject(colour);
    // LB_GETTEXT is given no buffer size, so names must fit in 63 characters; the longest here has
    // 15.
    char text[64];
    SendMessage(d->hwndItem, LB_GETTEXT, d->itemID, reinterpret_cast<LPARAM>(text));
    SetBkMode(d->hDC, TRANSPARENT);
    SetTextColor(d->hDC, GetSysColor(sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    TextOut(d->hDC, d->rcItem.left + 38, d->rcItem.top + 2, text, lstrlen(text));
    if (d->itemState & ODS_FOCUS) DrawFocusRect(d->hDC, &d->rcItem);
    return TRUE;
  };
  HWND list = CreateWindow("LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_EXTENDEDSEL,
                           10, 10, 220, 142, frame, static_cast<HMENU>(600), 0, nullptr);
  const char* names[] = {"Critical", "Major", "Minor", "Warning", "Normal", "Critical (copy)"};
  for (int i = 0; i < 6; ++i) {
    const int at = static_cast<int>(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i])));
    // Uses the index that the list returned, so the colour number stays with its text wherever the
    // row was put.
    SendMessage(list, LB_SETITEMDATA, at, i);
  }
  SetFocus(list);
  // Selects rows 1 and 2, both ends included.
  SendMessage(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(1, 2));
  SendMessage(list, LB_SETCARETINDEX, 2, 0);
  InvalidateRect(frame, nullptr, TRUE);
  session.RunUntilIdle();
  // Row 1 covers y 20 to 39, so y 30 is its middle, and x 10 lies within the swatch, which is
  // painted over the selection colour.
  EXPECT_EQ(Pixel(list, 10, 20 + 10), RGB(0, 128, 0));  // row 1's swatch
  std::string error;
  EXPECT_TRUE(win::gdi::WriteWindowPng(frame, REFERENCE_DIR "/owner-drawn-list.png", &error)) << error;
  DestroyWindow(frame);
}

TEST_F(ReferenceLook, FileOpenDialog) {
  ShowWindow(owner, SW_HIDE);
  TempDir tree;
  mkdir(tree.File("tolvex").c_str(), 0755);
  mkdir(tree.File("tolvex/mibs").c_str(), 0755);
  mkdir(tree.File("tolvex/reports").c_str(), 0755);
  for (const char* f : {"agents.txt", "traps.log", "notes.txt", "readme.txt", "OIDBOOK.BIN"}) tree.Write(std::string("tolvex/") + f, "x");
  // Drive D shows the temporary folder, so the dialog lists only what was created above.
  win::SetDriveFolder('D', tree.File("tolvex"));
  win::user::SetCtl3dForNewDialogs(true);
  char file[260] = "";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  // Pairs of label and pattern, each ended by a null. The list ends with two nulls, the second
  // being the literal's own terminator.
  ofn.lpstrFilter = "Text Files (*.txt)\0*.txt\0Logs (*.log)\0*.log\0All Files (*.*)\0*.*\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = "D:\\";
  ofn.Flags = OFN_SHOWHELP | OFN_FILEMUSTEXIST;
  std::string error;
  bool written = false;
  COLORREF face = 0;
  {
    // Created before the dialog opens, as GetOpenFileName returns only after the last step presses
    // Escape. The inner scope stops the script's timer right after.
    user_test::Script script({
        [] { SendDlgItemMessage(GetActiveWindow(), lst1, LB_SETCURSEL, 0, 0); SetDlgItemText(GetActiveWindow(), edt1, "agents.txt"); },
        [&] {
          face = Pixel(GetActiveWindow(), 4, 4);
          written = win::gdi::WriteWindowPng(GetActiveWindow(), REFERENCE_DIR "/file-open.png", &error);
        },
        [] { user_test::Script::Press(VK_ESCAPE); },
    });
    // Escape cancels the dialog, and a cancelled dialog returns FALSE.
    EXPECT_FALSE(GetOpenFileName(&ofn));
  }
  // The setting applies to dialogs created later, so it is turned off again for the tests that
  // follow.
  win::user::SetCtl3dForNewDialogs(false);
  win::SetDriveFolder('D', "");
  EXPECT_TRUE(written) << error;
  EXPECT_EQ(face, GetSysColor(COLOR_BTNFACE));
}

TEST_F(ReferenceLook, MenuBarOpenOnACascade) {
  ShowWindow(owner, SW_HIDE);
  WNDCLASS wc{};
  wc.lpfnWndProc = FrameProc;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "LookMenuFrame";
  RegisterClass(&wc);
  HMENU bar = CreateMenu(), file = CreatePopupMenu(), recent = CreatePopupMenu(), view = CreatePopupMenu();
  AppendMenu(recent, MF_STRING, 21, "&1 router.lab");
  AppendMenu(recent, MF_STRING | MF_CHECKED, 22, "&2 10.0.0.1");
  AppendMenu(recent, MF_STRING, 23, "&3 switch-3");
  AppendMenu(file, MF_STRING, 11, "&New\tCtrl+N");
  AppendMenu(file, MF_STRING, 12, "&Open...");
  AppendMenu(file, MF_POPUP, recent, "&Recent Agents");
  AppendMenu(file, MF_SEPARATOR, 0, nullptr);
  AppendMenu(file, MF_STRING | MF_GRAYED, 13, "&Print...");
  AppendMenu(file, MF_STRING, 14, "E&xit");
  AppendMenu(view, MF_STRING | MF_CHECKED, 31, "&Toolbar");
  AppendMenu(bar, MF_POPUP, file, "&File");
  AppendMenu(bar, MF_POPUP, view, "&View");
  AppendMenu(bar, MF_STRING, 41, "&Help");
  HWND frame = CreateWindow("LookMenuFrame", "Tolvex - Agents", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 360, 240, 0, bar,
                            0, nullptr);
  session.RunUntilIdle();
  std::string error;
  bool written = false;
  {
    // Alt+F opens File with its first item selected. Two Downs reach "Recent Agents", Right enters
    // its popup, and one more Down moves to the second agent. The three Escapes at the end leave
    // the cascade, the File popup and the bar in turn.
    user_test::Script script({
        [] { user_test::Script::Press(VK_DOWN); },
        [] { user_test::Script::Press(VK_DOWN); },
        [] { user_test::Script::Press(VK_RIGHT); },  // into the cascade
        [] { user_test::Script::Press(VK_DOWN); },
        [&] {
          // Lets the popups finish painting before the screen is copied.
          session.RunUntilIdle();
          // Copies the screen and not the frame window, because popups are windows of their own
          // and would be absent from a window image.
          written = WriteScreenPart(RECT{20, 20, 460, 300}, REFERENCE_DIR "/menu-bar.png", &error);
        },
        [] { user_test::Script::Press(VK_ESCAPE); },
        [] { user_test::Script::Press(VK_ESCAPE); },
        [] { user_test::Script::Press(VK_ESCAPE); },
    });
    session.KeyDown(VK_MENU);
    session.KeyDown('F');
    session.KeyUp('F');
    session.KeyUp(VK_MENU);
    session.RunUntilIdle();
  }
  EXPECT_TRUE(written) << error;
  DestroyWindow(frame);
  DestroyMenu(bar);
}

}  // namespace

namespace {

// A box is as tall as its wrapped text: the longest texts of the modules show whole, with the icon and
// buttons of the longest box the modules show (PORTKEEP's registration failure).
TEST_F(ReferenceLook, MessageBoxesShowTheLongestTextsWhole) {
  ShowWindow(owner, SW_HIDE);
  std::vector<std::string> texts = LanguageTextsLongestFirst();
  // Guards the resize below, which would pad a shorter list with empty texts instead of failing.
  ASSERT_GE(texts.size(), 3u);
  texts.resize(3);
  texts.push_back("Cannot locate language support. Tolvex is not installed properly.");
  for (const std::string& text : texts) {
    TextFit fit;
    // The empty first step gives the box one more timer tick before it is measured. The last step
    // presses Return, which ends the box and lets MessageBox return.
    user_test::Script script({[] {},
                              [&] {
                                HWND box = GetActiveWindow();
                                fit = MeasureBox(box);
                                // The loop variable is a reference, so comparing addresses picks
                                // out the first and longest text, and one image is written.
                                if (&text == &texts[0]) {
                                  std::string error;
                                  EXPECT_TRUE(win::gdi::WriteWindowPng(box, REFERENCE_DIR "/message-box-long.png", &error))
                                      << error;
                                }
                              },
                              [] { user_test::Script::Press(VK_RETURN); }});
    MessageBox(0, text.c_str(), "SNMP Server", MB_OK | MB_ICONSTOP);
    // Also proves that the measuring step ran and found the label: with both heights still 0, the
    // next check would pass.
    EXPECT_GT(fit.shown, 0) << text;
    EXPECT_LE(fit.needed, fit.shown) << text;
    EXPECT_TRUE(fit.insideBox) << text;
  }
}

}  // namespace
