// A pool of NUL-terminated strings addressed by offsets; equal strings are stored once and
// offset 0 holds the empty string.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace oidbook_writer {

class StringPool {
 public:
  StringPool() { bytes_.push_back(0); offsets_[""] = 0; }
  std::size_t Add(const std::string& s) {
    auto [it, fresh] = offsets_.try_emplace(s, bytes_.size());
    if (fresh) {
      bytes_.insert(bytes_.end(), s.begin(), s.end());
      bytes_.push_back(0);
    }
    return it->second;
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::unordered_map<std::string, std::size_t> offsets_;
};

}  // namespace oidbook_writer
