// Test helpers: structure blocks, a position block with its calls, and a fixture with a started
// record manager and a scratch directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "btrieve.h"

namespace btrieve::test {

using Bytes = std::vector<uint8_t>;

struct SegmentSpec {
  uint16_t position;  // 1-based
  uint16_t length;
  uint16_t flags;
  uint8_t type;
  uint8_t nullValue = 0;
};

// A structure block; every key is a list of segments (the segmented flag is set between them).
Bytes Structure(uint16_t recordLength, const std::vector<std::vector<SegmentSpec>>& keys, uint16_t fileFlags = 0,
                uint16_t pageSize = 4096, const Bytes& collation = {});

// A record of the given length with bytes put at 1-based positions.
Bytes Record(size_t length, std::initializer_list<std::pair<size_t, Bytes>> fields);
Bytes U16(uint16_t v);
Bytes U32(uint32_t v);
Bytes I32(int32_t v);
Bytes Text(const std::string& s, size_t width);  // NUL-padded

// A position block and the calls made on it.
class Handle {
 public:
  SHORT Open(const std::string& path, signed char mode = kOpenNormal, const std::string& owner = "");
  SHORT Close();
  SHORT Insert(Bytes record, signed char key = 0);
  SHORT Update(Bytes record, signed char key = 0);
  SHORT Delete();
  // A read: the record lands in record(), the key value in keyValue().
  SHORT Get(WORD op, signed char key, const Bytes& keyValue = {}, WORD bufferSize = 1024);
  SHORT Step(WORD op, WORD bufferSize = 1024);
  SHORT GetPosition(uint32_t* position);
  SHORT GetDirect(uint32_t position, signed char key = 0, WORD bias = 0);
  SHORT Stat(Bytes* block);
  SHORT SetOwner(const std::string& name, signed char mode);
  SHORT ClearOwner();
  SHORT Raw(WORD op, Bytes* data, signed char key, Bytes* keyBuffer = nullptr);

  const Bytes& record() const { return record_; }
  const Bytes& keyValue() const { return key_; }
  uint8_t* block() { return pb_; }

 private:
  uint8_t pb_[kPositionBlockSize] = {};
  Bytes record_;
  Bytes key_;
};

SHORT Create(const std::string& path, const Bytes& structure, signed char mode = kCreateNoReplace);

class BtrieveTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;
};

}  // namespace btrieve::test
