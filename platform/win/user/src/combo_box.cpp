// COMBOBOX: a simple combo (edit over a list), a drop-down (edit and a list that drops) and a drop-down
// list (the chosen text and a list), built from the EDIT and LISTBOX classes. CB_ messages go to the
// parts; the parts' notifications come back as CBN_ notifications to the owner.
#include <algorithm>
#include <cstring>

#include "control_draw.h"
#include "control_support.h"
#include "list_box.h"
#include "standard_classes.h"
#include "win_controls.h"

namespace win::user {
namespace {

constexpr int kEditId = 1001, kListId = 1000;

// The parts and state of one combo box. edit stays 0 for a drop-down list, and many branches use
// that to tell the kinds apart. The list is a child window in a simple combo and a popup in the
// other two.
struct ComboState {
  DWORD style = 0;
  HWND edit = 0;
  HWND list = 0;
  // Height of the list when dropped, that is, what the window's given height leaves below the
  // face.
  int dropHeight = 0;
  // Set once in OnCreate and constant afterwards; the window height of the two dropping kinds is
  // held to it.
  int faceHeight = 0;
  bool dropped = false;
  bool focus = false;
  bool extendedUi = false;
  bool showing = false;  // the list is putting its choice into the edit: not the user typing
  HFONT font = 0;
  // The EDIT class's own procedure, which ComboEditProc calls for whatever it does not use up
  // itself.
  WNDPROC editProc = nullptr;
};

ComboState* ComboStateOf(HWND h) { return StateOf<ComboState>(h); }
// The low two style bits hold the kind as a number from 1 to 3, not as separate flags, so they are
// compared as a whole.
UINT Kind(const ComboState& s) { return s.style & 3; }
bool HasEdit(const ComboState& s) { return Kind(s) != CBS_DROPDOWNLIST; }

void Notify(HWND h, int code) { NotifyCommand(h, code); }

std::string ListText(const ComboState& s, int index) {
  const LRESULT len = SendMessage(s.list, LB_GETTEXTLEN, index, 0);
  if (len < 0) return {};
  // The extra bytes leave room for the terminator, and the text is then cut at the first NUL. With
  // 8-byte pointers a 5-character item gets a 13-byte buffer and ends up 5 long.
  std::string text(static_cast<size_t>(len) + sizeof(intptr_t), '\0');
  SendMessage(s.list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(strnlen(text.c_str(), text.size()));
  return text;
}

bool HasStrings(const ComboState& s) {
  // An owner-drawn list without CBS_HASSTRINGS holds only item data, so there is no text to fetch
  // from it.
  return !(s.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (s.style & CBS_HASSTRINGS);
}

// The edit (or the drop-down list's face) shows the current selection.
void ShowSelection(HWND h) {
  ComboState* s = ComboStateOf(h);
  const int sel = static_cast<int>(SendMessage(s->list, LB_GETCURSEL, 0, 0));
  if (s->edit) {
    const std::string text = sel >= 0 && HasStrings(*s) ? ListText(*s, sel) : std::string();
    // The edit reports the change through WM_COMMAND before SendMessage returns. The flag holds
    // back CBN_EDITCHANGE and CBN_EDITUPDATE for text that the user did not type.
    s->showing = true;
    SendMessage(s->edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // Start 0 and end 0xFFFF packed in one LPARAM select the whole text.
    SendMessage(s->edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    // The edit's notifications reach the combo box and can end in its destruction, so the state is
    // fetched again before it is written.
    if (!(s = ComboStateOf(h))) return;
    s->showing = false;
  }
  InvalidateRect(h, nullptr, FALSE);
}

void PlaceList(HWND h, ComboState& s) {
  RECT r;
  GetWindowRect(h, &r);
  if (Kind(s) == CBS_SIMPLE) return;
  // The popup list is placed in screen coordinates, directly below the face and equally wide. It
  // is never lower than the face, even when dropHeight is 0.
  SetWindowPos(s.list, 0, r.left, r.bottom, r.right - r.left, std::max(s.dropHeight, s.faceHeight), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Drop(HWND h, bool drop) {
  ComboState* s = ComboStateOf(h);
  // A call that asks for the present state does nothing, so the owner does not hear CBN_DROPDOWN
  // or CBN_CLOSEUP twice.
  if (!s || Kind(*s) == CBS_SIMPLE || s->dropped == drop) return;
  if (drop) {
    // The owner hears this before the list is placed and shown, so it can still fill the list. Its
    // handler may also destroy the combo box, hence the new lookup.
    Notify(h, CBN_DROPDOWN);
    if (!(s = ComboStateOf(h))) return;
    s->dropped = true;
    PlaceList(h, *s);
    // Shown without activation, so the focus stays in the combo box or its edit while the list is
    // down.
    ShowWindow(s->list, SW_SHOWNA);
    // With the capture, clicks outside the list reach it as well.
    SetCapture(s->list);
  } else {
    // Cleared before the capture is released and the list hidden, so an EndDrop that arrives
    // during those calls finds nothing left to close.
    s->dropped = false;
    if (GetCapture() == s->list) ReleaseCapture();
    ShowWindow(s->list, SW_HIDE);
    Notify(h, CBN_CLOSEUP);
  }
}

// Ends a drop with the selection (Enter, a click in the list) or without it (Escape, focus lost).
void EndDrop(HWND h, bool ok) {
  ComboState* s = ComboStateOf(h);
  if (!s || !s->dropped) return;
  // The owner hears how the choice ended first and CBN_CLOSEUP, sent by Drop, second. Drop looks
  // the state up itself, so a handler that destroys the combo box here does no harm to the next
  // call.
  Notify(h, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
  Drop(h, false);
}

// Keys that a combo box handles for itself and for its edit. Answers whether the key was used.
bool ComboKey(HWND h, WPARAM vk, bool alt) {
  ComboState* s = ComboStateOf(h);
  if (!s) return false;
  // F4 alone, or Alt with Up or Down, opens and closes the list. Closing it this way accepts the
  // selection, as Enter does.
  if ((vk == VK_F4 && !alt) || (alt && (vk == VK_DOWN || vk == VK_UP))) {
    if (s->dropped) EndDrop(h, true);
    else Drop(h, true);
    return true;
  }
  if (vk == VK_RETURN && s->dropped) {
    EndDrop(h, true);
    return true;
  }
  if (vk == VK_ESCAPE && s->dropped) {
    EndDrop(h, false);
    return true;
  }
  // Home and End go to the list only when there is no edit; with one they are left to move within
  // its text.
  if (vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT || ((vk == VK_HOME || vk == VK_END) && !s->edit)) {
    // In the extended interface Down opens a closed list instead of changing the selection behind
    // it.
    if (s->extendedUi && !s->dropped && vk == VK_DOWN) {
      Drop(h, true);
      return true;
    }
    // The list moves its selection and reports LBN_SELCHANGE, which comes back through WM_COMMAND
    // and updates the face. No selection is changed here directly.
    SendMessage(s->list, WM_KEYDOWN, vk, 0);
    return true;
  }
  return false;
}

// Sits in front of the EDIT procedure so that the combo box sees the keys first, since it is the
// edit that has the focus.
LRESULT CALLBACK ComboEditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND combo = GetParent(edit);
  ComboState* s = ComboStateOf(combo);
  if (!s) return DefWindowProc(edit, msg, wParam, lParam);
  // Copied out now because the calls below can destroy the combo box's state.
  WNDPROC next = s->editProc;
  switch (msg) {
    case WM_KEYDOWN:
      if (ComboKey(combo, wParam, false)) return 0;
      break;
    case WM_SYSKEYDOWN:
      if (ComboKey(combo, wParam, true)) return 0;
      break;
    case WM_CHAR:
      if ((wParam == '\r' || wParam == 27) && s->dropped) return 0;  // the key-down did the work
      break;
    case WM_GETDLGCODE: {
      LRESULT code = CallWindowProc(next, edit, msg, wParam, lParam);
      // Without this bit a dialog box would take Enter and Escape for its default and Cancel
      // buttons. The state is looked up again after the call to the edit.
      if ((s = ComboStateOf(combo)) && s->dropped) code |= DLGC_WANTALLKEYS;  // Enter and Escape end the drop
      return code;
    }
    default:
      break;
  }
  return CallWindowProc(next, edit, msg, wParam, lParam);
}

// Builds the parts and returns -1 when one of them cannot be created. The state is attached before
// the list and the edit exist, so messages that they cause during creation already find it.
LRESULT OnCreate(HWND h, const CREATESTRUCT* cs) {
  auto* s = new ComboState{};
  s->style = static_cast<DWORD>(cs->style);
  AttachState(h, s);
  // Measured with font 0, as no WM_SETFONT has arrived yet; a later font does not change it.
  s->faceHeight = TextRowHeight(0) + 8;
  DWORD listStyle = WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  if (s->style & CBS_SORT) listStyle |= LBS_SORT;
  if (s->style & CBS_OWNERDRAWFIXED) listStyle |= LBS_OWNERDRAWFIXED;
  if (s->style & CBS_OWNERDRAWVARIABLE) listStyle |= LBS_OWNERDRAWVARIABLE;
  if (s->style & CBS_HASSTRINGS) listStyle |= LBS_HASSTRINGS;
  if (Kind(*s) == CBS_SIMPLE) {
    // A simple combo shares its own area: with a height of 120 and a face of 24, the list gets the
    // lower 96.
    listStyle |= WS_CHILD | WS_VISIBLE;
    s->list = CreateWindow("LISTBOX", nullptr, listStyle, 0, s->faceHeight, cs->cx, std::max(0, cs->cy - s->faceHeight), h,
                           static_cast<HMENU>(kListId), cs->hInstance, nullptr);
  } else {
    // The given height covers face and dropped list. 120 with a face of 24 leaves 96 for the list;
    // 20 leaves 0, not a negative height.
    s->dropHeight = std::max(0, cs->cy - s->faceHeight);
    // A popup is not clipped to the combo box, whose window is only as high as the face. For the
    // same reason it is not destroyed as a child would be, and WM_DESTROY does it.
    s->list = CreateWindow("LISTBOX", nullptr, listStyle | WS_POPUP, 0, 0, cs->cx, std::max(s->dropHeight, s->faceHeight), h, 0,
                           cs->hInstance, nullptr);
  }
  if (!s->list) return -1;
  RelayListBox(s->list, h, GetParent(h), ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(h)), h);
  if (HasEdit(*s)) {
    // A drop-down leaves room at the right for the arrow button, as wide as a vertical scroll bar.
    const int width = Kind(*s) == CBS_SIMPLE ? cs->cx : cs->cx - GetSystemMetrics(SM_CXVSCROLL);
    DWORD editStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | (s->style & CBS_AUTOHSCROLL ? ES_AUTOHSCROLL : 0);
    s->edit = CreateWindow("EDIT", cs->lpszName, editStyle, 0, 0, width, s->faceHeight, h, static_cast<HMENU>(kEditId),
                           cs->hInstance, nullptr);
    if (!s->edit) return -1;
    // The procedure is replaced once the edit exists, so its creation messages go straight to the
    // EDIT class.
    s->editProc = reinterpret_cast<WNDPROC>(SetWindowLong(s->edit, GWL_WNDPROC, reinterpret_cast<intptr_t>(ComboEditProc)));
  }
  // A combo box's scroll bar styles are its list's: the box itself has no scroll bars.
  const auto own = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
  const bool bars = (own & (WS_VSCROLL | WS_HSCROLL)) != 0;
  if (bars) SetWindowLong(h, GWL_STYLE, static_cast<LONG>(own & ~(WS_VSCROLL | WS_HSCROLL)));
  // The height passed equals faceHeight, so the WM_WINDOWPOSCHANGING handler lets it through and
  // dropHeight keeps the value from above. SWP_FRAMECHANGED is needed when bars were removed,
  // because the frame must be worked out again.
  if (Kind(*s) != CBS_SIMPLE)
    SetWindowPos(h, 0, 0, 0, cs->cx, s->faceHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (bars ? SWP_FRAMECHANGED : 0));
  else if (bars)
    SetWindowPos(h, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return 0;
}

// CB_ messages that are LB_ messages of the list.
UINT ListMessage(UINT msg) {
  switch (msg) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_DELETESTRING: return LB_DELETESTRING;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETCURSEL: return LB_GETCURSEL;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_FINDSTRING: return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT: return LB_FINDSTRINGEXACT;
    case CB_GETITEMDATA: return LB_GETITEMDATA;
    case CB_SETITEMDATA: return LB_SETITEMDATA;
    case CB_GETITEMHEIGHT: return LB_GETITEMHEIGHT;
    case CB_SETITEMHEIGHT: return LB_SETITEMHEIGHT;
    // 0 means the message is not passed on as it is. CB_SETCURSEL, CB_SELECTSTRING and
    // CB_RESETCONTENT are absent because they must also refresh the face or the edit.
    default: return 0;
  }
}

}  // namespace

LRESULT CALLBACK ComboBoxProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) return OnCreate(h, reinterpret_cast<const CREATESTRUCT*>(lParam));
  ComboState* s = ComboStateOf(h);
  if (!s) return DefWindowProc(h, msg, wParam, lParam);
  // Parameters and result pass through unchanged; the list's LB_ERR serves as CB_ERR, both being
  // -1.
  if (const UINT lb = ListMessage(msg)) return SendMessage(s->list, lb, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY:
      DestroyState<ComboState>(h);
      return 0;
    case WM_WINDOWPOSCHANGING: {
      // As in Windows, the height a drop-down combo box is given is its face and its dropped list
      // together: the list takes what lies below the face, and the window keeps the face's height.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      // A request for 150 with a face of 24 sets dropHeight to 126 and cuts cy to 24. Under
      // SWP_NOSIZE cy carries no meaning, and a cy equal to the face leaves the list's height
      // alone.
      if (Kind(*s) != CBS_SIMPLE && pos && !(pos->flags & SWP_NOSIZE) && pos->cy != s->faceHeight) {
        s->dropHeight = std::max(0, pos->cy - s->faceHeight);
        pos->cy = s->faceHeight;
      }
      return DefWindowProc(h, msg, wParam, lParam);
    }
    case WM_DESTROY:
      if (s->list && IsWindow(s->list)) DestroyWindow(s->list);  // the popup list is not our child
      if ((s = ComboStateOf(h))) s->list = 0;
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(h, &ps);
      // A simple combo paints nothing of its own, as its edit and list are child windows that
      // paint themselves.
      if (Kind(*s) != CBS_SIMPLE) {
        RECT r{0, 0, 0, s->faceHeight};
        RECT client;
        GetClientRect(h, &client);
        r.right = client.right;
        const int sel = static_cast<int>(SendMessage(s->list, LB_GETCURSEL, 0, 0));
        DrawComboFace(h, hdc, r, sel >= 0 && HasStrings(*s) ? ListText(*s, sel) : std::string(), !s->edit,
                      s->focus && !s->edit, IsWindowEnabled(h), s->font);
        // An owner-drawn list shows its choice in the face the way it draws it in the list: the
        // owner draws the item (itemID -1 without a choice) inside the face's frame.
        if (!s->edit && (s->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) {
          // Inside the one-pixel frame and left of the arrow button. A client width of 100, a bar
          // of 17 and a face of 24 give left 1, top 1, right 82 and bottom 23.
          const RECT item{r.left + 1, r.top + 1, r.right - GetSystemMetrics(SM_CXVSCROLL) - 1, r.bottom - 1};
          const auto data = sel >= 0 ? SendMessage(s->list, LB_GETITEMDATA, sel, 0) : 0;
          const UINT ctlId = static_cast<UINT>(GetDlgCtrlID(h));
          DRAWITEMSTRUCT dis{ODT_COMBOBOX, ctlId, static_cast<UINT>(sel), ODA_DRAWENTIRE,
                             static_cast<UINT>(s->focus ? ODS_SELECTED | ODS_FOCUS : 0), h, hdc, item, data};
          SendMessage(GetParent(h), WM_DRAWITEM, ctlId, reinterpret_cast<LPARAM>(&dis));
        }
      }
      EndPaint(h, &ps);
      return 0;
    }
    case WM_SETFONT:
      s->font = static_cast<HFONT>(wParam);
      if (s->edit) SendMessage(s->edit, WM_SETFONT, wParam, lParam);
      // The edit's handling of the font may send messages in turn, so the state is looked up
      // before the list gets it.
      if ((s = ComboStateOf(h))) SendMessage(s->list, WM_SETFONT, wParam, lParam);
      return 0;
    case WM_GETFONT:
      return s->font;
    case WM_SETTEXT:
      // showing is not set here, so the owner does hear of an edit change caused by WM_SETTEXT.
      if (s->edit) return SendMessage(s->edit, WM_SETTEXT, wParam, lParam);
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_GETTEXT:
      if (s->edit) return SendMessage(s->edit, WM_GETTEXT, wParam, lParam);
      if (auto* out = reinterpret_cast<LPSTR>(lParam); out && wParam > 0) {
        const int sel = static_cast<int>(SendMessage(s->list, LB_GETCURSEL, 0, 0));
        const std::string text = sel >= 0 && HasStrings(*s) ? ListText(*s, sel) : std::string();
        // wParam counts the terminator. With 4, "Hello" is copied as "Hel" plus NUL and the result
        // is 3.
        const size_t n = std::min(text.size(), static_cast<size_t>(wParam - 1));
        std::memcpy(out, text.data(), n);
        out[n] = 0;
        return static_cast<LRESULT>(n);
      }
      return 0;
    case WM_GETTEXTLENGTH: {
      if (s->edit) return SendMessage(s->edit, WM_GETTEXTLENGTH, 0, 0);
      const int sel = static_cast<int>(SendMessage(s->list, LB_GETCURSEL, 0, 0));
      return sel >= 0 && HasStrings(*s) ? static_cast<LRESULT>(ListText(*s, sel).size()) : 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (s->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
      if (s->edit) {
        // A combo box with an edit never keeps the focus itself.
        SetFocus(s->edit);  // the edit's EN_SETFOCUS tells the owner
        return 0;
      }
      s->focus = true;
      InvalidateRect(h, nullptr, FALSE);
      Notify(h, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // With an edit, losing the focus here is only the move into that edit. EN_KILLFOCUS reports
      // the real loss.
      if (s->edit) return 0;
      s->focus = false;
      EndDrop(h, false);
      if ((s = ComboStateOf(h))) InvalidateRect(h, nullptr, FALSE);
      Notify(h, CBN_KILLFOCUS);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (ComboKey(h, wParam, msg == WM_SYSKEYDOWN)) return 0;
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_CHAR:
      // Control characters and the space are dropped; other characters go to the list so that
      // typing can find an item.
      if (!s->edit && wParam > ' ') SendMessage(s->list, WM_CHAR, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      if (GetFocus() != h && GetFocus() != s->edit) SetFocus(h);
      if ((s = ComboStateOf(h)) && Kind(*s) != CBS_SIMPLE) Drop(h, !s->dropped);
      return 0;
    case WM_COMMAND: {
      const HWND from = static_cast<HWND>(LOWORD(lParam));
      // Packed the 16-bit way, window in the low word and code in the high word. The cast keeps
      // negative codes negative.
      const int code = static_cast<SHORT>(HIWORD(lParam));
      if (from == s->list) {
        if (code == LBN_SELCHANGE) {
          // The face is updated before the owner is told, so an owner that reads the text on
          // CBN_SELCHANGE gets the new choice.
          ShowSelection(h);
          Notify(h, CBN_SELCHANGE);
        } else if (code == LBN_DBLCLK) {
          Notify(h, CBN_DBLCLK);
        } else if (code == kListReleased) {
          // Letting the mouse go in the list accepts the choice and closes it.
          EndDrop(h, true);
        }
      } else if (from == s->edit) {
        switch (code) {
          case EN_CHANGE: if (!s->showing) Notify(h, CBN_EDITCHANGE); break;
          case EN_UPDATE: if (!s->showing) Notify(h, CBN_EDITUPDATE); break;
          case EN_SETFOCUS: s->focus = true; Notify(h, CBN_SETFOCUS); break;
          case EN_KILLFOCUS:
            s->focus = false;
            EndDrop(h, false);
            Notify(h, CBN_KILLFOCUS);
            break;
          default: break;
        }
      }
      return 0;
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
      // The list's owner-draw messages arrive here, but it is the combo box's parent that knows
      // how to draw, measure and compare the items.
      return SendMessage(GetParent(h), msg, wParam, lParam);
    case CB_SETCURSEL: {
      const LRESULT r = SendMessage(s->list, LB_SETCURSEL, wParam, 0);
      // Refreshed even when the result is an error, because index -1 clears the selection and
      // still returns LB_ERR.
      if (IsWindow(h)) ShowSelection(h);
      return r;
    }
    case CB_SELECTSTRING: {
      const LRESULT r = SendMessage(s->list, LB_SELECTSTRING, wParam, lParam);
      // A failed search leaves the selection as it was, so there is nothing new to show.
      if (r >= 0 && IsWindow(h)) ShowSelection(h);
      return r;
    }
    case CB_RESETCONTENT:
      SendMessage(s->list, LB_RESETCONTENT, 0, 0);
      if ((s = ComboStateOf(h)) && s->edit) SetWindowText(s->edit, "");
      InvalidateRect(h, nullptr, FALSE);
      return CB_OKAY;
    case CB_LIMITTEXT:
      if (!s->edit) return CB_ERR;
      SendMessage(s->edit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_GETEDITSEL:
      return s->edit ? SendMessage(s->edit, EM_GETSEL, 0, 0) : CB_ERR;
    case CB_SETEDITSEL:
      if (!s->edit) return CB_ERR;
      SendMessage(s->edit, EM_SETSEL, 0, lParam);
      return TRUE;
    case CB_SHOWDROPDOWN:
      Drop(h, wParam != 0);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return s->dropped;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return CB_ERR;
      GetWindowRect(h, r);
      // Gives the full dropped size whether or not the list is open: a face of 24 and a list of 96
      // make 120.
      r->bottom = r->top + s->faceHeight + s->dropHeight;
      return CB_OKAY;
    }
    case CB_SETEXTENDEDUI:
      s->extendedUi = wParam != 0;
      return CB_OKAY;
    case CB_GETEXTENDEDUI:
      return s->extendedUi;
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

}  // namespace win::user
