/*
 * Reads and writes entries of one private INI file and changes or saves the working directory by
 * such entries. The file name starts as a built-in default and is replaced by a name from the
 * resource module's RCDATA once that can be read. Every read and write looks for that name first.
 */
#include "ini_access.h"

#include <cstring>

#include "afx_winapp.h"
#include "language_texts.h"
#include "windows.h"

namespace {

constexpr int kNameMax = 127;
char iniFileName[kNameMax + 1] = "TOLVEX20.INI";
bool iniNameFound = false;
HINSTANCE resourceModule = 0;

// The first use (and every use until it is found) takes the name from the module's resources.
void FindIniFileName() {
  if (iniNameFound || !resourceModule) return;
  HRSRC res = FindResource(resourceModule, "INIACCESS_INI_FILE_NAME", RT_RCDATA);
  HGLOBAL data = res ? LoadResource(resourceModule, res) : 0;
  const auto* text = data ? static_cast<const char*>(LockResource(data)) : nullptr;
  if (!text) return;
  DWORD size = SizeofResource(resourceModule, res);
  // The resource need not end with a zero: copying stops at its size, at a zero or after 127
  // characters, and the terminator is added below.
  size_t n = 0;
  while (n < size && n < kNameMax && text[n]) ++n;
  std::memcpy(iniFileName, text, n);
  iniFileName[n] = 0;
  iniNameFound = true;
  UnlockResource(data);
  FreeResource(data);
}

}  // namespace

namespace qv {
// The class library loads its dialog templates and strings from the same module.
void SetResourceModule(HINSTANCE module) {
  // Both are set together so that this code and the class library read from the same module.
  resourceModule = module;
  AfxSetResourceHandle(module);
}
HINSTANCE ResourceModule() { return resourceModule; }
}  // namespace qv

int ReadIniString(LPCSTR section, LPCSTR key, LPCSTR deflt, LPSTR buffer, int size) {
  FindIniFileName();
  return GetPrivateProfileString(section, key, deflt, buffer, size, iniFileName);
}

UINT ReadIniInt(LPCSTR section, LPCSTR key, int deflt) {
  FindIniFileName();
  return GetPrivateProfileInt(section, key, deflt, iniFileName);
}

BOOL WriteIniString(LPCSTR section, LPCSTR key, LPCSTR value) {
  FindIniFileName();
  return WritePrivateProfileString(section, key, value, iniFileName);
}

BOOL SetIniFileName(LPCSTR name) {
  if (!name) return FALSE;
  lstrcpyn(iniFileName, name, kNameMax + 1);
  return TRUE;
}

LPCSTR GetIniFileName() { return iniFileName; }

BOOL ChangeToIniDirectory(LPCSTR section, LPCSTR key) {
  char path[260];
  // An absent or empty entry means staying in the current directory, which counts as success.
  if (ReadIniString(section, key, "", path, sizeof path) == 0) return TRUE;
  // Noted before any change, so that a failed _chdir can put the drive back.
  int drive = _getdrive();
  if (path[0] && path[1] == ':') {
    // Drives count from 1, and | 0x20 turns a capital into a small letter: 'D' becomes 'd', which
    // gives 4.
    int wanted = (path[0] | 0x20) - 'a' + 1;
    if (_chdrive(wanted) != 0) return FALSE;
  }
  // Under DOS, changing the directory leaves the current drive alone, so the drive had to be
  // changed first.
  if (_chdir(path) == 0) return TRUE;
  _chdrive(drive);
  return FALSE;
}

BOOL SaveCurrentDirectory(LPCSTR section, LPCSTR key) {
  LPCSTR switchSection = GetLibText(5), switchKey = GetLibText(6);
  // Language texts 5 and 6 name the INI entry that turns saving off with the value 1. Without
  // those texts the directory is saved.
  if (switchSection && switchKey && ReadIniInt(switchSection, switchKey, 0) == 1) return TRUE;
  char directory[260];
  if (!_getcwd(directory, sizeof directory)) return FALSE;
  return WriteIniString(section, key, directory);
}
