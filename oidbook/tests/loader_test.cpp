// Loading "OIDBOOK.BIN": statuses for damaged files, checksums, load counting.
#include <gtest/gtest.h>

#include <functional>

#include "book.h"
#include "oidbook.h"
#include "raw_book.h"
#include "sample_books.h"

namespace fmt = oidbook::format;
using oidbook_test::RawBook;

namespace {

// Writes byte images of a small book to disk, loads them and checks the status, the load count and
// what lookups still find. Damage is done at two levels: on the finished file bytes, where lengths
// or checksums stop matching, and on a RawBook taken apart into blocks, which is put together
// again so that the structural checks are what refuses it. The load count belongs to the
// process-wide book, so each test must end with nothing loaded. These arcs are the probe: their
// syntax is -1 while no book is loaded.
const DWORD kSysDescr[] = {1, 3, 6, 1, 2, 1, 1, 1};

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { good_ = oidbook_test::BytesOf(oidbook_test::MiniMib()); }
  // A test may end with several loads outstanding, so one unload is not enough. A load left over
  // would make the next test's LOADMIB succeed without reading its file.
  void TearDown() override {
    while (oidbook::TheBook().LoadCount()) UNLOADMIB();
  }
  // Each call overwrites the same temporary file. A successful load stays counted, so the caller
  // has to unload before another image can take effect.
  WORD LoadBytes(const std::vector<std::uint8_t>& bytes) {
    return LOADMIB(oidbook_test::WriteFile(oidbook_test::TempPath("book.bin"), bytes).c_str());
  }
  std::vector<std::uint8_t> good_;
};

// The position comes from the file's own header, so the header must still be intact when a damage
// function asks for it.
std::size_t BlockOffset(const std::vector<std::uint8_t>& file, RawBook::Block b) {
  return fmt::Get32(&file[RawBook::kFields[b]->offset]);
}
// Block sizes are 16-bit fields, unlike the 32-bit offsets.
std::size_t block_size(const std::vector<std::uint8_t>& file, RawBook::Block b) {
  return fmt::Get16(&file[RawBook::kFields[b]->size]);
}

TEST_F(LoaderTest, RefusesFilesItCannotReadWholeOrWhoseVersionIsNotOne) {
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    WORD status;
  };
  // Three kinds of damage are told apart. A changed version byte is reported as such, a cut or an
  // offset far past the end as a short read, and a flipped bit, which leaves the length alone, as
  // a bad checksum. Each checksummed block has its own flipped-bit case.
  const Case cases[] = {
      {"version 2", [](auto& f) { f[1] = 2; }, LOADMIB_BAD_VERSION},
      {"version 0", [](auto& f) { f[1] = 0; }, LOADMIB_BAD_VERSION},
      {"header cut short", [](auto& f) { f.resize(fmt::kHeaderSize - 1); }, LOADMIB_SHORT_READ},
      {"cut inside the node table",
       [](auto& f) { f.resize(BlockOffset(f, RawBook::kNodes) + block_size(f, RawBook::kNodes) / 2); },
       LOADMIB_SHORT_READ},
      {"cut inside the names",
       [](auto& f) { f.resize(BlockOffset(f, RawBook::kNames) + block_size(f, RawBook::kNames) - 1); },
       LOADMIB_SHORT_READ},
      {"cut inside the trap table",
       [](auto& f) { f.resize(BlockOffset(f, RawBook::kTraps) + block_size(f, RawBook::kTraps) / 2); },
       LOADMIB_SHORT_READ},
      {"cut inside the trap strings",
       [](auto& f) { f.resize(BlockOffset(f, RawBook::kTrapStrings) + 3); }, LOADMIB_SHORT_READ},
      {"block offset past the end", [](auto& f) { fmt::Put32(&f[fmt::kTrapStringBlock.offset], 0x7FFFFFF0); },
       LOADMIB_SHORT_READ},
      {"changed byte in the node table", [](auto& f) { f[BlockOffset(f, RawBook::kNodes) + 30] ^= 0x40; },
       LOADMIB_BAD_CHECKSUM},
      {"changed byte in the names", [](auto& f) { f[BlockOffset(f, RawBook::kNames) + 2] ^= 0x01; },
       LOADMIB_BAD_CHECKSUM},
      {"changed byte in the trap table", [](auto& f) { f[BlockOffset(f, RawBook::kTraps) + 8] ^= 0x02; },
       LOADMIB_BAD_CHECKSUM},
      {"changed byte in the trap strings", [](auto& f) { f[BlockOffset(f, RawBook::kTrapStrings) + 1] ^= 0x20; },
       LOADMIB_BAD_CHECKSUM},
  };
  for (const Case& c : cases) {
    // A fresh copy per case keeps the damage of one from adding to the next.
    std::vector<std::uint8_t> file = good_;
    c.damage(file);
    EXPECT_EQ(LoadBytes(file), c.status) << c.what;
    EXPECT_EQ(oidbook::TheBook().LoadCount(), 0) << c.what;
    // A refused file must leave nothing behind that a lookup could find.
    EXPECT_EQ(OID_GETSYNTAX(kSysDescr, 8), -1) << c.what;
  }
  EXPECT_EQ(LOADMIB(oidbook_test::TempPath("no-such-file").c_str()), LOADMIB_CANNOT_OPEN);
  EXPECT_EQ(LOADMIB(nullptr), LOADMIB_CANNOT_OPEN);
  // On Linux a folder can be opened for reading although its content cannot be read, so this
  // expects the open status rather than a short read.
  EXPECT_EQ(LOADMIB("/tmp"), LOADMIB_CANNOT_OPEN) << "a folder";
  EXPECT_EQ(oidbook::TheBook().LoadCount(), 0);
}

