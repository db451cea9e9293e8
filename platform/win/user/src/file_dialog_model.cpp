/*
 * Answers a file dialog's questions about filters, folders and typed names without keeping
 * anything between calls. Functions that touch the disk first turn the Windows path into a host
 * path with MapPath, and an empty result counts as failure. ReadFolder fills a FolderView, and
 * FolderOfEntry turns a row index over its ancestors and then its subfolders back into a full
 * path. File names are filtered through MatchesPatterns, which splits the list, then
 * MatchesPattern, then the recursive Match.
 */
#include "file_dialog_model.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "win_paths.h"
#include "win_strings.h"

namespace win::user {
namespace {

constexpr size_t kMaxFilterPairs = 256;
constexpr size_t kMaxFilterText = 260;

// A NUL-terminated string of at most limit characters; false when none ends within it.
bool TakeString(const char*& p, std::string* out) {
  // Looking one past the limit lets 260 characters plus their NUL through, while 261 without a NUL
  // fail before p moves.
  const size_t n = strnlen(p, kMaxFilterText + 1);
  if (n > kMaxFilterText) return false;
  out->assign(p, n);
  p += n + 1;
  return true;
}

char Fold(char c) {
  char s[2] = {c, 0};
  AnsiUpper(s);
  return s[0];
}

bool Match(const char* n, const char* p) {
  for (; *p; ++p) {
    if (*p == '*') {
      while (p[1] == '*') ++p;
      // Tries the star at each length, starting with none: for "A*T" against "abt" the rest "bt"
      // fails and "t" matches. The end test follows the attempt, so a trailing star can still
      // match the empty rest.
      for (const char* rest = n;; ++rest) {
        if (Match(rest, p + 1)) return true;
        if (!*rest) return false;
      }
    }
    if (!*n) return false;
    if (*p != '?' && Fold(*p) != Fold(*n)) return false;
    ++n;
  }
  return *n == 0;
}

bool LessNoCase(const std::string& a, const std::string& b) {
  const int c = lstrcmpi(a.c_str(), b.c_str());
  // Names that differ only in case can share a Linux folder; the byte order keeps their sequence
  // fixed.
  return c != 0 ? c < 0 : a < b;
}

bool Reachable(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  return std::none_of(name.begin(), name.end(), [](char c) { return c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

std::string Join(const std::string& folder, const std::string& name) {
  // The folder must not be empty; a root such as "C:\" already ends in the separator.
  return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

}  // namespace

std::vector<FileFilter> ParseFilterPairs(const char* filter) {
  std::vector<FileFilter> out;
  if (!filter) return out;
  const char* p = filter;
  while (*p && out.size() < kMaxFilterPairs) {
    FileFilter f;
    // The test between the two reads keeps p from stepping over the list's closing NUL when a
    // description has no patterns.
    if (!TakeString(p, &f.description) || !*p || !TakeString(p, &f.patterns)) break;
    out.push_back(std::move(f));
  }
  return out;
}

bool HasWildcards(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  // Matched literally, "*.*" would refuse a name without a dot, such as README.
  if (pattern == "*.*" || pattern == "*") return true;
  // "*." is DOS for "names without an extension".
  if (pattern.size() >= 2 && pattern.back() == '.' && name.find('.') == std::string::npos)
    return Match(name.c_str(), pattern.substr(0, pattern.size() - 1).c_str());
  return Match(name.c_str(), pattern.c_str());
}

bool MatchesPatterns(const std::string& name, const std::string& patterns) {
  size_t start = 0;
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    std::string one = patterns.substr(start, end - start);
    // Blanks around a pattern go, as in "*.txt; *.log". For an all-blank piece npos erases
    // everything, and npos + 1 wraps to 0 on the next line.
    one.erase(0, one.find_first_not_of(' '));
    one.erase(one.find_last_not_of(' ') + 1);
    if (!one.empty() && MatchesPattern(name, one)) return true;
    start = end + 1;
  }
  return false;
}

bool ReadFolder(const std::string& windowsFolder, const std::string& patterns, FolderView* out) {
  const std::string folder = FullWindowsPath(windowsFolder);
  const std::string linux = folder.empty() ? "" : MapPath(folder);
  if (linux.empty()) return false;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(linux.c_str()), closedir);
  if (!dir) return false;
  // Built aside, so that a failed read leaves the caller's view as it was.
  FolderView v;
  v.folder = folder;
  v.path.push_back(folder.substr(0, 3));
  size_t start = 3;
  // "C:\TMP\DATA" yields "TMP" from 3 to 6 and "DATA" from 7 to 11. A bare root skips the loop and
  // keeps one path entry.
  while (start < folder.size()) {
    size_t end = folder.find('\\', start);
    if (end == std::string::npos) end = folder.size();
    v.path.push_back(folder.substr(start, end - start));
    start = end + 1;
  }
  while (dirent* e = readdir(dir.get())) {
    const std::string name = e->d_name;
    if (!Reachable(name)) continue;
    struct stat st;
    if (stat((linux + "/" + name).c_str(), &st) != 0) continue;  // a dangling link names nothing
    // Subfolders ignore the patterns, so the user can still walk through them. stat follows links,
    // so a link to a folder is listed as a folder.
    if (S_ISDIR(st.st_mode)) v.children.push_back(name);
    else if (S_ISREG(st.st_mode) && MatchesPatterns(name, patterns)) v.files.push_back(name);
  }
  std::sort(v.children.begin(), v.children.end(), LessNoCase);
  std::sort(v.files.begin(), v.files.end(), LessNoCase);
  *out = std::move(v);
  return true;
}

// With path "C:\", "TMP", "DATA", index 1 gives "C:\TMP" and index 3 the first child. An index
// past both lists gives the folder itself.
std::string FolderOfEntry(const FolderView& view, size_t index) {
  if (index < view.path.size()) {
    std::string f = view.path[0];
    for (size_t i = 1; i <= index; ++i) f = Join(f, view.path[i]);
    return f;
  }
  index -= view.path.size();
  return index < view.children.size() ? Join(view.folder, view.children[index]) : view.folder;
}

std::string WithDefaultExtension(const std::string& name, const std::string& ext) {
  const size_t slash = name.find_last_of("\\/:");
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  // The size test leaves a name that is just "." alone instead of emptying it.
  if (!name.empty() && name.back() == '.' && name.size() > base + 1) return name.substr(0, name.size() - 1);
  if (ext.empty() || name.find('.', base) != std::string::npos) return name;
  return name + "." + ext;
}

size_t FileNameOffset(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? 0 : slash + 1;
}

size_t ExtensionOffset(const std::string& path) {
  const size_t dot = path.rfind('.');
  // A dot in a folder name does not count: "C:\A.B\README" has its dot at 4 but its name at 7, so
  // the result is the length, 13.
  return dot == std::string::npos || dot < FileNameOffset(path) ? path.size() : dot + 1;
}

bool IsValidFileName(const std::string& name) {
  if (name.empty()) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Separators and colons pass, so a whole path can be tested. The unsigned cast keeps accented
    // characters, negative in a signed char, from looking like control characters.
    return static_cast<unsigned char>(c) < 0x20 || std::strchr("<>|\"*?", c) != nullptr;
  });
}

Existence Exists(const std::string& windowsPath) {
  const std::string linux = MapPath(windowsPath);
  struct stat st;
  // Any stat failure reads as Missing, a denied folder included.
  if (linux.empty() || stat(linux.c_str(), &st) != 0) return Existence::Missing;
  return S_ISDIR(st.st_mode) ? Existence::Folder : Existence::File;
}

bool FolderExists(const std::string& windowsPath) { return Exists(windowsPath) == Existence::Folder; }

// Read-only as DOS meant it (no write bit, what _lcreat's read-only attribute gives), or not
// writable by this process.
bool IsReadOnlyFile(const std::string& windowsPath) {
  const std::string linux = MapPath(windowsPath);
  struct stat st;
  if (linux.empty() || stat(linux.c_str(), &st) != 0) return false;
  // The mode is tested separately because access grants root writing even without a write bit.
  return (st.st_mode & 0222) == 0 || access(linux.c_str(), W_OK) != 0;
}

bool CanCreateFile(const std::string& windowsPath) {
  const std::string linux = MapPath(windowsPath);
  if (linux.empty()) return false;
  // O_EXCL makes an existing file fail here, so the unlink below only reaches a file this call
  // made.
  const int fd = open(linux.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  unlink(linux.c_str());
  return true;
}

}  // namespace win::user
