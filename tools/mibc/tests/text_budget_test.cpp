/*
 * Checks how FirstSentence finds the end of a sentence and how FitTexts edits the caller's strings
 * in place, through the pointers in each BudgetText, until their area meets a limit.
 */
#include "text_budget.h"

#include <gtest/gtest.h>

namespace {

TEST(TextBudgetTest, FirstSentenceEndsAtAPeriodBeforeWhiteSpace) {
  EXPECT_EQ(mibc::FirstSentence("One. Two."), "One.");
  EXPECT_EQ(mibc::FirstSentence("Version 1.2 of it.\nMore."), "Version 1.2 of it.");
  EXPECT_EQ(mibc::FirstSentence("No period"), "No period");
}

TEST(TextBudgetTest, CutsTheLongestFirstThenDropsTheModulesOfHighestPrecedence) {
  std::string a = "Short.", b = "Longest text. " + std::string(100, 'b'), c = "Middle. " + std::string(50, 'c');
  std::vector<mibc::BudgetText> texts = {{&a, 0}, {&b, 1}, {&c, 2}};
  // Cutting b from 114 characters to 13 frees 101, more than the 90 asked for, so c keeps its
  // second part.
  std::size_t limit = mibc::AreaSize(texts) - 90;
  mibc::BudgetReport r = mibc::FitTexts(texts, limit);
  EXPECT_EQ(r.shortened, (std::map<int, std::size_t>{{1, 1}}));
  EXPECT_EQ(b, "Longest text.");
  EXPECT_EQ(c, "Middle. " + std::string(50, 'c')) << "already fits";
  EXPECT_TRUE(r.droppedModules.empty());

  std::string d = std::string(300, 'd'), e = std::string(300, 'e'), f = "Kept.";
  std::vector<mibc::BudgetText> more = {{&f, 0}, {&d, 1}, {&e, 2}};
  // One text of 300 fits in 400 but two do not, so one module has to go.
  r = mibc::FitTexts(more, 400);
  EXPECT_TRUE(r.shortened.empty()) << "no sentence to cut to";
  EXPECT_EQ(r.droppedModules, (std::vector<int>{2}));
  EXPECT_TRUE(e.empty());
  EXPECT_EQ(d.size(), 300u);
  EXPECT_LE(mibc::AreaSize(more), 400u);
}

}  // namespace
