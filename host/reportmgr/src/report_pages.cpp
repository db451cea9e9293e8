/*
 * Cuts a list of lines into a grid of printer pages and draws one page of it per call. Layout has
 * to run first, because it stores the line height, lines per page and page width that DrawPage
 * works with. Those measures hold only for the same lines and the same font in the DC.
 */
#include "report_pages.h"

#include <algorithm>
#include <cstring>

namespace reportmgr {
namespace {

WORD ReadWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
void WriteWord(BYTE* p, WORD value) {
  p[0] = static_cast<BYTE>(value);
  p[1] = static_cast<BYTE>(value >> 8);
}

}  // namespace

LRESULT ReportPages::Layout(const BYTE* request, BYTE* answer, const std::string& title) {
  if (!request || !answer) return 0;
  const HDC dc = static_cast<HDC>(ReadWord(request));
  const WORD width = ReadWord(request + 2), height = ReadWord(request + 4);
  // Starting tallest at 1 keeps the division below from dividing by 0 when there are no lines.
  int widest = 0, tallest = 1;
  for (const std::string& line : lines_) {
    const DWORD extent = GetTabbedTextExtent(dc, line.c_str(), static_cast<int>(line.size()), 0, nullptr);
    widest = std::max<int>(widest, LOWORD(extent));
    tallest = std::max<int>(tallest, HIWORD(extent));
  }
  lineHeight_ = static_cast<WORD>(tallest);
  linesPerPage_ = static_cast<WORD>(std::max(1, height / tallest));
  pageWidth_ = std::max<WORD>(1, width);
  // Rounds up: 130 lines at 60 to a page give 189 / 60 = 3 pages, and no lines give 0.
  const size_t down = (lines_.size() + linesPerPage_ - 1) / linesPerPage_;
  const size_t across = (static_cast<size_t>(widest) + pageWidth_ - 1) / pageWidth_;
  WriteWord(answer, static_cast<WORD>(std::min<size_t>(down, 0xFFFF)));
  WriteWord(answer + 2, static_cast<WORD>(std::min<size_t>(across, 0xFFFF)));
  char* field = reinterpret_cast<char*>(answer + 4);
  std::memset(field, 0, kTitleLength + 1);
  std::memcpy(field, title.data(), std::min(title.size(), kTitleLength));
  for (int offset : {54, 56, 58, 60}) WriteWord(answer + offset, 1);
  return 1;
}

LRESULT ReportPages::DrawPage(HDC dc, const BYTE* position) const {
  if (!dc || !position) return 0;
  const WORD column = ReadWord(position), page = ReadWord(position + 2);
  if (page == 0 || column == 0) return 0;
  const size_t first = static_cast<size_t>(page - 1) * linesPerPage_;
  // For a page past the last line, end is not above first, so nothing is drawn and the answer is
  // still 1.
  const size_t end = std::min(lines_.size(), first + linesPerPage_);
  // Later columns shift the text left by whole page widths: at a width of 2400, column 3 starts at
  // -4800.
  const int x = pageWidth_ * (1 - static_cast<int>(column));
  for (size_t i = first; i < end; ++i)
    TabbedTextOut(dc, x, lineHeight_ * static_cast<int>(i - first), lines_[i].c_str(), static_cast<int>(lines_[i].size()),
                  0, nullptr, 0);
  return 1;
}

}  // namespace reportmgr
