/*
 * Checks the string helpers behind the file dialogs without opening a window. Each test feeds
 * literals or a small table to pattern matching, filter parsing, default extensions or offsets and
 * compares the answers. The tests share no state.
 */
#include <gtest/gtest.h>

#include <string>

#include "file_dialog_model.h"

namespace {
using namespace win::user;

TEST(FileDialogModel, PatternsMatchAsDosMatchedThem) {
  // Patterns are split at semicolons and blanks around them dropped. "*.*" also takes a name
  // without a dot, "*." takes just such names, and an empty list matches nothing.
  struct Case {
    const char* name;
    const char* patterns;
    bool match;
  } cases[] = {
      {"traps.log", "*.log", true},      {"TRAPS.LOG", "*.log", true},      {"traps.log.1", "*.log", false},
      {"readme", "*.*", true},           {"readme", "*", true},             {"readme", "*.", true},
      {"read.me", "*.", false},          {"a1.txt", "a?.txt", true},        {"a.txt", "a?.txt", false},
      {"run.trc", "*.log;*.trc", true},  {"run.trc", " *.log ; *.trc ", true}, {"run.trc", ";;", false},
      {"x", "", false},                  {"abcabc", "*abc", true},          {"ab", "a**b", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesPatterns(c.name, c.patterns), c.match) << c.name << " " << c.patterns;
}

TEST(FileDialogModel, FilterPairsStopAtTheEndOrAtAMissingPattern) {
  // The literal's own terminator follows the written one, and this empty string ends the list.
  const char full[] = "Text\0*.txt\0All\0*.*\0";
  auto f = ParseFilterPairs(full);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[1].description, "All");
  EXPECT_EQ(f[1].patterns, "*.*");
  EXPECT_EQ(ParseFilterPairs("Text\0").size(), 0u);  // a description without its pattern
  EXPECT_TRUE(ParseFilterPairs(nullptr).empty());
  // A string longer than any pattern may be (no terminator within reach) ends the list.
  std::string runaway = "Text";
  runaway += '\0';
  runaway += std::string(300, '*');
  runaway += '\0';
  EXPECT_TRUE(ParseFilterPairs(runaway.c_str()).empty());
}

TEST(FileDialogModel, DefaultExtensionAndOffsets) {
  struct Case {
    const char* name;
    const char* ext;
    const char* want;
  } cases[] = {
      {"C:\\A\\report", "txt", "C:\\A\\report.txt"}, {"C:\\A\\report.log", "txt", "C:\\A\\report.log"},
      {"C:\\A\\report.", "txt", "C:\\A\\report"},    {"C:\\A.B\\report", "txt", "C:\\A.B\\report.txt"},
      {"report", "", "report"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithDefaultExtension(c.name, c.ext), c.want) << c.name;
  // Offsets count from 0: in C:\A\b.txt the b is at 5, the dot at 6 and the extension at 7.
  EXPECT_EQ(FileNameOffset("C:\\A\\b.txt"), 5u);
  EXPECT_EQ(ExtensionOffset("C:\\A\\b.txt"), 7u);
  EXPECT_EQ(ExtensionOffset("C:\\A.B\\b"), 8u);  // no extension: the end
}

}  // namespace
