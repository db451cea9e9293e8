// XPM (version 3, C syntax) images for BITMAP, ICON and CURSOR resources.
#pragma once

#include <string>

#include "win_resource_layouts.h"

namespace qvlrc {

// Reads the file; throws CompileError with the XPM file's line on anything malformed. The
// hot spot of the values line (x y after cpp) becomes the image's hot spot.
win::res::Image ReadXpm(const std::string& path);

}  // namespace qvlrc
