// A report of lines of text, as the report manager prints it: laid out for the printer's page (its layout
// request, 108) and drawn one page at a time (109). The SNMP report and the control-room report are such.
#pragma once

#include <string>
#include <vector>

#include "windows.h"

namespace reportmgr {

class ReportPages {
 public:
  static constexpr size_t kTitleLength = 49;  // the title field holds 49 characters and its NUL

  std::vector<std::string>& Lines() { return lines_; }
  const std::vector<std::string>& Lines() const { return lines_; }

  // request: the page as 16-bit words {DC, width, height}; answer: the layout record — pages down and
  // across, the title (cut to kTitleLength), and the words at 54 to 60 set to 1. 0 for a null pointer.
  LRESULT Layout(const BYTE* request, BYTE* answer, const std::string& title);
  // position: {column, page}, both counted from 1; 0 for a null DC or position, or a 0 count.
  LRESULT DrawPage(HDC dc, const BYTE* position) const;

 private:
  std::vector<std::string> lines_;
  WORD linesPerPage_ = 1;
  WORD pageWidth_ = 1;
  WORD lineHeight_ = 1;
};

}  // namespace reportmgr
