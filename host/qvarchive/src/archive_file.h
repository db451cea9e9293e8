// Whole-stream file access of the archive: read into memory with a size bound, and replace a
// file through a temporary file in the same directory, so a failed save leaves the old file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive_stream.h"

namespace qvarc {

Status ReadArchiveFile(const std::string& path, std::vector<uint8_t>& data);
Status ReplaceArchiveFile(const std::string& path, const std::vector<uint8_t>& data);

}  // namespace qvarc
