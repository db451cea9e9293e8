// Fitting texts into the 64 KB that the format addresses.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace mibc {

struct BudgetText {
  std::string* text;
  int module;  // precedence of its module: the highest is dropped first
};

struct BudgetReport {
  std::map<int, std::size_t> shortened;  // texts cut to their first sentence, by module
  std::vector<int> droppedModules;   // modules whose texts were left out, in the order dropped
};

// The bytes the texts take in an area: a leading empty string, then each non-empty text and its NUL.
std::size_t AreaSize(const std::vector<BudgetText>& texts);

// The first sentence of a text: up to its first '.' followed by white space or the end.
std::string FirstSentence(const std::string& text);

// Makes the texts fit in `limit` bytes: first the longest are cut to their first sentence, one
// after the other, then the texts of the modules of highest precedence are left out.
BudgetReport FitTexts(std::vector<BudgetText>& texts, std::size_t limit);

}  // namespace mibc
