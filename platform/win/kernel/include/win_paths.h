// Windows path names over the Linux file system.
//
// A path may use "\" or "/" and may start with a drive letter. Each drive maps to a folder: C:
// maps to "/" unless the session says otherwise, so "C:\home\ann\x.ini" is /home/ann/x.ini and
// every Linux path has a Windows name; other drives exist only when mapped (TOLVEX_DRIVES, e.g.
// "D=/srv/data;E=/mnt", or SetDriveFolder). Every drive has a current directory, as under DOS.
// Components match existing names without regard to case, so "OIDBOOK.BIN" finds oidbook.bin.
//
// The Windows directory is $TOLVEX_WINDIR, else ~/.config/tolvex; it is created on first use
// with WIN.INI, TOLVEX20.INI and TOOL.INI (and SYSTEM\, the system directory, and LANG\); a
// folder that no drive holds gets drive W:. docs/kernel.md has the details.
#pragma once

#include <optional>
#include <string>

#include "wintypes.h"

namespace win {

// Drive letter 'A'..'Z' to a Linux folder; an empty folder removes the mapping.
void SetDriveFolder(char drive, const std::string& folder);
std::optional<std::string> DriveFolder(char drive);

// The Linux path a Windows path names, resolved against the current drive and directory; empty
// when the drive is not mapped or the path climbs above the drive's root.
std::string MapPath(const std::string& windowsPath);
// The Windows name ("C:\...") of an absolute Linux path; empty when no drive holds it.
std::string WindowsPathOf(const std::string& linuxPath);
// The full Windows form of a path: drive, root, no "." or "..", backslashes; case kept.
std::string FullWindowsPath(const std::string& windowsPath);

// The Windows directory as a Linux folder, created with its default profiles on first use.
const std::string& WindowsDirectoryFolder();
// For the session and tests: use this folder (created with defaults when needed) from now on.
void SetWindowsDirectoryFolder(const std::string& folder);

}  // namespace win

// Current drive (1 = A:) and directory, per drive, as the C run-time of Windows had them.
int _getdrive();
int _chdrive(int drive);                       // 0, or -1 when the drive is not mapped
char* _getcwd(char* buffer, int size);         // "C:\DIR"; null when it does not fit
char* _getdcwd(int drive, char* buffer, int size);
int _chdir(const char* path);                  // 0, or -1 when the directory does not exist
// Makes one directory (its parent must exist): 0, or -1 with errno EEXIST when the name exists,
// ENOENT when the path or its drive does not.
int _mkdir(const char* path);
