// The standard controls drawn with GDI in the Windows 3.1 look; under the CTL3D look (a dialog that
// Ctl3dSubclassDlg has marked) faces are grey and check boxes, radio buttons and frames are 3-D.
#include <algorithm>

#include "control_draw.h"
#include "control_support.h"
#include "standard_classes.h"
#include "win_controls.h"
#include "win_gdi_windows.h"

namespace win::user {
namespace {

// The window property that marks the 3-D look. SetCtl3dLook stores 1 in it, since Has3d takes a
// value of 0 as no mark.
constexpr char kCtl3dProp[] = "TolvexCtl3d";

// A brush of a system colour for one drawing; GDI objects never outlive the call that made them.
class SysBrush {
 public:
  // The brush is handed to FillRect and FrameRect and never selected into a DC, so the destructor
  // can delete it at once. Keep it a local and do not copy it: each copy would delete the same
  // handle.
  explicit SysBrush(int index) : brush_(CreateSolidBrush(GetSysColor(index))) {}
  ~SysBrush() { DeleteObject(brush_); }
  operator HBRUSH() const { return brush_; }

 private:
  HBRUSH brush_;
};

void Fill(HDC hdc, const RECT& r, int color) {
  SysBrush b(color);
  FillRect(hdc, &r, b);
}

// LineTo leaves out its end point, so callers pass one pixel beyond the last they want: 0,0 to 5,0
// paints x 0 to 4.
void Line(HDC hdc, int x0, int y0, int x1, int y1, int color) {
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(color));
  HGDIOBJ old = SelectObject(hdc, pen);
  MoveTo(hdc, x0, y0);
  LineTo(hdc, x1, y1);
  // The pen must be out of the DC before it is deleted.
  SelectObject(hdc, old);
  DeleteObject(pen);
}

// A sunken (or raised) edge one pixel wide, inside r.
void Edge(HDC hdc, const RECT& r, bool sunken) {
  const int tl = sunken ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT, br = sunken ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
  // The order settles the corners. For a 10 x 10 rectangle at 0,0 the top line owns 0,0, while the
  // right line takes 9,0 and the bottom line, drawn last, runs from 9,9 back to 0,9 and covers the
  // left line's first pixel.
  Line(hdc, r.left, r.bottom - 1, r.left, r.top, tl);
  Line(hdc, r.left, r.top, r.right - 1, r.top, tl);
  Line(hdc, r.right - 1, r.top, r.right - 1, r.bottom - 1, br);
  Line(hdc, r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1, br);
}

// Returns the font that was selected before; callers put it back before they give up the DC. A
// font of 0 selects the system font.
HGDIOBJ UseFont(HDC hdc, HFONT font) { return SelectObject(hdc, font ? font : GetStockObject(SYSTEM_FONT)); }

// The window shows only a frame `width` pixels wide along box and the label (client coordinates).
void ShowOnlyFrame(HWND hwnd, const RECT& box, int width, const RECT& label) {
  // The frame is box minus the same box shrunk by width: 0,0,100,50 with width 1 loses 1,1,99,49
  // and keeps a one-pixel ring.
  RECT inner = box;
  InflateRect(&inner, -width, -width);
  auto shape = std::make_shared<gdi::Region>(
      gdi::Region::Combine(gdi::Region(box), gdi::Region(inner), gdi::Region::Op::Diff));
  if (label.right > label.left) *shape = gdi::Region::Combine(*shape, gdi::Region(label), gdi::Region::Op::Or);
  // The shape is in window coordinates.
  RECT window;
  GetWindowRect(hwnd, &window);
  // The shift is the distance from the window's corner to its client area: a window at x 100 whose
  // client area starts at x 103 moves the shape right by 3.
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  shape->Offset(origin.x - window.left, origin.y - window.top);
  gdi::SetWindowShape(hwnd, std::move(shape));
}

// The walk goes up through child windows and stops after the first window without WS_CHILD.
// GetParent of a popup gives its owner, so without the style test a dialog would take the look of
// the window that owns it.
bool Has3d(HWND hwnd) {
  for (HWND h = hwnd; h; h = (GetWindowLong(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : 0)
    if (GetProp(h, kCtl3dProp)) return true;
  return false;
}

// The background a control asks its parent for (WM_CTLCOLOR), as Windows controls do.
HBRUSH AskColor(HWND hwnd, HDC hdc, UINT kind) {
  HWND parent = GetParent(hwnd);
  if (!parent) return 0;
  return static_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, hdc, MAKELPARAM(hwnd, kind)));
}

// A brush from the parent stays the parent's and is not deleted here. Without one, the DC's
// background colour is set to match the fill.
void FillBackground(HWND hwnd, HDC hdc, const RECT& r, UINT kind, int fallback) {
  if (HBRUSH b = AskColor(hwnd, hdc, kind)) {
    FillRect(hdc, &r, b);
    return;
  }
  SetBkColor(hdc, GetSysColor(fallback));
  Fill(hdc, r, fallback);
}

// Measures the font selected in hdc, so UseFont has to come first. Gives 0 when the metrics cannot
// be read.
int TextHeightOf(HDC hdc) {
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  return tm.tmHeight;
}

// check is one of the BST_ check values: indeterminate fills the box less a two-pixel margin, 0
// draws nothing, and anything else draws the tick or the cross.
void CheckMark(HDC hdc, const RECT& box, UINT check, bool three) {
  if (check == BST_INDETERMINATE) {
    RECT in{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
    Fill(hdc, in, COLOR_BTNSHADOW);
    return;
  }
  if (!check) return;
  if (three) {
    // The CTL3D tick.
    for (int i = 0; i < 3; ++i) {
      // Three copies, each a pixel lower, make the tick three pixels thick. For a box at 0,0 the
      // first short stroke covers 3,5 and 4,6, and the long one climbs from 5,7 to 9,3.
      Line(hdc, box.left + 3, box.top + 5 + i, box.left + 5, box.top + 7 + i, COLOR_WINDOWTEXT);
      Line(hdc, box.left + 5, box.top + 7 + i, box.left + 10, box.top + 2 + i, COLOR_WINDOWTEXT);
    }
    return;
  }
  // With end points left out, a 13-pixel box at 0,0 gets one diagonal from 0,0 to 12,12 and the
  // other from 12,0 to 0,12.
  Line(hdc, box.left, box.top, box.right, box.bottom, COLOR_WINDOWTEXT);
  Line(hdc, box.right - 1, box.top, box.left - 1, box.bottom, COLOR_WINDOWTEXT);
}

}  // namespace

void SetCtl3dLook(HWND hwnd, bool on) {
  if (on) SetProp(hwnd, kCtl3dProp, 1);
  else RemoveProp(hwnd, kCtl3dProp);
  InvalidateRect(hwnd, nullptr, TRUE);
}

bool HasCtl3dLook(HWND hwnd) { return Has3d(hwnd); }

// Each DC taken here has to go back through ReleaseItemDC with the same window.
HDC AcquireItemDC(HWND hwnd) { return GetDC(hwnd); }
void ReleaseItemDC(HWND hwnd, HDC hdc) { ReleaseDC(hwnd, hdc); }

int TextRowHeight(HFONT font) {
  // A memory DC is enough to measure with, so no window is needed. The old font goes back before
  // the DC is deleted.
  HDC hdc = CreateCompatibleDC(0);
  HGDIOBJ old = UseFont(hdc, font);
  const int h = TextHeightOf(hdc);
  SelectObject(hdc, old);
  DeleteDC(hdc);
  return h > 0 ? h : 16;
}

int TextWidth(HFONT font, const std::string& text) {
  HDC hdc = CreateCompatibleDC(0);
  HGDIOBJ old = UseFont(hdc, font);
  SIZE size{0, 0};
  // Tabs are not expanded and an & counts as a character, unlike in text drawn with DrawText's
  // prefixes.
  GetTextExtentPoint(hdc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(hdc, old);
  DeleteDC(hdc);
  return size.cx;
}

int WrappedTextHeight(HFONT font, const std::string& text, int width) {
  HDC hdc = CreateCompatibleDC(0);
  HGDIOBJ old = UseFont(hdc, font);
  RECT r{0, 0, width, 0};
  // DT_CALCRECT draws nothing: DrawText breaks the text at the given width and returns the height
  // it would take.
  const int height = DrawText(hdc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(hdc, old);
  DeleteDC(hdc);
  return height;
}

void DrawTextRow(HDC hdc, const RECT& row, const std::string& text, bool selected, bool focus,
                 const std::vector<int>& tabs, HFONT font) {
  HGDIOBJ old = UseFont(hdc, font);
  Fill(hdc, row, selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // The tab origin equals the text's start, so stops count from there: with row.left 0 a stop at
  // 40 puts the next column at x 42.
  if (tabs.empty()) TextOut(hdc, row.left + 2, row.top, text.c_str(), static_cast<int>(text.size()));
  else TabbedTextOut(hdc, row.left + 2, row.top, text.c_str(), static_cast<int>(text.size()), static_cast<int>(tabs.size()), tabs.data(), row.left + 2);
  // DrawFocusRect inverts pixels, so it relies on the row having just been filled; drawn again
  // over an old frame it would remove it.
  if (focus) DrawFocusRect(hdc, &row);
  SelectObject(hdc, old);
}

void FillListBackground(HDC hdc, const RECT& area) { Fill(hdc, area, COLOR_WINDOW); }

EditColors AskEditColors(HWND edit, HDC hdc) {
  // The answer sets what it wants in the DC; what it leaves keeps the window colours.
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
  EditColors c;
  c.brush = AskColor(edit, hdc, CTLCOLOR_EDIT);
  c.text = GetTextColor(hdc);
  c.back = GetBkColor(hdc);
  return c;
}

void FillEditBackground(HDC hdc, const RECT& area, const EditColors& colors) {
  if (colors.brush) FillRect(hdc, &area, colors.brush);
  else Fill(hdc, area, COLOR_WINDOW);
}

// Draws up to three runs from left to right: before, inside and after the selection. "hello" with
// a selection of 1 to 3 gives "h", "el" and "lo". selStart must not be greater than selEnd, or the
// text between them is drawn twice.
void DrawEditLine(HDC hdc, const RECT& line, const std::string& text, size_t selStart, size_t selEnd, bool focus,
                  HFONT font, const EditColors& colors) {
  HGDIOBJ old = UseFont(hdc, font);
  FillEditBackground(hdc, line, colors);
  // Opaque text paints its own cells, which is how the selection gets its highlight behind the
  // letters.
  SetBkMode(hdc, OPAQUE);
  const int n = static_cast<int>(text.size());
  // Offsets past the end are cut to the text's length, so a selection that reaches beyond this
  // line can be passed as it is.
  const int a = static_cast<int>(std::min(selStart, text.size())), b = static_cast<int>(std::min(selEnd, text.size()));
  int x = line.left;
  auto part = [&](int from, int to, bool selected) {
    if (to <= from) return;
    SetBkColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHT) : colors.back);
    SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : colors.text);
    TextOut(hdc, x, line.top, text.c_str() + from, to - from);
    SIZE s{0, 0};
    GetTextExtentPoint(hdc, text.c_str() + from, to - from, &s);
    x += s.cx;
  };
  part(0, a, false);
  // focus is passed as the selected flag: without the focus the selection is drawn in the ordinary
  // colours.
  part(a, b, focus);
  part(b, n, false);
  SelectObject(hdc, old);
}

// Inverting the same rectangle again restores the pixels, so the caret must be removed with the
// rectangle it was shown with.
void InvertCaret(HWND owner, const RECT& caret) {
  HDC hdc = GetDC(owner);
  InvertRect(hdc, &caret);
  ReleaseDC(owner, hdc);
}

void DrawButtonFace(HWND hwnd, HDC hdc, const RECT& r, UINT kind, bool leftText, const std::string& text,
                    UINT state, bool isDefault, bool enabled, HFONT font) {
  const bool three = Has3d(hwnd);
  HGDIOBJ old = UseFont(hdc, font);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  UINT format = DT_SINGLELINE | DT_VCENTER;
  if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_USERBUTTON) {
    RECT face = r;
    Fill(hdc, face, COLOR_BTNFACE);
    SysBrush frame(COLOR_WINDOWFRAME);
    FrameRect(hdc, &face, frame);
    InflateRect(&face, -1, -1);
    // The default button has a second frame, which makes its face smaller: 0,0,80,24 leaves
    // 1,1,79,23 for a plain button and 2,2,78,22 for the default one.
    if (isDefault) {
      FrameRect(hdc, &face, frame);
      InflateRect(&face, -1, -1);
    }
    const bool pushed = state & BST_PUSHED;
    if (pushed) {
      Line(hdc, face.left, face.bottom - 1, face.left, face.top, COLOR_BTNSHADOW);
      Line(hdc, face.left, face.top, face.right, face.top, COLOR_BTNSHADOW);
    } else {
      Edge(hdc, face, false);
      RECT in{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
      // A second shadow line inside the raised edge makes the right and bottom shadow two pixels
      // thick.
      Line(hdc, in.right - 1, in.top, in.right - 1, in.bottom - 1, COLOR_BTNSHADOW);
      Line(hdc, in.right - 1, in.bottom - 1, in.left - 1, in.bottom - 1, COLOR_BTNSHADOW);
    }
    RECT t = face;
    // A pushed button's text moves one pixel right and down, and the focus frame, taken from the
    // same rectangle, moves with it.
    if (pushed) OffsetRect(&t, 1, 1);
    DrawText(hdc, text.c_str(), -1, &t, format | DT_CENTER);
    if (state & BST_FOCUS) {
      RECT fr = t;
      InflateRect(&fr, -3, -3);
      DrawFocusRect(hdc, &fr);
    }
  } else if (kind == BS_GROUPBOX) {
    // Only the frame and the caption: what lies inside the box is the parent's and shows.
    const int th = TextHeightOf(hdc);
    // The frame starts half a text height down, so its top line runs through the middle of the
    // caption: 8 pixels down for 16-pixel text.
    RECT box{r.left, r.top + th / 2, r.right, r.bottom};
    if (three) {
      Edge(hdc, box, true);
      // A raised edge just inside a sunken one looks like a groove.
      RECT in{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
      Edge(hdc, in, false);
    } else {
      SysBrush frame(COLOR_WINDOWFRAME);
      FrameRect(hdc, &box, frame);
    }
    SIZE s{0, 0};
    GetTextExtentPoint(hdc, text.c_str(), static_cast<int>(text.size()), &s);
    // The label is four pixels wider than the text and the text starts two pixels in. With r.left
    // 0 and 40-pixel text it spans 8 to 52, with the text at 10 to 50.
    RECT label{r.left + 8, r.top, r.left + 12 + s.cx, r.top + th};
    // Without a caption the label has no width, so the frame has no gap and ShowOnlyFrame adds
    // nothing for it.
    if (text.empty()) label.right = label.left;
    FillBackground(hwnd, hdc, label, CTLCOLOR_BTN, three ? COLOR_BTNFACE : COLOR_WINDOW);
    // The width must match what was drawn: two one-pixel edges under the 3-D look, one frame line
    // otherwise.
    ShowOnlyFrame(hwnd, box, three ? 2 : 1, label);
    // Set after FillBackground, since the parent's answer may have changed the text colour.
    if (!enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    label.left += 2;
    DrawText(hdc, text.c_str(), -1, &label, DT_SINGLELINE | DT_LEFT);
  } else {
    FillBackground(hwnd, hdc, r, CTLCOLOR_BTN, three ? COLOR_BTNFACE : COLOR_WINDOW);
    // The parent's WM_CTLCOLOR answer sets its own text colour; a disabled button stays grey.
    if (!enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    const int size = 13;
    // The 13-pixel box is centred: in a 20-pixel row it starts 3 pixels down.
    const int top = r.top + (r.bottom - r.top - size) / 2;
    const int left = leftText ? r.right - size : r.left;
    RECT box{left, top, left + size, top + size};
    const bool radio = kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
    if (radio) {
      HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
      HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(three ? COLOR_BTNSHADOW : COLOR_WINDOWFRAME));
      HGDIOBJ ob = SelectObject(hdc, face), op = SelectObject(hdc, pen);
      Ellipse(hdc, box.left, box.top, box.right, box.bottom);
      // Brush and pen leave the DC before they are deleted.
      SelectObject(hdc, ob);
      SelectObject(hdc, op);
      DeleteObject(face);
      DeleteObject(pen);
      if (state & BST_CHECKED) {
        HBRUSH dot = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
        HGDIOBJ od = SelectObject(hdc, dot);
        // The null pen leaves the dot without an outline; in a box at 0,0 its bounds are 4,4 to
        // 10,10.
        HGDIOBJ np = SelectObject(hdc, GetStockObject(NULL_PEN));
        Ellipse(hdc, box.left + 4, box.top + 4, box.right - 3, box.bottom - 3);
        SelectObject(hdc, od);
        SelectObject(hdc, np);
        DeleteObject(dot);
      }
    } else {
      Fill(hdc, box, COLOR_WINDOW);
      if (three) {
        Edge(hdc, box, true);
        RECT in{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
        Line(hdc, in.left, in.bottom - 1, in.left, in.top, COLOR_WINDOWFRAME);
        Line(hdc, in.left, in.top, in.right, in.top, COLOR_WINDOWFRAME);
      } else {
        SysBrush frame(COLOR_WINDOWFRAME);
        FrameRect(hdc, &box, frame);
      }
      // The mask keeps the check value and drops the pushed and focus bits, which CheckMark would
      // otherwise take for a checked state.
      CheckMark(hdc, box, state & 3, three);
    }
    // Four pixels separate box and text. In a row from 0 to 100 the text starts at 17, or with
    // leftText ends at 83.
    RECT t = leftText ? RECT{r.left, r.top, box.left - 4, r.bottom} : RECT{box.right + 4, r.top, r.right, r.bottom};
    DrawText(hdc, text.c_str(), -1, &t, format | (leftText ? DT_RIGHT : DT_LEFT));
    if (state & BST_FOCUS) {
      SIZE s{0, 0};
      GetTextExtentPoint(hdc, text.c_str(), static_cast<int>(text.size()), &s);
      const int th = TextHeightOf(hdc);
      RECT fr{t.left - 1, t.top + (t.bottom - t.top - th) / 2 - 1, t.left + s.cx + 1, 0};
      // The frame stands one pixel above and below the text: 16-pixel text in a 20-pixel row gives
      // 1 to 19.
      fr.bottom = fr.top + th + 2;
      DrawFocusRect(hdc, &fr);
    }
  }
  SelectObject(hdc, old);
}

void DrawStaticFace(HWND hwnd, HDC hdc, const RECT& r, UINT kind, const std::string& text, HICON icon, bool noPrefix,
                    bool enabled, HFONT font) {
  const bool three = Has3d(hwnd);
  // Icons, rectangles and frames return from the switch before a font is selected, so they have
  // nothing to restore. They do not ask the parent for a colour either.
  switch (kind) {
    case SS_ICON:
      if (icon) DrawIcon(hdc, r.left, r.top, icon);
      return;
    case SS_BLACKRECT: Fill(hdc, r, COLOR_WINDOWFRAME); return;
    case SS_GRAYRECT: Fill(hdc, r, COLOR_BTNSHADOW); return;
    case SS_WHITERECT: Fill(hdc, r, COLOR_WINDOW); return;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
      if (three) {
        // Under the 3-D look the white frame is raised, and the black and grey ones are sunken.
        Edge(hdc, r, kind != SS_WHITEFRAME);
        return;
      }
      SysBrush b(kind == SS_BLACKFRAME ? COLOR_WINDOWFRAME : kind == SS_GRAYFRAME ? COLOR_BTNSHADOW : COLOR_WINDOW);
      FrameRect(hdc, &r, b);
      return;
    }
    default: break;
  }
  HGDIOBJ old = UseFont(hdc, font);
  FillBackground(hwnd, hdc, r, CTLCOLOR_STATIC, three ? COLOR_BTNFACE : COLOR_WINDOW);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  // Without DT_NOPREFIX, DrawText takes an & as the mark that underlines the next letter.
  UINT format = noPrefix ? DT_NOPREFIX : 0;
  if (kind == SS_CENTER) format |= DT_CENTER | DT_WORDBREAK;
  else if (kind == SS_RIGHT) format |= DT_RIGHT | DT_WORDBREAK;
  else if (kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP) format |= DT_SINGLELINE;
  else format |= DT_WORDBREAK;
  // DrawText takes a rectangle it may change, and r is const.
  RECT t = r;
  DrawText(hdc, text.c_str(), -1, &t, format | DT_EXPANDTABS);
  SelectObject(hdc, old);
}

void DrawComboFace(HWND hwnd, HDC hdc, const RECT& r, const std::string& text, bool showText, bool focus, bool enabled,
                   HFONT font) {
  const int button = GetSystemMetrics(SM_CXVSCROLL);
  RECT field{r.left, r.top, r.right - button, r.bottom};
  // Without showText the field is left untouched and only the drop button is drawn.
  if (showText) {
    HGDIOBJ old = UseFont(hdc, font);
    Fill(hdc, field, focus ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    SysBrush frame(COLOR_WINDOWFRAME);
    FrameRect(hdc, &field, frame);
    SetBkMode(hdc, TRANSPARENT);
    // Disabled wins over focus for the text, though the field is still filled with the highlight
    // colour when it has the focus.
    SetTextColor(hdc, GetSysColor(!enabled ? COLOR_GRAYTEXT : focus ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT t{field.left + 3, field.top, field.right, field.bottom};
    DrawText(hdc, text.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(hdc, old);
  }
  RECT b{r.right - button, r.top, r.right, r.bottom};
  Fill(hdc, b, COLOR_BTNFACE);
  SysBrush frame(COLOR_WINDOWFRAME);
  FrameRect(hdc, &b, frame);
  RECT in{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
  Edge(hdc, in, false);
  // The arrow.
  const int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2 - 1;
  // Each row loses a pixel at both ends, so the arrow's four rows are 7, 5, 3 and 1 pixels wide.
  for (int i = 0; i < 4; ++i) Line(hdc, cx - 3 + i, cy + i, cx + 4 - i, cy + i, COLOR_BTNTEXT);
}

HICON LoadControlIcon(HINSTANCE instance, LPCSTR name) {
  HICON icon = LoadIcon(instance, name);
  // Instance 0 asks for the system's predefined icons, tried when the module has none of that
  // name.
  return icon ? icon : LoadIcon(0, name);
}

// Adding 36 before dividing by 72 rounds to the nearest pixel: 8 points give 804 / 72 = 11. The
// negative height asks for character height, without internal leading. The caller frees the font
// with DeleteDialogFont.
HFONT CreateDialogFont(const std::string& face, int points) {
  // Points at the display's 96 pixels an inch.
  return CreateFont(-(points * 96 + 36) / 72, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face.c_str());
}

void DeleteDialogFont(HFONT font) {
  if (font) DeleteObject(font);
}

SIZE DialogBaseUnitsOf(HFONT font) {
  HDC hdc = CreateCompatibleDC(0);
  HGDIOBJ old = UseFont(hdc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  SIZE s{0, 0};
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  GetTextExtentPoint(hdc, kAlphabet, 52, &s);
  SelectObject(hdc, old);
  DeleteDC(hdc);
  // This is the average width of the 52 letters, rounded: 312 pixels give (12 + 1) / 2 = 6, and
  // 338 give (13 + 1) / 2 = 7. A failed measurement comes out as 0 and takes the 8 below.
  const int cx = (s.cx / 26 + 1) / 2;
  return SIZE{cx > 0 ? cx : 8, tm.tmHeight > 0 ? tm.tmHeight : 16};
}

LRESULT EraseDialogBackground(HWND dialog, HDC hdc) {
  RECT r;
  GetClientRect(dialog, &r);
  // A dialog asks itself for its colour.
  if (HBRUSH b = static_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLOR, hdc, MAKELPARAM(dialog, CTLCOLOR_DLG)))) {
    FillRect(hdc, &r, b);
    // Both ways out answer 1, which tells the system that the background has been erased.
    return 1;
  }
  Fill(hdc, r, COLOR_WINDOW);
  return 1;
}

LRESULT Ctl3dColor(HDC hdc, UINT kind) {
  // 0 means no 3-D answer for these kinds, and the DC's colours are left alone.
  if (kind == CTLCOLOR_EDIT || kind == CTLCOLOR_LISTBOX || kind == CTLCOLOR_SCROLLBAR) return 0;
  SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  // LTGRAY_BRUSH is COLOR_BTNFACE in the standard scheme, and a stock brush needs no freeing.
  return GetStockObject(LTGRAY_BRUSH);
}

LRESULT DefaultControlColor(HDC hdc) {
  SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  // A stock brush needs no freeing: WHITE_BRUSH is the window colour of the standard scheme.
  return GetStockObject(WHITE_BRUSH);
}

}  // namespace win::user
