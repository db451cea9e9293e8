// Create, Stat, Open statuses, files that are not ours, the start and version calls, and the records
// as the sqlite3 tool sees them.
#include <sqlite3.h>

#include <unistd.h>

#include <cstring>
#include <fstream>

#include "btrieve_fixture.h"

namespace btrieve::test {
namespace {

class Files : public BtrieveTest {};

constexpr uint16_t kLen = 479;

// The trap file's shape: an auto-increment key and a string key, with a collating sequence.
Bytes TrapStructure() {
  // The 265 bytes are a signature byte, an 8-character name and a 256-entry table. Each entry
  // holds the weight of its byte value: 'a' (97) is looked up at index 9 + 97 = 106, which holds
  // 65, so lower case sorts as upper case.
  Bytes acs(265, 0);
  acs[0] = 0xAC;
  std::memcpy(&acs[1], "UPPER   ", 8);
  for (int i = 0; i < 256; ++i) acs[9 + i] = static_cast<uint8_t>(i >= 'a' && i <= 'z' ? i - 32 : i);
  // Positions count from 1. Key 0 is the 4 bytes from 69, and key 1 joins a string from 73 to 104
  // with a number from 105 to 108. That makes two keys but three segments, the count
  // ClearVolatileFields needs.
  return Structure(kLen, {{{69, 4, 0, kAutoIncrement}}, {{73, 32, kKeyDuplicates | kKeyAlternateSequence, kString},
                                                          {105, 4, kKeyDuplicates, kUnsignedBinary}}},
                   0, 4096, acs);
}

// What the table layer clears before it compares two structure blocks.
void ClearVolatileFields(Bytes* b, size_t segments) {
  // Bytes 0, 1, 4 and 5 of the header stay, so record length and key count are still compared,
  // while counts such as the record count at 6 are wiped.
  for (int i : {2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) (*b)[i] = 0;
  for (size_t s = 0; s < segments; ++s) {
    uint8_t* k = b->data() + 16 + 16 * s;
    // Key specs follow the 16-byte header, 16 bytes for each segment. Byte 10 is skipped here on
    // purpose of comparison: it and bytes 0 to 5 must survive the round trip.
    for (int i : {6, 7, 8, 9, 11, 12, 13, 14, 15}) k[i] = 0;
  }
}

TEST_F(Files, CreateReplacesOnlyWithKeyNumberZero) {
  const std::string path = Path("QVTRAP2.DAT");
  ASSERT_EQ(Create(path, TrapStructure()), kOk);
  Handle h;
  ASSERT_EQ(h.Open(path), kOk);
  ASSERT_EQ(h.Insert(Record(kLen, {{73, Text("node", 32)}})), kOk);
  // The handle is still open here, so replacing must fail even though the mode allows it. The same
  // call succeeds below once the handle is closed.
  EXPECT_EQ(Create(path, TrapStructure(), kCreateReplace), kFileInUse);
  ASSERT_EQ(h.Close(), kOk);
  EXPECT_EQ(Create(path, TrapStructure(), kCreateNoReplace), kFileExists);
  ASSERT_EQ(Create(path, TrapStructure(), kCreateReplace), kOk);
  ASSERT_EQ(h.Open(path), kOk);
  // An empty file proves that the replacement dropped the "node" record rather than reopening the
  // old file.
  EXPECT_EQ(h.Step(kStepFirst), kEndOfFile);
}

TEST_F(Files, StatAnswersTheStructureAsCreated) {
  const std::string path = Path("QVTRAP2.DAT");
  const Bytes created = TrapStructure();
  ASSERT_EQ(Create(path, created), kOk);
  Handle h;
  ASSERT_EQ(h.Open(path), kOk);
  // The auto-increment field is left at zero, so the file fills in three different values. This is
  // why key 0 has three unique values while key 1 has only two.
  for (const char* name : {"b", "a", "B"}) ASSERT_EQ(h.Insert(Record(kLen, {{73, Text(name, 32)}})), kOk);
  Bytes stat;
  ASSERT_EQ(h.Stat(&stat), kOk);
  // A fatal check, because the lines below index up to byte 38 and compare the two blocks byte for
  // byte.
  ASSERT_EQ(stat.size(), created.size());
  EXPECT_EQ(stat[6], 3);       // record count
  EXPECT_EQ(stat[16 + 6], 3);  // unique values of key 0
  EXPECT_EQ(stat[32 + 6], 2);  // key 1 folds "b" and "B" together through its collating sequence
  Bytes a = created, b = stat;
  ClearVolatileFields(&a, 3);
  ClearVolatileFields(&b, 3);
  EXPECT_EQ(a, b);
  // Twenty bytes cannot hold the header and three segment specs, which take 16 + 3 * 16 = 64
  // bytes.
  Bytes tooShort(20, 0);
  EXPECT_EQ(h.Raw(kStat, &tooShort, 0), kDataBufferTooShort);
}

struct BadBlock {
  const char* name;
  Bytes block;
  SHORT status;
};

TEST_F(Files, CreateRefusesBadStructureBlocks) {
  Bytes badAcs(265, 0);
  Bytes noSegments = Structure(100, {});
  // The header now claims one key, but no spec follows it.
  noSegments[4] = 1;
  // Each block breaks one rule. For example, a 4-byte key at position 98 ends at 98 + 4 - 1 = 101,
  // one past a 100-byte record, and position 0 is refused because positions start at 1. In
  // "segments disagree" both specs belong to one key, but only the first allows duplicates.
  const BadBlock cases[] = {
      {"page size", Structure(100, {{{1, 4, 0, kString}}}, 0, 1000), kPageSizeError},
      {"record longer than a page", Structure(600, {{{1, 4, 0, kString}}}, 0, 512), kInvalidRecordLength},
      {"key past the record", Structure(100, {{{98, 4, 0, kString}}}), kInvalidKeyPosition},
      {"key at position 0", Structure(100, {{{0, 4, 0, kString}}}), kInvalidKeyPosition},
      {"unknown type", Structure(100, {{{1, 4, 0, 5}}}), kKeyTypeError},
      {"integer of 3 bytes", Structure(100, {{{1, 3, 0, kInteger}}}), kInvalidKeyLength},
      {"segments disagree", Structure(100, {{{1, 4, kKeyDuplicates, kString}, {5, 4, 0, kString}}}),
       kInconsistentKeyFlags},
      {"sequence without signature", Structure(100, {{{1, 4, kKeyAlternateSequence, kString}}}, 0, 4096, badAcs),
       kInvalidCollatingSequence},
      {"sequence missing", Structure(100, {{{1, 4, kKeyAlternateSequence, kString}}}), kInvalidCollatingSequence},
      {"key specs missing", noSegments, kDataBufferTooShort},
      {"too many keys", [] { Bytes b = Structure(100, {}); b[4] = 25; return b; }(), kNumberOfKeys},
  };
  for (const BadBlock& c : cases) {
    EXPECT_EQ(Create(Path("BAD.DAT"), c.block), c.status) << c.name;
    // A refused Create must leave nothing on disk. All cases share this path, so a leftover file
    // would also disturb the cases after it.
    EXPECT_NE(access(Path("BAD.DAT").c_str(), F_OK), 0) << c.name;
  }
}

TEST_F(Files, OpenStatusesForMissingForeignAndDamagedFiles) {
  Handle h;
  EXPECT_EQ(h.Open(Path("NONE.DAT")), kFileNotFound);
  EXPECT_EQ(h.Open(""), kInvalidFileName);
  // X.DAT does not exist either, so this status shows that the open mode is judged before the file
  // is looked for.
  EXPECT_EQ(h.Open(Path("X.DAT"), 3), kInvalidOperation);

  // The temporary stream is destroyed at the end of the statement, which flushes the text to disk
  // before Open reads it.
  std::ofstream(Path("TEXT.DAT")) << "not a database at all, just some text that is long enough";
  EXPECT_EQ(h.Open(Path("TEXT.DAT")), kNotABtrieveFile);
  std::ofstream(Path("EMPTY.DAT")).close();
  EXPECT_EQ(h.Open(Path("EMPTY.DAT")), kNotABtrieveFile);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Path("OTHER.DAT").c_str(), &db), SQLITE_OK);
  // A valid SQLite database that even has a records table with position and data columns. That
  // likeness alone must not make it pass as a Btrieve file.
  sqlite3_exec(db, "CREATE TABLE records(position INTEGER PRIMARY KEY, data BLOB)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(h.Open(Path("OTHER.DAT")), kNotABtrieveFile);

  // Ours, with a structure that no longer parses, and with a trigger someone added.
  for (const char* damage : {"UPDATE btrieve_file SET structure = x'0102'",
                             "CREATE TRIGGER t AFTER INSERT ON records BEGIN DELETE FROM records; END"}) {
    const std::string path = Path("DAMAGED.DAT");
    // The path is reused for both kinds of damage, so the second round needs the replace mode. It
    // works because the failed Open of the first round leaves the file unheld.
    ASSERT_EQ(Create(path, Structure(16, {{{1, 4, 0, kString}}}), kCreateReplace), kOk);
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, damage, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(h.Open(path), kNotABtrieveFile) << damage;
  }

  // Pages overwritten with garbage: a status, never a crash.
  const std::string path = Path("TORN.DAT");
  ASSERT_EQ(Create(path, Structure(16, {{{1, 4, 0, kString}}})), kOk);
  ASSERT_EQ(h.Open(path), kOk);
  // Enough records to be stored well beyond the start of the file, where the junk is written.
  for (int i = 0; i < 300; ++i) ASSERT_EQ(h.Insert(Record(16, {{1, U32(i)}})), kOk);
  ASSERT_EQ(h.Close(), kOk);
  {
    // Opening for both input and output keeps the existing contents; output alone would truncate
    // the file. The inner block closes the stream, so the junk is written out before Open.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096 * 2);
    const std::string junk(4096 * 2, '\x5A');
    f.write(junk.data(), junk.size());
  }
  const SHORT s = h.Open(path);
  if (s == kOk) {
    SHORT r = h.Get(kGetFirst, 0);
    // The limit of 400 exceeds the 300 records, so a walk caught in a loop by the damage still
    // ends. It then ends with kOk and fails the check below, while reaching the end or an error
    // passes.
    for (int i = 0; i < 400 && r == kOk; ++i) r = h.Get(kGetNext, 0);
    EXPECT_NE(r, kOk);
    h.Close();
  } else {
    EXPECT_TRUE(s == kNotABtrieveFile || s == kIoError) << s;
  }
}

TEST_F(Files, StartVersionAndInactiveStatuses) {
  // The fixture has already started the engine, so a second start is answered with a status.
  EXPECT_EQ(WBTRVINIT("/m:40"), kAlreadyStarted);
  Bytes version(5, 0);
  Handle h;
  ASSERT_EQ(h.Raw(kVersion, &version, 0), kOk);
  EXPECT_EQ(version, (Bytes{6, 0, 15, 0, 'W'}));
  Bytes shortBuf(4, 0);
  EXPECT_EQ(h.Raw(kVersion, &shortBuf, 0), kDataBufferTooShort);
  EXPECT_EQ(h.Raw(99, &version, 0), kInvalidOperation);
  // The lock bias that gets accept is not valid on an Insert.
  EXPECT_EQ(h.Raw(kInsert + kSingleNoWaitLock, &version, 0), kInvalidOperation);

  const std::string path = Path("A.DAT");
  ASSERT_EQ(Create(path, Structure(16, {{{1, 4, 0, kString}}})), kOk);
  ASSERT_EQ(h.Open(path), kOk);
  ASSERT_EQ(WBTRVSTOP(), kOk);
  // While stopped, the engine answers kInactive before it considers the handle; the same call
  // after the restart reports the handle itself.
  EXPECT_EQ(h.Get(kGetFirst, 0), kInactive);
  ASSERT_EQ(WBTRVINIT(nullptr), kOk);
  EXPECT_EQ(h.Get(kGetFirst, 0), kFileNotOpen);  // the stop closed it
}

TEST_F(Files, RecordsAreReadableWithSqlite) {
  const std::string path = Path("QVTRAP2.DAT");
  ASSERT_EQ(Create(path, TrapStructure()), kOk);
  Handle h;
  ASSERT_EQ(h.Open(path), kOk);
  ASSERT_EQ(h.Insert(Record(kLen, {{73, Text("router-1", 32)}})), kOk);
  sqlite3* db = nullptr;
  // The Btrieve handle is still open, so this second connection sees the record only if the insert
  // is already committed.
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // SQLite's substr counts from 1 as key positions do, so 73 is the start of the string key in
  // both.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT position, length(data), substr(data, 73, 8) FROM records", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 1);
  EXPECT_EQ(sqlite3_column_int(st, 1), kLen);
  // The blob pointer is valid only until the statement is stepped or finalized, so the text is
  // copied into a string first.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_blob(st, 2)), 8), "router-1");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// The trap-file upgrade: the old file open exclusively, a new file created from its Stat block with the
// longer record, every record stepped over and inserted, then the new file renamed over the old one.
TEST_F(Files, UpgradeCopiesIntoAFileMadeFromStat) {
  constexpr uint16_t kOld = 475;
  const std::string old = Path("QVTRAP2.DAT"), tmp = Path("O053719M.042");
  Bytes oldBlock = TrapStructure();
  // The length is stored low byte first: 475 is 0x01DB, giving 0xDB and then 0x01.
  oldBlock[0] = kOld & 0xFF;
  oldBlock[1] = kOld >> 8;
  ASSERT_EQ(Create(old, oldBlock), kOk);
  Handle o, n;
  ASSERT_EQ(o.Open(old), kOk);
  for (int i = 0; i < 250; ++i) ASSERT_EQ(o.Insert(Record(kOld, {{73, Text("n" + std::to_string(i % 7), 32)}})), kOk);
  ASSERT_EQ(o.Close(), kOk);

  ASSERT_EQ(o.Open(old, kOpenExclusive), kOk);
  Bytes block;
  ASSERT_EQ(o.Stat(&block), kOk);
  block[0] = kLen & 0xFF;
  block[1] = kLen >> 8;
  // The block still carries the old file's record count of 250. Create must not take it over, or
  // the count checked at the end would not match the records copied.
  ASSERT_EQ(Create(tmp, block, kCreateReplace), kOk);
  ASSERT_EQ(n.Open(tmp), kOk);
  int copied = 0;
  for (SHORT s = o.Step(kStepFirst); s == kOk; s = o.Step(kStepNext)) {
    Bytes r(kLen, 0);
    // The new layout has 4 more bytes at offset 68: 68 + 4 + 407 = 479. They stay zero, and since
    // they are the auto-increment field, the new file numbers the records itself.
    std::copy(o.record().begin(), o.record().begin() + 68, r.begin());
    std::copy(o.record().begin() + 68, o.record().end(), r.begin() + 72);
    ASSERT_EQ(n.Insert(r), kOk);
    ++copied;
  }
  // The loop stops on any status other than kOk, so this count tells a complete copy from one cut
  // short by an error.
  EXPECT_EQ(copied, 250);
  // Both handles are closed before the names change on disk.
  ASSERT_EQ(n.Close(), kOk);
  ASSERT_EQ(o.Close(), kOk);
  ASSERT_EQ(unlink(old.c_str()), 0);
  ASSERT_EQ(rename(tmp.c_str(), old.c_str()), 0);

  ASSERT_EQ(n.Open(old), kOk);
  ASSERT_EQ(n.Stat(&block), kOk);
  EXPECT_EQ(block[0] | (block[1] << 8), kLen);
  EXPECT_EQ(block[6] | (block[7] << 8), 250);
  ASSERT_EQ(n.Get(kGetLast, 0), kOk);
  EXPECT_EQ(n.record().size(), kLen);
}

TEST_F(Files, VariableLengthRecords) {
  const std::string path = Path("VAR.DAT");
  // With variable length, 8 is the minimum record size: the 40-byte record is accepted and the
  // 7-byte one is refused.
  ASSERT_EQ(Create(path, Structure(8, {{{1, 4, 0, kUnsignedBinary}}}, kFileVariableLength)), kOk);
  Handle h;
  ASSERT_EQ(h.Open(path), kOk);
  Bytes longer = Record(40, {{1, U32(7)}, {30, Text("tail", 4)}});
  ASSERT_EQ(h.Insert(longer), kOk);
  ASSERT_EQ(h.Get(kGetFirst, 0, {}, 20), kDataBufferTooShort);
  ASSERT_EQ(h.Get(kGetFirst, 0, {}, 100), kOk);
  // The buffer offered was 100 bytes, so equality also shows that the true length of 40 came back.
  EXPECT_EQ(h.record(), longer);
  EXPECT_EQ(h.Insert(Bytes(7, 0)), kDataBufferTooShort);
}

}  // namespace
}  // namespace btrieve::test
