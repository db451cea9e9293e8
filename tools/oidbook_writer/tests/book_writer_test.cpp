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

// The syntax defaults to 0, which makes an inner node; pass another value for an object that may
// carry labels.
BookNode MakeNode(oidbook_writer::Oid oid, std::string name, std::uint16_t syntax = 0) {
  BookNode n;
  n.oid = std::move(oid);
  n.name = std::move(name);
  n.syntax = syntax;
  return n;
}

// Gives the tests nodes 1 and 1.3, so that what they add at 1.3.x has a parent.
BookWriter BaseWriter() {
  BookWriter w;
  w.AddNode(MakeNode({1}, "iso"));
  w.AddNode(MakeNode({1, 3}, "org"));
  return w;
}

// Each case starts from a fresh BaseWriter and adds something too large or out of place; Build
// must then throw a BookError whose text contains the message.
TEST(BookWriterTest, RefusesWhatTheFormatCannotHold) {
  struct Case {
    const char* what;
    std::function<void(BookWriter&)> make;
    const char* message;
  };
  const Case cases[] = {
      {"too many nodes",
       [](BookWriter& w) {
         // With iso and org already there, this ends two nodes over the limit.
         for (std::uint32_t i = 0; i < fmt::kMaxNodes; ++i) w.AddNode(MakeNode({1, 3, i}, "n" + std::to_string(i)));
       },
       "more than 2519 nodes"},
      {"labels count as nodes",
       [](BookWriter& w) {
         BookNode e = MakeNode({1, 3, 1}, "e", fmt::kSyntaxInteger);
         // One node with its labels is enough to pass the limit, since labels take records of
         // their own.
         for (std::uint32_t i = 0; i < fmt::kMaxNodes; ++i) e.labels.push_back({"l" + std::to_string(i), i});
         w.AddNode(e);
       },
       "enumeration labels included"},
      {"descriptions past 64 KB",
       [](BookWriter& w) {
         for (std::uint32_t i = 0; i < 40; ++i) {
           BookNode n = MakeNode({1, 3, i}, "n" + std::to_string(i));
           // The number at the end keeps the texts distinct; equal ones would be stored once. At
           // 2002 or 2003 bytes each with the NUL, the text for i = 33 is the first to start past
           // 64 KB, at offset 66090.
           n.descr = std::string(2000, static_cast<char>('a' + i % 26)) + std::to_string(i);
           w.AddNode(n);
         }
       },
       "starts past the 64 KB"},
      {"names past 64 KB",
       [](BookWriter& w) {
         // Over 72000 bytes of names from 702 nodes, so the name limit is passed well before the
         // node limit.
         for (std::uint32_t i = 0; i < 700; ++i) w.AddNode(MakeNode({1, 3, i}, std::string(100, 'n') + std::to_string(i)));
       },
       "names"},
      {"trap strings past 64 KB",
       [](BookWriter& w) {
         // The shared "SNMP" is stored once; the descriptions alone come to some 70000 bytes.
         for (std::uint32_t i = 0; i < 70; ++i) w.AddTrap({"SNMP", "t" + std::to_string(i), std::string(1000, 'd') + std::to_string(i), i});
       },
       "trap strings"},
      {"no parent", [](BookWriter& w) { w.AddNode(MakeNode({1, 4, 1}, "orphan")); }, "has no parent node at 1.4"},
      {"below an object",
       [](BookWriter& w) {
         w.AddNode(MakeNode({1, 3, 1}, "leaf", fmt::kSyntaxInteger));
         // AddNode accepts this; the place in the tree is checked in Build.
         w.AddNode(MakeNode({1, 3, 1, 1}, "under"));
       },
       "lies below the object leaf"},
      {"labels on an inner node",
       [](BookWriter& w) {
         BookNode n = MakeNode({1, 3, 1}, "inner");
         n.labels = {{"a", 1}};
         w.AddNode(n);
       },
       "inner node with enumeration labels"},
      {"two labels, one value",
       [](BookWriter& w) {
         BookNode n = MakeNode({1, 3, 1}, "e", fmt::kSyntaxInteger);
         n.labels = {{"a", 1}, {"b", 1}};
         w.AddNode(n);
       },
       "two labels for 1"},
      {"index names no node",
       [](BookWriter& w) {
         BookNode n = MakeNode({1, 3, 1}, "entry");
         n.indexNode = {1, 3, 1, 9};
         w.AddNode(n);
       },
       "names no node: 1.3.1.9"},
      {"empty name", [](BookWriter& w) { w.AddNode(MakeNode({1, 3, 1}, "")); }, "has no name"},
      {"empty trap name", [](BookWriter& w) { w.AddTrap({"SNMP", "", "", 0}); }, "has no name"},
  };
  for (const Case& c : cases) {
    BookWriter w = BaseWriter();
    c.make(w);
    try {
      w.Build();
      ADD_FAILURE() << c.what << ": built";
    } catch (const BookError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
  BookWriter w = BaseWriter();
  // Unlike the cases above, a duplicate is refused by AddNode itself, before Build.
  EXPECT_THROW(w.AddNode(MakeNode({1, 3}, "again")), BookError);
}

TEST(BookWriterTest, BlocksCarryTheirChecksumsAndEqualTextsAreStoredOnce) {
  BookWriter w = BaseWriter();
  BookNode a = MakeNode({1, 3, 1}, "a", fmt::kSyntaxInteger);
  a.descr = "same text";
  a.labels = {{"x", 1}, {"y", 2}};
  BookNode b = MakeNode({1, 3, 2}, "b", fmt::kSyntaxInteger);
  b.descr = "same text";
  w.AddNode(a);
  w.AddNode(b);
  std::vector<std::uint8_t> file = w.Build();
  EXPECT_EQ(file[fmt::kVersionOffset], fmt::kVersion);
  // There are no traps here, so the trap block is empty and the checksum of zero bytes is compared
  // as well.
  for (const fmt::BlockFields* f : {&fmt::kNodeBlock, &fmt::kNameBlock, &fmt::kTrapBlock, &fmt::kTrapStringBlock}) {
    const std::uint8_t* block = &file[fmt::Get32(&file[f->offset])];
    EXPECT_EQ(fmt::Checksum(block, fmt::Get16(&file[f->size])), fmt::Get16(&file[f->checksum]));
  }
  EXPECT_EQ(fmt::Get16(&file[fmt::kNodeBlock.size]), 7 * fmt::kNodeSize) << "record 0, four nodes, two labels";
  // The empty string's NUL plus nine characters and their NUL make 11; a second copy would make
  // 21.
  EXPECT_EQ(fmt::Get32(&file[fmt::kDescrAreaSize]), 1 + sizeof "same text");
}

}  // namespace
