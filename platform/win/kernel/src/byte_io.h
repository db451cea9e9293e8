// Little-endian reading with bounds checks and writing, for the resource formats.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace win::bytes {

// Walks a block of memory that it does not own, so the data must outlive the reader. A read that
// fails returns false and leaves both the position and the output untouched.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}

  bool U8(uint8_t* v) {
    if (Left() < 1) return false;
    *v = *p_++;
    return true;
  }
  bool U16(uint16_t* v) {
    // The length is tested before either byte is touched; bytes 34 12 give 0x1234 on a host of any
    // byte order.
    if (Left() < 2) return false;
    *v = static_cast<uint16_t>(p_[0] | p_[1] << 8);
    p_ += 2;
    return true;
  }
  bool I16(int16_t* v) {
    uint16_t u;
    if (!U16(&u)) return false;
    *v = static_cast<int16_t>(u);
    return true;
  }
  bool U32(uint32_t* v) {
    if (Left() < 4) return false;
    *v = static_cast<uint32_t>(p_[0]) | static_cast<uint32_t>(p_[1]) << 8 |
         static_cast<uint32_t>(p_[2]) << 16 | static_cast<uint32_t>(p_[3]) << 24;
    p_ += 4;
    return true;
  }
  // A NUL-terminated string that must end inside the data.
  bool CString(std::string* s) {
    const void* nul = std::memchr(p_, 0, Left());
    if (!nul) return false;
    const uint8_t* e = static_cast<const uint8_t*>(nul);
    s->assign(reinterpret_cast<const char*>(p_), static_cast<size_t>(e - p_));
    // Steps past the terminator, so the next read starts at the field after the string.
    p_ = e + 1;
    return true;
  }
  bool Bytes(size_t n, std::string* s) {
    // Comparing with what is left, rather than adding n to the pointer, keeps a huge n from
    // overflowing.
    if (Left() < n) return false;
    s->assign(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return true;
  }
  size_t Left() const { return static_cast<size_t>(end_ - p_); }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

class Writer {
 public:
  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v) {
    out_.push_back(static_cast<uint8_t>(v));
    out_.push_back(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  // The text is written as it stands, so a NUL inside it would make Reader::CString stop early
  // there.
  void CString(const std::string& s) {
    out_.insert(out_.end(), s.begin(), s.end());
    out_.push_back(0);
  }
  void Raw(const std::string& s) { out_.insert(out_.end(), s.begin(), s.end()); }
  void Raw(const std::vector<uint8_t>& b) { out_.insert(out_.end(), b.begin(), b.end()); }
  // Fills in a value known only later, such as a size or offset. The four bytes must already have
  // been written: at + 4 may not exceed Size().
  void PutU32At(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out_[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  size_t Size() const { return out_.size(); }
  // Moves the buffer out, which leaves the writer empty.
  std::vector<uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
};

}  // namespace win::bytes
