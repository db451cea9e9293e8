/*
 * Loads a whole file into a string after checking its kind and size, and words the failures for
 * the caller's message.
 */
#include "source_file.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace qvlrc {

SourceRead ReadSourceFile(const std::string& path, std::string* out) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return SourceRead::Missing;
  // Checked before opening, since a device such as /dev/zero would never reach its end.
  if (!S_ISREG(st.st_mode)) return SourceRead::NotAFile;
  if (static_cast<size_t>(st.st_size) > kMaxSourceFile) return SourceRead::TooLarge;
  std::ifstream in(path, std::ios::binary);
  if (!in) return SourceRead::Missing;
  std::stringstream s;
  s << in.rdbuf();
  *out = s.str();
  // Measured again because the file may have grown since stat.
  return out->size() > kMaxSourceFile ? SourceRead::TooLarge : SourceRead::Ok;
}

std::string Describe(SourceRead r, const std::string& path) {
  switch (r) {
    case SourceRead::NotAFile: return path + " is not a regular file";
    case SourceRead::TooLarge: return path + " is larger than 16 MB";
    default: return "cannot open " + path;
  }
}

}  // namespace qvlrc
