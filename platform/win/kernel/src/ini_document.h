// The lines of one INI file, with Windows' rules for finding sections and keys in them.
// Every line that is not touched is written back exactly as read.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace win::kernel {

class IniDocument {
 public:
  static IniDocument FromText(const std::string& text);
  std::string ToText() const;

  std::vector<std::string> SectionNames() const;          // first spelling of each, in order
  std::vector<std::string> KeyNames(const std::string& section) const;
  std::optional<std::string> Value(const std::string& section, const std::string& key) const;

  // Each answers whether the document changed.
  bool Set(const std::string& section, const std::string& key, const std::string& value);
  bool RemoveKey(const std::string& section, const std::string& key);
  bool RemoveSection(const std::string& section);

 private:
  // A section: its header line and [begin, end), the lines below it.
  struct Range {
    size_t header, begin, end;
  };
  std::optional<Range> Find(const std::string& section) const;
  std::optional<size_t> FindKey(const Range& r, const std::string& key) const;

  std::vector<std::string> lines_;
  std::string eol_ = "\r\n";
  bool finalEol_ = true;
};

}  // namespace win::kernel
