/*
 * Checks that bitmaps and icons stored as module resources come out of the ordinary load calls
 * with the right pixels. The fixture encodes one small picture, writes it into a resource
 * container and attaches that to a module handle, which each test then loads from. Teardown
 * detaches the module again, so nothing carries over between tests.
 */
#include <gtest/gtest.h>

#include "qvl_container.h"
#include "win_gdi.h"
#include "win_gdi_session.h"
#include "win_kernel.h"
#include "win_resource_layouts.h"

namespace {

constexpr HINSTANCE kModule = 0x4242;

// A module whose resources are a 2×2 bitmap and an icon with one transparent pixel.
class ResourceImages : public ::testing::Test {
 protected:
  void SetUp() override {
    win::res::Image picture;
    picture.width = picture.height = 2;
    // Pixels are alpha, red, green, blue from the top left, row by row; the last has alpha 0 and
    // becomes the icon's transparent pixel.
    picture.pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000};
    std::vector<uint8_t> bytes = win::res::EncodeImage(picture);
    // Resource types 2 and 3 are bitmap and icon; both entries have the id 1 and share the same
    // bytes.
    std::vector<uint8_t> image = win::qvl::Write({{{2, ""}, {1, ""}, bytes}, {{3, ""}, {1, ""}, bytes}});
    std::string error;
    ASSERT_TRUE(win::AttachModuleResources(kModule, image.data(), image.size(), &error)) << error;
  }
  void TearDown() override { win::DetachModuleResources(kModule); }
};

TEST_F(ResourceImages, ABitmapCarriesThePixelsOfItsResource) {
  HBITMAP bitmap = LoadBitmap(kModule, MAKEINTRESOURCE(1));
  ASSERT_NE(bitmap, 0);
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 255));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST_F(ResourceImages, AnIconShowsTheScreenWhereItsPictureIsTransparent) {
  HICON icon = LoadIcon(kModule, MAKEINTRESOURCE(1));
  ASSERT_NE(icon, 0);
  HDC dc = CreateCompatibleDC(0);
  HBITMAP screen = CreateBitmap(2, 2, 1, 24, nullptr);
  HGDIOBJ old = SelectObject(dc, screen);
  RECT all{0, 0, 2, 2};
  HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
  FillRect(dc, &all, grey);
  DrawIcon(dc, 0, 0, icon);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(128, 128, 128));
  SelectObject(dc, old);
  DeleteObject(grey);
  DeleteObject(screen);
  DeleteDC(dc);
  DestroyIcon(icon);
}

TEST_F(ResourceImages, MissingResourcesAnswerNoHandle) {
  EXPECT_EQ(LoadBitmap(kModule, MAKEINTRESOURCE(9)), 0);
  // Id 1 exists as a bitmap and an icon, so the lookup must go by type as well as by id.
  EXPECT_EQ(LoadCursor(kModule, MAKEINTRESOURCE(1)), 0) << "the module has no cursor";
  EXPECT_EQ(LoadBitmap(0x4343, MAKEINTRESOURCE(1)), 0) << "a module without resources";
}

}  // namespace
