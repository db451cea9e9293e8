// Bounded text output into a caller's buffer of a given length, always NUL-terminated.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace oidbook {

class TextOut {
 public:
  TextOut(char* buffer, std::size_t length) : buffer_(buffer), length_(buffer ? length : 0) {
    if (length_) buffer_[0] = 0;
  }
  // Appends what fits below the buffer length; counts the whole text either way.
  void Append(const char* text, std::size_t size) {
    total_ += size;
    if (length_ == 0 || used_ + 1 >= length_) return;
    std::size_t room = length_ - 1 - used_;
    std::size_t n = size < room ? size : room;
    std::memcpy(buffer_ + used_, text, n);
    used_ += n;
    buffer_[used_] = 0;
  }
  void Append(const char* text) { Append(text, std::strlen(text)); }
  // Characters still free before the NUL.
  std::size_t Room() const { return length_ ? length_ - 1 - used_ : 0; }
  std::size_t Used() const { return used_; }
  std::size_t Total() const { return total_; }

 private:
  char* buffer_;
  std::size_t length_;
  std::size_t used_ = 0;
  std::size_t total_ = 0;
};

// Decimal digits of a value into `out` (at least 11 bytes); the number of characters.
inline std::size_t FormatUnsigned(char* out, std::uint32_t v) {
  char digits[10];
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  for (std::size_t i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
  return n;
}

inline std::size_t FormatSigned(char* out, std::int32_t v) {
  if (v >= 0) return FormatUnsigned(out, static_cast<std::uint32_t>(v));
  out[0] = '-';
  return 1 + FormatUnsigned(out + 1, 0u - static_cast<std::uint32_t>(v));
}

}  // namespace oidbook
