/*
 * Shrinks texts in place until they fit a byte limit. FitTexts takes the starting total from
 * AreaSize and keeps it current itself as it cuts texts with FirstSentence and then, if need be,
 * empties whole modules.
 */
#include "text_budget.h"

#include <algorithm>
#include <set>

namespace mibc {

std::size_t AreaSize(const std::vector<BudgetText>& texts) {
  std::size_t total = 1;
  for (const BudgetText& t : texts)
    if (!t.text->empty()) total += t.text->size() + 1;
  return total;
}

std::string FirstSentence(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '.') continue;
    if (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\n' || text[i + 1] == '\t' ||
        text[i + 1] == '\r')
      return text.substr(0, i + 1);
  }
  return text;
}

BudgetReport FitTexts(std::vector<BudgetText>& texts, std::size_t limit) {
  BudgetReport report;
  std::size_t total = AreaSize(texts);
  if (total <= limit) return report;

  std::vector<BudgetText*> longest;
  for (BudgetText& t : texts) longest.push_back(&t);
  // Stable, so texts of equal length are cut in the caller's order.
  std::stable_sort(longest.begin(), longest.end(),
                   [](const BudgetText* a, const BudgetText* b) { return a->text->size() > b->text->size(); });
  for (BudgetText* t : longest) {
    if (total <= limit) return report;
    std::string cut = FirstSentence(*t->text);
    // One sentence, or no full stop: nothing to gain, so it is not counted as shortened.
    if (cut.size() >= t->text->size()) continue;
    total -= t->text->size() - cut.size();
    *t->text = std::move(cut);
    ++report.shortened[t->module];
  }

  std::set<int, std::greater<int>> modules;
  for (const BudgetText& t : texts) modules.insert(t.module);
  for (int module : modules) {
    if (total <= limit) break;
    for (BudgetText& t : texts) {
      if (t.module != module || t.text->empty()) continue;
      // The NUL goes too, since AreaSize counts nothing for an empty text.
      total -= t.text->size() + 1;
      t.text->clear();
    }
    report.droppedModules.push_back(module);
  }
  return report;
}

}  // namespace mibc
