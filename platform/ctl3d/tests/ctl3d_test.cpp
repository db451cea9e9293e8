/*
 * Loads the CTL3D module into a session as a program would and calls it only through ordinals. The
 * test follows one instance from a refused request through registration to unregistering, and
 * creates a dialog on each side of that last step to see whether it gets the 3-D look by itself.
 * It then marks the plain dialog by hand and asks for the colours of several control kinds. The
 * order matters, since the module keeps its registrations and its automatic switch between calls.
 */
#include <gtest/gtest.h>

#include "ctl3d.h"
#include "win_resource_layouts.h"
#include "win_session.h"
#include "windows.h"

namespace {

// The ordinal travels in the low word of the name pointer. The casts check nothing, so F must
// match the function's declaration in ctl3d.h.
template <typename F>
F Ordinal(HINSTANCE module, WORD ordinal) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCE(ordinal))));
}

// FALSE leaves each message to the default dialog handling.
BOOL CALLBACK NoProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class Ctl3d : public ::testing::Test {
 protected:
  Ctl3d() : session(Options()) {}
  static win::SessionOptions Options() {
    win::SessionOptions o;
    // LoadLibrary needs this directory, set by the build, to find the module.
    o.modulePath = {CTL3D_MODULE_DIR};
    return o;
  }
  win::Session session;
};

TEST_F(Ctl3d, OrdinalsRegisterSubclassAndColour) {
  HINSTANCE module = LoadLibrary("CTL3D.DLL");
  // LoadLibrary reports errors as values up to 32, so only a larger number is a module.
  ASSERT_GT(module, 32);
  auto reg = Ordinal<BOOL (*)(HINSTANCE)>(module, kCtl3dRegister);
  auto autoSub = Ordinal<BOOL (*)(HINSTANCE)>(module, kCtl3dAutoSubclass);
  auto unreg = Ordinal<BOOL (*)(HINSTANCE)>(module, kCtl3dUnregister);
  auto subDlg = Ordinal<BOOL (*)(HWND, WORD)>(module, kCtl3dSubclassDlg);
  auto subCtl = Ordinal<BOOL (*)(HWND)>(module, kCtl3dSubclassCtl);
  auto color = Ordinal<HBRUSH (*)(UINT, WPARAM, LPARAM)>(module, kCtl3dCtlColorEx);
  ASSERT_TRUE(reg && autoSub && unreg && subDlg && subCtl && color);
  EXPECT_FALSE(autoSub(5));  // an instance that did not register
  EXPECT_TRUE(reg(5));
  EXPECT_TRUE(autoSub(5));

  // A dialog made now has the 3-D look without asking.
  win::res::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION;
  t.cx = 100;
  t.cy = 50;
  HGLOBAL block = 0;
  {
    const std::vector<uint8_t> bytes = win::res::EncodeDialog(t);
    block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), static_cast<uint8_t*>(GlobalLock(block)));
  }
  HWND dialog = CreateDialogIndirect(0, GlobalLock(block), 0, NoProc);
  ASSERT_NE(dialog, 0);
  EXPECT_TRUE(win::user::HasCtl3dLook(dialog));
  EXPECT_TRUE(unreg(5));
  // Instance 5 was the only one registered, so its leaving has turned the automatic look off for
  // this dialog.
  HWND plain = CreateDialogIndirect(0, GlobalLock(block), 0, NoProc);
  EXPECT_FALSE(win::user::HasCtl3dLook(plain));
  EXPECT_TRUE(subDlg(plain, CTL3D_ALL));
  EXPECT_TRUE(win::user::HasCtl3dLook(plain));
  EXPECT_FALSE(subCtl(0));

  HDC hdc = CreateCompatibleDC(0);
  // The dialog kind answers the light grey brush and also sets the DC's background colour, so text
  // drawn on it blends in. An edit field gets no brush and keeps its own colours.
  EXPECT_EQ(color(WM_CTLCOLOR, hdc, MAKELPARAM(plain, CTLCOLOR_DLG)), GetStockObject(LTGRAY_BRUSH));
  EXPECT_EQ(GetBkColor(hdc), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(color(WM_CTLCOLOR, hdc, MAKELPARAM(plain, CTLCOLOR_EDIT)), 0);
  EXPECT_EQ(color(WM_PAINT, hdc, 0), 0);
  DeleteDC(hdc);
  DestroyWindow(dialog);
  DestroyWindow(plain);
  // One unlock for each of the three GlobalLock calls: the copy and the two dialog creations.
  GlobalUnlock(block);
  GlobalUnlock(block);
  GlobalUnlock(block);
  GlobalFree(block);
  FreeLibrary(module);
}

}  // namespace
