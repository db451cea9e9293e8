/*
 * Measures and paints the rows of an owner-drawn folder list. MeasureFolderRow takes the height
 * from the dialog's font; DrawFolderRow reads the name from the list box and the depth and open
 * flag from the item data, then repaints the whole row without relying on what was there.
 */
#include "folder_rows.h"

#include <algorithm>
#include <string>

namespace win::user {
namespace {

constexpr int kIndent = 8;   // pixels a level
constexpr int kPicture = 16; // the folder picture's width

void Folder(HDC hdc, int x, int y, bool open) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HBRUSH face = CreateSolidBrush(RGB(255, 255, 0));
  HGDIOBJ oldPen = SelectObject(hdc, pen), oldBrush = SelectObject(hdc, face);
  // The tab, then the body; an open folder's front leans forward.
  Rectangle(hdc, x + 1, y, x + 7, y + 3);
  Rectangle(hdc, x, y + 2, x + 14, y + 11);
  if (open) {
    const POINT front[] = {{x + 3, y + 5}, {x + 16, y + 5}, {x + 13, y + 10}, {x, y + 10}};
    Polygon(hdc, front, 4);
  }
  // A pen or brush must be out of the device context before it is deleted, so the old ones go back
  // first.
  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
  DeleteObject(pen);
  DeleteObject(face);
}

}  // namespace

void MeasureFolderRow(HWND dialog, MEASUREITEMSTRUCT* mis) {
  HDC hdc = CreateCompatibleDC(0);
  const HFONT font = static_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
  HGDIOBJ old = font ? SelectObject(hdc, font) : 0;
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  if (old) SelectObject(hdc, old);
  DeleteDC(hdc);
  // The picture is 11 pixels high, so 13 leaves one above and one below with a small font.
  mis->itemHeight = static_cast<UINT>(std::max<int>(tm.tmHeight, 13));
}

void DrawFolderRow(const DRAWITEMSTRUCT& dis) {
  // An empty list box sends -1 when only the focus changes; there is no item to read.
  if (dis.itemID == static_cast<UINT>(-1)) return;
  HDC hdc = dis.hDC;
  const bool selected = dis.itemState & ODS_SELECTED;
  char name[300] = "";
  SendMessage(dis.hwndItem, LB_GETTEXT, dis.itemID, reinterpret_cast<LPARAM>(name));
  // Unpacks FolderRowData: 0x10002 is an open folder at depth 2, drawn 18 pixels from the row's
  // left edge.
  const int depth = static_cast<int>(dis.itemData & 0xFFFF);
  const bool open = dis.itemData & 0x10000;
  const RECT& r = dis.rcItem;
  const HFONT font = static_cast<HFONT>(SendMessage(dis.hwndItem, WM_GETFONT, 0, 0));
  HGDIOBJ oldFont = font ? SelectObject(hdc, font) : 0;
  HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  FillRect(hdc, &r, back);
  DeleteObject(back);
  const int x = r.left + 2 + depth * kIndent;
  Folder(hdc, x, r.top + (r.bottom - r.top - 11) / 2, open);
  // Only the name shows the selection, as in Windows.
  SIZE size{};
  GetTextExtentPoint(hdc, name, lstrlen(name), &size);
  // Four pixels wider than the name, which TextOut starts two pixels in, leaving two on each side.
  RECT text{x + kPicture + 3, r.top, x + kPicture + 3 + size.cx + 4, r.bottom};
  HBRUSH mark = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  FillRect(hdc, &text, mark);
  DeleteObject(mark);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  TextOut(hdc, text.left + 2, r.top + (r.bottom - r.top - size.cy) / 2, name, lstrlen(name));
  // DrawFocusRect inverts pixels, so it comes after the fills and the text, on a freshly painted
  // row.
  if (dis.itemState & ODS_FOCUS) DrawFocusRect(hdc, &text);
  if (oldFont) SelectObject(hdc, oldFont);
}

}  // namespace win::user
