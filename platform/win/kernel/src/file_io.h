// Whole-file reading with a size bound, and replacing a file atomically.
#pragma once

#include <string>

namespace win::kernel {

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadWholeFile(const std::string& path, size_t limit, std::string* out);
// Writes a temporary file beside the target (a symbolic link's target), flushes it and renames
// it over the target, keeping the target's permissions. False, with the target untouched, on
// any failure.
bool ReplaceFileAtomically(const std::string& path, const std::string& content);

}  // namespace win::kernel
