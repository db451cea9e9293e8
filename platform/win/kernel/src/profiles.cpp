#include <sys/stat.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "file_io.h"
#include "ini_document.h"
#include "paths_state.h"
#include "win_paths.h"
#include "win_profile.h"

namespace {

using win::kernel::IniDocument;
using win::kernel::ReadResult;

// Larger INI files are refused rather than read without bound.
constexpr size_t kMaxIniSize = 4u << 20;

std::string IniPath(LPCSTR file) {
  const std::string name = file ? file : "";
  if (name.empty()) return "";
  if (win::kernel::IsBareFileName(name)) {
    const std::string dir = win::WindowsDirectoryFolder();
    return win::MapPath(win::WindowsPathOf(dir) + "\\" + name);
  }
  return win::MapPath(name);
}

// A missing file reads as an empty one; nullopt when it cannot be read, which is reported: every key
// of the file then takes its default.
std::optional<IniDocument> Load(const std::string& path) {
  std::string text;
  if (path.empty()) return std::nullopt;
  switch (win::kernel::ReadWholeFile(path, kMaxIniSize, &text)) {
    case ReadResult::Ok: return IniDocument::FromText(text);
    case ReadResult::Missing: return IniDocument{};
    default: break;
  }
  struct stat st;
  const bool tooLarge = stat(path.c_str(), &st) == 0 && static_cast<size_t>(st.st_size) > kMaxIniSize;
  win::ReportSettingProblem(path + (tooLarge ? " is larger than 4 MB, the most a profile may hold"
                                             : " cannot be read") +
                            ": none of its settings is read, every key takes its default");
  return std::nullopt;
}

int CopyValue(const std::string& v, LPSTR buffer, int size) {
  const size_t n = std::min(v.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, v.data(), n);
  buffer[n] = 0;
  return static_cast<int>(n);
}

// Names one after the other, each with its NUL, and a NUL after the last. A list that does not
// fit is cut and ends in two NULs; the answer is then size - 2, as on Windows.
int CopyList(const std::vector<std::string>& names, LPSTR buffer, int size) {
  std::string all;
  for (const std::string& n : names) all.append(n).push_back('\0');
  if (all.size() + 1 <= static_cast<size_t>(size)) {
    std::memcpy(buffer, all.data(), all.size());
    buffer[all.size()] = 0;
    return static_cast<int>(all.size());
  }
  if (size < 2) {
    buffer[0] = 0;
    return 0;
  }
  std::memcpy(buffer, all.data(), static_cast<size_t>(size - 2));
  buffer[size - 2] = 0;
  buffer[size - 1] = 0;
  return size - 2;
}

// Text that would break the file's structure when written.
bool Writable(const std::string& s, const char* forbidden) {
  return s.find_first_of(forbidden) == std::string::npos;
}

}  // namespace

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR deflt, LPSTR buffer, int size,
                            LPCSTR file) {
  if (!buffer || size <= 0) return 0;
  std::string def = deflt ? deflt : "";
  while (!def.empty() && (def.back() == ' ' || def.back() == '\t')) def.pop_back();
  const auto doc = Load(IniPath(file));
  if (!section) return CopyList(doc ? doc->SectionNames() : std::vector<std::string>{}, buffer, size);
  if (!key) return CopyList(doc ? doc->KeyNames(section) : std::vector<std::string>{}, buffer, size);
  std::optional<std::string> v = doc ? doc->Value(section, key) : std::nullopt;
  return CopyValue(v ? *v : def, buffer, size);
}

// Windows' reading: leading digits after an optional sign, taken modulo 65536 ("-1" is 65535,
// "12abc" is 12, "abc" is 0); a missing or empty value gives the default.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int deflt, LPCSTR file) {
  const UINT fallback = static_cast<uint16_t>(deflt);
  if (!section || !key) return fallback;
  const auto doc = Load(IniPath(file));
  const std::optional<std::string> v = doc ? doc->Value(section, key) : std::nullopt;
  if (!v || v->empty()) return fallback;
  size_t i = 0;
  bool negative = false;
  if ((*v)[0] == '-' || (*v)[0] == '+') {
    negative = (*v)[0] == '-';
    ++i;
  }
  uint16_t n = 0;
  for (; i < v->size() && (*v)[i] >= '0' && (*v)[i] <= '9'; ++i)
    n = static_cast<uint16_t>(n * 10 + ((*v)[i] - '0'));
  return negative ? static_cast<uint16_t>(-n) : n;
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  // With everything null Windows flushed its cache; there is none to flush.
  if (!section) return !key && !value;
  if (!Writable(section, "]\r\n") || (key && !Writable(key, "=\r\n")) ||
      (value && !Writable(value, "\r\n")))
    return FALSE;
  if (key) {
    const std::string k = key;
    const size_t first = k.find_first_not_of(" \t");
    if (first == std::string::npos || k[first] == '[' || k[first] == ';') return FALSE;
  }
  const std::string path = IniPath(file);
  auto doc = Load(path);
  if (!doc) return FALSE;
  bool changed;
  if (!key)
    changed = doc->RemoveSection(section);
  else if (!value)
    changed = doc->RemoveKey(section, key);
  else
    changed = doc->Set(section, key, value);
  return !changed || win::kernel::ReplaceFileAtomically(path, doc->ToText());
}

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR deflt, LPSTR buffer, int size) {
  return GetPrivateProfileString(section, key, deflt, buffer, size, "WIN.INI");
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int deflt) {
  return GetPrivateProfileInt(section, key, deflt, "WIN.INI");
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  return WritePrivateProfileString(section, key, value, "WIN.INI");
}
