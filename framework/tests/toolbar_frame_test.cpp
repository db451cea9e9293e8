#include <cstdint>

#include "window_fixture.h"

namespace window_test {
namespace {

using namespace om::window;
using namespace om::tool_button;

class ToolBar : public WindowTest {
 protected:
  // A frame with two buttons and a gap between them, opened.
  void MakeBar() {
    frame = Make(frames);
    first = Make(buttons);
    second = Make(buttons);
    ASSERT_EQ(GSend(0, frame, OM_TB_INSERT, first, -1), 1);
    ASSERT_EQ(GSend(0, frame, OM_TB_INSERT_GAP, -1), 1);
    ASSERT_EQ(GSend(0, frame, OM_TB_INSERT, second, -1), 1);
    window = Open(frame);
    ASSERT_NE(window, 0);
    Pump();
  }
  ToolBarFrame* Bar() { return Object<ToolBarFrame>(frame); }
  // A window point (frame included) on the screen.
  POINT WindowToScreen(POINT p) {
    RECT w;
    GetWindowRect(window, &w);
    return POINT{w.left + p.x, w.top + p.y};
  }
  RECT SlotOf(DWORD button) {
    for (const auto& slot : Bar()->Layout())
      if (slot.id == button) return slot.rect;
    return RECT{};
  }

  DWORD frame = 0, first = 0, second = 0;
  HWND window = 0;
};

TEST_F(ToolBar, ButtonsAreLaidOutWithTheirGapAndTheClientGivesWayToTheBar) {
  MakeBar();
  const RECT a = SlotOf(first), b = SlotOf(second);
  const RECT bar = Bar()->Layout().empty() ? RECT{} : RECT{a.left - 3, a.top - 3, 0, 0};
  EXPECT_EQ(b.left - bar.left, 3 + 23 + 5) << "buttons overlap by a pixel; a gap is 5";
  EXPECT_EQ(a.top - bar.top, 3);
  EXPECT_EQ(GSend(0, frame, OM_TB_COUNT), 3);
  EXPECT_EQ(GSend(0, frame, OM_TB_GET_AT, 1), 0) << "a gap";
  EXPECT_EQ(GSend(0, frame, OM_TB_GET_AT, 3), -1);
  EXPECT_EQ(GSend(0, frame, OM_TB_HELP_CONTEXT), 0x8000);
  EXPECT_EQ(GSend(0, frame, OM_TB_INSERT, 0, -1), 0);
  RECT withBar;
  GetClientRect(window, &withBar);
  EXPECT_EQ(HeardBy(first).front(), OM_BUTTON_OWNER);

  // Drawn: the grey bar, its black bottom line, each button at its place.
  HDC dc = GetWindowDC(window);
  EXPECT_EQ(GetPixel(dc, bar.left + 1, bar.top + 1), RGB(192, 192, 192));
  EXPECT_EQ(GetPixel(dc, bar.left + 1, bar.top + ToolBarFrame::kDefaultHeight - 1), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, b.left + 5, b.top + 5), RGB(0, 0, 0)) << "the second button drew itself";
  EXPECT_EQ(GetPixel(dc, a.right + 1, a.top + 5), RGB(192, 192, 192)) << "the gap";
  ReleaseDC(window, dc);

