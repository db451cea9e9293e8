// The format's limits, enforced by the writer with errors that say what does not fit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "oidbook_format.h"
#include "oidbook_writer.h"

namespace fmt = oidbook::format;
using oidbook_writer::BookError;
using oidbook_writer::BookWriter;
using oidbook_writer::BookNode;

namespace {

// Leaves labels, descr and indexNode at their defaults, so a case sets just the fields it is
// about. Syntax 0 makes an inner node, which may have children but no enumeration labels.
BookNode node(oidbook_writer::Oid oid, std::string name, std::uint16_t syntax = 0) {
  BookNode n;
  n.oid = std::move(oid);
  n.name = std::move(name);
  n.syntax = syntax;
  return n;
}

// The cases hang their nodes below 1.3, so both ancestors have to exist here; otherwise a case
// could fail for a missing parent and not for the limit it tests.
BookWriter base() {
  BookWriter w;
  w.add_node(node({1}, "iso"));
  w.add_node(node({1, 3}, "org"));
  return w;
}

// Each case breaks a rule in a new writer and passes if build() throws a BookError whose text
// contains the case's message. The add calls run outside the try block, so they have to accept the
// bad data and leave the complaint to build().
TEST(BookWriterTest, RefusesWhatTheFormatCannotHold) {
  struct Case {
    const char* what;
    std::function<void(BookWriter&)> make;
    const char* message;
  };
  const Case cases[] = {
      {"too many nodes",
       [](BookWriter& w) {
         // With the two nodes of base() this makes kMaxNodes + 2.
         for (std::uint32_t i = 0; i < fmt::kMaxNodes; ++i) w.add_node(node({1, 3, i}, "n" + std::to_string(i)));
       },
       "more than 2519 nodes"},
      {"labels count as nodes",
       [](BookWriter& w) {
         BookNode e = node({1, 3, 1}, "e", fmt::kSyntaxInteger);
         // Distinct values keep the rule against two labels for one value out of this case.
         for (std::uint32_t i = 0; i < fmt::kMaxNodes; ++i) e.labels.push_back({"l" + std::to_string(i), i});
         w.add_node(e);
       },
       "enumeration labels included"},
      {"descriptions past 64 KB",
       [](BookWriter& w) {
         for (std::uint32_t i = 0; i < 40; ++i) {
           BookNode n = node({1, 3, i}, "n" + std::to_string(i));
           // The letters repeat after 26 nodes, so the number at the end is what keeps the 40
           // texts distinct; equal ones would be stored once. Together they take about 80,000
           // bytes.
           n.descr = std::string(2000, static_cast<char>('a' + i % 26)) + std::to_string(i);
           w.add_node(n);
         }
       },
       "starts past the 64 KB"},
      {"names past 64 KB",
       [](BookWriter& w) {
         // 700 names of at least 101 characters pass 70,000 bytes, while the node count stays well
         // below its own limit.
         for (std::uint32_t i = 0; i < 700; ++i) w.add_node(node({1, 3, i}, std::string(100, 'n') + std::to_string(i)));
       },
       "names"},
      {"trap strings past 64 KB",
       [](BookWriter& w) {
         for (std::uint32_t i = 0; i < 70; ++i) w.add_trap({"SNMP", "t" + std::to_string(i), std::string(1000, 'd') + std::to_string(i), i});
       },
       "trap strings"},
      {"no parent", [](BookWriter& w) { w.add_node(node({1, 4, 1}, "orphan")); }, "has no parent node at 1.4"},
      {"below an object",
       [](BookWriter& w) {
         w.add_node(node({1, 3, 1}, "leaf", fmt::kSyntaxInteger));
         w.add_node(node({1, 3, 1, 1}, "under"));
       },
       "lies below the object leaf"},
      {"labels on an inner node",
       [](BookWriter& w) {
         BookNode n = node({1, 3, 1}, "inner");
         n.labels = {{"a", 1}};
         w.add_node(n);
       },
       "inner node with enumeration labels"},
      {"two labels, one value",
       [](BookWriter& w) {
         BookNode n = node({1, 3, 1}, "e", fmt::kSyntaxInteger);
         n.labels = {{"a", 1}, {"b", 1}};
         w.add_node(n);
       },
       "two labels for 1"},
      {"index names no node",
       [](BookWriter& w) {
         BookNode n = node({1, 3, 1}, "entry");
         n.indexNode = {1, 3, 1, 9};
         w.add_node(n);
       },
       "names no node: 1.3.1.9"},
      {"empty name", [](BookWriter& w) { w.add_node(node({1, 3, 1}, "")); }, "has no name"},
      {"empty trap name", [](BookWriter& w) { w.add_trap({"SNMP", "", "", 0}); }, "has no name"},
  };
  for (const Case& c : cases) {
    BookWriter w = base();
    c.make(w);
    try {
      w.build();
      ADD_FAILURE() << c.what << ": built";
    } catch (const BookError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
  // A repeated OID is refused by add_node() itself, without waiting for build().
  BookWriter w = base();
  EXPECT_THROW(w.add_node(node({1, 3}, "again")), BookError);
}

TEST(BookWriterTest, BlocksCarryTheirChecksumsAndEqualTextsAreStoredOnce) {
  BookWriter w = base();
  BookNode a = node({1, 3, 1}, "a", fmt::kSyntaxInteger);
  a.descr = "same text";
  a.labels = {{"x", 1}, {"y", 2}};
  BookNode b = node({1, 3, 2}, "b", fmt::kSyntaxInteger);
  b.descr = "same text";
  w.add_node(a);
  w.add_node(b);
  std::vector<std::uint8_t> file = w.build();
  EXPECT_EQ(file[fmt::kVersionOffset], fmt::kVersion);
  // The header holds a 32-bit offset, a 16-bit size and a 16-bit checksum for each of these
  // blocks.
  for (const fmt::BlockFields* f : {&fmt::kNodeBlock, &fmt::kNameBlock, &fmt::kTrapBlock, &fmt::kTrapStringBlock}) {
    const std::uint8_t* block = &file[fmt::get32(&file[f->offset])];
    EXPECT_EQ(fmt::checksum(block, fmt::get16(&file[f->size])), fmt::get16(&file[f->checksum]));
  }
  EXPECT_EQ(fmt::get16(&file[fmt::kNodeBlock.size]), 7 * fmt::kNodeSize) << "record 0, four nodes, two labels";
  // One byte for the empty string at offset 0, then ten for the shared text with its NUL, 11 in
  // total. A second copy would make it 21.
  EXPECT_EQ(fmt::get32(&file[fmt::kDescrAreaSize]), 1 + sizeof "same text");
}

}  // namespace
