/*
 * Gives pixel tests a memory DC with its own bitmap, and decodes PNG files for comparison. The
 * constructor selects the bitmap and paints it white, the destructor undoes that in reverse, and
 * the pixel scans all read through At.
 */
#include "gdi_fixture.h"

#include <png.h>

#include <cstring>

MemDC::MemDC(int w, int h, bool mono) : width(w), height(h) {
  dc = CreateCompatibleDC(0);
  bitmap = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateBitmap(w, h, 1, 24, nullptr);
  old = SelectObject(dc, bitmap);
  Clear(RGB(255, 255, 255));
}

MemDC::~MemDC() {
  // The bitmap has to leave the DC first, because a selected bitmap is not deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

void MemDC::Clear(COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  RECT r{0, 0, width, height};
  FillRect(dc, &r, b);
  DeleteObject(b);
}

std::string MemDC::Picture(COLORREF ink, RECT r) const {
  std::string s;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) s += At(x, y) == ink ? '#' : '.';
    s += '\n';
  }
  return s;
}

int MemDC::Count(COLORREF c) const {
  int n = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) n += At(x, y) == c;
  return n;
}

bool ReadPng(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgb) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  // Failing here leaves all three outputs untouched; failing at the finish step leaves rgb already
  // resized.
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  img.format = PNG_FORMAT_RGB;
  rgb->assign(PNG_IMAGE_SIZE(img), 0);
  if (!png_image_finish_read(&img, nullptr, rgb->data(), 0, nullptr)) return false;
  *width = static_cast<int>(img.width);
  *height = static_cast<int>(img.height);
  return true;
}
