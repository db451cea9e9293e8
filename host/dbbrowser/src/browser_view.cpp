/*
 * Holds one screen of rows and moves it by asking the table file for rows before or after the
 * position of its first or last row. Each read passes Key(), so a selection narrows every move
 * alike, and setting or clearing one jumps to the end. atEnd_ steers Refresh: at the end the
 * screen follows new records, elsewhere its first row stays put. An empty screen has no position
 * to start from, so most moves then fall back to ShowLast.
 */
#include "browser_view.h"

namespace dbbrowser {

void BrowserView::Select(std::vector<BYTE> value) {
  selection_ = std::move(value);
  ShowLast();
}

void BrowserView::ClearSelection() {
  selection_.reset();
  ShowLast();
}

void BrowserView::ShowLast() {
  rows_ = file_.Last(rowsPerScreen_, Key());
  atEnd_ = true;
}

void BrowserView::ShowFirst() {
  rows_ = file_.First(rowsPerScreen_, Key());
  atEnd_ = rows_.size() < rowsPerScreen_;
}

void BrowserView::LineUp() {
  if (rows_.empty()) return ShowLast();
  std::vector<Row> before = file_.Before(rows_.front().position, 1, Key());
  if (before.empty()) return;
  rows_.insert(rows_.begin(), before.front());
  if (rows_.size() > rowsPerScreen_) rows_.pop_back();
  atEnd_ = false;
}

void BrowserView::LineDown() {
  // At the end nothing is read; records that come later are brought in by Refresh.
  if (rows_.empty() || atEnd_) return;
  std::vector<Row> after = file_.After(rows_.back().position, 1, Key());
  if (after.empty()) {
    atEnd_ = true;
    return;
  }
  rows_.push_back(after.front());
  if (rows_.size() > rowsPerScreen_) rows_.erase(rows_.begin());
}

void BrowserView::PageUp() {
  if (rows_.empty()) return ShowLast();
  std::vector<Row> before = file_.Before(rows_.front().position, rowsPerScreen_, Key());
  if (before.empty()) return;
  // A short page at the start is filled up with the rows that followed it.
  if (before.size() < rowsPerScreen_) {
    for (size_t i = 0; i < rows_.size() && before.size() < rowsPerScreen_; ++i) before.push_back(rows_[i]);
  }
  rows_ = std::move(before);
  atEnd_ = false;
}

void BrowserView::PageDown() {
  if (rows_.empty()) return ShowLast();
  std::vector<Row> after = file_.After(rows_.back().position, rowsPerScreen_, Key());
  // Too few rows for a full page give the last full screen instead: with 20 per screen and 5 left,
  // 15 rows stay visible.
  if (after.size() < rowsPerScreen_) return ShowLast();
  rows_ = std::move(after);
  atEnd_ = false;
}

void BrowserView::Refresh() {
  if (atEnd_ || rows_.empty()) return ShowLast();
  std::vector<Row> again = file_.After(rows_.front().position, rowsPerScreen_ - 1, Key());
  // The first row is gone: the screen starts afresh at the end.
  if (file_.Status() == btrieve::kInvalidRecordAddress) return ShowLast();
  again.insert(again.begin(), rows_.front());
  rows_ = std::move(again);
}

std::vector<std::vector<std::string>> BrowserView::Texts() const {
  std::vector<std::vector<std::string>> texts;
  for (const Row& row : rows_) {
    std::vector<std::string> line;
    for (const ColumnDefinition& c : definition_.columns)
      if (c.width) line.push_back(FormatColumn(c, row.data.data()));
    texts.push_back(std::move(line));
  }
  return texts;
}

}  // namespace dbbrowser
