// Block transfers: pattern fills and source blits with ternary raster operations.
#pragma once

#include "raster.h"

namespace win::gdi {

// d = rop3(pattern, -, d) over a device rectangle through the DC's clip.
void PatFill(DcObj& dc, const RECT& deviceRect, const Paint& p, uint8_t code);

}  // namespace win::gdi
