// The INI's plug-in list: which entries are loaded, in which order, and which are refused.
#include <gtest/gtest.h>

#include "plugin_list.h"

namespace hosttask {
namespace {

struct Case {
  const char* value;
  std::vector<std::string> names;
  size_t problems;
};

TEST(PluginList, TakesPlainModuleNamesOnly) {
  const Case cases[] = {
      {"PORTKEEP,ALERTVOY", {"PORTKEEP", "ALERTVOY"}, 0},
      {"  portkeep ,, alertvoy\tthresh ", {"PORTKEEP", "ALERTVOY", "THRESH"}, 0},
      {"NETWARD.DLL netward.dll", {"NETWARD"}, 1},  // the same module twice
      {"", {}, 0},
      {"..\\EVIL /usr/lib/x.so C:\\WIN\\NETWARD.DLL", {}, 3},  // paths never reach LoadLibrary
      {"NET.WARD OIDSCOPE9 OIDSCOP$ A_B", {"OIDSCOP$", "A_B"}, 2},  // a dot, nine characters
      {".DLL", {}, 1},
  };
  for (const Case& c : cases) {
    PluginList list = ParsePluginList(c.value);
    EXPECT_EQ(list.names, c.names) << c.value;
    EXPECT_EQ(list.problems.size(), c.problems) << c.value;
  }
}

TEST(PluginList, TheDefaultLoadsTheTrapManagerBeforeItsUsers) {
  std::vector<std::string> names = ParsePluginList(kDefaultPlugins).names;
  ASSERT_EQ(names.size(), 8u);
  auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_EQ(at("PORTKEEP"), 0) << "everything reaches the network through it";
  EXPECT_LT(at("ALERTVOY"), at("EVTSINK"));
  EXPECT_LT(at("ALERTVOY"), at("THRESH"));
  EXPECT_LT(at("OIDSCOPE"), at("SYSGAUGE"));
  EXPECT_LT(at("NETWARD"), at("LOGVIEW"));
}

}  // namespace
}  // namespace hosttask
