/*
 * Reads and edits INI text as a plain list of lines, with no parsed model beside it. FromText
 * splits the text and notes its line ending, and ToText joins the lines again. In between, lookups
 * and edits locate a section with Find and a key inside that range with FindKey. A Range holds
 * line indices, so it goes stale once lines are inserted or erased; the methods here look it up
 * afresh on each call.
 */
#include "ini_document.h"

#include "win_strings.h"

namespace win::kernel {

namespace {

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  const size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

bool Same(const std::string& a, const std::string& b) { return lstrcmpi(a.c_str(), b.c_str()) == 0; }

// The section name of a header line "[name]", or nullopt for any other line.
std::optional<std::string> HeaderName(const std::string& line) {
  const std::string t = Trim(line);
  if (t.empty() || t[0] != '[') return std::nullopt;
  const size_t close = t.find(']');
  // Text after ']' is ignored, and without a ']' the rest of the line is the name: "[a] x" and
  // "[a" both give "a".
  return Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

// The key of a "key=value" line; comments and lines without '=' have none.
std::optional<std::string> KeyOf(const std::string& line) {
  const std::string t = Trim(line);
  if (t.empty() || t[0] == ';') return std::nullopt;
  const size_t eq = t.find('=');
  if (eq == std::string::npos) return std::nullopt;
  std::string k = Trim(t.substr(0, eq));
  if (k.empty()) return std::nullopt;
  return k;
}

// Expects a line for which KeyOf found a key. Only the first '=' splits, so "a=b=c" gives "b=c".
// One pair of quotes is removed after trimming, which keeps the blanks inside it, and a lone quote
// stays.
std::string ValueOf(const std::string& line) {
  std::string v = Trim(line.substr(line.find('=') + 1));
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

IniDocument IniDocument::FromText(const std::string& text) {
  IniDocument d;
  if (text.empty()) return d;
  // Text without any line break counts as "\r\n". ToText puts this one ending after every line it
  // terminates.
  d.eol_ = text.find("\r\n") != std::string::npos || text.find('\n') == std::string::npos ? "\r\n" : "\n";
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    d.lines_.push_back(std::move(line));
    if (nl == std::string::npos) {
      // "a\nb" ends here with its last line unterminated, while "a\nb\n" leaves through the loop
      // condition and adds no empty third line.
      d.finalEol_ = false;
      break;
    }
    start = nl + 1;
  }
  return d;
}

std::string IniDocument::ToText() const {
  std::string out;
  for (size_t i = 0; i < lines_.size(); ++i) {
    out += lines_[i];
    if (i + 1 < lines_.size() || finalEol_) out += eol_;
  }
  return out;
}

std::optional<IniDocument::Range> IniDocument::Find(const std::string& section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    auto name = HeaderName(lines_[i]);
    if (!name || !Same(*name, section)) continue;
    // The first section of that name wins and runs to the next header of any name. For "[a]",
    // "x=1", "[b]" the range of "a" is header 0, begin 1, end 2.
    size_t e = i + 1;
    while (e < lines_.size() && !HeaderName(lines_[e])) ++e;
    return Range{i, i + 1, e};
  }
  return std::nullopt;
}

std::optional<size_t> IniDocument::FindKey(const Range& r, const std::string& key) const {
  for (size_t i = r.begin; i < r.end; ++i)
    if (auto k = KeyOf(lines_[i]); k && Same(*k, key)) return i;
  return std::nullopt;
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> out;
  for (const std::string& l : lines_)
    if (auto n = HeaderName(l)) {
      bool dup = false;
      for (const std::string& o : out) dup = dup || Same(o, *n);
      if (!dup) out.push_back(*n);
    }
  return out;
}

std::vector<std::string> IniDocument::KeyNames(const std::string& section) const {
  std::vector<std::string> out;
  auto r = Find(section);
  if (!r) return out;
  for (size_t i = r->begin; i < r->end; ++i)
    if (auto k = KeyOf(lines_[i])) {
      bool dup = false;
      for (const std::string& o : out) dup = dup || Same(o, *k);
      if (!dup) out.push_back(*k);
    }
  return out;
}

// A missing key gives nullopt but "key=" gives an empty string, so callers can tell when to use
// their default.
std::optional<std::string> IniDocument::Value(const std::string& section,
                                              const std::string& key) const {
  auto r = Find(section);
  if (!r) return std::nullopt;
  auto i = FindKey(*r, key);
  if (!i) return std::nullopt;
  return ValueOf(lines_[*i]);
}

bool IniDocument::Set(const std::string& section, const std::string& key,
                      const std::string& value) {
  auto r = Find(section);
  if (!r) {
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.push_back("");
    lines_.push_back("[" + section + "]");
    lines_.push_back(key + "=" + value);
    // The file may have ended without a line break; the new last line gets one.
    finalEol_ = true;
    return true;
  }
  if (auto i = FindKey(*r, key)) {
    // The key keeps the spelling it has in the file.
    const std::string line = *KeyOf(lines_[*i]) + "=" + value;
    // False lets the caller skip rewriting the file. The comparison covers the whole line, so "k =
    // 1" set to "1" still changes, to "k=1".
    if (lines_[*i] == line) return false;
    lines_[*i] = line;
    return true;
  }
  // Steps back over trailing blank lines, so that the new key joins the others and the gap before
  // the next section stays below it.
  size_t at = r->end;
  while (at > r->begin && Trim(lines_[at - 1]).empty()) --at;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), key + "=" + value);
  return true;
}

bool IniDocument::RemoveKey(const std::string& section, const std::string& key) {
  auto r = Find(section);
  if (!r) return false;
  auto i = FindKey(*r, key);
  if (!i) return false;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*i));
  return true;
}

bool IniDocument::RemoveSection(const std::string& section) {
  auto r = Find(section);
  if (!r) return false;
  // Comments and blank lines up to the next header go with the section.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(r->header),
               lines_.begin() + static_cast<std::ptrdiff_t>(r->end));
  return true;
}

}  // namespace win::kernel
