/*
 * Brings an X screen and PNG files into one form, Picture, so that a fresh grab can be measured
 * against a stored image. GrabScreen and ReadPng fill a Picture, WritePng saves one, and
 * LookDistance compares two without touching X or a file. The functions share no state. Those that
 * can fail return false and write the reason through error unconditionally, so callers must pass a
 * valid string.
 */
#include "screen_picture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

bool GrabScreen(const std::string& display, Picture& picture, std::string* error) {
  Display* x = XOpenDisplay(display.c_str());
  if (!x) {
    *error = "cannot open display " + display;
    return false;
  }
  const Window root = DefaultRootWindow(x);
  XWindowAttributes attributes{};
  XGetWindowAttributes(x, root, &attributes);
  XImage* image = XGetImage(x, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) {
    XCloseDisplay(x);
    *error = "the screen could not be read";
    return false;
  }
  picture.width = attributes.width;
  picture.height = attributes.height;
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  // XGetPixel returns an unsigned long that may hold more than the colour; the mask keeps the low
  // 24 bits, so that a value can equal one built by ReadPng.
  for (int y = 0; y < picture.height; ++y)
    for (int x0 = 0; x0 < picture.width; ++x0)
      picture.pixels[static_cast<size_t>(y) * picture.width + x0] =
          static_cast<uint32_t>(XGetPixel(image, x0, y)) & 0xFFFFFFu;
  XDestroyImage(image);
  XCloseDisplay(x);
  return true;
}

bool WritePng(const Picture& picture, const std::string& path, std::string* error) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) {
    *error = "cannot write " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Testing info first keeps setjmp away from a null png. libpng reports an error by jumping back
  // here, so a failure while writing below also ends in this branch.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    *error = "the PNG writer failed on " + path;
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(picture.width) * 3);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t p = picture.pixels[static_cast<size_t>(y) * picture.width + x];
      row[x * 3] = static_cast<png_byte>(p >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool ReadPng(const std::string& path, Picture& picture, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    *error = "cannot read " + path + ": " + image.message;
    return false;
  }
  // The format must be set before PNG_IMAGE_SIZE, which works from it: three bytes a pixel,
  // whatever the file stores.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    *error = "cannot read " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = (uint32_t{bytes[i * 3]} << 16) | (uint32_t{bytes[i * 3 + 1]} << 8) | bytes[i * 3 + 2];
  return true;
}

double LookDistance(const Picture& a, const Picture& b) {
  // Empty pictures are 1 apart too, which also keeps blocks above zero for the division at the
  // end.
  if (a.width != b.width || a.height != b.height || a.width == 0 || a.height == 0) return 1;
  constexpr int kBlock = 8;
  constexpr int kLimit = 255 / 6;
  long blocks = 0, apart = 0;
  for (int by = 0; by < a.height; by += kBlock) {
    for (int bx = 0; bx < a.width; bx += kBlock) {
      long sum[2][3] = {};
      int n = 0;
      for (int y = by; y < by + kBlock && y < a.height; ++y) {
        for (int x = bx; x < bx + kBlock && x < a.width; ++x, ++n) {
          const size_t i = static_cast<size_t>(y) * a.width + x;
          for (int c = 0; c < 3; ++c) {
            sum[0][c] += (a.pixels[i] >> (16 - 8 * c)) & 0xFF;
            sum[1][c] += (b.pixels[i] >> (16 - 8 * c)) & 0xFF;
          }
        }
      }
      ++blocks;
      // Sums are compared with the limit times n, which saves dividing. The limit is 255 / 6 = 42,
      // so a full block of 64 pixels may differ by 2688 in a channel; in a picture 20 wide, the
      // last block has 4 x 8 = 32 pixels and may differ by 1344.
      for (int c = 0; c < 3; ++c)
        if (std::abs(sum[0][c] - sum[1][c]) > static_cast<long>(kLimit) * n) {
          ++apart;
          break;
        }
    }
  }
  return static_cast<double>(apart) / static_cast<double>(blocks);
}
