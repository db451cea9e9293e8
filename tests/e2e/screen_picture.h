// Pictures of the whole X screen the session draws on, and their comparison with the reference
// pictures kept in docs/reference-look.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row
};

// The root window of the display (":N") as a picture; false (and why) when it cannot be read.
bool GrabScreen(const std::string& display, Picture& picture, std::string* error);
bool WritePng(const Picture& picture, const std::string& path, std::string* error);
bool ReadPng(const std::string& path, Picture& picture, std::string* error);

// How far two pictures of the same size are apart: the share (0 to 1) of 8 x 8 blocks whose mean
// colour differs by more than a sixth of the range in any channel. A glyph hinted a pixel to one side
// moves a block's mean by far less; a window, a line of text or a colour that is missing does not.
// Pictures of different sizes are 1 apart.
double LookDistance(const Picture& a, const Picture& b);
