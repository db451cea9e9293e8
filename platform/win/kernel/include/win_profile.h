// Profiles (INI files) with Windows' rules, and the per-user Windows directory that holds them.
//
// Sections and keys compare without case; values lose surrounding blanks and one pair of
// enclosing double quotes. A null key reads the section's key names, a null section the file's
// section names (each NUL-terminated, a second NUL after the last). Every change rewrites the
// whole file through a temporary file that is renamed over it, so a crash leaves the old file or
// the new one, never half of one. Comments and lines that are not keys survive a rewrite.
// A file name without a directory names a file in the Windows directory.
#pragma once

#include <functional>
#include <string>

#include "wintypes.h"

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR deflt, LPSTR buffer, int size,
                            LPCSTR file);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int deflt, LPCSTR file);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR deflt, LPSTR buffer, int size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, int deflt);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

UINT GetWindowsDirectory(LPSTR buffer, UINT size);  // "C:\..." form; length, or the size needed
UINT GetSystemDirectory(LPSTR buffer, UINT size);

namespace win {
// A setting the system cannot use as written (a value out of range, a file too large to read): the
// text names the file, the key, the value and what is used instead. Told once per text on stderr and
// through the box the session sets when it has a display (none by default).
void ReportSettingProblem(const std::string& text);
void SetSettingProblemBox(std::function<void(const std::string& text)> box);
// Why the Windows directory cannot serve (not a directory, under a file, not writable, its
// profiles cannot be made), or empty when it can.
std::string WindowsDirectoryProblem();
}  // namespace win
