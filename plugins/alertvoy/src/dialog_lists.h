// The owner-drawn list boxes of the trap and severity dialogs. Rows carry what they need for drawing
// next to the control's own rows (kept in step by the insert and delete wrappers): a level that picks
// the row's glyph and indent, and, in the trap list, the drawn-enabled flag and the severity swatch.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "afxwin.h"
#include "mask_bitmap.h"

namespace alertvoy {

inline constexpr COLORREF kNoColor = 333333;  // a row without a severity swatch
inline constexpr UINT kRowMenuMessage = WM_USER + 1000;  // the trap list's right click: wParam = row

// Shared drawing: glyph per level, indent per level, the dotted focus frame.
class GlyphRows {
 public:
  GlyphRows(const char* level0, const char* level1, const char* level2);
  CMaskBitmap& Glyph(WORD level) { return glyphs_[level < 3 ? level : 2]; }
  static int Indent(WORD level) { return level >= 2 ? 16 : 0; }
  CBrush dotted;

 private:
  CMaskBitmap glyphs_[3];
};

// Draws one row: background, swatch (unless kNoColor), glyph (unless null), text, frame.
void DrawListRow(LPDRAWITEMSTRUCT item, const std::string& text, bool grey, CMaskBitmap* glyph, int indent,
                 COLORREF swatch, CBrush& dotted);

// Row height of the lists: the font's ascent (at least the glyphs' height).
int ListRowHeight(CWnd& list);

// Widens a list's horizontal extent so that the text (plus `extra` pixels) fits.
void AdjustHorizontalExtent(CListBox& list, const std::string& text, int extra = 0);

class TrapListBox : public CListBox {
 public:
  TrapListBox() : glyphs_("TrapBoxBMP", "OpenedBoxBMP", "TrapBMP") {}
  int AddRow(const std::string& text, WORD level, COLORREF color, bool enabled);
  void ClearRows();
  WORD Level(int row) const { return Valid(row) ? rows_[static_cast<size_t>(row)].level : 0; }
  void SetRowLook(int row, COLORREF color, bool enabled);
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  int CompareItem(LPCOMPAREITEMSTRUCT) override { return 0; }

 protected:
  void OnRButtonDown(UINT flags, CPoint point) override;

 private:
  struct Row {
    WORD level;
    WORD enabled;
    COLORREF color;
  };
  bool Valid(int row) const { return row >= 0 && static_cast<size_t>(row) < rows_.size(); }
  std::vector<Row> rows_;
  GlyphRows glyphs_;
  DECLARE_MESSAGE_MAP()
};

// All actions grouped by class. A class row (level 0 closed, 1 open) has the class id as item data,
// an action row (level 2) the action's id; the stored level, not the id, says which a row is.
class ActionListBox : public CListBox {
 public:
  ActionListBox() : glyphs_("TrapBoxBMP", "OpenedBoxBMP", "ActionBMP") {}
  // Every class derived from "Action" with its instances; false when a list or name could not be read.
  bool Fill();
  // Opens a closed class row (its instances are listed again) or closes an open one.
  void Toggle(int row);
  // Puts a new action under its class row (opening it); the new row's index or -1.
  int InsertAction(int classRow, DWORD actionId);
  void RemoveRow(int row);
  WORD Level(int row) const { return Valid(row) ? rows_[static_cast<size_t>(row)].level : 0; }
  DWORD Id(int row) const { return Valid(row) ? rows_[static_cast<size_t>(row)].id : 0; }
  bool IsActionRow(int row) const { return Valid(row) && rows_[static_cast<size_t>(row)].level == 2; }
  bool IsGrey(int row) const { return Valid(row) && grey_.count(rows_[static_cast<size_t>(row)].id) != 0; }
  // The class row an action row lies under.
  int ClassRowOf(int row) const;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  int CompareItem(LPCOMPAREITEMSTRUCT) override { return 0; }

 private:
  struct Row {
    WORD level;
    DWORD id;
  };
  bool Valid(int row) const { return row >= 0 && static_cast<size_t>(row) < rows_.size(); }
  int Insert(int at, const std::string& text, WORD level, DWORD id);
  // Inserts the class's instances after its row; false when they could not be listed.
  bool OpenClass(int classRow);
  std::vector<Row> rows_;
  std::set<DWORD> grey_;  // classes whose instances the operator cannot make
  GlyphRows glyphs_;
};

// Rows without item data (the severity's actions in the trap dialog) are drawn grey.
class GreyItemListBox : public CListBox {
 public:
  GreyItemListBox();
  int AddRow(const std::string& text, DWORD actionId);
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  int CompareItem(LPCOMPAREITEMSTRUCT) override { return 0; }

 private:
  CBrush dotted_;
};

// The text of a FARPOOL string reply, read within its block and freed; false for no string.
bool TakeFarText(LRESULT reply, std::string& text);

}  // namespace alertvoy
