// Helpers for pixel tests: a memory DC with a bitmap of a given size and format selected.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win_gdi.h"

struct MemDC {
  MemDC(int w, int h, bool mono = false);
  ~MemDC();
  MemDC(const MemDC&) = delete;
  MemDC& operator=(const MemDC&) = delete;

  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
  void Clear(COLORREF c);
  // The picture as rows of characters: '#' where the pixel is `ink`, '.' elsewhere.
  std::string Picture(COLORREF ink, RECT r) const;
  // How many pixels of the whole bitmap have colour c.
  int Count(COLORREF c) const;

  HDC dc = 0;
  HBITMAP bitmap = 0;
  HBITMAP old = 0;
  int width, height;
};

// The pixels of a PNG file as RGB bytes, row by row; false when it cannot be read.
bool ReadPng(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgb);
