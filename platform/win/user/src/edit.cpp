// EDIT: Windows 3.1's edit control over EditModel, with its messages, keys, clipboard commands and
// EN_ notifications. Multi-line text without ES_AUTOHSCROLL wraps at blanks to the client width;
// without ES_AUTOVSCROLL it takes no more lines than it shows; WS_VSCROLL gives it a scroll bar.
#include <algorithm>
#include <cstring>

#include "control_draw.h"
#include "control_support.h"
#include "edit_model.h"
#include "scroll_math.h"
#include "standard_classes.h"
#include "win_controls.h"

namespace win::user {
namespace {

// Runs an edit control by translating window messages into calls on an EditModel, which holds the
// text, selection and undo. Most edits and caret moves come back as an EditResult, and Apply turns
// that into scrolling, repainting and notifications to the parent. The state lives behind the
// window from WM_CREATE to WM_NCDESTROY. A notification can make the parent destroy the edit, so
// state must be fetched again before it is used after one. A change of font or size has to pass
// through UpdateLayout, because wrapping and the line budget depend on both.
struct EditState {
  EditModel model;
  DWORD style = 0;
  // 0 shows the text itself; any other value is drawn in place of each character and also blocks
  // copying.
  char password = 0;
  HFONT font = 0;
  // Follows WM_SETFOCUS and WM_KILLFOCUS. It decides whether the caret may be moved and whether
  // the selection is drawn.
  bool focus = false;
  int firstLine = 0;   // multi-line: the top line shown
  size_t firstChar = 0;  // single line: the first character shown
  // True from the button press to its release, while the mouse is captured and moves extend the
  // selection.
  bool tracking = false;
  bool softBreaks = false;  // EM_FMTLINES: WM_GETTEXT shows wrapped lines' ends as "\r\r\n"

