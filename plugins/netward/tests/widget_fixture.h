// The widgets' tests: a driven desktop session with USER's classes, the broker with the timer
// service, the module's language library (texts and line images) and a top-level window to hold
// the widget under test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "afxwin.h"
#include "bitmap_pair.h"
#include "gsend.h"
#include "om_messages.h"
#include "hubx_host.h"
#include "netward_language.h"
#include "object_directory.h"
#include "timer_service.h"
#include "win_controls.h"
#include "win_gdi_session.h"
#include "win_gdi_windows.h"
#include "win_session.h"

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::user::RegisterStandardClasses();
    hubx::Reset();
    ASSERT_TRUE(language.Attached()) << language.Error();
    WORD registered = 0;
    GetTimerQueObj(timer, registered);
    ASSERT_TRUE(IsValidObjectId(timer));
    LoadLineImages(images);
    ASSERT_TRUE(frame.CreateEx(0, NULL, "agent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0));
  }
  void TearDown() override {
    frame.DestroyWindow();
    DeleteLineImages(images);
    if (DWORD cls = FindClass("QV Timer Class")) GSend(0, cls, om::classobj::OM_SHUT_DOWN_CLASS);
    hubx::DispatchPosts();
    hubx::Reset();
    CWnd::DeleteTempMap();
  }
  // The 55 ms ticks of the timer service.
  void Ticks(int n) { session.RunFor(55 * n); }
  static COLORREF Pixel(HWND w, int x, int y) {
    HDC dc = GetDC(w);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(w, dc);
    return c;
  }
  static int Count(HWND w, const RECT& r, COLORREF colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += Pixel(w, x, y) == colour;
    return n;
  }

  win::Session session;
  NetwardLanguage language;
  DWORD timer = 0;
  CObList images;
  CWnd frame;
};