  // Removing both buttons gives the client its height back.
  EXPECT_EQ(GSend(0, frame, OM_TB_REMOVE, first), 1);
  EXPECT_EQ(GSend(0, frame, OM_TB_REMOVE_AT, 1), static_cast<LRESULT>(second));
  EXPECT_EQ(GSend(0, frame, OM_TB_REMOVE_AT, 0), 0) << "the gap was left";
  Pump();
  RECT without;
  GetClientRect(window, &without);
  EXPECT_EQ(without.bottom - withBar.bottom, ToolBarFrame::kDefaultHeight);
  GSend(0, first, OM_DESTROY);
  GSend(0, second, OM_DESTROY);
  GSend(0, frame, OM_DESTROY);
}

TEST_F(ToolBar, APressedButtonFollowsTheMouseAndOnlyAReleaseInsideCommands) {
  MakeBar();
  const RECT b = SlotOf(second);
  const POINT on = WindowToScreen(POINT{b.left + 5, b.top + 5});
  const POINT off = WindowToScreen(POINT{b.left + 5, b.bottom + 40});
  Heard().clear();
  session.MouseMove(on.x, on.y);
  session.MouseButton(WM_LBUTTONDOWN, on.x, on.y);
  Pump();
  EXPECT_EQ(Bar()->Pressed(), second);
  session.MouseMove(off.x, off.y);
  Pump();
  session.MouseMove(on.x, on.y);
  Pump();
  session.MouseMove(off.x, off.y);
  session.MouseButton(WM_LBUTTONUP, off.x, off.y);
  Pump();
  EXPECT_EQ(HeardBy(second), (std::vector<WORD>{OM_BUTTON_PRESSED, OM_BUTTON_LEFT, OM_BUTTON_BACK, OM_BUTTON_LEFT,
                                                OM_BUTTON_CANCELLED}));
  EXPECT_EQ(Bar()->Pressed(), 0u);

  Heard().clear();
  session.MouseMove(on.x, on.y);
  session.MouseButton(WM_LBUTTONDOWN, on.x, on.y);
  Pump();
  session.MouseButton(WM_LBUTTONUP, on.x, on.y);
  Pump();
  EXPECT_EQ(HeardBy(second), (std::vector<WORD>{OM_BUTTON_PRESSED, OM_BUTTON_RELEASED}));
  EXPECT_TRUE(HeardBy(first).empty());

  // Losing the capture releases the button without its command.
  Heard().clear();
  session.MouseButton(WM_LBUTTONDOWN, on.x, on.y);
  Pump();
  ReleaseCapture();
  session.MouseMove(on.x + 1, on.y);
  Pump();
  EXPECT_EQ(HeardBy(second), (std::vector<WORD>{OM_BUTTON_PRESSED, OM_BUTTON_CANCELLED}));
  EXPECT_EQ(Bar()->Pressed(), 0u);
  session.MouseButton(WM_LBUTTONUP, on.x + 1, on.y);
  GSend(0, frame, OM_DESTROY);
  Pump();
  EXPECT_FALSE(hubx::IdInUse(first)) << "the frame's buttons go with it";
}

TEST_F(ToolBar, TheBarIsStoredWithItsWindowAndLoadsInBothForms) {
  MakeBar();
  GSend(0, frame, OM_TB_SET_HEIGHT, 33);
  GSend(0, frame, OM_TB_SHOW, 0);
  void* block = Save(frame);
  ASSERT_NE(block, nullptr);
  GSend(0, frame, OM_DESTROY);
  Pump();
  const DWORD again = Restore(block);
  ASSERT_TRUE(IsValidObjectId(again));
  auto* bar = Object<ToolBarFrame>(again);
  ASSERT_EQ(bar->Entries().size(), 3u);
  EXPECT_EQ(bar->Entries()[1], 0u) << "the gap in its place";
  EXPECT_FALSE(bar->Shown());
  EXPECT_EQ(bar->BarHeight(), 33);
  GSend(0, again, OM_DESTROY);
  Pump();

  // The record ends with three word items (a tag byte and two bytes each: version, shown flag,
  // height) and the end of the record. The older form stops after its first word.
  const auto size = *static_cast<uint32_t*>(block);
  auto* bytes = static_cast<uint8_t*>(block);
  ASSERT_GT(size, 12u);
  ASSERT_EQ(bytes[size - 1], 0x12);
  const size_t version = size - 9;
  ASSERT_EQ(bytes[version], 2);
  bytes[version] = 1;
  bytes[size - 7] = 0x12;
  *static_cast<uint32_t*>(block) = size - 6;
  const DWORD old = Restore(block);
  ASSERT_TRUE(IsValidObjectId(old));
  EXPECT_TRUE(Object<ToolBarFrame>(old)->Shown()) << "version 1 is the shown flag";
  EXPECT_EQ(Object<ToolBarFrame>(old)->BarHeight(), ToolBarFrame::kDefaultHeight);
  GSend(0, old, OM_DESTROY);
  Pump();

  // A version above 2 is refused and leaves no button behind.
  *static_cast<uint32_t*>(block) = size;
  bytes[size - 7] = 0x04;
  bytes[version] = 3;
  const size_t objectsBefore = hubx::GetReport().registeredObjects;
  EXPECT_EQ(Restore(block), 0u);
  Pump();
  EXPECT_EQ(hubx::GetReport().registeredObjects, objectsBefore);
  GLOBALFREEPOINTER(block);
}

}  // namespace
}  // namespace window_test