  explicit EditState(EditOptions o) : model(o) {}
};

EditState* EditStateOf(HWND h) { return StateOf<EditState>(h); }

int LineHeight(const EditState& s) { return TextRowHeight(s.font); }

// The masked text keeps the length of the real one, so character positions mean the same in both
// when measuring, hit testing and drawing.
std::string Shown(const EditState& s, const std::string& text) {
  return s.password ? std::string(text.size(), s.password) : text;
}

void Notify(HWND h, int code) { NotifyCommand(h, code); }

// The caret is the focused window's: an edit without the focus must not move another's.
void PlaceCaret(const EditState& s, int x, int y) {
  if (s.focus) SetCaretPos(x, y);
}

int VisibleRows(HWND h, const EditState& s) {
  RECT r;
  GetClientRect(h, &r);
  // Counts whole rows only: a height of 50 with rows of 16 gives 3. It answers at least 1, even
  // for an empty client area, so scrolling and paging have a row to work with.
  return std::max(1, (r.bottom - r.top) / std::max(1, LineHeight(s)));
}

// The scroll bar follows the lines and the first line shown.
void UpdateScrollBar(HWND h, const EditState& s) {
  if (!(s.style & ES_MULTILINE) || !(s.style & WS_VSCROLL)) return;
  // The range ends at the last line's index, so 20 lines give 0 to 19 and the last line can be
  // scrolled to the top. Only the position call redraws the bar.
  SetScrollRange(h, SB_VERT, 0, std::max(0, s.model.LineCount() - 1), FALSE);
  SetScrollPos(h, SB_VERT, s.firstLine, TRUE);
}

// The wrap width and the line budget follow the client area and the font.
void UpdateLayout(HWND h, EditState& s) {
  if (!(s.style & ES_MULTILINE)) return;
  RECT r;
  GetClientRect(h, &r);
  if (!(s.style & ES_AUTOHSCROLL)) {
    // The measuring function gets its own copy of the font handle. After a font change it would go
    // on measuring with the old one until this method runs again.
    const HFONT font = s.font;
    // The 2 leaves a pixel at either side; text is drawn from x 1.
    s.model.SetWrap(std::max(1, r.right - r.left - 2), [font](std::string_view text) { return TextWidth(font, std::string(text)); });
  }
  // 0 lifts the limit on lines.
  s.model.SetMaxLines((s.style & ES_AUTOVSCROLL) ? 0 : VisibleRows(h, s));
  // Wrapping to a new width can leave fewer lines than before, so the top line may have to move
  // back.
  s.firstLine = std::clamp(s.firstLine, 0, std::max(0, s.model.LineCount() - 1));
  UpdateScrollBar(h, s);
}

// Keeps the caret in view and moves the caret there.
void ScrollToCaret(HWND h, EditState& s) {
  RECT r;
  GetClientRect(h, &r);
  const EditModel& m = s.model;
  if (s.style & ES_MULTILINE) {
    const int line = m.LineFromChar(static_cast<long>(m.Caret()));
    const int rows = VisibleRows(h, s);
    if (line < s.firstLine) s.firstLine = line;
    else if (line >= s.firstLine + rows) s.firstLine = line - rows + 1;
    const size_t start = m.LineIndex(line);
    // Measures the plain text, as multi-line edits have no password character.
    PlaceCaret(s, 1 + TextWidth(s.font, m.Text().substr(start, m.Caret() - start)), (line - s.firstLine) * LineHeight(s));
    UpdateScrollBar(h, s);
    return;
  }
  // After this firstChar is at most the caret, which the substr lengths below rely on.
  if (m.Caret() < s.firstChar) s.firstChar = m.Caret();
  const int width = r.right - r.left - 2;
  // Drops characters on the left one at a time until the text before the caret fits. The view
  // doesn't slide back when text gets shorter; it does so only when the caret moves left of
  // firstChar.
  while (s.firstChar < m.Caret() &&
         TextWidth(s.font, Shown(s, m.Text().substr(s.firstChar, m.Caret() - s.firstChar))) > width)
    ++s.firstChar;
  PlaceCaret(s, 1 + TextWidth(s.font, Shown(s, m.Text().substr(s.firstChar, m.Caret() - s.firstChar))), 1);
}

// Makes the outcome of a model call visible and tells the parent. A refusal beeps, except for a
// full edit, which reports EN_MAXTEXT instead. After the first notification s is not used again,
// since the parent may have destroyed the edit.
void Apply(HWND h, const EditResult& r, bool notifyChange = true) {
  EditState* s = EditStateOf(h);
  if (!s) return;
  if (r.refused && !r.maxText) MessageBeep(0);
  if (r.changed || r.moved) {
    ScrollToCaret(h, *s);
    InvalidateRect(h, nullptr, TRUE);
  }
  if (r.changed && notifyChange) {
    Notify(h, EN_UPDATE);
    Notify(h, EN_CHANGE);
  }
  if (r.maxText) Notify(h, EN_MAXTEXT);
}

// Answers a position in the whole text, not in the line. Points above the text count as the first
// row shown, points below it as the last line.
size_t CharFromPoint(HWND h, const EditState& s, int x, int y) {
  const EditModel& m = s.model;
  size_t start = 0;
  std::string line = m.Text();
  if (s.style & ES_MULTILINE) {
    const int row = s.firstLine + std::max(0, y) / std::max(1, LineHeight(s));
    const size_t at = m.LineIndex(std::min(row, m.LineCount() - 1));
    start = at;
    line = m.Line(m.LineFromChar(static_cast<long>(at)));
  } else {
    start = s.firstChar;
    line = line.substr(s.firstChar);
  }
  // Counts the characters that end left of x. With characters 8 wide, x 20 passes 8 and 16 but not
  // 24, so the answer is 2; beyond the line's end it is the line's length.
  size_t i = 0;
  while (i < line.size() && TextWidth(s.font, Shown(s, line.substr(0, i + 1))) < x) ++i;
  return start + i;
}

// Shows lines from top on (the caret stays where it is), telling the parent with EN_VSCROLL.
void ScrollTo(HWND h, EditState& s, int top) {
  // Callers may ask for any line, even a negative one. If the clamped line is already on top,
  // nothing is repainted and no EN_VSCROLL is sent.
  top = std::clamp(top, 0, std::max(0, s.model.LineCount() - 1));
  if (top == s.firstLine) return;
  s.firstLine = top;
  const int line = s.model.LineFromChar(static_cast<long>(s.model.Caret()));
  const size_t start = s.model.LineIndex(line);
  PlaceCaret(s, 1 + TextWidth(s.font, s.model.Text().substr(start, s.model.Caret() - start)), (line - top) * LineHeight(s));
  UpdateScrollBar(h, s);
  InvalidateRect(h, nullptr, TRUE);
  Notify(h, EN_VSCROLL);
}

// False when nothing reached the clipboard; WM_CUT then leaves the text in place.
bool CopySelection(HWND h, const EditState& s) {
  if (!s.model.HasSelection() || s.password) return false;
  return PutClipboardText(h, s.model.Selected());
}

void OnPaint(HWND h, EditState& s) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(h, &ps);
  RECT r;
  GetClientRect(h, &r);
  const EditModel& m = s.model;
  const int lh = LineHeight(s);
  // The parent may colour the edit (a read-only one's text grey, say); the field behind the lines too.
  const EditColors colors = AskEditColors(h, hdc);
  // Compares addresses only, as s may already be freed. EndPaint is still due for the BeginPaint
  // above.
  if (EditStateOf(h) != &s) {  // the answer destroyed the edit
    EndPaint(h, &ps);
    return;
  }
  FillEditBackground(hdc, r, colors);
  const bool showSel = s.focus || (s.style & ES_NOHIDESEL);
  // Both ends at 0 make an empty selection, which hides it while the edit has no focus.
  const size_t ss = showSel ? m.SelStart() : 0, se = showSel ? m.SelEnd() : 0;
  if (s.style & ES_MULTILINE) {
    for (int line = s.firstLine, y = 0; line < m.LineCount() && y < r.bottom; ++line, y += lh) {
      const size_t at = m.LineIndex(line);
      const std::string text = m.Line(line);
      // Cuts the selection down to this line. For a selection of 5 to 20, a line of 6 characters
      // starting at 10 gets 0 to 6; a line outside the selection gets two equal ends.
      const size_t a = std::clamp(ss, at, at + text.size()) - at, b = std::clamp(se, at, at + text.size()) - at;
      DrawEditLine(hdc, RECT{1, y, r.right, y + lh}, Shown(s, text), a, b, s.focus, s.font, colors);
    }
  } else {
    const std::string text = m.Text().substr(s.firstChar);
    // Shifts the selection to the part shown: with firstChar 4, a selection of 2 to 7 becomes 0 to
    // 3.
    const size_t a = ss > s.firstChar ? ss - s.firstChar : 0, b = se > s.firstChar ? se - s.firstChar : 0;
    DrawEditLine(hdc, RECT{1, 1, r.right, r.bottom}, Shown(s, text), a, b, s.focus, s.font, colors);
  }
  EndPaint(h, &ps);
}

LRESULT OnCreate(HWND h, const CREATESTRUCT* cs) {
  const DWORD style = static_cast<DWORD>(cs->style);
  EditOptions o;
  o.multiline = style & ES_MULTILINE;
  o.readOnly = style & ES_READONLY;
  o.letterCase = (style & ES_UPPERCASE) ? EditCase::Upper : (style & ES_LOWERCASE) ? EditCase::Lower : EditCase::Asis;
  auto* s = new EditState(o);
  s->style = style;
  if ((style & ES_PASSWORD) && !(style & ES_MULTILINE)) s->password = '*';
  // A value up to 0xFFFF is a resource number, not a pointer, and must not be read as text.
  if (cs->lpszName && reinterpret_cast<uintptr_t>(cs->lpszName) > 0xFFFF) s->model.SetText(cs->lpszName);
  AttachState(h, s);
  UpdateLayout(h, *s);
  return 0;
}

}  // namespace

