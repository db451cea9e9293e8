// Files changed behind the record manager's back (by hand with the sqlite3 tool, or by a bad disk):
// records too short for their keys, positions that are not 4-byte numbers, a schema that is not ours.
// Each answers a status, found at Open or at the row that shows it; none crashes or loops.
#include <sqlite3.h>

#include <string>

#include "btrieve_fixture.h"

namespace btrieve::test {
namespace {

constexpr uint16_t kLen = 64;

class DamagedFiles : public BtrieveTest {
 protected:
  // Ten records on an integer key and a string key with duplicates.
  std::string MakeFile() {
    const std::string path = Path("DAMAGED.DAT");
    EXPECT_EQ(Create(path, Structure(kLen, {{{1, 4, 0, kInteger}}, {{33, 32, kKeyDuplicates, kZString}}}),
                     kCreateReplace),
              kOk);
    Handle h;
    EXPECT_EQ(h.Open(path), kOk);
    for (int32_t i = 1; i <= 10; ++i) {
      EXPECT_EQ(h.Insert(Record(kLen, {{1, I32(i)}, {33, Text("node-" + std::to_string(i % 3), 32)}})), kOk);
    }
    EXPECT_EQ(h.Close(), kOk);
    return path;
  }
  // Changes the file with SQLite's own tool set, as a person at the sqlite3 prompt would.
  static void Change(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
    sqlite3_close(db);
  }
};

// Every way through the file ends in a status within as many steps as there are records.
struct Walk {
  SHORT keyed[2] = {kOk, kOk};
  SHORT backwards = kOk;
  SHORT steps = kOk;
  SHORT direct = kOk;
};

Walk WalkAll(Handle& h) {
  Walk w;
  for (int key = 0; key < 2; ++key) {
    SHORT s = h.Get(kGetFirst, static_cast<signed char>(key));
    for (int i = 0; i < 12 && s == kOk; ++i) s = h.Get(kGetNext, static_cast<signed char>(key));
    w.keyed[key] = s;
  }
  SHORT s = h.Get(kGetLast, 1);
  for (int i = 0; i < 12 && s == kOk; ++i) s = h.Get(kGetPrevious, 1);
  w.backwards = s;
  s = h.Step(kStepFirst);
  for (int i = 0; i < 12 && s == kOk; ++i) s = h.Step(kStepNext);
  w.steps = s;
  w.direct = h.GetDirect(3, 0);
  return w;
}

TEST_F(DamagedFiles, ShortRecordsAnswerTwoWhereverTheyAreMet) {
  struct Case {
    const char* name;
    const char* sql;
  } cases[] = {
      {"one byte", "UPDATE records SET data = x'01' WHERE position = 3"},
      {"cut inside the string key", "UPDATE records SET data = substr(data, 1, 40) WHERE position = 3"},
      {"one byte short", "UPDATE records SET data = substr(data, 1, 63) WHERE position = 3"},
      {"empty", "UPDATE records SET data = x'' WHERE position = 3"},
      {"text, not bytes", "UPDATE records SET data = 'abc' WHERE position = 3"},
  };
  for (const Case& c : cases) {
    const std::string path = MakeFile();
    Change(path, c.sql);
    Handle h;
    ASSERT_EQ(h.Open(path), kOk) << c.name;
    const Walk w = WalkAll(h);
    EXPECT_EQ(w.keyed[0], kIoError) << c.name;
    EXPECT_EQ(w.keyed[1], kIoError) << c.name;
    EXPECT_EQ(w.backwards, kIoError) << c.name;
    EXPECT_EQ(w.steps, kIoError) << c.name;
    EXPECT_EQ(w.direct, kIoError) << c.name;
    EXPECT_EQ(h.Close(), kOk);
  }
}

TEST_F(DamagedFiles, PositionsOutsideFourBytesAreDamage) {
  for (const char* position : {"9000000000", "4294967296", "-1", "0"}) {
    const std::string path = MakeFile();
    const std::string move = std::string("UPDATE records SET position = ") + position + " WHERE position = 5";
    Change(path, move);
    Handle h;
    EXPECT_EQ(h.Open(path), kIoError) << position;

    // Met while the file is open: the row that shows it answers 2, and the walk ends.
    const std::string again = MakeFile();
    ASSERT_EQ(h.Open(again), kOk);
    Change(again, move);
    const Walk w = WalkAll(h);
    EXPECT_EQ(w.steps, kIoError) << position;
    EXPECT_EQ(w.keyed[0], kIoError) << position;
    EXPECT_EQ(h.Close(), kOk);
  }
}

TEST_F(DamagedFiles, SchemaNotExactlyOursIsNotOurFile) {
  const char* changes[] = {
      "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, 'data BLOB NOT NULL', "
      "'data BLOB NOT NULL CHECK (length(data) < 10)') WHERE name = 'records'",
      "CREATE TRIGGER t AFTER INSERT ON records BEGIN DELETE FROM records; END",
      "CREATE VIEW v AS SELECT * FROM records",
      "CREATE INDEX extra ON records(data)",
      "CREATE TABLE notes(x)",
      "ALTER TABLE records ADD COLUMN note TEXT DEFAULT 'x'",
      "DROP INDEX records_key1",
      "DROP INDEX records_key0; CREATE INDEX records_key0 ON records(key0)",
  };
  for (const char* change : changes) {
    const std::string path = MakeFile();
    Change(path, change);
    Handle h;
    EXPECT_EQ(h.Open(path), kNotABtrieveFile) << change;
  }
  // Statistics gathered by hand change no result: the file stays ours.
  const std::string path = MakeFile();
  Change(path, "ANALYZE");
  Handle h;
  ASSERT_EQ(h.Open(path), kOk);
  const Walk w = WalkAll(h);
  EXPECT_EQ(w.keyed[0], kEndOfFile);
  EXPECT_EQ(w.steps, kEndOfFile);
  EXPECT_EQ(h.Close(), kOk);
}

}  // namespace
}  // namespace btrieve::test
