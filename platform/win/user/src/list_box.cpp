// LISTBOX: the messages, keys and clicks of Windows 3.1's list box over ListBoxModel, with owner
// drawing (WM_MEASUREITEM, WM_DRAWITEM, WM_DELETEITEM, WM_COMPAREITEM) and item data on every row.
#include "list_box.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "control_draw.h"
#include "control_support.h"
#include "scroll_math.h"
#include "win_controls.h"

namespace win::user {
namespace {

// Keeps one state object per list window and lets the model decide about rows, selection and
// caret. ListBoxProc finds the state by window handle, calls the model, and then either repaints
// everything through Changed or draws just the differing rows through RedrawRows. Mouse and
// keyboard input goes through UserChange, which also sends LBN_SELCHANGE; the LB_ messages change
// the selection without that notification. Owner drawing and notifications send messages to other
// windows, whose handlers may destroy the list, so the state is looked up again after many of
// these calls. WM_CREATE has to attach the state first, since a window without one gets default
// handling.
struct ListBoxState {
  ListBoxModel model;
  DWORD style = 0;
  HWND self = 0;
  HWND notify = 0;  // WM_COMMAND target
  HWND owner = 0;   // owner-draw target
  // Stays ODT_LISTBOX unless RelayListBox changes it; WM_LBUTTONUP also tests it to decide whether
  // to send kListReleased.
  UINT ctlType = ODT_LISTBOX;
  UINT ctlId = 0;
  // The window named as the item's control in the owner-draw structures: the list itself until it
  // is relayed.
  HWND item = 0;
  HFONT font = 0;
  // Row width in pixels as set by LB_SETHORIZONTALEXTENT; 0 leaves rows as wide as the client
  // area.
  int extent = 0;
  // Pixels scrolled off to the left. With WS_HSCROLL, UpdateScrollBars keeps it no larger than
  // extent less the client width.
  int xOffset = 0;
  std::vector<int> tabs;
  // While false, the model and scroll positions still change but nothing is invalidated; turning
  // it on repaints the whole list.
  bool redraw = true;
  bool focus = false;
  // True from button down to button up; mouse moves are ignored otherwise.
  bool tracking = false;

  ListBoxState(SelectMode mode, bool sorted, bool strings, int height)
      : model(mode, sorted, strings, height) {}

