#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "module_table.h"
#include "win_paths.h"

namespace win {

namespace {
bool IsFile(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::vector<std::string> SearchPath() {
  std::vector<std::string> dirs = TheSession()->options.modulePath;
  if (const char* env = std::getenv("TOLVEX_MODULE_PATH")) {
    std::string all = env;
    for (size_t start = 0; start <= all.size();) {
      size_t end = all.find(':', start);
      if (end == std::string::npos) end = all.size();
      if (end > start) dirs.push_back(all.substr(start, end - start));
      start = end + 1;
    }
  }
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    std::string p(exe, static_cast<size_t>(n));
    dirs.push_back(p.substr(0, p.rfind('/')));
  }
  return dirs;
}
}  // namespace

// The name is cut at its first dot and to 8 characters: "C:\APPS\Notepad32.exe" gives NOTEPAD3.
std::string ModuleNameOf(const std::string& file) {
  std::string base = file;
  size_t slash = base.find_last_of("/\\:");
  if (slash != std::string::npos) base = base.substr(slash + 1);
  size_t dot = base.find('.');
  if (dot != std::string::npos) base = base.substr(0, dot);
  if (base.size() > 8) base.resize(8);
  std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::toupper(c); });
  return base;
}

// Quotes are dropped and may open inside a word: a"b c"d is the one word "ab cd", and "" is an
// empty word. An unclosed quote runs to the end.
std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

std::string ResolveModuleFile(const std::string& request) {
  // A bare name is looked for on the module path; only a name with a folder or drive is mapped.
  bool placed = request.find_first_of("\\/:") != std::string::npos;
  std::string path = placed ? MapPath(request) : request;
  if (path.empty()) return {};
  std::string base = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  std::string dir = path.size() > base.size() ? path.substr(0, path.size() - base.size()) : "";
  std::string stem = base.substr(0, base.find('.'));
  // Calc.dll is tried as Calc.dll, calc.dll, calc.so, Calc.so and libcalc.so.
  std::vector<std::string> names = {base, Lower(base), Lower(stem) + ".so", stem + ".so", "lib" + Lower(stem) + ".so"};
  if (!dir.empty()) {
    for (const auto& n : names)
      if (IsFile(dir + n)) return dir + n;
    return {};
  }
  // Any spelling in an earlier directory beats the exact name in a later one.
  for (const auto& d : SearchPath())
    for (const auto& n : names)
      if (IsFile(d + "/" + n)) return d + "/" + n;
  return {};
}

}  // namespace win
