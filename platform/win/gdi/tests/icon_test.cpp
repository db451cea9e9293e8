// Icons and cursors: how they are drawn, the standard ones, and the resource loader hook.
#include <gtest/gtest.h>

#include "gdi_fixture.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

// Four pixels of one row: the mask and image bits give transparent, black, white and inverted.
TEST(Icons, DrawIconAndsTheMaskThenXorsTheImage) {
  const uint8_t andBits[2] = {0x90, 0};  // 1 0 0 1
  const uint8_t xorBits[2] = {0x30, 0};  // 0 0 1 1
  HICON icon = CreateIcon(0, 4, 1, 1, 1, andBits, xorBits);
  ASSERT_NE(icon, 0);
  MemDC m(6, 1);
  m.Clear(RGB(0x12, 0x34, 0x56));
  SetTextColor(m.dc, RGB(255, 0, 0));  // the DC's colours do not colour an icon
  SetBkColor(m.dc, RGB(0, 0, 255));
  EXPECT_TRUE(DrawIcon(m.dc, 1, 0, icon));
  EXPECT_EQ(m.At(0, 0), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(m.At(1, 0), RGB(0x12, 0x34, 0x56));  // mask 1, image 0: the screen shows
  EXPECT_EQ(m.At(2, 0), kBlack);
  EXPECT_EQ(m.At(3, 0), kWhite);
  EXPECT_EQ(m.At(4, 0), RGB(0xED, 0xCB, 0xA9));  // mask 1, image 1: the screen inverted
  EXPECT_FALSE(DeleteObject(icon));                // icons end with DestroyIcon
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIcon(m.dc, 0, 0, icon));
  EXPECT_EQ(CreateIcon(0, 4, 1, 1, 8, andBits, xorBits), 0);
}

TEST(Icons, StandardIconsAndCursorsAreSharedAndHaveHotSpots) {
  HICON hand = LoadIcon(0, IDI_HAND);
  ASSERT_NE(hand, 0);
  EXPECT_EQ(LoadIcon(0, IDI_HAND), hand);
  EXPECT_TRUE(DestroyIcon(hand));  // shared: it stays
  EXPECT_EQ(LoadIcon(0, IDI_HAND), hand);
  win::gdi::IconImage img;
  ASSERT_TRUE(win::gdi::GetIconImage(hand, &img));
  EXPECT_EQ(img.mask->Width(), 32);
  MemDC m(32, 32);
  DrawIcon(m.dc, 0, 0, hand);
  EXPECT_EQ(m.At(0, 0), kWhite);           // outside the disc the screen shows
  EXPECT_EQ(m.At(6, 16), RGB(255, 0, 0));  // the red disc
  for (LPCSTR id : {IDI_APPLICATION, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) EXPECT_NE(LoadIcon(0, id), 0);

  HCURSOR arrow = LoadCursor(0, IDC_ARROW);
  ASSERT_TRUE(win::gdi::GetIconImage(arrow, &img));
  EXPECT_TRUE(img.cursor);
  EXPECT_EQ(img.hotSpot.x, 0);
  for (LPCSTR id : {IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_UPARROW, IDC_SIZE, IDC_ICON, IDC_SIZENWSE, IDC_SIZENESW,
                    IDC_SIZEWE, IDC_SIZENS})
    EXPECT_NE(LoadCursor(0, id), 0);
  EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(1)), 0);
  EXPECT_EQ(LoadIcon(0, nullptr), 0);

  const uint8_t andBits[2] = {0, 0}, xorBits[2] = {0, 0};
  HCURSOR c = CreateCursor(0, 3, 4, 8, 1, andBits, xorBits);
  ASSERT_TRUE(win::gdi::GetIconImage(c, &img));
  EXPECT_EQ(img.hotSpot.y, 4);
  EXPECT_TRUE(DestroyCursor(c));
}

TEST(Icons, ModuleImagesComeThroughTheLoader) {
  const HINSTANCE module = 7;
  EXPECT_EQ(LoadBitmap(module, MAKEINTRESOURCE(112)), 0);  // no loader installed
  HBITMAP made = CreateBitmap(2, 2, 1, 24, nullptr);
  win::gdi::SetImageResourceLoader([&](HINSTANCE inst, LPCSTR name, win::gdi::ImageKind kind) -> HANDLE {
    return inst == module && reinterpret_cast<uintptr_t>(name) == 112 && kind == win::gdi::ImageKind::Bitmap ? made : 0;
  });
  EXPECT_EQ(LoadBitmap(module, MAKEINTRESOURCE(112)), made);
  EXPECT_EQ(LoadIcon(module, MAKEINTRESOURCE(112)), 0);
  win::gdi::SetImageResourceLoader(nullptr);
  DeleteObject(made);
}

}  // namespace