  bool OwnerDraw() const { return style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
  bool Variable() const { return style & LBS_OWNERDRAWVARIABLE; }
  bool Notifies() const { return style & LBS_NOTIFY; }
};

ListBoxState* ListBoxStateOf(HWND h) { return StateOf<ListBoxState>(h); }

int ClientHeight(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  return r.bottom - r.top;
}

int ClientWidth(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  return r.right - r.left;
}

// The rectangle is in client coordinates and may reach outside the window. With a client width of
// 100, an extent of 250 and an offset of 40, it runs from -40 to 210.
RECT RowRect(HWND h, const ListBoxState& s, int index) {
  const int y = s.model.RowTopY(index);
  const int width = std::max(ClientWidth(h), s.extent);
  return RECT{-s.xOffset, y, width - s.xOffset, y + s.model.RowHeight(index)};
}

// A row cut off by the bottom edge still counts as shown, and a caret of -1 does not.
bool RowShown(HWND h, const ListBoxState& s, int index) {
  if (!s.model.Valid(index) || index < s.model.Top()) return false;
  return s.model.RowTopY(index) < ClientHeight(h);
}

// The focus bit needs both the caret and the input focus, so a caret that moves while the list is
// unfocused changes nothing on screen.
UINT RowState(HWND h, const ListBoxState& s, int index) {
  UINT state = 0;
  if (s.model.IsSelected(index)) state |= ODS_SELECTED;
  if (s.focus && index == s.model.Caret()) state |= ODS_FOCUS;
  if (!IsWindowEnabled(h)) state |= ODS_DISABLED;
  return state;
}

// For owner-drawn rows this sends a message, after which the state may be gone: callers must look
// it up again before using it.
void DrawRow(HWND h, ListBoxState& s, HDC hdc, int index, UINT action) {
  const RECT r = RowRect(h, s, index);
  if (s.OwnerDraw()) {
    DRAWITEMSTRUCT dis{s.ctlType, s.ctlId, static_cast<UINT>(index), action, RowState(h, s, index),
                       s.item, hdc, r, s.model.Row(index).data};
    SendMessage(s.owner, WM_DRAWITEM, s.ctlId, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  const UINT state = RowState(h, s, index);
  DrawTextRow(hdc, r, s.model.Row(index).text, state & ODS_SELECTED, state & ODS_FOCUS,
              (s.style & LBS_USETABSTOPS) ? s.tabs : std::vector<int>{}, s.font);
}

// Draws the rows whose look changed at once, as Windows does: ODA_SELECT for selection changes,
// ODA_FOCUS for the caret moving.
void RedrawRows(HWND h, const std::vector<bool>& before, int oldCaret) {
  ListBoxState* s = ListBoxStateOf(h);
  if (!s || !s->redraw || !IsWindowVisible(h)) return;
  // The rows are collected before the first is drawn, because an owner's WM_DRAWITEM handler can
  // alter the model during the loop. With the focus, moving a single selection from row 2 to row 3
  // queues focus for 2, selection for 2, selection for 3, then focus for 3.
  std::vector<std::pair<int, UINT>> todo;
  const bool caretMoved = s->focus && oldCaret != s->model.Caret();
  if (caretMoved && RowShown(h, *s, oldCaret)) todo.push_back({oldCaret, ODA_FOCUS});
  // Rows out of view are skipped, as they are painted when they scroll in. Rows beyond the end of
  // the snapshot count as formerly unselected.
  for (int i = s->model.Top(); i < s->model.Count() && RowShown(h, *s, i); ++i) {
    const bool was = i < static_cast<int>(before.size()) && before[static_cast<size_t>(i)];
    if (was != s->model.IsSelected(i)) todo.push_back({i, ODA_SELECT});
  }
  if (caretMoved && RowShown(h, *s, s->model.Caret())) todo.push_back({s->model.Caret(), ODA_FOCUS});
  if (todo.empty()) return;
  HDC hdc = AcquireItemDC(h);
  for (auto [i, action] : todo) {
    // The owner may have destroyed the list or removed rows while drawing the previous one.
    if (!(s = ListBoxStateOf(h)) || !s->model.Valid(i)) break;
    DrawRow(h, *s, hdc, i, action);
  }
  ReleaseItemDC(h, hdc);
}

// A snapshot by row index, to be taken before a change and handed to RedrawRows afterwards.
std::vector<bool> Selection(const ListBoxState& s) {
  std::vector<bool> v(static_cast<size_t>(s.model.Count()));
  for (int i = 0; i < s.model.Count(); ++i) v[static_cast<size_t>(i)] = s.model.IsSelected(i);
  return v;
}

// The highest top row: the one from which the last row is just in view.
int MaxTop(HWND h, const ListBoxState& s) {
  // Counts back from the last row: with 20 rows of which the last 8 fit, the highest top is 12. An
  // empty list gives 0.
  const int fit = s.model.RowsFitting(std::max(0, s.model.Count() - 1), ClientHeight(h), true);
  return std::max(0, s.model.Count() - fit);
}

void UpdateScrollBars(HWND h, ListBoxState& s) {
  if (s.style & WS_VSCROLL) {
    const int max = MaxTop(h, s);
    // The range is set before the position, because a position is clamped to the range in force.
    // Redrawing is left to the SetScrollPos call, so the bar is not drawn twice.
    SetScrollRange(h, SB_VERT, 0, max, FALSE);
    if (s.style & LBS_DISABLENOSCROLL) ShowScrollBar(h, SB_VERT, TRUE);  // kept, empty, when all rows fit
    SetScrollPos(h, SB_VERT, s.model.Top(), s.redraw);
  }
  if (s.style & WS_HSCROLL) {
    const int max = std::max(0, s.extent - ClientWidth(h));
    // A wider window or a smaller extent can leave the old offset too large: with an extent of 300
    // and a client width of 260, an offset of 100 drops to 40.
    s.xOffset = std::min(s.xOffset, max);
    SetScrollRange(h, SB_HORZ, 0, max, FALSE);
    SetScrollPos(h, SB_HORZ, s.xOffset, s.redraw);
  }
}

void Changed(HWND h, ListBoxState& s) {
  UpdateScrollBars(h, s);
  if (s.redraw) InvalidateRect(h, nullptr, TRUE);
}

// The structure goes out with the model's default height already in it, so an owner that leaves
// itemHeight alone keeps that height.
int MeasureRow(HWND h, ListBoxState& s, int index, intptr_t data) {
  MEASUREITEMSTRUCT mis{s.ctlType, s.ctlId, static_cast<UINT>(index), static_cast<UINT>(ClientWidth(h)),
                        static_cast<UINT>(s.model.RowHeight(-1)), data};
  SendMessage(s.owner, WM_MEASUREITEM, s.ctlId, reinterpret_cast<LPARAM>(&mis));
  return static_cast<int>(mis.itemHeight);
}

// Takes the item data by value because the row may already have left the model when the owner is
// told.
void SendDelete(HWND h, ListBoxState& s, int index, intptr_t data) {
  if (!s.OwnerDraw()) return;
  DELETEITEMSTRUCT dis{s.ctlType, s.ctlId, static_cast<UINT>(index), s.item, data};
  SendMessage(s.owner, WM_DELETEITEM, s.ctlId, reinterpret_cast<LPARAM>(&dis));
}

// In a box with strings lParam points to the text, a null pointer gives an empty one, and the item
// data starts at 0. Otherwise lParam is itself the row's value.
ListRow NewRow(const ListBoxState& s, LPARAM lParam) {
  ListRow row;
  if (s.model.HasStrings()) {
    if (lParam) row.text = reinterpret_cast<LPCSTR>(lParam);
  } else {
    row.data = lParam;
  }
  return row;
}

// With sorted true the model picks the place and index is ignored; LB_INSERTSTRING passes false to
// keep the caller's position.
LRESULT AddRow(HWND h, ListBoxState& s, int index, LPARAM lParam, bool sorted) {
  ListRow row = NewRow(s, lParam);
  // Copied first, since the row is moved into the model before the owner is asked to measure it.
  const intptr_t data = row.data;
  const int at = sorted ? s.model.Add(std::move(row)) : s.model.Insert(index, std::move(row));
  if (s.Variable()) {
    // Measured after insertion because WM_MEASUREITEM carries the row's final index. The handler
    // may destroy the list or delete rows, hence the check before the height is stored.
    const int height = MeasureRow(h, s, at, data);
    if (ListBoxState* again = ListBoxStateOf(h); again && again->model.Valid(at)) again->model.SetHeight(at, height);
  }
  if (ListBoxState* again = ListBoxStateOf(h)) Changed(h, *again);
  return at;
}

void NotifySelChange(HWND h) {
  if (ListBoxState* s = ListBoxStateOf(h); s && s->Notifies()) NotifyCommand(h, LBN_SELCHANGE, s->notify);
}

// A selection change by the user: redraw what changed, then tell the owner.
template <typename F>
void UserChange(HWND h, F&& change) {
  ListBoxState* s = ListBoxStateOf(h);
  // Selection, top and caret must be recorded before change runs, as they are what the redraw
  // compares against.
  const std::vector<bool> before = Selection(*s);
  const int oldTop = s->model.Top();
  const int oldCaret = s->model.Caret();
  const bool changed = change(*s);
  if (!(s = ListBoxStateOf(h))) return;
  // Once the top row moves, every row sits somewhere else, so comparing selections is not enough
  // and the whole list is repainted.
  if (s->model.Top() != oldTop) {
    Changed(h, *s);
  } else {
    RedrawRows(h, before, oldCaret);
  }
  // Sent last, so the owner's handler runs when the new selection has been dealt with on screen. A
  // move of the caret alone redraws but sends nothing.
  if (changed) NotifySelChange(h);
}

// Left and Right act as Up and Down; keys with no entry here are swallowed by WM_KEYDOWN.
std::optional<ListKey> KeyOf(WPARAM vk) {
  switch (vk) {
    case VK_UP: case VK_LEFT: return ListKey::Up;
    case VK_DOWN: case VK_RIGHT: return ListKey::Down;
    case VK_PRIOR: return ListKey::PageUp;
    case VK_NEXT: return ListKey::PageDown;
    case VK_HOME: return ListKey::Home;
    case VK_END: return ListKey::End;
    case VK_SPACE: return ListKey::Space;
    default: return std::nullopt;
  }
}

LRESULT OnCreate(HWND h, const CREATESTRUCT* cs) {
  const DWORD style = static_cast<DWORD>(cs->style);
  // LBS_EXTENDEDSEL wins when both multiple-selection styles are set.
  const SelectMode mode = (style & LBS_EXTENDEDSEL) ? SelectMode::Extended
                          : (style & LBS_MULTIPLESEL) ? SelectMode::Multiple
                                                      : SelectMode::Single;
  const bool ownerDraw = style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
  // LBS_HASSTRINGS matters just for owner-drawn boxes; a box that draws its own rows keeps strings
  // regardless.
  const bool strings = !ownerDraw || (style & LBS_HASSTRINGS);
  auto* s = new ListBoxState(mode, style & LBS_SORT, strings, TextRowHeight(0));
  s->style = style;
  s->self = h;
  s->notify = s->owner = GetParent(h);
  s->ctlId = static_cast<UINT>(GetDlgCtrlID(h));
  s->item = h;
  // Attached before the owner is asked for a height, so that messages its handler sends back to
  // the list find the state.
  AttachState(h, s);
  // One height, asked once, serves all rows of a fixed list. Variable rows are measured as they
  // are added, in AddRow.
  if (ownerDraw && !(style & LBS_OWNERDRAWVARIABLE)) s->model.SetFixedHeight(MeasureRow(h, *s, 0, 0));
  if (ownerDraw && !strings) {
    // The comparison captures the window handle and looks the state up on each call, since the
    // owner's handler may have destroyed the list. Both item ids go out as -1, so the owner has to
    // compare by the data values.
    s->model.SetCompare([h](const ListRow& a, const ListRow& b) {
      ListBoxState* st = ListBoxStateOf(h);
      if (!st) return 0;
      COMPAREITEMSTRUCT cis{st->ctlType, st->ctlId, st->item, static_cast<UINT>(-1), a.data,
                            static_cast<UINT>(-1), b.data};
      return static_cast<int>(SendMessage(st->owner, WM_COMPAREITEM, st->ctlId, reinterpret_cast<LPARAM>(&cis)));
    });
  }
  return 0;
}

void OnPaint(HWND h, ListBoxState* s) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(h, &ps);
  RECT client;
  GetClientRect(h, &client);
  int bottom = 0;
  // The lookup is part of the loop condition because an owner may destroy the list while drawing a
  // row; the loop then ends before the model is touched.
  for (int i = s->model.Top(); (s = ListBoxStateOf(h)) && i < s->model.Count(); ++i) {
    const RECT r = RowRect(h, *s, i);
    if (r.top >= client.bottom) break;
    // Recorded even for rows outside the update rectangle, as the background fill starts here.
    // Three rows of 16 pixels in a client area 100 high leave 48 to 100 to fill; an empty list
    // fills it all.
    bottom = r.bottom;
    if (r.bottom > ps.rcPaint.top && r.top < ps.rcPaint.bottom) DrawRow(h, *s, hdc, i, ODA_DRAWENTIRE);
  }
  if (bottom < client.bottom) FillListBackground(hdc, RECT{0, bottom, client.right, client.bottom});
  EndPaint(h, &ps);
}

void OnScroll(HWND h, ListBoxState& s, bool vertical, int code, int thumb) {
  if (vertical) {
    // A page is one row less than fits, which keeps one row in view as a link: 8 fitting rows
    // scroll by 7. It is at least 1, so paging still moves in a very low window.
    const int page = std::max(1, s.model.RowsFitting(s.model.Top(), ClientHeight(h), false) - 1);
    const ScrollState st{0, MaxTop(h, s), s.model.Top()};
    const int top = ScrollTarget(st, code, 1, page, thumb);
    if (top == s.model.Top()) return;
    s.model.SetTop(top);
  } else {
    const ScrollState st{0, std::max(0, s.extent - ClientWidth(h)), s.xOffset};
    // Sideways, a line step is 8 pixels and a page is the client width.
    const int x = ScrollTarget(st, code, 8, std::max(1, ClientWidth(h)), thumb);
    if (x == s.xOffset) return;
    s.xOffset = x;
  }
  Changed(h, s);
}

// The buffer must hold the text and its terminating zero, while the answer leaves the zero out:
// "abc" writes 4 bytes and returns 3. A box without strings writes the raw item data and returns
// its size.
int CopyRowText(const ListBoxState& s, int index, LPSTR out) {
  if (!s.model.Valid(index) || !out) return LB_ERR;
  if (!s.model.HasStrings()) {
    const intptr_t data = s.model.Row(index).data;
    std::memcpy(out, &data, sizeof data);
    return sizeof data;
  }
  const std::string& t = s.model.Row(index).text;
  std::memcpy(out, t.c_str(), t.size() + 1);
  return static_cast<int>(t.size());
}

}  // namespace

void RelayListBox(HWND list, HWND notify, HWND owner, UINT ctlType, UINT ctlId, HWND item) {
  if (ListBoxState* s = ListBoxStateOf(list)) {
    s->notify = notify;
    s->owner = owner;
    s->ctlType = ctlType;
    s->ctlId = ctlId;
    s->item = item;
    // The fixed row height was asked of the list's own parent at creation; the new owner answers for it.
    if ((s->style & LBS_OWNERDRAWFIXED) && !(s->style & LBS_OWNERDRAWVARIABLE))
      s->model.SetFixedHeight(MeasureRow(list, *s, 0, 0));
  }
}

// The pointer leads into the window's state and dies with it at WM_NCDESTROY, so callers should
// fetch it anew rather than keep it.
const ListBoxModel* ListModelOf(HWND list) {
  ListBoxState* s = ListBoxStateOf(list);
  return s ? &s->model : nullptr;
}

LRESULT CALLBACK ListBoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) return OnCreate(h, reinterpret_cast<const CREATESTRUCT*>(lParam));
  ListBoxState* s = ListBoxStateOf(h);
  if (!s) return DefWindowProc(h, msg, wParam, lParam);
  ListBoxModel& m = s->model;
  // Reads the low 16 bits as signed, so a wParam of 0xFFFF becomes -1. It has meaning just for
  // messages that carry a row index in wParam.
  const int index = static_cast<int>(static_cast<SHORT>(wParam));
  switch (msg) {
    case WM_NCDESTROY:
      // The owner gets its WM_DELETEITEM messages while the rows still exist, so it can free what
      // their data refers to.
      for (int i = 0; i < m.Count(); ++i) SendDelete(h, *s, i, m.Row(i).data);
      DestroyState<ListBoxState>(h);
      return 0;
    case WM_SIZE:
      // A list that grows shows rows above its top rather than empty space below its last row.
      if (m.Top() > MaxTop(h, *s)) {
        m.SetTop(MaxTop(h, *s));
        Changed(h, *s);
      }
      UpdateScrollBars(h, *s);
      return 0;
    case WM_PAINT:
      OnPaint(h, s);
      return 0;
    case WM_SETREDRAW:
      s->redraw = wParam != 0;
      if (s->redraw) Changed(h, *s);
      return 0;
    case WM_SETFONT:
      s->font = static_cast<HFONT>(wParam);
      // Owner-drawn rows keep the height their owner gave, whatever the font.
      if (!s->OwnerDraw()) m.SetFixedHeight(TextRowHeight(s->font));
      if (lParam) Changed(h, *s);
      return 0;
    case WM_GETFONT:
      return s->font;
    case WM_GETDLGCODE:
      // Makes the dialog manager leave arrow keys and typed characters to the list instead of
      // using them for navigation.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // Set before drawing, because RowState reads it to decide whether the caret row shows the
      // focus.
      s->focus = msg == WM_SETFOCUS;
      if (RowShown(h, *s, m.Caret()) && IsWindowVisible(h)) {
        HDC hdc = AcquireItemDC(h);
        DrawRow(h, *s, hdc, m.Caret(), ODA_FOCUS);
        ReleaseItemDC(h, hdc);
      }
      if ((s = ListBoxStateOf(h))) NotifyCommand(h, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS, s->notify);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      // Found before SetFocus, whose handlers may scroll or change the list; the click belongs to
      // the row that was under the pointer.
      const int row = m.RowAt(static_cast<SHORT>(HIWORD(lParam)));
      if (GetFocus() != h) SetFocus(h);
      if (!(s = ListBoxStateOf(h))) return 0;
      // Capture keeps mouse moves and the button release coming when the pointer leaves the
      // window.
      SetCapture(h);
      s->tracking = true;
      UserChange(h, [&](ListBoxState& st) {
        return st.model.Click(row, wParam & MK_SHIFT, wParam & MK_CONTROL);
      });
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->tracking) {
        // Signed, since a captured mouse above the window reports a negative y.
        const int y = static_cast<SHORT>(HIWORD(lParam));
        int row = m.RowAt(y);
        if (y < 0) row = std::max(0, m.Top() - 1);               // dragging above scrolls up a row
        else if (row < 0 && m.Count() > 0) row = std::min(m.Count() - 1, m.Top() + m.RowsFitting(m.Top(), ClientHeight(h), false));
        UserChange(h, [&](ListBoxState& st) {
          const bool changed = st.model.DragTo(row);
          // Scrolling to the dragged row changes the top, which UserChange notices and answers
          // with a full repaint.
          st.model.EnsureVisible(row, ClientHeight(h));
          return changed;
        });
      }
      return 0;
    case WM_LBUTTONUP:
      if (s->tracking) {
        s->tracking = false;
        ReleaseCapture();
        // Sent after the capture is released, so that the combo box can close its list in
        // response.
        if ((s = ListBoxStateOf(h)) && s->ctlType == ODT_COMBOBOX) NotifyCommand(h, kListReleased, s->notify);
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      if (s->Notifies() && m.RowAt(static_cast<SHORT>(HIWORD(lParam))) >= 0) NotifyCommand(h, LBN_DBLCLK, s->notify);
      return 0;
    case WM_KEYDOWN: {
      if (s->style & LBS_WANTKEYBOARDINPUT) {
        const LRESULT r = SendMessage(s->owner, WM_VKEYTOITEM, wParam, MAKELPARAM(h, m.Caret()));
        // An answer of -2 means the owner has dealt with the key. 0 or more names the row to go
        // to, and any other negative answer falls through to the list's own key handling.
        if (!(s = ListBoxStateOf(h)) || r == -2) return 0;
        if (r >= 0) {
          UserChange(h, [&](ListBoxState& st) {
            st.model.EnsureVisible(static_cast<int>(r), ClientHeight(h));
            // Compared before SetCaret, which may change what CurSel answers.
            const bool changed = st.model.CurSel() != static_cast<int>(r);
            st.model.SetCaret(static_cast<int>(r));
            return changed;
          });
          return 0;
        }
      }
      const auto key = KeyOf(wParam);
      if (!key) return 0;
      UserChange(h, [&](ListBoxState& st) { return st.model.Key(*key, ShiftDown(), CtrlDown(), ClientHeight(h)); });
      return 0;
    }
    case WM_CHAR:
      if (s->style & LBS_WANTKEYBOARDINPUT && !s->model.HasStrings()) {
        const LRESULT r = SendMessage(s->owner, WM_CHARTOITEM, wParam, MAKELPARAM(h, m.Caret()));
        if (!(s = ListBoxStateOf(h)) || r < 0) return 0;
        UserChange(h, [&](ListBoxState& st) {
          st.model.SetCaret(static_cast<int>(r));
          return true;
        });
        return 0;
      }
      // Space is left to WM_KEYDOWN, and control characters such as Enter or Tab do not start a
      // search.
      if (wParam > ' ') UserChange(h, [&](ListBoxState& st) { return st.model.CharSearch(static_cast<char>(wParam), ClientHeight(h)); });
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      OnScroll(h, *s, msg == WM_VSCROLL, static_cast<int>(wParam), static_cast<SHORT>(LOWORD(lParam)));
      return 0;

    case LB_ADDSTRING:
      return AddRow(h, *s, -1, lParam, true);
    case LB_INSERTSTRING:
      // An index equal to the count is accepted and appends, as -1 does.
      if (index < -1 || index > m.Count()) return LB_ERR;
      return AddRow(h, *s, index, lParam, false);
    case LB_DELETESTRING: {
      if (!m.Valid(index)) return LB_ERR;
      // The row is taken out by value so its data outlives the removal and can still be passed to
      // the owner.
      const ListRow row = m.Delete(index);
      SendDelete(h, *s, index, row.data);
      if (!(s = ListBoxStateOf(h))) return LB_ERR;
      Changed(h, *s);
      return s->model.Count();
    }
    case LB_RESETCONTENT: {
      // The data is copied out and the model emptied before the owner is told, so a handler that
      // queries the list finds it already empty.
      std::vector<intptr_t> data;
      for (int i = 0; i < m.Count(); ++i) data.push_back(m.Row(i).data);
      m.Reset();
      s->extent = s->xOffset = 0;
      for (size_t i = 0; i < data.size(); ++i)
        if (ListBoxState* again = ListBoxStateOf(h)) SendDelete(h, *again, static_cast<int>(i), data[i]);
      if ((s = ListBoxStateOf(h))) Changed(h, *s);
      return 0;
    }
    case LB_GETCOUNT:
      return m.Count();
    case LB_GETTEXT:
      return CopyRowText(*s, index, reinterpret_cast<LPSTR>(lParam));
    case LB_GETTEXTLEN:
      if (!m.Valid(index)) return LB_ERR;
      return m.HasStrings() ? static_cast<LRESULT>(m.Row(index).text.size()) : static_cast<LRESULT>(sizeof(intptr_t));
    case LB_GETITEMDATA:
      return m.Valid(index) ? m.Row(index).data : LB_ERR;
    case LB_SETITEMDATA:
      if (!m.Valid(index)) return LB_ERR;
      m.SetData(index, lParam);
      return 0;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
      // Rows without strings are matched on lParam as a value, so it must not be read as a text
      // pointer for them.
      const char* text = m.HasStrings() && lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      return m.Find(index, text, lParam, msg == LB_FINDSTRINGEXACT);
    }
    case LB_SELECTSTRING: {
      const int found = m.Find(index, m.HasStrings() && lParam ? reinterpret_cast<LPCSTR>(lParam) : "", lParam, false);
      if (found < 0) return LB_ERR;
      // In the multiple modes the found row is selected through SetSel, which LB_SETCURSEL refuses
      // to do for them.
      if (m.Mode() != SelectMode::Single) m.SetSel(true, found);
      m.SetCaret(found);
      m.EnsureVisible(found, ClientHeight(h));
      Changed(h, *s);
      return found;
    }
    case LB_SETCURSEL: {
      if (m.Mode() != SelectMode::Single) return LB_ERR;
      const std::vector<bool> before = Selection(*s);
      const int oldCaret = m.Caret();
      const int oldTop = m.Top();
      const bool ok = m.SetCurSel(index);
      if (ok && index >= 0) m.EnsureVisible(index, ClientHeight(h));
      if (m.Top() != oldTop) Changed(h, *s);
      else RedrawRows(h, before, oldCaret);
      // Clearing the selection with -1 also answers LB_ERR, so that result alone does not mean the
      // call failed.
      return ok && index >= 0 ? index : LB_ERR;
    }
    case LB_GETCURSEL:
      return m.CurSel();
    case LB_SETSEL: {
      // Here the row is in lParam and wParam says whether to select; a low word of 0xFFFF becomes
      // -1, meaning every row.
      const int which = static_cast<int>(static_cast<SHORT>(LOWORD(lParam)));
      const std::vector<bool> before = Selection(*s);
      if (!m.SetSel(wParam != 0, which)) return LB_ERR;
      // Passing the present caret as the old one means no focus redraw is queued, just the rows
      // whose selection changed.
      RedrawRows(h, before, m.Caret());
      return 0;
    }
    case LB_GETSEL:
      return m.Valid(index) ? (m.IsSelected(index) ? 1 : 0) : LB_ERR;
    case LB_SELITEMRANGE: {
      const std::vector<bool> before = Selection(*s);
      if (!m.SelectRange(wParam != 0, LOWORD(lParam), HIWORD(lParam))) return LB_ERR;
      RedrawRows(h, before, m.Caret());
      return 0;
    }
    case LB_GETSELCOUNT:
      return m.SelCount();
    case LB_GETSELITEMS: {
      if (m.Mode() == SelectMode::Single) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      const std::vector<int> sel = m.SelItems();
      // Limits the copy to the caller's capacity: 5 selected rows and room for 3 give 3. A
      // negative capacity counts as 0.
      const size_t n = std::min(sel.size(), static_cast<size_t>(std::max<WPARAM>(wParam, 0)));
      if (out) std::copy_n(sel.begin(), n, out);
      return static_cast<LRESULT>(n);
    }
    case LB_SETCARETINDEX: {
      if (!m.Valid(index)) return LB_ERR;
      const std::vector<bool> before = Selection(*s);
      const int oldCaret = m.Caret();
      const int oldTop = m.Top();
      m.SetCaret(index);
      m.EnsureVisible(index, ClientHeight(h));
      if (m.Top() != oldTop) Changed(h, *s);
      else RedrawRows(h, before, oldCaret);
      return 0;
    }
    case LB_GETCARETINDEX:
      return m.Caret() < 0 ? 0 : m.Caret();
    case LB_GETTOPINDEX:
      return m.Top();
    case LB_SETTOPINDEX:
      // Index 0 is accepted on an empty list, where no row is valid.
      if (!m.Valid(index) && !(index == 0 && m.Count() == 0)) return LB_ERR;
      m.SetTop(std::min(index, MaxTop(h, *s)));  // no further than the scroll range goes
      Changed(h, *s);
      return 0;
    case LB_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r || (!m.Valid(index) && !(index == 0 && m.Count() == 0))) return LB_ERR;
      *r = RowRect(h, *s, index);
      return 0;
    }
    case LB_SETITEMHEIGHT:
      if (!s->Variable()) {
        // A fixed list has one height for all rows, so the index in wParam is ignored.
        m.SetFixedHeight(LOWORD(lParam));
      } else {
        if (!m.Valid(index)) return LB_ERR;
        m.SetHeight(index, LOWORD(lParam));
      }
      Changed(h, *s);
      return 0;
    case LB_GETITEMHEIGHT:
      return s->Variable() && m.Valid(index) ? m.RowHeight(index) : m.RowHeight(-1);
    case LB_SETHORIZONTALEXTENT:
      s->extent = static_cast<int>(static_cast<WORD>(wParam));
      // Also brings the horizontal range and offset into line with the new extent.
      Changed(h, *s);
      return 0;
    case LB_GETHORIZONTALEXTENT:
      return s->extent;
    case LB_SETTABSTOPS: {
      s->tabs.clear();
      const auto* stops = reinterpret_cast<const int*>(lParam);
      if (wParam == 0) s->tabs.push_back(32);  // every 8 dialog units, at 4 pixels a unit
      else if (wParam == 1 && stops) s->tabs.push_back(stops[0] * 2);
      else if (stops) for (WPARAM i = 0; i < wParam; ++i) s->tabs.push_back(stops[i] * 2);
      return TRUE;
    }
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

}  // namespace win::user
