// PNG output through libpng's simplified writer.
#include <png.h>

#include <cstring>
#include <vector>

#include "win_gdi.h"

namespace win::gdi {

bool WritePng(const Surface& s, const std::string& path, std::string* error) {
  if (s.Width() == 0 || s.Height() == 0) {
    if (error) *error = "empty surface";
    return false;
  }
  // The cast comes first so that the whole product is computed in size_t rather than int.
  std::vector<uint8_t> rgb(static_cast<size_t>(s.Width()) * s.Height() * 3);
  size_t k = 0;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      COLORREF c = s.ColorAt(x, y);
      rgb[k++] = GetRValue(c);
      rgb[k++] = GetGValue(c);
      rgb[k++] = GetBValue(c);
    }
  png_image img;
  // libpng requires the control structure to be zeroed and its version set before any other use.
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(s.Width());
  img.height = static_cast<png_uint_32>(s.Height());
  img.format = PNG_FORMAT_RGB;
  // The 0 after the buffer is the row stride, which tells libpng that rows are packed with no
  // padding, as the loop above wrote them.
  if (!png_image_write_to_file(&img, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    if (error) *error = path + ": " + img.message;
    png_image_free(&img);
    return false;
  }
  return true;
}

}  // namespace win::gdi
