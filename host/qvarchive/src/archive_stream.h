// The byte stream of a QVArchive: an 8-byte header, then tagged items, little-endian. Every item
// carries its kind, so a read of another kind than was written is refused instead of reading
// wrong bytes, and object records are bracketed so that a reader can skip what an object left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qvarc {

inline constexpr char kMagic[8] = {'Q', 'V', 'A', 'R', 'C', 'H', 'V', '1'};

enum class Tag : uint8_t {
  Bytes = 0x01,      // u32 length, bytes
  String = 0x02,     // u32 length, bytes without NUL
  Reference = 0x03,  // u32
  Word = 0x04,       // u16
  Byte = 0x05,       // u8
  Object = 0x10,     // u32 stored id: an object record begins
  ObjectRef = 0x11,  // u32 stored id of a record earlier in the stream
  ObjectEnd = 0x12,  // the record ends
};

// Replies of the archive object; 0 is success.
enum Status : int {
  kOk = 0,
  kNotOpen = 1,        // not open in the mode the message needs
  kMismatch = 2,       // the next item is of another kind or size than the read asks for
  kDamaged = 3,        // bad header, unknown tag, data cut short, unknown back-reference
  kIoError = 4,        // the file could not be read or written
  kBadArgument = 5,    // null buffer or string
  kTooDeep = 6,        // objects nested deeper than kMaxDepth
  kIncomplete = 7,     // an object could not be written: the archive is not stored
};

inline constexpr int kMaxDepth = 256;
inline constexpr size_t kMaxStreamSize = 64u << 20;

class Writer {
 public:
  Writer();
  void Bytes(const void* data, uint32_t length);
  void String(const char* text, uint32_t length);
  void Reference(uint32_t v) { Tagged(Tag::Reference, v, 4); }
  void Word(uint16_t v) { Tagged(Tag::Word, v, 2); }
  void Byte(uint8_t v) { Tagged(Tag::Byte, v, 1); }
  void ObjectBegin(uint32_t storedId) { Tagged(Tag::Object, storedId, 4); }
  void ObjectRef(uint32_t storedId) { Tagged(Tag::ObjectRef, storedId, 4); }
  void ObjectEnd() { out_.push_back(static_cast<uint8_t>(Tag::ObjectEnd)); }
  const std::vector<uint8_t>& Data() const { return out_; }

 private:
  void Tagged(Tag tag, uint32_t value, int width);
  void Raw(uint32_t value, int width);
  std::vector<uint8_t> out_;
};

// Reads a stream held by the caller. A damaged stream makes every later read fail too.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size);
  Status HeaderStatus() const { return header_; }

  Status Bytes(void* buffer, uint32_t length);
  // Copies at most size - 1 bytes and a NUL; a longer string is cut, and read whole.
  Status String(char* buffer, uint32_t size);
  Status Reference(uint32_t& v) { return Fixed(Tag::Reference, 4, v); }
  Status Word(uint16_t& v);
  Status Byte(uint8_t& v);

  // The next item is an object record or a back-reference; false (nothing consumed) otherwise.
  bool NextIsObject() const;
  Status ObjectBegin(bool& isReference, uint32_t& storedId);
  // Skips whatever the current record still holds, nested records included, and its end.
  Status ObjectEnd();
  bool Failed() const { return failed_; }

 private:
  Status Fixed(Tag tag, int width, uint32_t& v);
  Status Fail(Status s);
  bool Peek(Tag& tag) const;
  bool Take(size_t n, const uint8_t*& p);
  Status SkipItem();

  const uint8_t* data_;
  size_t size_, pos_;
  Status header_;
  bool failed_ = false;
};

}  // namespace qvarc
