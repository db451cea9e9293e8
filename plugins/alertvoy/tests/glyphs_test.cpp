// The list glyphs drawn transparently over two backgrounds, pixel by pixel against their XPM source:
// where the mask is white the background shows, on the shape the picture is laid over it. Every
// coloured pixel of a picture lies under the mask's shape (a pixel outside it would be ORed into the
// row), and every shape is there to be seen.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "afxwin.h"
#include "mask_bitmap.h"
#include "win_resources.h"
#include "win_session.h"

#ifndef GLYPH_DIR
#error GLYPH_DIR names the folder of the glyph XPM files
#endif

namespace {

constexpr HINSTANCE kInst = 0x4343;

struct Xpm {
  int width = 0, height = 0;
  std::map<char, COLORREF> colours;
  std::vector<std::string> rows;
};

// Our own XPM form: one character a pixel, colours as #RRGGBB.
Xpm ReadXpm(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> strings;
  for (std::string line; std::getline(in, line);) {
    const auto open = line.find('"'), close = line.rfind('"');
    if (open != std::string::npos && close > open) strings.push_back(line.substr(open + 1, close - open - 1));
  }
  Xpm x;
  if (strings.empty()) return x;
  int count = 0, perPixel = 0;
  std::sscanf(strings[0].c_str(), "%d %d %d %d", &x.width, &x.height, &count, &perPixel);
  for (int i = 1; i <= count && i < static_cast<int>(strings.size()); ++i) {
    unsigned rgb = 0;
    std::sscanf(strings[static_cast<size_t>(i)].c_str() + 5, "%x", &rgb);
    x.colours[strings[static_cast<size_t>(i)][0]] = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  x.rows.assign(strings.begin() + 1 + count, strings.end());
  return x;
}

COLORREF And(COLORREF a, COLORREF b) { return a & b; }

TEST(Glyphs, EachIsDrawnTransparentlyOverTwoBackgrounds) {
  win::Session session;
  std::string error;
  ASSERT_TRUE(win::AttachModuleResources(kInst, tolvex_module_resources, tolvex_module_resources_size, &error)) << error;
  AfxSetResourceHandle(kInst);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
  CBitmap surface;
  ASSERT_TRUE(surface.CreateBitmap(20, 20, 1, 24, NULL));
  CBitmap* old = dc.SelectObject(&surface);
  const std::map<std::string, std::string> glyphs = {
      {"TrapBoxBMP", "trap_box.xpm"}, {"OpenedBoxBMP", "opened_box.xpm"}, {"TrapBMP", "trap.xpm"}, {"ActionBMP", "action.xpm"}};
  for (const auto& [name, file] : glyphs) {
    SCOPED_TRACE(name);
    const Xpm x = ReadXpm(std::string(GLYPH_DIR) + "/" + file);
    ASSERT_EQ(x.width, 32);
    ASSERT_EQ(x.height, 16);
    ASSERT_EQ(x.rows.size(), 16u);
    int shape = 0;
    for (int y = 0; y < 16; ++y)
      for (int px = 0; px < 16; ++px) {
        const COLORREF picture = x.colours.at(x.rows[y][px]), mask = x.colours.at(x.rows[y][px + 16]);
        ASSERT_TRUE(mask == RGB(0, 0, 0) || mask == RGB(255, 255, 255)) << "a mask is black and white";
        if (mask == RGB(255, 255, 255))
          EXPECT_EQ(picture, RGB(0, 0, 0)) << "a coloured pixel outside the shape at " << px << "," << y;
        else
          ++shape;
      }
    EXPECT_GT(shape, 40) << "the shape is there to be seen";
    CMaskBitmap bitmap;
    ASSERT_TRUE(bitmap.Load(name.c_str()));
    EXPECT_EQ(bitmap.GetWidth(), 16);
    EXPECT_EQ(bitmap.GetHeight(), 16);
    for (COLORREF background : {RGB(255, 255, 255), RGB(0, 0, 128)}) {
      CBrush brush(background);
      dc.FillRect(CRect(0, 0, 20, 20), &brush);
      ASSERT_TRUE(bitmap.Draw(2, 2, &dc));
      for (int y = 0; y < 16; ++y)
        for (int px = 0; px < 16; ++px) {
          const bool transparent = x.colours.at(x.rows[y][px + 16]) == RGB(255, 255, 255);
          const COLORREF want = transparent ? background : And(background, x.colours.at(x.rows[y][px]));
          ASSERT_EQ(dc.GetPixel(2 + px, 2 + y), want) << px << "," << y << " on " << background;
        }
      EXPECT_EQ(dc.GetPixel(1, 1), background) << "nothing outside the glyph";
      EXPECT_EQ(dc.GetPixel(18, 18), background);
    }
  }
  dc.SelectObject(old);
  AfxSetResourceHandle(0);
  win::DetachModuleResources(kInst);
}

}  // namespace
