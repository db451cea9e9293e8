/*
 * Sends single values through archive objects and checks replies, widths and bounds, first on
 * memory and then on files. A test usually opens for writing, writes, closes, opens for reading
 * and reads in the same order, since the stream has no other way to find an item. The file tests
 * add what reaches the disk: nothing before the close, nothing from a failed or abandoned save,
 * and a clear refusal of files that are not archives.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "archive_fixture.h"
#include "archive_stream.h"

namespace arc_test {
namespace {

class ArchiveValues : public ArchiveTest {};

TEST_F(ArchiveValues, EachReadGetsWhatItsWriteStoredAtItsOwnWidth) {
  DWORD a = MemoryArchive();
  ASSERT_TRUE(IsValidObjectId(a));
  const uint8_t blob[5] = {1, 2, 0, 0xFE, 5};
  ASSERT_EQ(To(a, OM_ARC_OPEN_WRITE), 0);
  EXPECT_EQ(To(a, OM_ARC_WRITE_WORD, -2), 0) << "a negative word: the sign in the high word";
  EXPECT_EQ(To(a, OM_ARC_WRITE_WORD, 0x12345678), 0) << "only the low word is written";
  // The low byte of 0x1FF is 0xFF, which the byte read below expects.
  EXPECT_EQ(To(a, OM_ARC_WRITE_BYTE, 0x1FF), 0);
  EXPECT_EQ(To(a, OM_ARC_WRITE_REFERENCE, LPARAM{0xFFFFFFFF}), 0);
  EXPECT_EQ(To(a, OM_ARC_WRITE_STRING, reinterpret_cast<LPARAM>("SNMP Server")), 0);
  EXPECT_EQ(To(a, OM_ARC_WRITE_STRING, reinterpret_cast<LPARAM>("")), 0);
  EXPECT_EQ(To(a, OM_ARC_WRITE_BYTES, reinterpret_cast<LPARAM>(blob), 5), 0);
  // A null pointer with length 0 is a valid item, and it needs its own read further down.
  EXPECT_EQ(To(a, OM_ARC_WRITE_BYTES, 0, 0), 0);
  ASSERT_EQ(To(a, OM_ARC_CLOSE), 0);

  ASSERT_EQ(To(a, OM_ARC_OPEN_READ), 0);
  // Guard bytes around each variable show that a read stores exactly its width.
  uint8_t words[6];
  std::memset(words, 0xAA, sizeof words);
  // words + 1 and words + 3 cannot both be relied on to be aligned, so this also needs a bytewise
  // store.
  EXPECT_EQ(To(a, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(words + 1)), 0);
  EXPECT_EQ(To(a, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(words + 3)), 0);
  EXPECT_EQ(words[0], 0xAA);
  // The word -2 comes back as 0xFFFE: sixteen bits are kept and the sign is left to the reader.
  EXPECT_EQ(words[1] | words[2] << 8, 0xFFFE);
  EXPECT_EQ(words[3] | words[4] << 8, 0x5678);
  EXPECT_EQ(words[5], 0xAA);
  uint8_t bytes[3] = {0xAA, 0xAA, 0xAA};
  EXPECT_EQ(To(a, OM_ARC_READ_BYTE, reinterpret_cast<LPARAM>(bytes + 1)), 0);
  EXPECT_EQ(bytes[0], 0xAA);
  EXPECT_EQ(bytes[1], 0xFF);
  EXPECT_EQ(bytes[2], 0xAA);
  DWORD ref = 0;
  EXPECT_EQ(To(a, OM_ARC_READ_REFERENCE, reinterpret_cast<LPARAM>(&ref)), 0);
  EXPECT_EQ(ref, 0xFFFFFFFFu);
  char text[128] = "xxxx";
  EXPECT_EQ(To(a, OM_ARC_READ_STRING, reinterpret_cast<LPARAM>(text), sizeof text), 0);
  EXPECT_STREQ(text, "SNMP Server");
  EXPECT_EQ(To(a, OM_ARC_READ_STRING, reinterpret_cast<LPARAM>(text), sizeof text), 0);
  EXPECT_STREQ(text, "");
  uint8_t back[5] = {};
  EXPECT_EQ(To(a, OM_ARC_READ_BYTES, reinterpret_cast<LPARAM>(back), 5), 0);
  EXPECT_EQ(std::memcmp(back, blob, 5), 0);
  EXPECT_EQ(To(a, OM_ARC_READ_BYTES, 0, 0), 0);
  // Every item has been read, so no object can follow.
  EXPECT_NE(To(a, OM_ARC_AT_END), 0);
  EXPECT_EQ(To(a, OM_ARC_CLOSE), 0);
  EXPECT_EQ(To(a, om::object::OM_DESTROY), 1);
}

TEST_F(ArchiveValues, ReadsOfAnotherKindOrSizeFailAndTheStreamStaysFailed) {
  struct Case {
    const char* what;
    WORD read;
    // Goes into p2, which the word and reference reads do not use.
    LPARAM size;
  };
  const Case cases[] = {
      {"word read from a byte", OM_ARC_READ_WORD, 0},
      {"reference read from a byte", OM_ARC_READ_REFERENCE, 0},
      {"string read from a byte", OM_ARC_READ_STRING, 16},
      {"bytes read from a byte", OM_ARC_READ_BYTES, 1},
  };
  for (const Case& c : cases) {
    DWORD a = MemoryArchive();
    To(a, OM_ARC_OPEN_WRITE);
    To(a, OM_ARC_WRITE_BYTE, 7);
    // The second byte would suit the last read below if a refused read did not fail the whole
    // stream.
    To(a, OM_ARC_WRITE_BYTE, 8);
    To(a, OM_ARC_CLOSE);
    To(a, OM_ARC_OPEN_READ);
    uint8_t buffer[16] = {};
    EXPECT_EQ(To(a, c.read, reinterpret_cast<LPARAM>(buffer), c.size), qvarc::kMismatch) << c.what;
    EXPECT_EQ(buffer[0], 0) << c.what << ": nothing stored";
    EXPECT_NE(To(a, OM_ARC_READ_BYTE, reinterpret_cast<LPARAM>(buffer)), 0) << c.what << ": the stream stays failed";
    To(a, om::object::OM_DESTROY);
  }
}

TEST_F(ArchiveValues, BoundsOfReadsAndStates) {
  DWORD a = MemoryArchive();
  char small[6];
  uint8_t two[2];
  EXPECT_EQ(To(a, OM_ARC_WRITE_WORD, 1), qvarc::kNotOpen);
  EXPECT_EQ(To(a, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(two)), qvarc::kNotOpen);
  // Closing an archive that is not open is refused and stores nothing.
  EXPECT_EQ(To(a, OM_ARC_CLOSE), qvarc::kNotOpen);
  EXPECT_EQ(To(a, OM_ARC_OPEN_READ), qvarc::kDamaged) << "the memory variable holds no stream yet";
  To(a, OM_ARC_OPEN_WRITE);
  EXPECT_EQ(To(a, OM_ARC_OPEN_WRITE), qvarc::kNotOpen) << "already open";
  EXPECT_EQ(To(a, OM_ARC_WRITE_STRING, 0), qvarc::kBadArgument);
  EXPECT_EQ(To(a, OM_ARC_WRITE_BYTES, 0, 3), qvarc::kBadArgument);
  // A length of -1 is refused before the cast to 32 bits, which would make it 0xFFFFFFFF.
  EXPECT_EQ(To(a, OM_ARC_WRITE_BYTES, reinterpret_cast<LPARAM>(two), -1), qvarc::kBadArgument);
  To(a, OM_ARC_WRITE_STRING, reinterpret_cast<LPARAM>("a long name"));
  To(a, OM_ARC_WRITE_BYTES, reinterpret_cast<LPARAM>("abc"), 3);
  To(a, OM_ARC_CLOSE);
  To(a, OM_ARC_OPEN_READ);
  // This refusal and the next come from the argument checks, before the reader is asked, so the
  // stream does not fail and the string can still be read.
  EXPECT_EQ(To(a, OM_ARC_READ_STRING, reinterpret_cast<LPARAM>(small), 0), qvarc::kBadArgument);
  EXPECT_EQ(To(a, OM_ARC_READ_STRING, 0, 6), qvarc::kBadArgument);
  // Six bytes take five characters and the NUL. The rest of the string is consumed too, so the
  // next item is the bytes.
  EXPECT_EQ(To(a, OM_ARC_READ_STRING, reinterpret_cast<LPARAM>(small), sizeof small), 0);
  EXPECT_STREQ(small, "a lon") << "cut to the buffer, never past it";
  EXPECT_EQ(To(a, OM_ARC_READ_BYTES, reinterpret_cast<LPARAM>(two), 2), qvarc::kMismatch)
      << "3 bytes were written: a 2-byte read does not take part of them";
  To(a, om::object::OM_DESTROY);
}

TEST_F(ArchiveValues, AWriteReplacesTheMemoryBlockAndFreesTheOldOne) {
  DWORD a = MemoryArchive();
  To(a, OM_ARC_OPEN_WRITE);
  To(a, OM_ARC_WRITE_WORD, 1);
  To(a, OM_ARC_CLOSE);
  void* first = memory;
  EXPECT_EQ(FarBlockSize(first), 4 + 8 + 3u) << "size prefix, header, one word";
  To(a, OM_ARC_OPEN_WRITE);
  To(a, OM_ARC_WRITE_WORD, 2);
  To(a, OM_ARC_CLOSE);
  // The close allocates the new block while the old one is still held, so the two cannot share an
  // address.
  EXPECT_EQ(FarBlockSize(first) == 0xFFFFFFFFu || memory != first, true);
  WORD w = 0;
  To(a, OM_ARC_OPEN_READ);
  To(a, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&w));
  EXPECT_EQ(w, 2);
  To(a, om::object::OM_DESTROY);
}

TEST_F(ArchiveValues, CreateNeedsATargetItUnderstands) {
  EXPECT_EQ(To(archiveClass, om::classobj::OM_CREATE, 0, QVARCHIVE_ON_FILE), 0);
  EXPECT_EQ(To(archiveClass, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(""), QVARCHIVE_ON_FILE), 0);
  // A kind of 7 is neither file nor memory, so nothing is made although the target is valid.
  EXPECT_EQ(To(archiveClass, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(&memory), 7), 0);
  // -1 is one of the replies that ReadObject treats as a failed load.
  EXPECT_EQ(To(archiveClass, om::classobj::OM_LOAD, 5, 5), -1) << "archives are not loaded from archives";
  EXPECT_EQ(REGISTERCLASSQVARCHIVE(), archiveClass) << "registered once";
}

// Gives each test a directory of its own, so runs do not meet each other's files.
class ArchiveFile : public ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    char dir[] = "/tmp/qvarchive-XXXXXX";
    // mkdtemp writes the chosen name over the X characters, so dir has to be a writable array.
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    path_ = dir_ + "/DESKTOP.ARC";
  }
  void TearDown() override {
    // The file goes first, because rmdir removes an empty directory only.
    std::remove(path_.c_str());
    ::rmdir(dir_.c_str());
    ArchiveTest::TearDown();
  }
  // A file that does not exist gives an empty string, which the tests use to show that nothing was
  // stored.
  std::string Contents() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string dir_, path_;
};

TEST_F(ArchiveFile, AFileArchiveIsWrittenAtCloseAndReadBack) {
  DWORD a = FileArchive(path_);
  // A missing file is an I/O error, while a file with bad content is reported as damaged.
  EXPECT_EQ(To(a, OM_ARC_OPEN_READ), qvarc::kIoError) << "no file yet";
  To(a, OM_ARC_OPEN_WRITE);
  To(a, OM_ARC_WRITE_STRING, reinterpret_cast<LPARAM>("kept"));
  EXPECT_TRUE(Contents().empty()) << "nothing on disk before the close";
  EXPECT_EQ(To(a, OM_ARC_CLOSE), 0);
  // The header stands at offset 0: a file has no size prefix, unlike a memory block.
  EXPECT_EQ(Contents().substr(0, 8), "QVARCHV1");
  char text[16];
  To(a, OM_ARC_OPEN_READ);
  EXPECT_EQ(To(a, OM_ARC_READ_STRING, reinterpret_cast<LPARAM>(text), sizeof text), 0);
  EXPECT_STREQ(text, "kept");
  To(a, om::object::OM_DESTROY);
}

TEST_F(ArchiveFile, AFailedSaveLeavesThePreviousFile) {
  DWORD a = FileArchive(path_);
  To(a, OM_ARC_OPEN_WRITE);
  To(a, OM_ARC_WRITE_WORD, 1);
  To(a, OM_ARC_CLOSE);
  // The reference for both later checks, after a failed save and after an archive destroyed while
  // open.
  std::string before = Contents();

  Node* n = NewNode(5);
  To(a, OM_ARC_OPEN_WRITE);
  // This write succeeds, so it is the failed object alone that keeps the new stream off the disk.
  To(a, OM_ARC_WRITE_WORD, 2);
  // An object whose store fails: its class has gone, so its class record cannot be written.
  DWORD id = n->ObjectId();
  To(HUBX_REGISTRY_ID, om::registry::OM_UNREGISTER_OBJECT, nodeClass->ObjectId());
  EXPECT_EQ(To(a, OM_ARC_WRITE_OBJECT, id), 0);
  // The failure is kept from the object write to the close, which returns before it touches the
  // file.
  EXPECT_EQ(To(a, OM_ARC_CLOSE), qvarc::kIncomplete);
  EXPECT_EQ(Contents(), before);
  // The class is put back so that the node can be destroyed and TearDown finds the class
  // registered.
  nodeClass->Register(&NODEGATE);
  To(id, om::object::OM_DESTROY);
  To(a, om::object::OM_DESTROY);

  DWORD b = FileArchive(path_);
  To(b, OM_ARC_OPEN_WRITE);
  To(b, om::object::OM_DESTROY);  // destroyed while open: nothing is stored
  EXPECT_EQ(Contents(), before);
}

TEST_F(ArchiveFile, DamagedFilesAreRefusedClearly) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"another format", "PK\x03\x04 not an archive"},
      {"header cut short", "QVARC"},
  };
  for (const Case& c : cases) {
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the archive opens it; each case replaces the one before.
    std::ofstream(path_, std::ios::binary) << c.bytes;
    DWORD a = FileArchive(path_);
    EXPECT_EQ(To(a, OM_ARC_OPEN_READ), qvarc::kDamaged) << c.what;
    WORD w;
    // A refused open leaves the archive closed, so a read reports the state and not the damage.
    EXPECT_EQ(To(a, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&w)), qvarc::kNotOpen) << c.what;
    To(a, om::object::OM_DESTROY);
  }
}

}  // namespace
}  // namespace arc_test
