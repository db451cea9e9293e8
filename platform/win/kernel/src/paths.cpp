/*
 * Translates between Windows drive paths and Linux paths, and builds the C runtime's drive and
 * directory calls on that. ResolveWindowsPath turns text into a drive and components; MapPath then
 * walks those components down the Linux tree, while WindowsPathOf goes the other way. They share
 * the single PathState behind Paths(), set up on first use from the environment and the process's
 * directory. An empty folder string means the drive does not exist, so a mapped root has to be
 * stored as "/".
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "codepages.h"
#include "paths_state.h"
#include "win_paths.h"
#include "win_strings.h"

namespace win::kernel {

namespace {

// Either case works: 'c' and 'C' both give 2. The range check comes after upper-casing, so
// accented letters and digits give -1.
int DriveIndex(char c) {
  const char u = static_cast<char>(cp::UpperAnsi(static_cast<uint8_t>(c)));
  return u >= 'A' && u <= 'Z' ? u - 'A' : -1;
}

// Empty pieces are dropped, so doubled, leading and trailing separators vanish: "\a\\b\" gives {a,
// b}. The loop runs one step past the last character to flush the final piece.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == sep) {
      if (i > start) out.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  return out;
}

}  // namespace

// "X:\a\b", or "X:\" for the root.
std::string WindowsForm(int drive, const std::vector<std::string>& parts) {
  std::string out;
  out.push_back(static_cast<char>('A' + drive));
  out.push_back(':');
  for (const std::string& p : parts) {
    out.push_back('\\');
    out += p;
  }
  // A bare "C:" would resolve to the drive's current directory, so the root needs its backslash.
  if (parts.empty()) out.push_back('\\');
  return out;
}

namespace {

// A lone "/" is kept, because an empty result would read as an unmapped drive.
std::string WithoutTrailingSlash(std::string f) {
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  return f;
}

// Reads TOLVEX_DRIVES ("D=/srv/data;E=/mnt") over the default C: = "/".
PathState Initial() {
  PathState s;
  s.folders[2].push_back('/');  // C: is the root (push_back: g++ 12 misreads an assignment here)
  if (const char* env = std::getenv("TOLVEX_DRIVES"))
    for (const std::string& item : Split(env, ';')) {
      // Items that do not start with a drive letter and '=' are skipped. "D=" with nothing after
      // it unmaps the drive, and "C=" removes even the default.
      const int d = item.size() >= 2 && item[1] == '=' ? DriveIndex(item[0]) : -1;
      if (d >= 0) s.folders[d] = item.size() > 2 ? WithoutTrailingSlash(item.substr(2)) : "";
    }
  return s;
}

}  // namespace

PathState& Paths() {
  static PathState state = Initial();
  // The session starts in the process's directory, looked up through the mapping, which needs
  // the state itself.
  static bool cwdTaken = false;
  if (!cwdTaken) {
    // Set before the lookup: WindowsPathOf and ResolveWindowsPath both call Paths() again, and
    // without the flag they would recurse without end. When the directory lies on no drive, the
    // session stays at the root of C:.
    cwdTaken = true;
    char buf[4096];
    if (getcwd(buf, sizeof buf)) {
      const std::string w = WindowsPathOf(buf);
      int d;
      std::vector<std::string> parts;
      if (!w.empty() && ResolveWindowsPath(w, &d, &parts)) {
        state.drive = d;
        state.cwd[d] = parts;
      }
    }
  }
  return state;
}

bool IsBareFileName(const std::string& name) {
  return name.find_first_of("\\/:") == std::string::npos;
}

bool ResolveWindowsPath(const std::string& path, int* drive, std::vector<std::string>* parts) {
  PathState& s = Paths();
  std::string p = path;
  for (char& c : p)
    if (c == '/') c = '\\';
  int d = s.drive;
  if (p.size() >= 2 && p[1] == ':') {
    d = DriveIndex(p[0]);
    if (d < 0) return false;
    p.erase(0, 2);
  }
  // Tested after the drive is cut off, so "C:\\x" with a doubled backslash is refused like a UNC
  // name.
  if (s.folders[d].empty() || p.rfind("\\\\", 0) == 0) return false;
  std::vector<std::string> out;
  // Each drive has its own current directory: with D: at {a}, "D:b" gives {a, b}, "D:..\b" gives
  // {b} and "D:\b" gives {b}.
  if (p.empty() || p[0] != '\\') out = s.cwd[d];
  for (const std::string& c : Split(p, '\\')) {
    if (c == ".") continue;
    if (c == "..") {
      if (out.empty()) return false;
      out.pop_back();
      continue;
    }
    out.push_back(c);
  }
  *drive = d;
  *parts = std::move(out);
  return true;
}

}  // namespace win::kernel

namespace win {

using kernel::Paths;

// An empty folder unmaps the drive. The current directory is reset because its components were
// relative to the old folder.
void SetDriveFolder(char drive, const std::string& folder) {
  const int d = kernel::DriveIndex(drive);
  if (d < 0) return;
  Paths().folders[d] = folder.empty() ? "" : kernel::WithoutTrailingSlash(folder);
  Paths().cwd[d].clear();
}

std::optional<std::string> DriveFolder(char drive) {
  const int d = kernel::DriveIndex(drive);
  if (d < 0 || Paths().folders[d].empty()) return std::nullopt;
  return Paths().folders[d];
}

// Works for paths that do not exist yet, so callers can create them. An exact name wins over one
// differing in case; after the first part that is not found, the rest is appended as typed without
// looking at the disk.
std::string MapPath(const std::string& windowsPath) {
  int d;
  std::vector<std::string> parts;
  if (!kernel::ResolveWindowsPath(windowsPath, &d, &parts)) return "";
  std::string cur = Paths().folders[d];
  bool exists = true;
  for (const std::string& part : parts) {
    std::string next = (cur == "/" ? "" : cur) + "/" + part;
    struct stat st;
    // lstat accepts a symbolic link whose target is gone as an existing entry.
    if (exists && lstat(next.c_str(), &st) != 0) {
      // Windows names ignore case: take an existing entry that differs only in case.
      exists = false;
      if (std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(cur.c_str()), closedir); dir)
        while (dirent* e = readdir(dir.get()))
          if (lstrcmpi(e->d_name, part.c_str()) == 0) {
            next = (cur == "/" ? "" : cur) + "/" + e->d_name;
            exists = true;
            break;
          }
    }
    cur = next;
  }
  return cur;
}

// The longest matching folder wins. With C: at "/" and D: at "/srv/data", "/srv/data/x" gives
// "D:\x", but "/srv/database" gives "C:\srv\database", because a match must end at a slash. For
// equal folders the lower drive letter is taken.
std::string WindowsPathOf(const std::string& linuxPath) {
  if (linuxPath.empty() || linuxPath[0] != '/') return "";
  int best = -1;
  size_t bestLen = 0;
  for (int d = 0; d < 26; ++d) {
    const std::string& f = Paths().folders[d];
    if (f.empty()) continue;
    const bool holds = f == "/" || linuxPath == f || linuxPath.rfind(f + "/", 0) == 0;
    if (holds && (best < 0 || f.size() > bestLen)) {
      best = d;
      bestLen = f.size();
    }
  }
  if (best < 0) return "";
  const std::string& f = Paths().folders[best];
  std::string rest = f == "/" ? linuxPath : linuxPath.substr(f.size());
  return kernel::WindowsForm(best, kernel::Split(rest, '/'));
}

// Purely textual: the disk is not consulted and the case stays as typed.
std::string FullWindowsPath(const std::string& windowsPath) {
  int d;
  std::vector<std::string> parts;
  if (!kernel::ResolveWindowsPath(windowsPath, &d, &parts)) return "";
  return kernel::WindowsForm(d, parts);
}

}  // namespace win

namespace {

// A result that does not fit with its NUL gives null and leaves the buffer alone; it is not cut.
char* CopyOut(const std::string& s, char* buffer, int size) {
  if (!buffer || size <= 0 || s.size() + 1 > static_cast<size_t>(size)) return nullptr;
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return buffer;
}

}  // namespace

// These calls number drives from 1 while the state counts from 0: C: is 3 here and 2 there.
int _getdrive() { return win::kernel::Paths().drive + 1; }

int _chdrive(int drive) {
  auto& s = win::kernel::Paths();
  if (drive < 1 || drive > 26 || s.folders[drive - 1].empty()) return -1;
  s.drive = drive - 1;
  return 0;
}

char* _getdcwd(int drive, char* buffer, int size) {
  auto& s = win::kernel::Paths();
  // 0 asks for the current drive, so _getcwd can pass it straight through.
  const int d = drive == 0 ? s.drive : drive - 1;
  if (d < 0 || d > 25 || s.folders[d].empty()) return nullptr;
  return CopyOut(win::kernel::WindowsForm(d, s.cwd[d]), buffer, size);
}

char* _getcwd(char* buffer, int size) { return _getdcwd(0, buffer, size); }

int _mkdir(const char* path) {
  if (!path || !*path) {
    errno = ENOENT;
    return -1;
  }
  const std::string linux = win::MapPath(path);
  if (linux.empty()) {
    // No system call has run at this point, so errno has to be set by hand; mkdir below sets its
    // own.
    errno = ENOENT;
    return -1;
  }
  return mkdir(linux.c_str(), 0777) == 0 ? 0 : -1;
}

// Changes only the directory of the path's drive: "D:\x" given while on C: leaves C: current. The
// Linux process's own directory does not move, so other code must go through MapPath.
int _chdir(const char* path) {
  if (!path || !*path) return -1;
  int d;
  std::vector<std::string> parts;
  if (!win::kernel::ResolveWindowsPath(path, &d, &parts)) return -1;
  struct stat st;
  const std::string linux = win::MapPath(path);
  if (linux.empty() || stat(linux.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
  win::kernel::Paths().cwd[d] = parts;
  return 0;
}
