/*
 * Exercises the writer and reader directly, without a broker or archive objects. Streams come from
 * the writer or are built by hand, and the checks cover byte layout, refusal of damaged data and
 * the skipping of object records.
 */
#include "archive_stream.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace qvarc;

TEST(ArchiveStream, HeaderAndLittleEndianItems) {
  Writer w;
  w.Word(0x1234);
  w.Reference(0xA1B2C3D4);
  const std::vector<uint8_t>& d = w.Data();
  // Eight header bytes, then a tag with two bytes for the word and a tag with four for the
  // reference: 16 in all.
  ASSERT_EQ(d.size(), 8u + 3 + 5);
  EXPECT_EQ(std::memcmp(d.data(), "QVARCHV1", 8), 0);
  EXPECT_EQ(d[8], 0x04);
  EXPECT_EQ(d[9], 0x34);
  EXPECT_EQ(d[10], 0x12);
  EXPECT_EQ(d[11], 0x03);
  EXPECT_EQ(d[12], 0xD4);
  EXPECT_EQ(d[15], 0xA1);
}

TEST(ArchiveStream, DamagedInputs) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const std::vector<uint8_t> header(kMagic, kMagic + 8);
  auto with = [&](std::initializer_list<uint8_t> tail) {
    std::vector<uint8_t> v = header;
    v.insert(v.end(), tail);
    return v;
  };
  const Case cases[] = {
      {"unknown tag", with({0x7F, 1, 2})},
      {"word cut short", with({0x04, 1})},
      {"string longer than the data", with({0x02, 0xFF, 0xFF, 0xFF, 0x7F, 'a'})},
      {"nothing after the header", header},
  };
  for (const Case& c : cases) {
    Reader r(c.bytes.data(), c.bytes.size());
    ASSERT_EQ(r.HeaderStatus(), kOk) << c.what;
    char text[8];
    uint16_t word;
    // The string case is read as a string, so that its false length is what fails and not its
    // kind.
    Status s = c.bytes.size() > 8 && c.bytes[8] == 0x02 ? r.String(text, sizeof text) : r.Word(word);
    EXPECT_NE(s, kOk) << c.what;
    EXPECT_TRUE(r.Failed()) << c.what;
  }
  std::vector<uint8_t> wrong = {'Q', 'V', 'A', 'R', 'C', 'H', 'V', '2'};
  EXPECT_EQ(Reader(wrong.data(), wrong.size()).HeaderStatus(), kDamaged) << "another version";
}

TEST(ArchiveStream, ObjectEndSkipsNestedRecords) {
  Writer w;
  w.ObjectBegin(2);
  w.String("Node", 4);
  w.Word(1);
  w.ObjectBegin(3);
  w.Bytes("xyz", 3);
  w.ObjectEnd();
  w.ObjectRef(2);
  w.ObjectEnd();
  w.Byte(9);
  // The reader does not copy, so w must live as long as r.
  Reader r(w.Data().data(), w.Data().size());
  bool isRef;
  uint32_t id;
  ASSERT_EQ(r.ObjectBegin(isRef, id), kOk);
  EXPECT_FALSE(isRef);
  EXPECT_EQ(id, 2u);
  // Nothing inside record 2 was read: the skip passes its values, nested record 3 and the
  // back-reference.
  ASSERT_EQ(r.ObjectEnd(), kOk);
  uint8_t b = 0;
  // Getting 9 shows that the skip stopped at the outer end, not at the first end it met.
  EXPECT_EQ(r.Byte(b), kOk);
  EXPECT_EQ(b, 9);
}

TEST(ArchiveStream, AnUnclosedRecordIsDamage) {
  Writer w;
  w.ObjectBegin(2);
  w.Word(1);
  Reader r(w.Data().data(), w.Data().size());
  bool isRef;
  uint32_t id;
  ASSERT_EQ(r.ObjectBegin(isRef, id), kOk);
  EXPECT_EQ(r.ObjectEnd(), kDamaged);
}

}  // namespace
