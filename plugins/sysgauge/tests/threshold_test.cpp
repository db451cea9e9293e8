// A threshold level of THRESH on a Windows variable: sampled as the threshold samples its variable,
// free GDI resources falling past the level raise the crossing at the trap manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crossing.h"
#include "dialog_driver.h"
#include "gsend.h"
#include "levels.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvvariable.h"
#include "thresh_fixture.h"

#ifndef SYSGAUGE_PATH
#error SYSGAUGE_PATH names the plug-in
#endif

namespace {

using namespace sysgauge_test;

class WindowsVariableThreshold : public thresh_test::ThreshFixture {
 protected:
  // The classes go first, the variable class before its base, and their posts are settled while
  // the library is still loaded, because their code lies in it. The fixture's own TearDown comes
  // last, as it ends what the plug-in runs on.
  void TearDown() override {
    if (DWORD cls = FindClass("&Windows Variable")) ShutDownObject(cls);
    if (DWORD cls = FindClass("QVVariable")) ShutDownObject(cls);
    Settle();
    if (plugin) FreeLibrary(plugin);
    ThreshFixture::TearDown();
  }
  double Sample(DWORD variable) {
    // Starts as NO_VALUE, so a sample that failed would not pass for a real reading.
    double value = thresh::NO_VALUE;
    EXPECT_EQ(GSend(0, variable, om::variable::OM_VAR_GET_VALUE, reinterpret_cast<LPARAM>(&value)), kVarValueStored);
    return value;
  }
  HINSTANCE plugin = 0;
};

TEST_F(WindowsVariableThreshold, FreeGdiResourcesCrossingDownwardRaisesTheEvent) {
  plugin = LoadLibrary(SYSGAUGE_PATH);
  ASSERT_GT(plugin, 32);
  auto registerDll = reinterpret_cast<DWORD (*)()>(reinterpret_cast<void*>(GetProcAddress(plugin, "QV_REGISTERDLL")));
  ASSERT_TRUE(registerDll && IsValidObjectId(registerDll()));
  DWORD array = 0;
  {
    // The block ends the driver, and with it its timer, as soon as the dialog is done.
    DialogDriver driver({Clicks({FIGURE_GDI_RESOURCES}), Enter()});  // single choice: the GDI figure
    array = static_cast<DWORD>(GSend(0, FindClass("&Windows Variable"), om::classobj::OM_CREATE, 0, 1));
  }
  ASSERT_TRUE(IsValidObjectId(array));
  ASSERT_EQ(GSend(0, array, 33), 1);
  const auto variable = static_cast<DWORD>(GSend(0, array, 34, 0));
  GSend(0, array, 37);

  const DWORD owner = NewRecorder();
  thresh::LevelList levels;
  ASSERT_TRUE(levels.CreateAgent(owner, "Free GDI resources (%)"));
  const double start = Sample(variable);
  // Keeps the level at start - 5 above zero and leaves room for the fall: from 90, the level is 85
  // and 300 brushes bring the figure to about 75.
  ASSERT_GT(start, 10.0);
  const int level = levels.AddLevel();
  levels.At(level).SetValue(start - 5);
  levels.At(level).SetType(thresh::kCrossDown);

  double previous = thresh::NO_VALUE;
  auto round = [&] {
    const double current = Sample(variable);
    levels.CheckAll(previous, current, "Free GDI resources (%)", FALSE, nullptr);
    previous = current;
  };
  // The first round has no previous value; the second compares two real samples, both above the
  // level.
  round();
  round();
  EXPECT_TRUE(manager->events.empty()) << "above the level: nothing";
  std::vector<HBRUSH> brushes;
  for (int i = 0; i < 300; ++i) brushes.push_back(CreateSolidBrush(RGB(i & 0xFF, 3, 4)));
  round();
  // Deleted only after the round that samples the low value, so the last round sees the figure
  // climb back over the level.
  for (HBRUSH b : brushes) DeleteObject(b);
  ASSERT_EQ(manager->events.size(), 1u);
  const std::string text = manager->events[0].eventText;
  EXPECT_NE(text.find("'Free GDI resources (%)': the level"), std::string::npos) << text;
  EXPECT_NE(text.find("crossed downward"), std::string::npos) << text;
  const DWORD trapId = manager->events[0].trapId;  // a packed record's field, read by value
  EXPECT_EQ(trapId, levels.At(level).trapId_);
  round();
  EXPECT_EQ(manager->events.size(), 1u) << "back above: a downward crossing does not fire";
  GSend(0, variable, om::object::OM_DESTROY);
}

}  // namespace
