// Reading the files a script names: regular files of bounded size only, so that a script that
// names a device or a huge file fails instead of hanging.
#pragma once

#include <string>

namespace qvlrc {

constexpr size_t kMaxSourceFile = 16u << 20;

enum class SourceRead { Ok, Missing, NotAFile, TooLarge };

SourceRead ReadSourceFile(const std::string& path, std::string* out);

// "cannot open X", "X is not a regular file", "X is larger than 16 MB".
std::string Describe(SourceRead r, const std::string& path);

}  // namespace qvlrc
