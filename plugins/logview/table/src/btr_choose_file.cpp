// A new file with the table's structure at a path the operator chooses.
#include <algorithm>
#include <string>

#include "btr_table.h"
#include "commdlg.h"
#include "language_texts.h"

namespace btr {
namespace {

std::string Text(int number) {
  if (number < 0 || number > 0xFFFF) return {};
  LPCSTR text = GetLanguageText(static_cast<WORD>(number));
  return text ? text : "";
}

}  // namespace

BOOL BtrTable::ChooseAndCreateFile(signed char mode) {
  // The filter text separates its parts with "|", as a language text cannot hold NULs.
  std::string filter = Text(ErrorBase(3) + 9);
  std::replace(filter.begin(), filter.end(), '|', '\0');
  filter.append(2, '\0');
  const std::string title = Text(ErrorBase(3) + 11);
  char file[260] = "";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = directory_.empty() ? nullptr : directory_.c_str();
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = "DAT";
  // The current directory stays: a table whose directory entry is empty has its file there.
  ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;
  if (!GetSaveFileName(&ofn)) return FALSE;
  return CreateCopyFile(file, mode);
}

}  // namespace btr
