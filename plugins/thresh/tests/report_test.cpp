// "ControlRoomReport": filled by its source, measured into pages down and across, a page drawn, its
// options kept through message 35 and the archive's value.
#include <gtest/gtest.h>

#include <cstring>

#include "control_room_report.h"
#include "gsend.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "om_messages.h"
#include "thresh_fixture.h"

namespace {

LRESULT Gate(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

// A control room that writes n lines, one of them wide.
class Source : public QVLeaf {
 public:
  using QVLeaf::QVLeaf;
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    // p1 is a plain pointer to a vector of strings, which works because report and source share
    // one process. The handler empties it first, so a second fill does not append to the first.
    if (m == 175) {
      auto& lines = *reinterpret_cast<std::vector<std::string>*>(p1);
      lines.clear();
      for (int i = 0; i < 7; ++i) lines.push_back("line " + std::to_string(i));
      lines[3] = std::string(120, 'W');
      options = p2;
      return 1;
    }
    if (m == 86) return 0x100;  // options of another report: only the low byte counts
    return QVLeaf::OnMessage(s, m, p1, p2);
  }
  // The start value -1 differs from the 1 expected later, so a fill that did not reach the source
  // would show.
  LPARAM options = -1;
};

class Report : public thresh_test::ThreshFixture {};

TEST_F(Report, FilledMeasuredAndDrawnPageByPage) {
  ASSERT_TRUE(IsValidObjectId(REGISTERCLASSREPORT()));
  EXPECT_EQ(REGISTERCLASSREPORT(), 0u) << "the class exists";
  const DWORD cls = FindClass("ControlRoomReport");
  const DWORD report = static_cast<DWORD>(GSend(0, cls, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>("Room")));
  ASSERT_TRUE(IsValidObjectId(report));
  EXPECT_EQ(TextOf(GSend(0, report, om::object::OM_GET_NAME)), "Room");

  const DWORD sourceClass = (new QVClassObject(0, "Room Source"))->Register(&Gate);
  auto* source = new Source(sourceClass, 0);
  source->SetName("Control Room");
  source->SetObjectId(static_cast<DWORD>(
      GSend(0, HUBX_REGISTRY_ID, om::registry::OM_REGISTER_OBJECT, sourceClass, reinterpret_cast<LPARAM>(source))));
  // The sender of message 83 is what the report takes as its source, so sender 0 gets 0 and the
  // source's own id gets 1.
  EXPECT_EQ(GSend(0, report, 83), 0) << "no sender, no source";
  EXPECT_EQ(GSend(source->ObjectId(), report, 83), 1);
  EXPECT_EQ(source->options, 1) << "all thresholds by default";

  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(300, 100, 1, 24, nullptr);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  const DWORD extent = GetTabbedTextExtent(dc, "line 0", 6, 0, nullptr);
  const WORD lineHeight = HIWORD(extent);
  // The request is three packed WORDs: the device context, then the page's width and height in
  // pixels. The height of three lines and one pixel holds three whole lines but no fourth.
  BYTE request[6];
  const WORD dcWord = static_cast<WORD>(dc), width = 300, height = static_cast<WORD>(3 * lineHeight + 1);
  std::memcpy(request, &dcWord, 2);
  std::memcpy(request + 2, &width, 2);
  std::memcpy(request + 4, &height, 2);
  // The answer holds the pages down at offset 0, the pages across at offset 2 and the title from
  // offset 4.
  BYTE answer[62] = {};
  EXPECT_EQ(GSend(0, report, 84, reinterpret_cast<LPARAM>(request), reinterpret_cast<LPARAM>(answer)), 1);
  WORD down, across;
  std::memcpy(&down, answer, 2);
  std::memcpy(&across, answer + 2, 2);
  EXPECT_EQ(down, 3) << "7 lines, 3 a page";
  EXPECT_GE(across, 2) << "the wide line continues on a page to the right";
  EXPECT_STREQ(reinterpret_cast<const char*>(answer + 4), "Control Room");

  const RECT all{0, 0, 300, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const WORD position[2] = {1, 3};  // column 1, row 3: the seventh line alone
  EXPECT_EQ(GSend(0, report, 85, dcWord, reinterpret_cast<LPARAM>(position)), 1);
  auto inkInRow = [&](int top) {
    for (int y = top; y < top + lineHeight; ++y)
      for (int x = 0; x < 300; ++x)
        if (GetPixel(dc, x, y) != RGB(255, 255, 255)) return true;
    return false;
  };
  EXPECT_TRUE(inkInRow(0));
  EXPECT_FALSE(inkInRow(lineHeight)) << "the last page holds one line";
  // The bitmap has to leave the device context before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);

  // The source answers message 86 with 0x100, whose low byte is 0, so the report's options go from
  // 1 to 0.
  EXPECT_EQ(GSend(0, report, 35, 0, source->ObjectId()), -2);
  EXPECT_EQ(GSend(0, report, 86), 0) << "the low byte of the other's options";
  EXPECT_EQ(GSend(0, report, 35, 0, 0), -1);
  // Each object goes before its class, and Settle then delivers what the shutdown has posted.
  ShutDownObject(report);
  ShutDownObject(cls);
  GSend(0, source->ObjectId(), om::object::OM_DESTROY);
  ShutDownObject(sourceClass);
  Settle();
}

}  // namespace