TEST_F(LoaderTest, TextAreasAreNotChecksummed) {
  std::vector<std::uint8_t> file = good_;
  // The header gives the start of the description area; a changed character inside it does not
  // stop the load.
  file[fmt::Get32(&file[fmt::kDescrAreaOffset]) + 3] ^= 0x20;
  EXPECT_EQ(LoadBytes(file), LOADMIB_OK);
}

TEST_F(LoaderTest, OddLastByteOfABlockIsOutsideItsChecksum) {
  RawBook raw = RawBook::From(good_);
  std::vector<std::uint8_t>& strings = raw.blocks[RawBook::kTrapStrings];
  strings.push_back('x');  // a byte no record points at
  // The block must end up with an odd size: 60 bytes become 61 with the first push, while 61
  // become 62 and then 63.
  if (strings.size() % 2 == 0) strings.push_back('y');
  std::vector<std::uint8_t> file = raw.Bytes();
  std::size_t last = BlockOffset(file, RawBook::kTrapStrings) + strings.size() - 1;

  file[last] ^= 0x55;
  EXPECT_EQ(LoadBytes(file), LOADMIB_OK);
  // Without this unload the next LOADMIB would just raise the count and return OK, and the changed
  // byte would never be read.
  UNLOADMIB();
  // This byte belongs to the last full pair, so it is covered by the checksum, unlike the one
  // after it.
  file[last - 1] ^= 0x55;
  EXPECT_EQ(LoadBytes(file), LOADMIB_BAD_CHECKSUM);
}

// Damage that checksums cannot see: the records themselves are inconsistent.
TEST_F(LoaderTest, RefusesStructurallyDamagedBooks) {
  RawBook good = RawBook::From(good_);
  // Records are numbered from 0, so this count is itself the first number out of range.
  const std::size_t records = good.NodeRecords();
  // Node numbers of the sample: 1 iso, 2 org, 3 dod; sysDescr and its siblings further down.
  struct Case {
    const char* what;
    std::function<void(RawBook&)> damage;
  };
  // Each case breaks one rule of the node or trap tables. In the ancestor case node 3 gets node 2
  // as its child, giving 2, 3, 2 and so on without end. In the two-lists case node 2's first child
  // also becomes the next sibling of node 1, so it could be reached both at the top and below node
  // 2.
  const Case cases[] = {
      {"node table not a multiple of 26", [](RawBook& r) { r.blocks[RawBook::kNodes].push_back(0); }},
      {"trap table not a multiple of 12", [](RawBook& r) { r.blocks[RawBook::kTraps].resize(13); }},
      {"next sibling out of range", [&](RawBook& r) { r.SetNode16(2, fmt::kNodeNextSibling, records); }},
      {"first child out of range", [&](RawBook& r) { r.SetNode16(3, fmt::kNodeFirstChild, 0xFFFF); }},
      {"parent out of range", [&](RawBook& r) { r.SetNode16(5, fmt::kNodeParent, records + 7); }},
      {"index node out of range", [&](RawBook& r) { r.SetNode16(4, fmt::kNodeIndexNode, records); }},
      {"name past the name block",
       [](RawBook& r) { r.SetNode16(2, fmt::kNodeName, static_cast<std::uint16_t>(r.blocks[RawBook::kNames].size())); }},
      {"last name not terminated", [](RawBook& r) { r.blocks[RawBook::kNames].back() = 'x'; }},
      {"sibling loop", [](RawBook& r) { r.SetNode16(1, fmt::kNodeNextSibling, 1); }},
      {"child is an ancestor", [](RawBook& r) { r.SetNode16(3, fmt::kNodeFirstChild, 2); }},
      {"node in two lists",
       [](RawBook& r) { r.SetNode16(1, fmt::kNodeNextSibling, r.Node16(2, fmt::kNodeFirstChild)); }},
      {"parent not the list's owner", [](RawBook& r) { r.SetNode16(3, fmt::kNodeParent, 1); }},
      {"top-level node with a parent", [](RawBook& r) { r.SetNode16(1, fmt::kNodeParent, 2); }},
      {"an enumeration value given twice",
       [](RawBook& r) {
         // ifAdminStatus's labels up(1), down(2), testing(3) are the three records after it.
         for (std::size_t k = 1; k < r.NodeRecords(); ++k)
           if (r.Node16(k, fmt::kNodeAccess) & fmt::kAccessEnumerated) {
             // Record k is the enumerated object, so k + 2 is its second label; setting its arc to
             // 1 makes down repeat the value of up.
             fmt::Put32(&r.blocks[RawBook::kNodes][(k + 2) * fmt::kNodeSize + fmt::kNodeArc], 1);
             return;
           }
       }},
      {"trap name past the strings",
       [](RawBook& r) {
         // The size of the string block is the first offset past its end, the smallest one that
         // must be refused.
         fmt::Put16(&r.blocks[RawBook::kTraps][fmt::kTrapName],
                    static_cast<std::uint16_t>(r.blocks[RawBook::kTrapStrings].size()));
       }},
      {"trap strings not terminated", [](RawBook& r) { r.blocks[RawBook::kTrapStrings].back() = 'x'; }},
  };
  for (const Case& c : cases) {
    RawBook raw = good;
    c.damage(raw);
    EXPECT_EQ(LoadBytes(raw.Bytes()), LOADMIB_DAMAGED) << c.what;
    EXPECT_EQ(oidbook::TheBook().LoadCount(), 0) << c.what;
  }
  // This is the control: the same round trip without damage must load, so the refusals above come
  // from the damage and not from taking the file apart.
  EXPECT_EQ(LoadBytes(good.Bytes()), LOADMIB_OK) << "the parts put together again unchanged";
}

