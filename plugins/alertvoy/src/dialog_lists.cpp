#include "dialog_lists.h"

#include <algorithm>
#include <cstring>

#include "color_lists.h"
#include "farpool.h"
#include "gsend.h"
#include "object_directory.h"
#include "alertvoy_messages.h"
#include "om_messages.h"
#include "qvleaf.h"

namespace alertvoy {

namespace obj = om::object;

bool TakeFarText(LRESULT reply, std::string& text) {
  auto* p = reinterpret_cast<char*>(reply);
  if (IsNullObjectId(p)) return false;
  const DWORD size = FarBlockSize(p);
  text = size == 0xFFFFFFFFu ? std::string(p) : std::string(p, strnlen(p, size));
  GLOBALFREEPOINTER(p);
  return true;
}

GlyphRows::GlyphRows(const char* level0, const char* level1, const char* level2) {
  colour_controls::MakeDottedBrush(dotted);
  glyphs_[0].Load(level0);
  glyphs_[1].Load(level1);
  glyphs_[2].Load(level2);
}

void DrawListRow(LPDRAWITEMSTRUCT item, const std::string& text, bool grey, CMaskBitmap* glyph, int indent,
                 COLORREF swatch, CBrush& dotted) {
  CDC* dc = CDC::FromHandle(item->hDC);
  RECT r = item->rcItem;
  const bool selected = (item->itemState & ODS_SELECTED) != 0, focus = (item->itemState & ODS_FOCUS) != 0;
  const bool highlight = selected && focus;
  CBrush background(::GetSysColor(highlight ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  dc->FillRect(&r, &background);
  if (static_cast<int>(item->itemID) < 0) return;
  int x = r.left + indent;
  if (swatch != kNoColor) {
    RECT strip{x, r.top, x + 16, r.bottom};
    CBrush fill(swatch);
    dc->FillRect(&strip, &fill);
  }
  if (glyph) {
    const int h = glyph->GetHeight(), rowHeight = r.bottom - r.top;
    glyph->Draw(x, r.top + (h < rowHeight ? (rowHeight - h) / 2 : 0), dc);
    x += 16;
  }
  COLORREF ink = ::GetSysColor(highlight ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  if (grey) ink = ::GetSysColor(COLOR_GRAYTEXT);
  dc->SetTextColor(ink);
  dc->SetBkMode(TRANSPARENT);
  RECT textRect{x, r.top, r.right, r.bottom};
  dc->DrawText(text.c_str(), -1, &textRect, DT_SINGLELINE | DT_LEFT | DT_BOTTOM | DT_NOPREFIX);
  if (focus) {
    dc->FrameRect(&r, &dotted);
  } else if (selected) {
    CBrush frame(::GetSysColor(COLOR_HIGHLIGHT));
    dc->FrameRect(&r, &frame);
  }
}

int ListRowHeight(CWnd& list) {
  CClientDC dc(&list);
  CFont* font = list.GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  if (old) dc.SelectObject(old);
  // The glyphs are 16 pixels high; a smaller font would cut them.
  return std::max<int>(tm.tmAscent, 16);
}

void AdjustHorizontalExtent(CListBox& list, const std::string& text, int extra) {
  CClientDC dc(&list);
  CFont* font = list.GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const int width = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx + extra;
  if (old) dc.SelectObject(old);
  if (width > list.GetHorizontalExtent()) list.SetHorizontalExtent(width);
}

namespace {

std::string RowText(const CListBox& list, int row) {
  const int length = list.GetTextLen(row);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  list.GetText(row, text.data());
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(TrapListBox, CListBox)
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

int TrapListBox::AddRow(const std::string& text, WORD level, COLORREF color, bool enabled) {
  const int at = CListBox::AddString(text.c_str());
  if (at < 0) return at;
  SetItemData(at, level);
  rows_.insert(rows_.begin() + std::min<size_t>(static_cast<size_t>(at), rows_.size()),
               Row{level, static_cast<WORD>(enabled ? 1 : 0), color});
  AdjustHorizontalExtent(*this, text, GlyphRows::Indent(level) + 32);
  return at;
}

void TrapListBox::ClearRows() {
  ResetContent();
  rows_.clear();
  SetHorizontalExtent(0);
}

void TrapListBox::SetRowLook(int row, COLORREF color, bool enabled) {
  if (!Valid(row)) return;
  rows_[static_cast<size_t>(row)].color = color;
  rows_[static_cast<size_t>(row)].enabled = enabled ? 1 : 0;
  RECT r;
  if (GetItemRect(row, &r) != LB_ERR) InvalidateRect(&r, FALSE);
}

void TrapListBox::DrawItem(LPDRAWITEMSTRUCT item) {
  const int row = static_cast<int>(item->itemID);
  if (!Valid(row)) return DrawListRow(item, {}, false, nullptr, 0, kNoColor, glyphs_.dotted);
  const Row& r = rows_[static_cast<size_t>(row)];
  DrawListRow(item, RowText(*this, row), r.level == 2 && r.enabled == 0, &glyphs_.Glyph(r.level),
              GlyphRows::Indent(r.level), r.color, glyphs_.dotted);
}

void TrapListBox::MeasureItem(LPMEASUREITEMSTRUCT item) { item->itemHeight = static_cast<UINT>(ListRowHeight(*this)); }

void TrapListBox::OnRButtonDown(UINT, CPoint point) {
  const int count = GetCount(), height = GetItemHeight(0);
  if (count <= 0 || height <= 0) return;
  const int row = std::clamp(point.y / height + GetTopIndex(), 0, count - 1);
  if (CWnd* parent = GetParent()) parent->SendMessage(kRowMenuMessage, static_cast<WPARAM>(row), 0);
}

bool ActionListBox::Fill() {
  ResetContent();
  rows_.clear();
  grey_.clear();
  SetHorizontalExtent(0);
  IdArray classes;
  if (!AppendIdList(reinterpret_cast<void*>(GSend(0, HUBX_REGISTRY_ID, om::registry::OM_LIST_DERIVED_CLASSES,
                                                  reinterpret_cast<LPARAM>("Action"))),
                    classes, TRUE))
    return false;
  for (DWORD cls : classes) {
    std::string text;
    if (!TakeFarText(GSend(0, cls, om::classobj::OM_GET_MENU_TEXT), text)) return false;
    const int row = Insert(GetCount(), text, 0, cls);
    if (row < 0) return false;
    if (GSend(0, cls, om::action_class::OM_ACTION_CLASS_USER_MADE) != 1) grey_.insert(cls);
    if (!OpenClass(row)) return false;
  }
  return true;
}

int ActionListBox::Insert(int at, const std::string& text, WORD level, DWORD id) {
  const int row = CListBox::InsertString(at, text.c_str());
  if (row < 0) return row;
  SetItemData(row, static_cast<intptr_t>(id));
  rows_.insert(rows_.begin() + std::min<size_t>(static_cast<size_t>(row), rows_.size()), Row{level, id});
  AdjustHorizontalExtent(*this, text, GlyphRows::Indent(level) + 32);
  return row;
}

bool ActionListBox::OpenClass(int classRow) {
  if (!Valid(classRow) || rows_[static_cast<size_t>(classRow)].level == 2) return false;
  std::string className;
  if (!TakeFarText(GSend(0, rows_[static_cast<size_t>(classRow)].id, obj::OM_GET_NAME), className)) return false;
  IdArray instances;
  ListInstances(className.c_str(), instances);
  int at = classRow + 1;
  for (DWORD id : instances) {
    std::string name;
    if (!TakeFarText(GSend(0, id, obj::OM_GET_NAME), name)) return false;
    if (Insert(at, name, 2, id) >= 0) ++at;
  }
  rows_[static_cast<size_t>(classRow)].level = 1;
  return true;
}

void ActionListBox::Toggle(int row) {
  if (!Valid(row) || rows_[static_cast<size_t>(row)].level == 2) return;
  if (rows_[static_cast<size_t>(row)].level == 0) {
    OpenClass(row);
  } else {
    while (IsActionRow(row + 1)) RemoveRow(row + 1);
    rows_[static_cast<size_t>(row)].level = 0;
  }
  Invalidate();
}

int ActionListBox::InsertAction(int classRow, DWORD actionId) {
  if (!Valid(classRow) || IsActionRow(classRow)) return -1;
  if (rows_[static_cast<size_t>(classRow)].level == 0) {
    // Opening lists the new instance with the others.
    OpenClass(classRow);
    for (int row = classRow + 1; IsActionRow(row); ++row)
      if (Id(row) == actionId) return row;
    return -1;
  }
  std::string name;
  if (!TakeFarText(GSend(0, actionId, obj::OM_GET_NAME), name)) return -1;
  int at = classRow + 1;
  while (IsActionRow(at)) ++at;
  return Insert(at, name, 2, actionId);
}

void ActionListBox::RemoveRow(int row) {
  if (!Valid(row)) return;
  DeleteString(static_cast<UINT>(row));
  rows_.erase(rows_.begin() + row);
  if (rows_.empty()) SetHorizontalExtent(0);
}

int ActionListBox::ClassRowOf(int row) const {
  while (Valid(row) && rows_[static_cast<size_t>(row)].level == 2) --row;
  return Valid(row) ? row : -1;
}

void ActionListBox::DrawItem(LPDRAWITEMSTRUCT item) {
  const int row = static_cast<int>(item->itemID);
  if (!Valid(row)) return DrawListRow(item, {}, false, nullptr, 0, kNoColor, glyphs_.dotted);
  const Row& r = rows_[static_cast<size_t>(row)];
  DrawListRow(item, RowText(*this, row), grey_.count(r.id) != 0 && r.level != 2, &glyphs_.Glyph(r.level),
              GlyphRows::Indent(r.level), kNoColor, glyphs_.dotted);
}

void ActionListBox::MeasureItem(LPMEASUREITEMSTRUCT item) { item->itemHeight = static_cast<UINT>(ListRowHeight(*this)); }

GreyItemListBox::GreyItemListBox() { colour_controls::MakeDottedBrush(dotted_); }

int GreyItemListBox::AddRow(const std::string& text, DWORD actionId) {
  const int at = CListBox::AddString(text.c_str());
  if (at < 0) return at;
  SetItemData(at, static_cast<intptr_t>(actionId));
  AdjustHorizontalExtent(*this, text);
  return at;
}

void GreyItemListBox::DrawItem(LPDRAWITEMSTRUCT item) {
  const int row = static_cast<int>(item->itemID);
  const bool real = row >= 0 && row < GetCount();
  DrawListRow(item, real ? RowText(*this, row) : std::string(), real && item->itemData == 0, nullptr, 0, kNoColor,
              dotted_);
}

void GreyItemListBox::MeasureItem(LPMEASUREITEMSTRUCT item) { item->itemHeight = static_cast<UINT>(ListRowHeight(*this)); }

}  // namespace alertvoy
