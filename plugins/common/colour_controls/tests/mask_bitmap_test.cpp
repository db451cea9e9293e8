// The transparent bitmap over two backgrounds: under the mask's black square the picture is laid
// over the background (background AND picture: red on white, dark red on the grey panel), elsewhere
// the background shows through; sizes measured per bitmap; nothing drawn without a bitmap.
#include <gtest/gtest.h>

#include "afxwin.h"
#include "mask_bitmap.h"
#include "win_resources.h"
#include "win_session.h"

namespace {

// SetUp attaches the resources under this handle and makes it the resource handle; TearDown undoes
// both in reverse order.
constexpr HINSTANCE kInst = 0x4342;

class MaskBitmapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(win::AttachModuleResources(kInst, tolvex_module_resources, tolvex_module_resources_size, &error))
        << error;
    AfxSetResourceHandle(kInst);
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    ASSERT_TRUE(surface.CreateBitmap(40, 30, 1, 24, NULL));
    old = dc.SelectObject(&surface);
  }
  void TearDown() override {
    dc.SelectObject(old);
    AfxSetResourceHandle(0);
    win::DetachModuleResources(kInst);
    CWnd::DeleteTempMap();
  }
  void Fill(COLORREF color) {
    CBrush brush(color);
    dc.FillRect(CRect(0, 0, 40, 30), &brush);
  }

  win::Session session;
  CDC dc;
  CBitmap surface;
  CBitmap* old = nullptr;
};

TEST_F(MaskBitmapTest, PictureCoversAndTheRestShowsEachBackground) {
  CMaskBitmap bitmap;
  ASSERT_TRUE(bitmap.Load("SQUARE"));
  struct Case {
    // Per channel the square is background AND red: 255 & 255 = 255 on white, 192 & 255 = 192 on
    // grey, and 0 for green and blue.
    COLORREF background, square;
  } cases[] = {{RGB(255, 255, 255), RGB(255, 0, 0)}, {RGB(192, 192, 192), RGB(192, 0, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.background);
    // Draw mixes with what the DC holds, so each case needs a fresh background.
    Fill(c.background);
    ASSERT_TRUE(bitmap.Draw(10, 5, &dc));
    // The square takes columns and rows 4 to 11 of the 16 x 16 picture, so offsets 4 and 11 are
    // its corners and 3 lies just outside.
    EXPECT_EQ(dc.GetPixel(10 + 4, 5 + 4), c.square) << "the square's corner";
    EXPECT_EQ(dc.GetPixel(10 + 11, 5 + 11), c.square);
    EXPECT_EQ(dc.GetPixel(10 + 3, 5 + 4), c.background) << "beside the square: transparent";
    EXPECT_EQ(dc.GetPixel(10, 5), c.background);
    EXPECT_EQ(dc.GetPixel(10 + 15, 5 + 15), c.background);
    // Column 16 is the first one past the 16-pixel half, where the rest of the bitmap would show
    // if it were drawn whole.
    EXPECT_EQ(dc.GetPixel(10 + 16, 5 + 8), c.background) << "only one half is drawn";
    EXPECT_EQ(dc.GetPixel(9, 5 + 8), c.background) << "nothing left of x";
  }
}

TEST_F(MaskBitmapTest, SizesAreTheHalfAndMeasuredPerBitmap) {
  CMaskBitmap bitmap;
  EXPECT_EQ(bitmap.GetWidth(), 0);
  EXPECT_EQ(bitmap.GetHeight(), 0);
  ASSERT_TRUE(bitmap.Load("SQUARE"));
  EXPECT_EQ(bitmap.GetWidth(), 16);
  EXPECT_EQ(bitmap.GetHeight(), 16);
  // Loads over the first bitmap with no step between, so sizes kept from 16 x 16 must not survive.
  ASSERT_TRUE(bitmap.Load(MAKEINTRESOURCE(7)));
  EXPECT_EQ(bitmap.GetWidth(), 8) << "a bitmap of another size is measured again";
  EXPECT_EQ(bitmap.GetHeight(), 8);
  // A refused load still drops the bitmap held before, so the width goes from 8 to 0.
  EXPECT_FALSE(bitmap.Load(NULL));
  EXPECT_EQ(bitmap.GetWidth(), 0) << "the earlier bitmap was freed";
  EXPECT_FALSE(bitmap.Load("NOSUCH"));
}

TEST_F(MaskBitmapTest, WithoutBitmapNothingIsDrawn) {
  CMaskBitmap bitmap;
  Fill(RGB(1, 2, 3));
  EXPECT_FALSE(bitmap.Draw(0, 0, &dc));
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(dc.GetPixel(20, 10), RGB(1, 2, 3));
}

}  // namespace
