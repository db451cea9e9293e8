#include "expand_arguments.h"

#include <cctype>

namespace alertvoy {

std::string Expansion::Joined() const {
  std::string line;
  for (const std::string& w : words) {
    if (!line.empty() || &w != &words.front()) line += ' ';
    line += w;
  }
  return line;
}

Expansion ExpandArguments(const std::string& templ, const std::function<std::optional<std::string>(char)>& field) {
  constexpr size_t kLast = kExpansionLimit - 1;  // an expansion may take the length to 510
  Expansion out;
  std::string word;
  bool inWord = false, quoted = false;
  size_t length = 0;  // of the joined result so far
  auto append = [&](const std::string& text) {
    if (!inWord) {
      if (!out.words.empty()) ++length;  // the blank before this word
      inWord = true;
    }
    word += text;
    length += text.size();
  };
  size_t i = 0;
  while (i < templ.size() && templ[i] && length < kExpansionLimit) {
    const char c = templ[i++];
    if (c == '"') {
      quoted = !quoted;
      if (!inWord) append("");
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) {
        out.words.push_back(std::move(word));
        word.clear();
        inWord = false;
      }
    } else if (c != '&') {
      append(std::string(1, c));
    } else if (length == kLast) {
      append("&");
    } else {
      if (i >= templ.size() || !templ[i]) break;
      const char letter = templ[i++];
      std::optional<std::string> text = field(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
      const std::string expansion = text ? *text : std::string(1, letter);
      const size_t blank = !inWord && !out.words.empty() ? 1 : 0;
      if (length + blank + expansion.size() > kLast) {
        out.tooLong.push_back(letter);
        append(std::string(1, letter));
      } else {
        append(expansion);
      }
    }
  }
  if (inWord) out.words.push_back(std::move(word));
  return out;
}

}  // namespace alertvoy
