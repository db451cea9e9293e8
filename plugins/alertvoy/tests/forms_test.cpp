// The parts of ALERTVOY that are plain data: the trap table forms, the argument template of "Run
// External Program" and the MHS message file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "expand_arguments.h"
#include "farpool.h"
#include "mhs_file.h"
#include "trap_table_forms.h"

namespace {

using namespace alertvoy;
namespace fs = std::filesystem;

// Bytes of a table: numbers of the given width, strings with their NUL.
struct Bytes {
  // Grows by one byte at a time with no padding, so a number may start at an odd offset after a
  // string, as it does in the tables being read.
  std::vector<BYTE> b;
  Bytes& N(DWORD v, int width) {
    // Low byte first: N(0x0102, 2) appends 02 then 01. The width must not exceed 4, because
    // shifting a DWORD by 32 bits or more is undefined.
    for (int i = 0; i < width; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
    return *this;
  }
  Bytes& W(DWORD v) { return N(v, 2); }
  Bytes& D(DWORD v) { return N(v, 4); }
  // The empty string still costs one byte, its NUL, which is how a row gives an empty description.
  Bytes& S(const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
    return *this;
  }
};

// A marked table is 0xFFFF, a version, the agent's name, a count and then the entries; a short one
// starts with the count and has no name. An entry is trap id, enabled, name and description.
// "count beyond the bytes" promises 3 entries and brings 1, so the reader runs out at the second
// and the whole table is refused.
TEST(TrapTableResource, FormsAndTheirFaults) {
  struct Case {
    const char* what;
    Bytes bytes;
    TableStatus status;
    size_t entries;
  } cases[] = {
      {"marked", Bytes().W(0xFFFF).W(0).S("SNMP Traps").W(2).W(2).W(1).S("b").S("B").W(1).W(1).S("a").S("A"),
       TableStatus::Ok, 2},
      {"short", Bytes().W(1).W(5).W(0).S("x").S(""), TableStatus::Ok, 1},
      {"marked, empty", Bytes().W(0xFFFF).W(0).S("Agent").W(0), TableStatus::Ok, 0},
      {"future version", Bytes().W(0xFFFF).W(1).S("Agent").W(0), TableStatus::BadVersion, 0},
      {"trap id repeated", Bytes().W(2).W(3).W(1).S("a").S("").W(3).W(1).S("b").S(""), TableStatus::BadTrapId, 0},
      {"trap id 0", Bytes().W(1).W(0).W(1).S("a").S(""), TableStatus::BadTrapId, 0},
      {"count beyond the bytes", Bytes().W(3).W(1).W(1).S("a").S(""), TableStatus::Truncated, 0},
      {"name without its NUL", Bytes().W(1).W(1).W(1).N('a', 1), TableStatus::Truncated, 0},
      {"cut inside a number", Bytes().W(1).N(1, 1), TableStatus::Truncated, 0},
      {"nothing", Bytes(), TableStatus::Truncated, 0},
  };
  // The entry count is compared for Ok rows only; what a refused table holds is left open.
  for (const Case& c : cases) {
    TrapTable table;
    EXPECT_EQ(ReadTrapTableResource(c.bytes.b.data(), c.bytes.b.size(), table), c.status) << c.what;
    if (c.status == TableStatus::Ok) {
      EXPECT_EQ(table.entries.size(), c.entries) << c.what;
    }
  }
  TrapTable table;
  const Bytes marked = cases[0].bytes;
  // Must stop the test on failure, since the entries are indexed below. They keep the order of the
  // bytes: id 2 comes before id 1, unsorted.
  ASSERT_EQ(ReadTrapTableResource(marked.b.data(), marked.b.size(), table), TableStatus::Ok);
  EXPECT_TRUE(table.marked);
  EXPECT_EQ(table.agentName, "SNMP Traps");
  EXPECT_EQ(table.entries[0].trapId, 2u);
  EXPECT_EQ(table.entries[1].description, "A");
  TrapTable shortTable;
  ReadTrapTableResource(cases[1].bytes.b.data(), cases[1].bytes.b.size(), shortTable);
  EXPECT_FALSE(shortTable.marked);
  EXPECT_EQ(shortTable.entries[0].enabled, 0);
}

TEST(TrapTableBlock, ReadWithinItsDeclaredSizeAndEnabledNormalised) {
  // Puts the size in front of the body. A declared size of 0 asks for the true one, body plus 4,
  // because the size counts its own four bytes; any other value is written as given, to make a
  // block that misstates its length. The caller frees the result with GLOBALFREEPOINTER.
  auto block = [](Bytes body, DWORD declared) {
    Bytes whole = Bytes().D(declared ? declared : static_cast<DWORD>(body.b.size() + 4));
    whole.b.insert(whole.b.end(), body.b.begin(), body.b.end());
    auto* p = static_cast<BYTE*>(GLOBALALLOCPOINTER(static_cast<DWORD>(whole.b.size())));
    std::memcpy(p, whole.b.data(), whole.b.size());
    return p;
  };
  TrapTable table;
  // In a block the mark, version, count and trap ids are 32 bits wide, while enabled stays 16.
  // Trap id 70000 shows the difference: cut to 16 bits it would come out as 4464.
  BYTE* marked = block(Bytes().D(0xFFFFFFFF).D(0).S("Levels").D(2).D(70000).W(5).S("High").S("d").D(1).W(0).S("Low").S(""), 0);
  EXPECT_EQ(ReadTrapTableBlock(marked, table), TableStatus::Ok);
  ASSERT_EQ(table.entries.size(), 2u);
  EXPECT_EQ(table.entries[0].trapId, 70000u) << "32-bit trap ids";
  EXPECT_EQ(table.entries[0].enabled, 1) << "5 is enabled, stored as 1";
  EXPECT_EQ(table.agentName, "Levels");
  GLOBALFREEPOINTER(marked);

  BYTE* versioned = block(Bytes().D(0xFFFFFFFF).D(0x00010000).S("v").D(0), 0);
  EXPECT_EQ(ReadTrapTableBlock(versioned, table), TableStatus::Ok) << "only the low word of the version counts";
  GLOBALFREEPOINTER(versioned);
  // Differs from the block before only in which half of the version is set: 0x00010000 has a low
  // word of 0 and is read, 1 has a low word of 1 and is refused.
  BYTE* future = block(Bytes().D(0xFFFFFFFF).D(1).S("v").D(0), 0);
  EXPECT_EQ(ReadTrapTableBlock(future, table), TableStatus::BadVersion);
  GLOBALFREEPOINTER(future);

  // The declared size ends the block before its last entry.
  BYTE* cut = block(Bytes().D(1).D(9).W(1).S("name").S("descr"), 14);
  // Size, count and id take 4 + 4 + 4 bytes and enabled 2, so a declared 14 ends just before the
  // name. The name does follow in memory, but the reader must not take it.
  EXPECT_EQ(ReadTrapTableBlock(cut, table), TableStatus::Truncated);
  GLOBALFREEPOINTER(cut);
  // 20 bytes are written and 4000 declared, and the description 'x' has no NUL. A reader that
  // believed the declared size would search for the NUL beyond the block.
  BYTE* lying = block(Bytes().D(1).D(9).W(1).S("name").N('x', 1), 4000);
  EXPECT_EQ(ReadTrapTableBlock(lying, table), TableStatus::Truncated) << "never past the allocation";
  GLOBALFREEPOINTER(lying);
}

// Knows capital letters only, so the lower case "&s" and "&o" of the last case expand only if the
// letter is raised before this is asked. X holds blanks, quotes, a newline and an "&S" of its own:
// it has to come out as one word with that "&S" untouched.
std::optional<std::string> Fields(char letter) {
  switch (letter) {
    case 'S': return std::string(254, 'e');
    case 'O': return std::string("0 days 01:02:03.00");
    case 'X': return std::string("a b; rm -rf / `id` $(id) \"q\" 'q'\n&S");
    default: return std::nullopt;
  }
}

// A quoted part keeps its blanks, and "" in quotes is one empty word where an empty template gives
// none. An ampersand before a character without a field leaves that character, as in "100&%", and
// one at the very end vanishes without adding a word.
TEST(ExpandArguments, TheTemplateIsSplitBeforeFieldsAreExpanded) {
  struct Case {
    std::string templ;
    std::vector<std::string> words;
  } cases[] = {
      {"a&&b", {"a&b"}},
      {"100&%", {"100%"}},
      {"text &", {"text"}},
      {"&X", {"a b; rm -rf / `id` $(id) \"q\" 'q'\n&S"}},
      {"-m &X end", {"-m", "a b; rm -rf / `id` $(id) \"q\" 'q'\n&S", "end"}},
      {"\"at &O\" x", {"at 0 days 01:02:03.00", "x"}},
      {"\"\"", {""}},
      {"", {}},
      {"  spaced   out ", {"spaced", "out"}},
      {"&s at &o", {std::string(254, 'e'), "at", "0 days 01:02:03.00"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandArguments(c.templ, Fields).words, c.words) << c.templ;
  // Joined puts one blank between words: 254 for the first field, 4 for " at " and 18 for the
  // time, 276 in all and below the limit.
  EXPECT_EQ(ExpandArguments("&S at &O", Fields).Joined().size(), 254u + 4u + 18u);
}

TEST(ExpandArguments, AnExpansionThatWouldPassTheLimitIsItsLetter) {
  // The first two fields fit, at 254 + 1 + 254 = 509. The third would bring the line to 764, so
  // its letter stands in the word's place and is noted in tooLong.
  const Expansion e = ExpandArguments("&S &S &S", Fields);
  ASSERT_EQ(e.words.size(), 3u);
  EXPECT_EQ(e.words[1], std::string(254, 'e'));
  EXPECT_EQ(e.words[2], "S") << "254 + 1 + 254 + 1 + 254 is past 510";
  EXPECT_EQ(e.tooLong, std::vector<char>{'S'});
  // Plain text has no letter to fall back to, so it is cut at the limit instead.
  const Expansion full = ExpandArguments(std::string(600, 'x'), Fields);
  EXPECT_EQ(full.Joined().size(), kExpansionLimit);
}

class MhsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders. Tests
    // within one process reuse the name, which works because TearDown removes the folder after
    // each.
    dir_ = fs::temp_directory_path() / ("alertvoy-mhs-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before a test compares
    // them.
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_;
};

TEST_F(MhsFolder, NameRuleAndContent) {
  std::tm t{};
  t.tm_hour = 14;
  t.tm_min = 5;
  t.tm_sec = 9;
  t.tm_mday = 23;
  t.tm_mon = 6;  // July
  // Hour and month are letters counted from A as 0: hour 14 gives O, and July, counted as month 7
  // and not as tm_mon's 6, gives H. Between them stand minute 05, second 09 and day 23. The year
  // is not part of the name.
  EXPECT_EQ(MhsFileName(t), "O050923H");
  const std::time_t when = std::mktime(&t);
  // The values are recipient, sender, subject and body. CR and LF are dropped from the first
  // three, so "Bcc: x" ends up inside the To line, while the body keeps its newline.
  const MhsWrite w = WriteMhsMessage(dir_.string(), when, {"ops@ host\r\nBcc: x", "tolvex", "Trap\n", "body\n"});
  ASSERT_EQ(w.result, MhsResult::Written);
  EXPECT_EQ(w.name, MhsFileName(*std::localtime(&when)));
  std::ifstream in(dir_ / w.name);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "SMF-70\nTo : ops@ hostBcc: x\nFrom : tolvex\nSubject : Trap\n\nbody\n")
      << "no header line can be added through a value";
  EXPECT_EQ(Names(), std::vector<std::string>{w.name}) << "no temporary file is left";
}

TEST_F(MhsFolder, TakenNamesAndPlantedLinksStepToTheNextName) {
  const std::time_t when = 1'800'000'000;
  std::tm t{};
  localtime_r(&when, &t);
  const std::string first = MhsFileName(t);
  // The same time is passed for each message, so that every name after the first has to come from
  // stepping past a taken one.
  const MhsWrite a = WriteMhsMessage(dir_.string(), when, {"", "", "", "one\n"});
  const MhsWrite b = WriteMhsMessage(dir_.string(), when, {"", "", "", "two\n"});
  ASSERT_EQ(a.result, MhsResult::Written);
  ASSERT_EQ(b.result, MhsResult::Written);
  EXPECT_EQ(a.name, first);
  EXPECT_NE(b.name, a.name) << "the second message of the same second gets a name of its own";
  // A link planted at the name the next message would take is not followed.
  std::tm next{};
  // Two seconds on, counting on names that step by a second: the first message holds the name of
  // when, the second that of when + 1, and the third then meets the link.
  const std::time_t later = when + 2;
  localtime_r(&later, &next);
  const fs::path victim = dir_ / "victim";
  // The unnamed stream closes at the end of the statement, so "keep" is on disk before the link
  // and the third message come into play.
  std::ofstream(victim) << "keep";
  fs::create_symlink(victim, dir_ / MhsFileName(next));
  const MhsWrite c = WriteMhsMessage(dir_.string(), when, {"", "", "", "three\n"});
  ASSERT_EQ(c.result, MhsResult::Written);
  EXPECT_NE(c.name, MhsFileName(next));
  std::ifstream kept(victim);
  std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "keep");
  // Needed besides the content check: a writer that replaced the link with its own file would
  // leave the victim intact and still have taken the name.
  EXPECT_TRUE(fs::is_symlink(dir_ / MhsFileName(next)));
}

TEST_F(MhsFolder, AMissingFolderIsReported) {
  // The folder is not made on demand; a wrong path comes back as a result the caller can report.
  EXPECT_EQ(WriteMhsMessage((dir_ / "none").string(), 0, {"", "", "", "x"}).result, MhsResult::CannotCreate);
}

}  // namespace