TEST_F(LoaderTest, EmptyBlocksMakeAnEmptyBook) {
  RawBook raw = RawBook::From(good_);
  for (auto& block : raw.blocks) block.clear();
  ASSERT_EQ(LoadBytes(raw.Bytes()), LOADMIB_OK);
  char text[16];
  // With no node to name, all eight arcs stay numbers: 8 digits and 7 dots make 15, which with the
  // NUL exactly fills the buffer.
  EXPECT_EQ(OID2STRING(kSysDescr, 8, text, sizeof text), 15);
  EXPECT_STREQ(text, "1.3.6.1.2.1.1.1");
  EXPECT_EQ(TRAP_GETNAME(0, text, sizeof text), 0);
}

TEST_F(LoaderTest, LoadsAreCountedAndTheFirstFileStays) {
  std::string first = oidbook_test::WriteBook("first.bin", oidbook_test::MiniMib());
  std::string second = oidbook_test::WriteBook("second.bin", oidbook_test::RepeatedNames());
  ASSERT_EQ(LOADMIB(first.c_str()), LOADMIB_OK);
  EXPECT_EQ(LOADMIB(second.c_str()), LOADMIB_OK);
  // The count is now 3, which is why three unloads follow before the book is gone.
  EXPECT_EQ(LOADMIB("/no/such/path"), LOADMIB_OK) << "the path is not looked at once loaded";
  EXPECT_EQ(OID_GETSYNTAX(kSysDescr, 8), fmt::kSyntaxOctetString) << "still the first file";
  EXPECT_EQ(UNLOADMIB(), 1);
  EXPECT_EQ(UNLOADMIB(), 1);
  EXPECT_EQ(OID_GETSYNTAX(kSysDescr, 8), fmt::kSyntaxOctetString) << "one load left";
  EXPECT_EQ(UNLOADMIB(), 1);
  EXPECT_FALSE(oidbook::TheBook().Loaded());
  EXPECT_EQ(OID_GETSYNTAX(kSysDescr, 8), -1);
  EXPECT_EQ(UNLOADMIB(), 1) << "an unload too many changes nothing";
  EXPECT_EQ(oidbook::TheBook().LoadCount(), 0);

  // A failed load leaves the count as it was.
  ASSERT_EQ(LOADMIB(first.c_str()), LOADMIB_OK);
  // While a book is loaded even a bad path counts as a load, so the count is 2 and takes two
  // unloads to reach 0. After that the path matters again.
  EXPECT_EQ(LOADMIB("/no/such/path"), LOADMIB_OK);
  UNLOADMIB();
  UNLOADMIB();
  EXPECT_EQ(LOADMIB("/no/such/path"), LOADMIB_CANNOT_OPEN);
  EXPECT_EQ(oidbook::TheBook().LoadCount(), 0);
}

TEST_F(LoaderTest, WindowsPathSeparatorsAreAccepted) {
  std::string path = oidbook_test::WriteBook("windows.bin", oidbook_test::MiniMib());
  for (char& c : path)
    if (c == '/') c = '\\';
  EXPECT_EQ(LOADMIB(path.c_str()), LOADMIB_OK);
}

}  // namespace
