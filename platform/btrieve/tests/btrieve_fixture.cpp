/*
 * Turns plain C++ values into the raw buffers BTRCALL takes, and its answers back into byte
 * vectors. A Handle carries one position block from Open through the calls that follow. Its reads
 * pass the buffer's capacity in len and then trim record_ to the length that comes back, so a test
 * sees just the bytes answered. BtrieveTest starts the record manager and makes a scratch
 * directory before each test, and undoes both afterwards.
 */
#include "btrieve_fixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace btrieve::test {

namespace {
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
}  // namespace

Bytes Structure(uint16_t recordLength, const std::vector<std::vector<SegmentSpec>>& keys, uint16_t fileFlags,
                uint16_t pageSize, const Bytes& collation) {
  // The file part leaves the bytes not set here at zero; the 16-byte segment specs follow in key
  // order.
  Bytes b(16, 0);
  Put16(&b[0], recordLength);
  Put16(&b[2], pageSize);
  Put16(&b[4], static_cast<uint16_t>(keys.size()));
  Put16(&b[10], fileFlags);
  for (const auto& key : keys) {
    for (size_t i = 0; i < key.size(); ++i) {
      uint8_t spec[16] = {};
      Put16(spec, key[i].position);
      Put16(spec + 2, key[i].length);
      // The segmented flag says that another segment of the same key follows, so the last one goes
      // without it: a key of two segments has it on the first only.
      Put16(spec + 4, static_cast<uint16_t>(key[i].flags | kKeyExtendedType | (i + 1 < key.size() ? kKeySegmented : 0)));
      spec[10] = key[i].type;
      spec[11] = key[i].nullValue;
      b.insert(b.end(), spec, spec + 16);
    }
  }
  b.insert(b.end(), collation.begin(), collation.end());
  return b;
}

Bytes Record(size_t length, std::initializer_list<std::pair<size_t, Bytes>> fields) {
  Bytes r(length, 0);
  // Positions are 1-based: {3, U32(v)} fills bytes 2 to 5. Nothing checks the end, so each field
  // must fit within length.
  for (const auto& [pos, bytes] : fields) std::memcpy(&r[pos - 1], bytes.data(), bytes.size());
  return r;
}

Bytes U16(uint16_t v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; }
Bytes U32(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}
Bytes I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
Bytes Text(const std::string& s, size_t width) {
  Bytes b(width, 0);
  // Text longer than width is cut and then has no NUL at its end.
  std::memcpy(b.data(), s.data(), std::min(width, s.size()));
  return b;
}

SHORT Handle::Open(const std::string& path, signed char mode, const std::string& owner) {
  Bytes key(path.begin(), path.end());
  key.resize(255, 0);
  Bytes data(owner.begin(), owner.end());
  data.push_back(0);
  // Without an owner the length is 0 although the buffer holds a NUL; otherwise the NUL counts, so
  // "abc" is passed as 4 bytes.
  WORD len = static_cast<WORD>(owner.empty() ? 0 : data.size());
  return BTRCALL(kOpen, pb_, data.data(), &len, key.data(), 255, mode);
}

SHORT Handle::Close() {
  WORD len = 0;
  return BTRCALL(kClose, pb_, nullptr, &len, nullptr, 0, 0);
}

// The record is taken by value because the call gets a writable buffer; record() then shows that
// copy with whatever the call wrote into it. Update leaves record() as it was.
SHORT Handle::Insert(Bytes record, signed char key) {
  WORD len = static_cast<WORD>(record.size());
  key_.assign(255, 0);
  const SHORT s = BTRCALL(kInsert, pb_, record.data(), &len, key_.data(), 255, key);
  record_ = record;
  return s;
}

SHORT Handle::Update(Bytes record, signed char key) {
  WORD len = static_cast<WORD>(record.size());
  key_.assign(255, 0);
  return BTRCALL(kUpdate, pb_, record.data(), &len, key_.data(), 255, key);
}

SHORT Handle::Delete() {
  WORD len = 0;
  return BTRCALL(kDelete, pb_, nullptr, &len, nullptr, 0, 0);
}

