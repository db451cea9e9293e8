/*
 * Turns a definition text into a TableDefinition, and a record's bytes into text by column type.
 * ParseDefinition accepts a column only if it lies inside the record length; FormatColumn relies
 * on that and reads at the column's offset without a check, so the caller must pass a record of at
 * least recordLength bytes. FilePath asks the INI file on each call and stores nothing.
 */
#include "table_definition.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "address_text.h"
#include "valfmt_dates.h"
#include "valfmt_numbers.h"
#include "win_profile.h"

namespace dbbrowser {
namespace {

// Empty fields are kept, so "a;;b" gives three parts and an empty text gives one empty part. In
// the last round cut is npos, and the overlong count makes substr take the rest.
std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t cut = text.find(by, start);
    parts.push_back(text.substr(start, cut - start));
    if (cut == std::string::npos) return parts;
    start = cut + 1;
  }
}

// Accepts one to five digits and nothing else, no sign or blank. 65535 passes, 65536 does not.
std::optional<WORD> Number(const std::string& text) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return {};
  const long v = std::strtol(text.c_str(), nullptr, 10);
  if (v > 0xFFFF) return {};
  return static_cast<WORD>(v);
}

// Lowest byte first. The top byte is widened before the shift so that it does not run into the
// sign bit of an int.
DWORD Get32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }

// Stops at the first zero byte or after n bytes, so a field that is filled completely needs no
// terminator.
std::string Text(const BYTE* p, size_t n) {
  return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), n));
}

}  // namespace

std::optional<TableDefinition> ParseDefinition(const std::string& text) {
  const std::vector<std::string> parts = Split(text, ';');
  // Nine fields of the table and at least one column.
  if (parts.size() < 10) return {};
  TableDefinition d;
  d.tableId = parts[0];
  d.physName = parts[1];
  d.browserName = parts[2];
  d.fileName = parts[3];
  const auto length = Number(parts[4]);
  const auto key = Number(parts[8]);
  if (!length || !key || *length == 0 || d.fileName.empty()) return {};
  d.recordLength = *length;
  d.iniFile = parts[5];
  d.iniSection = parts[6];
  d.iniKey = parts[7];
  d.selectionKey = *key;
  for (size_t i = 9; i < parts.size(); ++i) {
    const std::vector<std::string> c = Split(parts[i], ',');
    if (c.size() != 5) return {};
    ColumnDefinition column;
    column.name = c[0];
    const auto offset = Number(c[1]), size = Number(c[2]), type = Number(c[3]), width = Number(c[4]);
    // The WORDs are added as ints, so the sum cannot wrap: offset 8 and length 4 make 12 and are
    // refused in a record of 10 bytes.
    if (!offset || !size || !type || !width || *size == 0 || *offset + *size > d.recordLength) return {};
    column.offset = *offset;
    column.length = *size;
    column.type = *type;
    column.width = *width;
    d.columns.push_back(column);
  }
  return d;
}

std::string TableDefinition::FilePath() const {
  char path[128] = "";
  GetPrivateProfileString(iniSection.c_str(), fileName.c_str(), "", path, sizeof path, iniFile.c_str());
  // An entry under the file's own name is taken as the whole path and wins over the directory
  // entry.
  if (*path) return path;
  char directory[128] = "";
  GetPrivateProfileString(iniSection.c_str(), iniKey.c_str(), "", directory, sizeof directory, iniFile.c_str());
  std::string dir = directory;
  // "C:\DATA" gets a backslash, "C:\DATA\" and "C:" stay as they are, and without a directory the
  // bare file name is returned.
  if (!dir.empty() && dir.back() != '\\' && dir.back() != ':') dir += '\\';
  return dir + fileName;
}

std::string FormatColumn(const ColumnDefinition& column, const BYTE* record) {
  const BYTE* p = record + column.offset;
  char buffer[64] = "";
  switch (column.type) {
    case 0: case 22: case 32: case 50:
      return Text(p, column.length);
    case 3: case 36: case 37:
      // The length is tested first because Get32 reads four bytes whatever the column's length.
      if (column.length < 4 || !QV_FORMATDWORD_N2S(buffer, Get32(p))) return "0";
      return buffer;
    case 6:
      // A time of 0 reads as "---", like one that cannot be converted.
      if (column.length < 4 || Get32(p) == 0 || !QV_NUM2DATETIME(buffer, Get32(p), 1)) return "---";
      return buffer;
    case 38: {
      // A typed address reads as its address class names it (127.0.0.1). One that no class names
      // shows its first 32 bytes as text, then the bytes behind them up to the origin in hexadecimal.
      if (column.length >= 68)
        if (const auto name = AddressClassText(p)) return *name;
      std::string s = Text(p, std::min<size_t>(32, column.length)) + ":";
      // With length 68 this covers bytes 32 to 63, which makes 64 digits, and leaves out the last
      // four. Adding 4 to i, rather than taking it from the length, keeps a column shorter than 4
      // from wrapping to a huge limit.
      for (size_t i = 32; i + 4 < column.length; ++i) {
        std::snprintf(buffer, sizeof buffer, "%02X", p[i]);
        s += buffer;
      }
      return s;
    }
    default: {
      std::string s;
      // Zero bytes are written too, so the text has two digits for each byte of the column.
      for (size_t i = 0; i < column.length; ++i) {
        std::snprintf(buffer, sizeof buffer, "%02X", p[i]);
        s += buffer;
      }
      return s;
    }
  }
}

}  // namespace dbbrowser
