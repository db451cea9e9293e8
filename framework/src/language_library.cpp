/*
 * Finds the language library of this module, loads it and makes it the source of resources.
 * LoadLanguageLibrary derives the file name from the module's own name and the directory from the
 * INI file, then tries two variants through TryLanguageLibrary. FreeLanguageLibrary goes back to
 * the module's own resources and drops the cached texts.
 */
#include "language_library.h"

#include <string>

#include "ini_access.h"
#include "language_texts.h"
#include "message_box.h"
#include "object_directory.h"
#include "windows.h"

namespace {

HINSTANCE moduleInstance = 0;
HINSTANCE library = 0;
bool loaded = false;

// Stands for "no entry", so that an absent path can be told from an empty one, which is allowed.
constexpr char kNoPath[] = "#$%^&";

}  // namespace

namespace qv {
void SetModuleInstance(HINSTANCE module) {
  moduleInstance = module;
  // While a language library is loaded, it stays the resource module.
  if (!loaded) SetResourceModule(module);
}
}  // namespace qv

BOOL TryLanguageLibrary(LPCSTR directory, LPCSTR paddedName, char mark) {
  std::string name(paddedName);
  if (name.size() < 8) return FALSE;
  // The mark replaces the eighth character: "TOOL____" with '$' gives "TOOL___$.QVL".
  name[7] = mark;
  std::string file = std::string(directory) + name + ".QVL";
  UINT mode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  HINSTANCE h = LoadLibrary(file.c_str());
  SetErrorMode(mode);
  if (h <= 32) return FALSE;
  library = h;
  qv::SetResourceModule(h);
  return TRUE;
}

// TRUE only when this call loaded the library; FALSE also when one is loaded already.
BOOL LoadLanguageLibrary() {
  if (loaded) return FALSE;
  char path[260] = "";
  GetModuleFileName(moduleInstance, path, sizeof path);
  std::string module(path);
  size_t slash = module.find_last_of("\\/");
  if (slash != std::string::npos) module.erase(0, slash + 1);
  if (size_t dot = module.rfind('.'); dot != std::string::npos) module.erase(dot);
  std::string padded = module;
  // Padded to eight characters, because TryLanguageLibrary refuses shorter names.
  if (padded.size() < 8) padded.append(8 - padded.size(), '_');

  char directory[381];
  ReadIniString("Language", "Path", kNoPath, directory, sizeof directory);
  if (std::string(directory) == kNoPath) {
    qv::ShowMessageBox(0, "Cannot locate language support. Tolvex is not installed properly.", "Tolvex Error",
                       qv::kSystemModal | MB_ICONEXCLAMATION);
    return FALSE;
  }
  std::string dir(directory);
  // An empty directory gets no backslash, which would turn it into the root; LoadLibrary then
  // searches by its usual path.
  if (!dir.empty() && dir.back() != '\\') dir += '\\';
  if (TryLanguageLibrary(dir.c_str(), padded.c_str(), '_') || TryLanguageLibrary(dir.c_str(), padded.c_str(), '$')) {
    loaded = true;
    return TRUE;
  }
  std::string text = "Cannot load language library for module " + module + " !";
  MessageBoxWithHelp(GetInstanceOfClass("Help Manager Class", 0), 0, 705, 0, text.c_str(), "Tolvex Error",
                     qv::kSystemModal | MB_ICONEXCLAMATION);
  return FALSE;
}

void FreeLanguageLibrary() {
  if (loaded) {
    FreeLibrary(library);
    library = 0;
    loaded = false;
    qv::SetResourceModule(moduleInstance);
  }
  // Done even when no library was loaded, since texts may also have come from the module itself.
  FreeLanguageTexts();
}
