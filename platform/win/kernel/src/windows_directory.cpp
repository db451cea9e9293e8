/*
 * Chooses, fills and checks the Linux folder that stands for the Windows directory. When none is
 * set, WindowsDirectoryFolder picks a default, and SetWindowsDirectoryFolder makes it absolute,
 * keeps it in kernel::Paths() and has Provision add subfolders and default profiles. Provision
 * reports no failures itself; WindowsDirectoryProblem looks at the result and puts the trouble
 * into words. The two Get calls hand out the folder under its drive-letter name.
 */
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "paths_state.h"
#include "win_paths.h"
#include "win_profile.h"

namespace win {

namespace {

// The profiles a new Windows directory starts with.
std::string WinIni() {
  return "[windows]\r\nload=\r\nrun=\r\nBeep=yes\r\n\r\n"
         "[intl]\r\niCountry=1\r\nsDecimal=.\r\nsThousand=,\r\nsCurrency=$\r\niCurrency=0\r\n"
         "iCurrDigits=2\r\nsDate=/\r\niDate=0\r\nsTime=:\r\niTime=0\r\ns1159=AM\r\ns2359=PM\r\n";
}

std::string Tolvex20Ini(const std::string& langDir, const std::string& mib) {
  return "[Language]\r\nPath=" + langDir + "\r\n\r\n"
         "[SNMP]\r\ncommunity=vexlor\r\nretrycount=3\r\ntimeout=5\r\npolling=10\r\nrefresh=0\r\n"
         "MIB=" + mib + "\r\n";
}

std::string ToolIni() { return "[Preferences]\r\nDebug=0\r\nFile=DEBUGOUT.LOG\r\n"; }

// Makes each level in turn: "/a/b" gives "/a", then "/a/b". Starting at 1 skips the root slash. A
// level that exists already is no failure.
bool MakeDirs(const std::string& path) {
  std::string cur;
  for (size_t i = 1; i <= path.size(); ++i)
    if (i == path.size() || path[i] == '/') {
      cur = path.substr(0, i);
      if (mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  return true;
}

// Writes a default file unless one is there already (never replacing the user's).
void CreateDefault(const std::string& path, const std::string& text) {
  // O_EXCL joins the test for an existing file and the creation in one step, so a file that
  // appears in between is not overwritten.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  // A half-written file must go, or the next start would take it for the user's own and leave it
  // incomplete.
  if (!ok) unlink(path.c_str());
}

std::string DefaultFolder() {
  if (const char* env = std::getenv("TOLVEX_WINDIR"); env && *env) return env;
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : "/tmp";
  }
  return std::string(home) + "/.config/tolvex";
}

void Provision(const std::string& folder) {
  MakeDirs(folder);
  MakeDirs(folder + "/SYSTEM");
  MakeDirs(folder + "/LANG");
  // A folder that no drive reaches gets drive W:, so that it still has a Windows name.
  if (WindowsPathOf(folder).empty()) SetDriveFolder('W', folder);
  // This must follow the W: mapping above, which gives an otherwise unreachable folder its Windows
  // name.
  std::string lang = WindowsPathOf(folder) + "\\LANG";
  if (const char* env = std::getenv("TOLVEX_LANGDIR"); env && *env && env[0] == '/')
    if (std::string w = WindowsPathOf(env); !w.empty()) lang = w;
  CreateDefault(folder + "/WIN.INI", WinIni());
  // Likewise the compiled MIB the build wrote, so that a first start names traps and objects. It stays
  // a Linux path: the MIB translator opens the name it is given and maps no drive letters.
  std::string mib = "OIDBOOK.BIN";
  if (const char* env = std::getenv("TOLVEX_MIB"); env && *env && env[0] == '/') mib = env;
  // The language and MIB settings matter only when this file is first made; later changes to the
  // environment leave an existing file as it is.
  CreateDefault(folder + "/TOLVEX20.INI", Tolvex20Ini(lang, mib));
  CreateDefault(folder + "/TOOL.INI", ToolIni());
}

// Returns the length without the terminator on success, otherwise the size needed with it, leaving
// the buffer alone. A path of 10 characters gives 10 when size is 11 or more, and 11 when size is
// smaller or buffer is null.
UINT CopyPath(const std::string& s, LPSTR buffer, UINT size) {
  if (!buffer || size < s.size() + 1) return static_cast<UINT>(s.size() + 1);
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return static_cast<UINT>(s.size());
}

}  // namespace

const std::string& WindowsDirectoryFolder() {
  std::string& w = kernel::Paths().windir;
  if (w.empty()) SetWindowsDirectoryFolder(DefaultFolder());
  return w;
}

void SetWindowsDirectoryFolder(const std::string& folder) {
  std::string f = folder;
  // A relative name is fixed to the current directory now, so a later change of directory does not
  // move the Windows directory.
  if (f.empty() || f[0] != '/') {
    char cwd[4096];
    f = std::string(getcwd(cwd, sizeof cwd) ? cwd : "") + "/" + f;
  }
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  kernel::Paths().windir = f;
  Provision(f);
}

std::string WindowsDirectoryProblem() {
  const std::string& folder = WindowsDirectoryFolder();
  struct stat st;
  if (stat(folder.c_str(), &st) != 0) {
    return folder + " cannot be made (" + std::strerror(errno) + ")";
  }
  if (!S_ISDIR(st.st_mode)) return folder + " is not a directory";
  // Creating a file in a directory takes both write and search permission.
  if (access(folder.c_str(), W_OK | X_OK) != 0) return folder + " cannot be written (" + std::strerror(errno) + ")";
  for (const char* name : {"WIN.INI", "TOLVEX20.INI", "TOOL.INI"}) {
    const std::string path = folder + "/" + name;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return path + " is missing and cannot be made";
  }
  return "";
}

}  // namespace win

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
  return win::CopyPath(win::WindowsPathOf(win::WindowsDirectoryFolder()), buffer, size);
}

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
  return win::CopyPath(win::WindowsPathOf(win::WindowsDirectoryFolder()) + "\\SYSTEM", buffer, size);
}
