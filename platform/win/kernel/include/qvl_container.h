// The .QVL resource container (docs/qvl-format.md): reading with every offset checked, and
// writing for the resource compiler.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win::qvl {

// A type or a name: a number 1..65535, or an upper-case name.
struct Key {
  uint16_t id = 0;   // 0 when named
  std::string name;  // empty when numbered
  bool operator==(const Key&) const = default;
  bool operator<(const Key& o) const {
    return id != o.id ? id < o.id : name < o.name;
  }
};

struct Entry {
  Key type;
  Key name;
  std::vector<uint8_t> data;
};

constexpr uint32_t kMaxFileSize = 64u << 20;
constexpr uint32_t kMaxEntries = 65535;
constexpr size_t kMaxNameLength = 255;

// Parses an image; false with a reason for anything damaged: bad magic or version, a size or
// checksum that does not match, offsets outside the file, unterminated or duplicate names, or
// a resource of a standard type whose decoded form is broken.
bool Parse(const uint8_t* data, size_t size, std::vector<Entry>* out, std::string* error);
// Like Parse, but skips the checksum, so that fuzzing reaches the structure checks.
bool ParseUnchecked(const uint8_t* data, size_t size, std::vector<Entry>* out, std::string* error);
// Writes an image of the entries (which must have distinct type and name pairs).
std::vector<uint8_t> Write(const std::vector<Entry>& entries);

uint32_t Crc32(const uint8_t* data, size_t size);

}  // namespace win::qvl