SHORT Handle::Get(WORD op, signed char key, const Bytes& keyValue, WORD bufferSize) {
  record_.assign(bufferSize, 0);
  key_ = keyValue;
  // The key buffer is offered at its full 255 bytes, so keyValue() stays zero-padded after the
  // call and is not trimmed as the record is.
  key_.resize(255, 0);
  WORD len = bufferSize;
  const SHORT s = BTRCALL(op, pb_, record_.data(), &len, key_.data(), 255, key);
  record_.resize(len);
  return s;
}

SHORT Handle::Step(WORD op, WORD bufferSize) {
  record_.assign(bufferSize, 0);
  WORD len = bufferSize;
  const SHORT s = BTRCALL(op, pb_, record_.data(), &len, nullptr, 0, 0);
  record_.resize(len);
  return s;
}

SHORT Handle::GetPosition(uint32_t* position) {
  uint8_t buf[4] = {};
  WORD len = 4;
  const SHORT s = BTRCALL(kGetPosition, pb_, buf, &len, nullptr, 0, 0);
  *position = buf[0] | (buf[1] << 8) | (buf[2] << 16) | (static_cast<uint32_t>(buf[3]) << 24);
  return s;
}

SHORT Handle::GetDirect(uint32_t position, signed char key, WORD bias) {
  record_.assign(1024, 0);
  const Bytes p = U32(position);
  // The data buffer serves both ways: the position goes in as its first four bytes, and the reply
  // is read from the same place. bias is added to the operation code.
  std::memcpy(record_.data(), p.data(), 4);
  key_.assign(255, 0);
  WORD len = 1024;
  const SHORT s = BTRCALL(kGetDirect + bias, pb_, record_.data(), &len, key_.data(), 255, key);
  record_.resize(len);
  return s;
}

SHORT Handle::Stat(Bytes* block) {
  block->assign(2048, 0);
  Bytes key(255, 0);
  WORD len = 2048;
  const SHORT s = BTRCALL(kStat, pb_, block->data(), &len, key.data(), 255, 0);
  block->resize(len);
  return s;
}

SHORT Handle::SetOwner(const std::string& name, signed char mode) {
  Bytes data(name.begin(), name.end());
  data.push_back(0);
  // The name goes into both buffers: whole with its NUL as data, cut or padded to 8 bytes as key.
  Bytes key = data;
  key.resize(8, 0);
  WORD len = static_cast<WORD>(data.size());
  return BTRCALL(kSetOwner, pb_, data.data(), &len, key.data(), 8, mode);
}

SHORT Handle::ClearOwner() {
  WORD len = 0;
  return BTRCALL(kClearOwner, pb_, nullptr, &len, nullptr, 0, 0);
}

// The size of data is both the input length and the room for the reply, so the caller enlarges it
// beforehand. A key buffer may hold at most 255 bytes, since its length travels in one byte.
SHORT Handle::Raw(WORD op, Bytes* data, signed char key, Bytes* keyBuffer) {
  WORD len = static_cast<WORD>(data->size());
  const SHORT s = BTRCALL(op, pb_, data->data(), &len, keyBuffer ? keyBuffer->data() : nullptr,
                          keyBuffer ? static_cast<BYTE>(keyBuffer->size()) : 0, key);
  data->resize(len);
  return s;
}

SHORT Create(const std::string& path, const Bytes& structure, signed char mode) {
  Bytes key(path.begin(), path.end());
  key.resize(255, 0);
  Bytes data = structure;
  WORD len = static_cast<WORD>(data.size());
  uint8_t pb[kPositionBlockSize] = {};
  return BTRCALL(kCreate, pb, data.data(), &len, key.data(), 255, mode);
}

void BtrieveTest::SetUp() {
  ASSERT_EQ(WBTRVINIT("/m:40 /p:4096"), kOk);
  std::string tmpl = (std::filesystem::temp_directory_path() / "btrieve-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so tmpl holds the real path only after this call.
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  dir_ = tmpl;
}

void BtrieveTest::TearDown() {
  // The record manager stops first, so the directory is not removed while it still runs.
  WBTRVSTOP();
  std::filesystem::remove_all(dir_);
}

}  // namespace btrieve::test
