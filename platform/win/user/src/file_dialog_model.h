// What the Open and Save As dialogs know without a window: the filter list, wildcard patterns,
// the folders and files of a Windows folder, and what a typed name means there.
#pragma once

#include <string>
#include <vector>

namespace win::user {

struct FileFilter {
  std::string description;
  std::string patterns;  // "*.txt;*.log"
};

// Pairs of NUL-terminated strings ending with an empty one; a missing pattern ends the list, and at
// most 256 pairs of 260 characters each are read, so a malformed list cannot run on.
std::vector<FileFilter> ParseFilterPairs(const char* filter);

bool HasWildcards(const std::string& text);
// DOS-style matching without case: "*" and "?", and "*.*" (or "*") matching every name.
bool MatchesPattern(const std::string& name, const std::string& pattern);
bool MatchesPatterns(const std::string& name, const std::string& patterns);

struct FolderView {
  std::string folder;                 // "C:\TMP\DATA"
  std::vector<std::string> path;      // "C:\", "TMP", "DATA": the folder and its ancestors
  std::vector<std::string> children;  // its subfolders, sorted without case
  std::vector<std::string> files;     // its files that match the patterns, sorted without case
};
// Hidden entries (names starting with ".") and names no Windows path can reach (with a backslash
// or control characters) are left out. False when the folder cannot be read.
bool ReadFolder(const std::string& windowsFolder, const std::string& patterns, FolderView* out);

// The folder of the i-th entry of a view's folder list (ancestors first, then children).
std::string FolderOfEntry(const FolderView& view, size_t index);

// The name with default extension ext appended when it has none; a final "." means "no extension"
// and is dropped.
std::string WithDefaultExtension(const std::string& name, const std::string& ext);
// Offsets of the file name and of its extension (after the dot; the end when it has none).
size_t FileNameOffset(const std::string& path);
size_t ExtensionOffset(const std::string& path);

// Characters a file name may not hold (control characters, < > | " and wildcards).
bool IsValidFileName(const std::string& name);

enum class Existence { Missing, File, Folder };
Existence Exists(const std::string& windowsPath);
bool FolderExists(const std::string& windowsPath);
bool IsReadOnlyFile(const std::string& windowsPath);
// Whether a new file could be made there: created exclusively and removed again.
bool CanCreateFile(const std::string& windowsPath);

}  // namespace win::user
