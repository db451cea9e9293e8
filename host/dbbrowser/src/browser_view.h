// What a browser shows of its table: one screen of rows, newest last, read through the record
// manager a screen at a time; all records or those of one selection value.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "table_file.h"

namespace dbbrowser {

class BrowserView {
 public:
  BrowserView(TableFile& file, const TableDefinition& definition) : file_(file), definition_(definition) {}

  void SetRowsPerScreen(size_t n) { rowsPerScreen_ = n ? n : 1; }
  size_t RowsPerScreen() const { return rowsPerScreen_; }
  void Select(std::vector<BYTE> value);
  void ClearSelection();
  bool Selected() const { return selection_.has_value(); }

  // The last screen (also after new records came, while it was showing the end).
  void ShowLast();
  void ShowFirst();
  void PageUp();
  void PageDown();
  void LineUp();
  void LineDown();
  // Reads the screen again: the end stays the end, a screen in the middle stays where it was.
  void Refresh();
  bool AtEnd() const { return atEnd_; }

  const std::vector<Row>& Rows() const { return rows_; }
  std::vector<std::vector<std::string>> Texts() const;

 private:
  const std::vector<BYTE>* Key() const { return selection_ ? &*selection_ : nullptr; }

  TableFile& file_;
  const TableDefinition& definition_;
  size_t rowsPerScreen_ = 20;
  std::optional<std::vector<BYTE>> selection_;
  std::vector<Row> rows_;
  bool atEnd_ = true;
};

}  // namespace dbbrowser