LRESULT CALLBACK EditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) return OnCreate(h, reinterpret_cast<const CREATESTRUCT*>(lParam));
  EditState* s = EditStateOf(h);
  // Messages that arrive before WM_CREATE or after WM_NCDESTROY find no state.
  if (!s) return DefWindowProc(h, msg, wParam, lParam);
  // Refers into the state, so it dangles as soon as the edit is destroyed.
  EditModel& m = s->model;
  if (LRESULT r = 0; CommonControlMessage(h, s->font, msg, wParam, lParam, false, &r)) {
    // Row height and wrapping depend on the font. The state is fetched again because the call
    // above has already dealt with the message.
    if (msg == WM_SETFONT && (s = EditStateOf(h))) UpdateLayout(h, *s);
    return r;
  }
  switch (msg) {
    case WM_NCDESTROY:
      DestroyState<EditState>(h);
      return 0;
    case WM_PAINT:
      OnPaint(h, *s);
      return 0;
    case WM_SETTEXT:
      // A null pointer empties the edit. Both notifications below are sent even if the new text
      // equals the old.
      m.SetText(lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
      s->firstChar = 0;
      s->firstLine = 0;
      UpdateScrollBar(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      Notify(h, EN_UPDATE);
      Notify(h, EN_CHANGE);
      return TRUE;
    case WM_GETTEXT: {
      auto* out = reinterpret_cast<LPSTR>(lParam);
      if (!out || wParam <= 0) return 0;
      const std::string text = s->softBreaks ? m.TextWithSoftBreaks() : m.Text();
      // wParam counts the terminating zero: a buffer of 10 takes at most 9 characters. The answer
      // leaves the zero out.
      const size_t n = std::min(text.size(), static_cast<size_t>(wParam - 1));
      std::memcpy(out, text.data(), n);
      out[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      // Must use the same form of the text as WM_GETTEXT, or a buffer sized from this answer would
      // be too small for soft breaks.
      return static_cast<LRESULT>(s->softBreaks ? m.TextWithSoftBreaks().size() : m.Text().size());
    case WM_SIZE:
      // Laid out first, since new wrapping can put the caret on another line.
      UpdateLayout(h, *s);
      ScrollToCaret(h, *s);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_VSCROLL: {
      if (!(s->style & ES_MULTILINE)) return 0;
      const int rows = VisibleRows(h, *s);
      const ScrollState st{0, std::max(0, m.LineCount() - 1), s->firstLine};
      // A page is one row less than is visible, so with 10 rows one line of the old page stays in
      // view. The thumb position comes in lParam's low word.
      ScrollTo(h, *s, ScrollTarget(st, static_cast<int>(wParam), 1, std::max(1, rows - 1), static_cast<SHORT>(LOWORD(lParam))));
      return 0;
    }
    case EM_LINESCROLL:
      // The low word is a signed line count: 0xFFFF scrolls up by one line.
      if (s->style & ES_MULTILINE) ScrollTo(h, *s, s->firstLine + static_cast<SHORT>(LOWORD(lParam)));
      return TRUE;
    case EM_FMTLINES:
      s->softBreaks = wParam != 0;
      return wParam != 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // Lets a multi-line edit in a dialog receive keys such as Enter, which would otherwise press
      // the default button.
      if (s->style & ES_MULTILINE) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETFOCUS:
      // Set before ScrollToCaret, because PlaceCaret does nothing without the focus. The caret has
      // to exist before it is placed, and is shown once it is in position.
      s->focus = true;
      CreateCaret(h, 0, 1, LineHeight(*s));
      ScrollToCaret(h, *s);
      ShowCaret(h);
      InvalidateRect(h, nullptr, TRUE);
      Notify(h, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focus = false;
      DestroyCaret();
      InvalidateRect(h, nullptr, TRUE);
      Notify(h, EN_KILLFOCUS);
      return 0;
    case WM_CHAR: {
      const char c = static_cast<char>(wParam);
      // Ctrl with a letter arrives as the letter's place in the alphabet: 3 is C, 22 V, 24 X and
      // 26 Z. They are sent as messages, so a procedure that subclasses the edit sees them too.
      switch (c) {
        case 3: SendMessage(h, WM_COPY, 0, 0); return 0;
        case 22: SendMessage(h, WM_PASTE, 0, 0); return 0;
        case 24: SendMessage(h, WM_CUT, 0, 0); return 0;
        case 26: SendMessage(h, WM_UNDO, 0, 0); return 0;
        default: break;
      }
      Apply(h, m.Char(c));
      return 0;
    }
    case WM_KEYDOWN: {
      const bool shift = ShiftDown(), ctrl = CtrlDown();
      switch (wParam) {
        case VK_LEFT: Apply(h, m.Key(EditKey::Left, shift, ctrl)); break;
        case VK_RIGHT: Apply(h, m.Key(EditKey::Right, shift, ctrl)); break;
        case VK_HOME: Apply(h, m.Key(EditKey::Home, shift, ctrl)); break;
        case VK_END: Apply(h, m.Key(EditKey::End, shift, ctrl)); break;
        case VK_UP: Apply(h, m.Key(EditKey::Up, shift, ctrl)); break;
        case VK_DOWN: Apply(h, m.Key(EditKey::Down, shift, ctrl)); break;
        case VK_DELETE:
          // Shift+Delete cuts, Shift+Insert pastes and Ctrl+Insert copies.
          if (shift) SendMessage(h, WM_CUT, 0, 0);
          else Apply(h, m.Key(EditKey::Delete, false, ctrl));
          break;
        case VK_INSERT:
          if (shift) SendMessage(h, WM_PASTE, 0, 0);
          else if (ctrl) SendMessage(h, WM_COPY, 0, 0);
          break;
        default: break;
      }
      return 0;
    }
    case WM_SYSKEYDOWN:
      if (wParam == VK_BACK) {  // Alt+Backspace: undo
        SendMessage(h, WM_UNDO, 0, 0);
        return 0;
      }
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_LBUTTONDOWN: {
      if (GetFocus() != h) SetFocus(h);
      // Taking the focus notifies the parent, which may destroy the edit. From here on the code
      // goes through s, not m.
      if (!(s = EditStateOf(h))) return 0;
      const size_t at = CharFromPoint(h, *s, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
      // Shift keeps the end opposite the caret. With 3 to 8 selected and the caret at 8, a click
      // at 12 selects 3 to 12.
      if (wParam & MK_SHIFT) s->model.SetSel(static_cast<long>(s->model.SelStart() == s->model.Caret() ? s->model.SelEnd() : s->model.SelStart()), static_cast<long>(at));
      else s->model.SetSel(static_cast<long>(at), static_cast<long>(at));
      s->tracking = true;
      // Keeps moves and the button release coming here when the pointer leaves the edit.
      SetCapture(h);
      Apply(h, EditResult{false, true, false, false});
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->tracking) {
        const size_t at = CharFromPoint(h, *s, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
        // The fixed end is the one the caret is not at, which relies on SetSel leaving the caret
        // at its second argument. Pressing at 5 and dragging to 9, then back to 2, selects 5 to 9
        // and then 2 to 5.
        const size_t anchor = m.Caret() == m.SelStart() ? m.SelEnd() : m.SelStart();
        m.SetSel(static_cast<long>(anchor), static_cast<long>(at));
        Apply(h, EditResult{false, true, false, false});
      }
      return 0;
    case WM_LBUTTONUP:
      if (s->tracking) {
        s->tracking = false;
        ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK: {
      // Selects the word under the pointer.
      size_t a = m.Caret(), b = m.Caret();
      // Starts from the caret, which the first click has placed. In "one two" with the caret at 5
      // the ends become 4 and 7. Going back stops after '\n' and going forward stops at '\r', so a
      // word doesn't run across a line break.
      const std::string& t = m.Text();
      while (a > 0 && t[a - 1] != ' ' && t[a - 1] != '\n') --a;
      while (b < t.size() && t[b] != ' ' && t[b] != '\r') ++b;
      m.SetSel(static_cast<long>(a), static_cast<long>(b));
      Apply(h, EditResult{false, true, false, false});
      return 0;
    }
    case WM_COPY:
      CopySelection(h, *s);
      return 0;
    case WM_CUT:
      // The text is removed only once it has been copied, so a password edit can't be cut.
      if (m.Options().readOnly || !CopySelection(h, *s)) return 0;
      Apply(h, m.Clear());
      return 0;
    case WM_CLEAR:
      Apply(h, m.Clear());
      return 0;
    case WM_PASTE: {
      std::string text;
      if (GetClipboardText(h, &text)) Apply(h, m.ReplaceSel(text, true));
      return 0;
    }
    case WM_UNDO:
    case EM_UNDO: {
      const EditResult r = m.Undo();
      Apply(h, r);
      return r.changed;
    }
    case EM_GETSEL:
      return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(m.SelStart(), m.SelEnd())));
    case EM_SETSEL: {
      const WORD a = LOWORD(lParam), b = HIWORD(lParam);
      // 0xFFFF in either half becomes -1. The whole-text selection a dialog sends, 0 and 0xFFFF,
      // arrives as 0 and -1.
      m.SetSel(a == 0xFFFF ? -1 : a, b == 0xFFFF ? -1 : b);
      Apply(h, EditResult{false, true, false, false});
      return TRUE;
    }
    case EM_GETMODIFY:
      return m.Modified();
    case EM_SETMODIFY:
      m.SetModified(wParam != 0);
      return 0;
    case EM_LIMITTEXT:
      m.SetLimit(static_cast<WORD>(wParam));
      return 0;
    case EM_REPLACESEL:
      // A null pointer counts as empty text, which removes the selection.
      Apply(h, m.ReplaceSel(lParam ? reinterpret_cast<LPCSTR>(lParam) : "", false));
      return 0;
    case EM_GETLINECOUNT:
      return m.LineCount();
    case EM_LINEINDEX: {
      // The cast to SHORT turns 0xFFFF into -1. A line that doesn't exist answers -1.
      const size_t at = m.LineIndex(static_cast<int>(static_cast<SHORT>(wParam)));
      return at == std::string::npos ? -1 : static_cast<LRESULT>(at);
    }
    case EM_LINELENGTH:
      return static_cast<LRESULT>(m.LineLength(static_cast<SHORT>(wParam)));
    case EM_LINEFROMCHAR:
      return m.LineFromChar(static_cast<SHORT>(wParam));
    case EM_GETLINE: {
      // The buffer's first word gives its size; the line is copied without a terminating zero.
      auto* out = reinterpret_cast<LPSTR>(lParam);
      if (!out) return 0;
      WORD size = 0;
      // Read before the copy, because the line is written over these same two bytes.
      std::memcpy(&size, out, sizeof size);
      const std::string line = m.Line(static_cast<int>(wParam));
      const size_t n = std::min(line.size(), static_cast<size_t>(size));
      std::memcpy(out, line.data(), n);
      return static_cast<LRESULT>(n);
    }
    case EM_CANUNDO:
      return m.CanUndo();
    case EM_EMPTYUNDOBUFFER:
      m.EmptyUndo();
      return 0;
    case EM_SETREADONLY:
      m.SetReadOnly(wParam != 0);
      // The model, the state and the window's own style bits each hold this setting and have to
      // change together.
      s->style = wParam ? (s->style | ES_READONLY) : (s->style & ~ES_READONLY);
      SetWindowLong(h, GWL_STYLE, static_cast<LONG>((GetWindowLong(h, GWL_STYLE) & ~ES_READONLY) | (wParam ? ES_READONLY : 0)));
      return TRUE;
    case EM_SETPASSWORDCHAR:
      // A value of 0 shows the plain text again.
      if (!(s->style & ES_MULTILINE)) s->password = static_cast<char>(wParam);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case EM_GETPASSWORDCHAR:
      return static_cast<unsigned char>(s->password);
    case EM_GETFIRSTVISIBLELINE:
      return (s->style & ES_MULTILINE) ? s->firstLine : 0;
    case EM_GETRECT: {
      if (auto* r = reinterpret_cast<RECT*>(lParam)) GetClientRect(h, r);
      return 0;
    }
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

}  // namespace win::user
