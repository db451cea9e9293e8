// Get Next and Get Previous Extended: the table layer's 27-byte filter block, filters of several terms,
// reject limits, the end of the file and bad descriptors.
#include "btrieve_fixture.h"

namespace btrieve::test {
namespace {

// A record is a 2-byte tag, two 4-byte numbers at offsets 2 and 6, and two zero bytes at the end.
constexpr uint16_t kLen = 12;

// The cases below use comparison 1 for equal, 2 greater, 3 less, 4 not equal, 5 greater or equal
// and 6 less or equal. Connector 1 joins the next term with and, 2 with or, and 0 marks the last
// term.
struct Term {
  uint8_t type;
  uint16_t length;
  uint16_t offset;
  uint8_t comparison;
  uint8_t connector;
  Bytes value;
};

// Eight bytes of header, seven plus the value for each term, and eight for what to return: one
// term with a 4-byte value makes 8 + 11 + 8 = 27.
Bytes Descriptor(const std::vector<Term>& terms, uint16_t records, uint16_t rejects = 0, const char* kind = "EG") {
  Bytes d = {0, 0, static_cast<uint8_t>(kind[0]), static_cast<uint8_t>(kind[1])};
  auto put16 = [&](uint16_t v) {
    d.push_back(static_cast<uint8_t>(v));
    d.push_back(static_cast<uint8_t>(v >> 8));
  };
  put16(rejects);
  put16(static_cast<uint16_t>(terms.size()));
  for (const Term& t : terms) {
    d.push_back(t.type);
    put16(t.length);
    put16(t.offset);
    d.push_back(t.comparison);
    d.push_back(t.connector);
    d.insert(d.end(), t.value.begin(), t.value.end());
  }
  put16(records);
  // One field is returned, kLen bytes from offset 0, which is the whole record.
  put16(1);
  put16(kLen);
  put16(0);
  // The total length is known only now, so it replaces the two zero bytes put in at the start.
  d[0] = static_cast<uint8_t>(d.size());
  d[1] = static_cast<uint8_t>(d.size() >> 8);
  return d;
}

// Records tagged 0..9 by key 0 (position 1), with value tag % 3 at offset 2 and tag * 10 at offset 6.
class Extended : public BtrieveTest {
 protected:
  void SetUp() override {
    BtrieveTest::SetUp();
    const std::string path = Path("EXT.DAT");
    ASSERT_EQ(Create(path, Structure(kLen, {{{1, 2, 0, kUnsignedBinary}}})), kOk);
    ASSERT_EQ(h_.Open(path), kOk);
    for (uint16_t i = 0; i < 10; ++i) {
      ASSERT_EQ(h_.Insert(Record(kLen, {{1, U16(i)}, {3, U32(i % 3)}, {7, U32(i * 10)}})), kOk);
    }
    // Makes tag 0 the current record, so an "EG" get starts examining at tag 1.
    ASSERT_EQ(h_.Get(kGetFirst, 0), kOk);
  }
  // Runs one extended get; the tags of the records in the reply.
  SHORT Run(WORD op, const Bytes& descriptor, std::vector<int>* tags, WORD size = 512) {
    Bytes buf = descriptor;
    // The descriptor and the reply share this buffer. A size below the descriptor's own cuts it
    // short, which BadDescriptors relies on.
    buf.resize(size, 0);
    Bytes key(255, 0);
    const SHORT s = h_.Raw(op, &buf, 0, &key);
    tags->clear();
    if (s != kOk && s != kEndOfFile && s != kRejectCountReached) return s;
    const int n = buf[0] | (buf[1] << 8);
    for (int i = 0; i < n; ++i) {
      // After the 2-byte count, each entry has a 2-byte length, a 4-byte position and the 12-byte
      // record, 18 bytes in all: the second starts at byte 20. e[6] is the low byte of the tag.
      const uint8_t* e = &buf[2 + i * (6 + kLen)];
      EXPECT_EQ(e[0] | (e[1] << 8), kLen);
      tags->push_back(e[6]);
      EXPECT_EQ(e[2], e[6] + 1);  // positions follow the insertion order
    }
    return s;
  }
  Handle h_;
};

TEST_F(Extended, TableLayerFindNextEqual) {
  const Bytes d = Descriptor({{kUnsignedBinary, 4, 2, 1, 0, U32(2)}}, 1);
  ASSERT_EQ(d.size(), 27u);
  std::vector<int> tags;
  EXPECT_EQ(Run(kGetNextExtended, d, &tags), kOk);
  EXPECT_EQ(tags, (std::vector<int>{2}));
  EXPECT_EQ(Run(kGetNextExtended, d, &tags), kOk);
  EXPECT_EQ(tags, (std::vector<int>{5}));
  // Going back from tag 5 passes 4 and 3, whose values are 1 and 0, and stops at 2.
  EXPECT_EQ(Run(kGetPreviousExtended, d, &tags), kOk);
  EXPECT_EQ(tags, (std::vector<int>{2}));
  // The place is the last record examined, so Get Next goes on from there.
  ASSERT_EQ(h_.Get(kGetNext, 0), kOk);
  EXPECT_EQ(h_.record()[0], 3);
}

struct FilterCase {
  const char* name;
  std::vector<Term> terms;
  uint16_t records;
  uint16_t rejects;
  SHORT status;
  std::vector<int> tags;
};

TEST_F(Extended, Filters) {
  // Each case starts after tag 0, so "or" finds 1 but not 0, although 0 is also below 20. "not
  // equal, limited" skips tag 1 and ends with kOk once it has its two records. "reject limit"
  // seeks tag 9 but gives up after its three allowed rejects, with an empty reply.
  const FilterCase cases[] = {
      {"greater, many", {{kUnsignedBinary, 4, 6, 2, 0, U32(60)}}, 5, 0, kEndOfFile, {7, 8, 9}},
      {"and", {{kUnsignedBinary, 4, 2, 1, 1, U32(0)}, {kUnsignedBinary, 4, 6, 5, 0, U32(30)}}, 9, 0, kEndOfFile,
       {3, 6, 9}},
      {"or", {{kUnsignedBinary, 4, 6, 3, 2, U32(20)}, {kUnsignedBinary, 4, 6, 1, 0, U32(80)}}, 9, 0, kEndOfFile,
       {1, 8}},
      {"not equal, limited", {{kUnsignedBinary, 4, 2, 4, 0, U32(1)}}, 2, 0, kOk, {2, 3}},
      {"reject limit", {{kUnsignedBinary, 4, 6, 1, 0, U32(90)}}, 1, 3, kRejectCountReached, {}},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(h_.Get(kGetFirst, 0), kOk);
    std::vector<int> tags;
    EXPECT_EQ(Run(kGetNextExtended, Descriptor(c.terms, c.records, c.rejects), &tags), c.status);
    EXPECT_EQ(tags, c.tags);
  }
  // "UC" examines the current record first.
  ASSERT_EQ(h_.Get(kGetFirst, 0), kOk);
  std::vector<int> tags;
  // Tag 0 passes 0 <= 10 and is in the reply here, where "EG" would have begun with tag 1.
  EXPECT_EQ(Run(kGetNextExtended, Descriptor({{kUnsignedBinary, 4, 6, 6, 0, U32(10)}}, 5, 0, "UC"), &tags), kEndOfFile);
  EXPECT_EQ(tags, (std::vector<int>{0, 1}));
}

TEST_F(Extended, BadDescriptors) {
  const Bytes good = Descriptor({{kUnsignedBinary, 4, 2, 1, 0, U32(2)}}, 1);
  std::vector<int> tags;
  Bytes badKind = good;
  badKind[2] = 'X';
  EXPECT_EQ(Run(kGetNextExtended, badKind, &tags), kIncorrectDescriptor);
  Bytes longer = good;
  // The descriptor now claims 200 bytes in a buffer of 100.
  longer[0] = 200;
  EXPECT_EQ(Run(kGetNextExtended, longer, &tags, 100), kIncorrectDescriptor);
  // Four bytes from offset 10 would end at 14, past the 12-byte record.
  EXPECT_EQ(Run(kGetNextExtended, Descriptor({{kUnsignedBinary, 4, 10, 1, 0, U32(2)}}, 1), &tags),
            kIncorrectFieldOffset);
  EXPECT_EQ(Run(kGetNextExtended, Descriptor({{kUnsignedBinary, 4, 2, 9, 0, U32(2)}}, 1), &tags), kIncorrectDescriptor);
  // The only term carries the and connector, yet no term follows it.
  EXPECT_EQ(Run(kGetNextExtended, Descriptor({{kUnsignedBinary, 4, 2, 1, 1, U32(2)}}, 1), &tags), kIncorrectDescriptor);
  EXPECT_EQ(Run(kGetNextExtended, good, &tags, 10), kIncorrectDescriptor);
  // Forty entries of 18 bytes and the count need 722 bytes, more than the 300 given.
  EXPECT_EQ(Run(kGetNextExtended, Descriptor({{kUnsignedBinary, 4, 2, 1, 0, U32(2)}}, 40), &tags, 300),
            kBufferTooSmall);
  // A newly opened handle has no current record to go on from, so even a good descriptor is
  // refused.
  Handle fresh;
  ASSERT_EQ(fresh.Open(Path("EXT.DAT")), kOk);
  Bytes buf = good;
  buf.resize(64);
  EXPECT_EQ(fresh.Raw(kGetNextExtended, &buf, 0), kInvalidPositioning);
}

}  // namespace
}  // namespace btrieve::test
