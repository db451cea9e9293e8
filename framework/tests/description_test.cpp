/*
 * Checks the description blocks with which objects and classes list their messages: a size in four
 * bytes, then rows of six bytes up to an end row. Take copies a reply and frees it, Messages picks
 * out the message numbers, and the tests compare these with what the object, its class and the
 * classes above it should contribute. Failing allocations and malformed blocks are covered too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "framework_fixture.h"

namespace fw_test {
namespace {

using namespace om::object;

struct Block {
  uint32_t size = 0;
  std::vector<DescriptionRow> rows;
};

// Takes over the block and frees it, so a reply can be passed just once; a null reply gives size 0
// and no rows.
Block Take(LRESULT reply) {
  Block b;
  auto* p = reinterpret_cast<char*>(reply);
  if (!p) return b;
  std::memcpy(&b.size, p, 4);
  EXPECT_EQ(FarBlockSize(p), b.size);
  // 166 bytes give (166 - 4) / 6 = 27 rows.
  b.rows.resize((b.size - 4) / 6);
  std::memcpy(b.rows.data(), p + 4, b.rows.size() * 6);
  GLOBALFREEPOINTER(p);
  return b;
}

std::vector<WORD> Messages(const Block& b) {
  std::vector<WORD> m;
  for (const auto& r : b.rows)
    if (r.kind == DESC_MESSAGE) m.push_back(r.value);
  return m;
}

const DescriptionRow kThingRows[] = {
    {DESC_MESSAGE, 300, 0}, {DESC_RESULT, DESC_LONG, 0}, {DESC_ARG, DESC_STRUCT, 10}, {DESC_END_ENTRY, 0, 0},
    {DESC_END_TABLE, 0, 0}};
const DescriptionRow kLeafRows[] = {
    {DESC_MESSAGE, 301, 0}, {DESC_RESULT, DESC_STRING, 0}, {DESC_END_ENTRY, 0, 0}, {DESC_END_TABLE, 0, 0}};

class Description : public FrameworkTest {};

TEST_F(Description, APlainObjectDescribesItselfIn166Bytes) {
  QVLeaf leaf(0, 0);
  Block b = Take(leaf.OnMessage(0, OM_DESCRIBE, 0, 0));
  EXPECT_EQ(b.size, 166u);
  ASSERT_EQ(b.rows.size(), 27u);
  EXPECT_EQ(b.rows.back().kind, DESC_END_TABLE);
  std::vector<WORD> m = Messages(b);
  EXPECT_EQ(m, (std::vector<WORD>{2, 3, 13, 4, 5, 6, 1, 7}));
  EXPECT_EQ(std::count(m.begin(), m.end(), 13), 1) << "message 13 is listed once";
}

TEST_F(Description, AnInstanceListsTheObjectEntriesThenEachClassFromTheRootDown) {
  ThingClass* root = MakeClass("Root", 0, kThingRows);
  ThingClass* leaf = MakeClass("Leaf", root->ObjectId(), kLeafRows);
  DWORD id = static_cast<DWORD>(To(leaf->ObjectId(), om::classobj::OM_CREATE));
  Block b = Take(To(id, OM_DESCRIBE));
  EXPECT_EQ(Messages(b), (std::vector<WORD>{2, 3, 13, 4, 5, 6, 1, 7, 300, 301}));
  // The 26 object rows without their end row, 4 of kThingRows, 3 of kLeafRows and one common end
  // row: 34 rows, 208 bytes.
  EXPECT_EQ(b.size, 4 + 6 * (26 + 4 + 3 + 1u));
  EXPECT_EQ(b.rows.back().kind, DESC_END_TABLE);
  // Row 28 is the third of kThingRows, after 26 object rows and two of its own: the argument with
  // size 10.
  EXPECT_EQ(b.rows[28].size, 10) << "the structure size travels with its row";
}

TEST_F(Description, AClassWithoutInstanceRowsStillEndsWithAnEndRow) {
  ThingClass* root = MakeClass("Root");
  ThingClass* mid = MakeClass("Mid", root->ObjectId());
  for (ThingClass* c : {root, mid}) {
    Block b = Take(To(c->ObjectId(), om::classobj::OM_DESCRIBE_CLASS));
    EXPECT_EQ(b.size, 166u) << c->Name();
    ASSERT_FALSE(b.rows.empty());
    EXPECT_EQ(b.rows.back().kind, DESC_END_TABLE);
  }
}

TEST_F(Description, AClassObjectDescribesTheObjectAndClassEntries) {
  ThingClass* cls = MakeClass("Thing");
  Block b = Take(To(cls->ObjectId(), OM_DESCRIBE));
  // Message 1 appears twice, once among the object entries and once among the class entries.
  EXPECT_EQ(Messages(b), (std::vector<WORD>{2, 3, 13, 4, 5, 6, 1, 7, 31, 32, 33, 37, 34, 36, 35, 38, 1, 44}));
  EXPECT_EQ(b.rows.back().kind, DESC_END_TABLE);
}

TEST_F(Description, OutOfMemoryGivesNoBlock) {
  ThingClass* root = MakeClass("Root", 0, kThingRows);
  ThingClass* leaf = MakeClass("Leaf", root->ObjectId(), kLeafRows);
  DWORD id = static_cast<DWORD>(To(leaf->ObjectId(), om::classobj::OM_CREATE));
  for (long n : {0L, 1L}) {  // the root's part, then the leaf's
    // n allocations succeed and the next one fails: 0 hits the first, 1 the second.
    farpool::FailAllocationAfter(n);
    EXPECT_EQ(To(id, OM_DESCRIBE), 0) << "allocation " << n << " fails";
  }
  farpool::FailAllocationAfter(-1);
}

TEST_F(Description, ABaseAnswerThatIsNotADescriptionBlockIsRefused) {
  // 11 - 4 leaves 7 bytes, which six-byte rows cannot fill exactly.
  uint32_t bad[3] = {11, 0, 0};  // size not 4 + a whole number of rows
  EXPECT_EQ(qv::ExtendDescriptionBlock(bad, kLeafRows), nullptr);
  uint32_t noEnd[3] = {10, 0x00010002u, 0};  // one row, no end row
  EXPECT_EQ(qv::ExtendDescriptionBlock(noEnd, kLeafRows), nullptr);
  EXPECT_EQ(qv::ExtendDescriptionBlock(nullptr, kLeafRows), nullptr);
}

}  // namespace
}  // namespace fw_test
