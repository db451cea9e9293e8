// Drive folders, current directories and the Windows directory of the session.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace win::kernel {

struct PathState {
  std::array<std::string, 26> folders;                // Linux folder of each drive, empty: none
  std::array<std::vector<std::string>, 26> cwd;       // components below each drive's root
  int drive = 2;                                      // current drive, 0 = A:
  std::string windir;                                 // Linux folder, empty until first use
};

PathState& Paths();

// Splits a Windows path into drive (0..25) and components below its root, relative paths taken
// against that drive's current directory; "." and ".." resolved. False when the drive is not
// mapped, the path is a UNC name or climbs above the root.
bool ResolveWindowsPath(const std::string& path, int* drive, std::vector<std::string>* parts);

// "X:\a\b" of a drive and the components below its root; "X:\" for the root itself.
std::string WindowsForm(int drive, const std::vector<std::string>& parts);

// Whether the name has no drive and no directory part.
bool IsBareFileName(const std::string& name);

}  // namespace win::kernel
