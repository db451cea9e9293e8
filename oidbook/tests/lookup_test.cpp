// The lookups over a small book made by the writer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "book.h"
#include "oidbook.h"
#include "oidbook_format.h"
#include "sample_books.h"

namespace fmt = oidbook::format;

namespace {

using Arcs = std::vector<DWORD>;

// Runs the exported lookups over one small book whose nodes, labels, texts and traps are known,
// and checks results, lengths and buffer limits. The fixture loads the book once for its suite;
// its helpers wrap the calls that write to buffers and prefill these with a marker, so that bytes
// left unwritten can be told from a result. Arcs are mostly built below this prefix. The last test
// needs the opposite state, no book at all, and so depends on the fixture's unload.
const Arcs kMib2{1, 3, 6, 1, 2, 1};
// Mib2({1, 1, 0}) gives 1.3.6.1.2.1.1.1.0, the instance of sysDescr.
Arcs Mib2(std::initializer_list<DWORD> tail) {
  Arcs a = kMib2;
  a.insert(a.end(), tail);
  return a;
}
WORD ArcCount(const Arcs& a) { return static_cast<WORD>(a.size()); }

class LookupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(LOADMIB(oidbook_test::WriteBook("lookup.bin", oidbook_test::MiniMib()).c_str()), LOADMIB_OK);
  }
  static void TearDownTestSuite() { UNLOADMIB(); }

  // A length of 0 passes a null buffer to test counting without output; the vector still gets one
  // element. The call's own return value goes out through result, since it can exceed the length
  // of the text returned.
  static std::string Oid2String(const Arcs& a, WORD length = 256, WORD* result = nullptr) {
    std::vector<char> buffer(length ? length : 1, '#');
    WORD r = OID2STRING(a.data(), ArcCount(a), length ? buffer.data() : nullptr, length);
    if (result) *result = r;
    return length ? std::string(buffer.data()) : std::string();
  }
  static std::string Int2String(const Arcs& a, LONG v, WORD length = 64) {
    std::vector<char> buffer(length, '#');
    INT2STRING(a.data(), ArcCount(a), v, buffer.data(), length);
    return buffer.data();
  }
  static std::string Uns2String(const Arcs& a, DWORD v, WORD length = 64) {
    std::vector<char> buffer(length, '#');
    UNS2STRING(a.data(), ArcCount(a), v, buffer.data(), length);
    return buffer.data();
  }
  // STRING2OID writes into the text it parses, so it gets a writable copy, and textAfter shows
  // what is left of it. A count of 0 comes back as an empty vector, which is how the tests see a
  // failure.
  static Arcs String2Oid(const std::string& text, WORD max = 64, std::string* textAfter = nullptr) {
    std::vector<char> t(text.begin(), text.end());
    t.push_back(0);
    // Four extra elements behind the maximum hold a marker, so an arc written too far is noticed.
    Arcs arcs(max + 4, 0xDEADBEEF);
    WORD count = STRING2OID(t.data(), arcs.data(), max);
    for (std::size_t i = max; i < arcs.size(); ++i) EXPECT_EQ(arcs[i], 0xDEADBEEF) << "written past the maximum";
    if (textAfter) *textAfter = t.data();
    arcs.resize(count);
    return arcs;
  }
};

TEST_F(LookupTest, Oid2StringNamesTheDeepestNodeAndLeavesTheRestNumeric) {
  struct Case {
    Arcs arcs;
    const char* text;
  };
  const Case cases[] = {
      {Mib2({1, 1, 0}), "sysDescr.0"},
      {Mib2({1, 1}), "sysDescr"},
      {Mib2({1, 9, 4}), "system.9.4"},       // partly known
      {Mib2({2, 2, 1, 7, 1}), "ifAdminStatus.1"},  // arcs behind a leaf stay numbers, labels or not
      {Mib2({2, 2, 1, 7, 1, 2}), "ifAdminStatus.1.2"},
      {{5, 1, 4294967295u}, "5.1.4294967295"},  // first arc unknown
      {{1}, "iso"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    WORD result = 0;
    EXPECT_EQ(Oid2String(c.arcs, 256, &result), c.text);
    // The result is the text length without the NUL; empty arcs give an empty text and 0.
    EXPECT_EQ(result, std::strlen(c.text));
  }
}

TEST_F(LookupTest, Oid2StringCutsToTheBufferAndCountsEverything) {
  WORD result = 0;
  // A length of 5 leaves 4 characters and the NUL, while the result still counts all 10 of
  // "sysDescr.0".
  EXPECT_EQ(Oid2String(Mib2({1, 1, 0}), 5, &result), "sysD");
  EXPECT_EQ(result, 10);
  // The cut can fall inside an arc: 11 of the 14 characters fit, so 12345 shows as 12. A caller
  // has to compare the result with its length to notice.
  EXPECT_EQ(Oid2String(Mib2({1, 1, 12345}), 12, &result), "sysDescr.12");
  EXPECT_EQ(result, 14);
  EXPECT_EQ(Oid2String({7, 8}, 2, &result), "7");
  EXPECT_EQ(result, 3);
  EXPECT_EQ(Oid2String(Mib2({1, 1}), 1, &result), "");
  EXPECT_EQ(result, 8);
  Oid2String(Mib2({1, 1}), 0, &result);  // no buffer at all: nothing written
  EXPECT_EQ(result, 8);
}

TEST_F(LookupTest, ValuesShowTheirLabels) {
  // The trailing 3 is an instance arc; labels are still taken from ifAdminStatus, the deepest node
  // these arcs reach.
  const Arcs admin = Mib2({2, 2, 1, 7, 3});
  EXPECT_EQ(Int2String(admin, 1), "up(1)");
  EXPECT_EQ(Uns2String(admin, 2), "down(2)");
  EXPECT_EQ(Int2String(admin, 7), "7");
  EXPECT_EQ(Int2String(admin, -5), "-5");
  EXPECT_EQ(Uns2String(admin, 4294967295u), "4294967295");
  EXPECT_EQ(Int2String(Mib2({2, 1, 0}), 1), "1") << "no labels";
  EXPECT_EQ(Int2String({9, 9}, 1), "1") << "no node";
  EXPECT_EQ(Int2String(admin, 3, 8), "testing") << "no room left for the value";
  // With 4 bytes, "up" and the NUL leave one character free, and the value is not begun. With 5
  // bytes two are free, so "(1" is written and the closing bracket is lost.
  EXPECT_EQ(Int2String(admin, 1, 4), "up") << "one character left is not enough";
  EXPECT_EQ(Int2String(admin, 1, 5), "up(1");
  EXPECT_EQ(Int2String(admin, 7, 1), "");
  EXPECT_EQ(Int2String(admin, 12345, 3), "12");
}

TEST_F(LookupTest, String2OidReadsNumbersAndNames) {
  std::string after;
  EXPECT_EQ(String2Oid("sysDescr.0", 64, &after), Mib2({1, 1, 0}));
  EXPECT_EQ(after, "sysDescr") << "the name is left NUL-terminated in the caller's text";
  EXPECT_EQ(String2Oid("1.3.6.1", 64, &after), (Arcs{1, 3, 6, 1}));
  EXPECT_EQ(after, "1.3.6.1");
  EXPECT_EQ(String2Oid("SYSUPTIME"), Mib2({1, 3})) << "names match ignoring case";
  // After the last dot the position equals the text length, so the parse loop ends without seeing
  // an empty component.
  EXPECT_EQ(String2Oid("1.3.6.1."), (Arcs{1, 3, 6, 1}));
  EXPECT_EQ(String2Oid("4294967295.0"), (Arcs{4294967295u, 0}));
  // A name after a prefix is looked for below the prefix's node.
  EXPECT_EQ(String2Oid("mib-2.sysUpTime.0"), Mib2({1, 3, 0}));
  EXPECT_EQ(String2Oid("1.3.6.1.2.1.ifAdminStatus.2"), Mib2({2, 2, 1, 7, 2}));
  EXPECT_EQ(String2Oid("iso.org.dod"), (Arcs{1, 3, 6}));

  // One bad component fails the whole text, even if arcs were already stored: "1.3.6.x" stores
  // three and still returns 0. An empty component is looked up as a name, and "12ab" is taken for
  // a number because of its first character.
  const char* failures[] = {
      "noSuchName", "", ".1", "1..3", "1.3.6.x", "sysDescr.sysUpTime",  // a name below a leaf
      "system.ifIndex",   // not below system
      "5.sysDescr",       // the prefix names no node
      "4294967296",       // too big for an arc
      "12ab.3",
  };
  for (const char* text : failures) EXPECT_EQ(String2Oid(text), Arcs{}) << text;
}

TEST_F(LookupTest, String2OidNeverReportsMoreArcsThanItWrote) {
  EXPECT_EQ(String2Oid("sysDescr.0", 9), Mib2({1, 1, 0}));
  // The name fills all 8 places, so the arc after it is refused and the count drops to 0 rather
  // than staying at 8.
  EXPECT_EQ(String2Oid("sysDescr.0", 8), Arcs{}) << "the instance arc does not fit";
  // The path needs 8 places; WritePath compares this with the maximum before it stores anything.
  EXPECT_EQ(String2Oid("sysDescr", 7), Arcs{}) << "the name's path does not fit";
  EXPECT_EQ(String2Oid("1.2.3", 2), Arcs{});
  EXPECT_EQ(String2Oid("1.2.3", 0), Arcs{});
}

TEST_F(LookupTest, NodeFieldsOfTheDeepestNode) {
  const Arcs sysDescr0 = Mib2({1, 1, 0});
  EXPECT_EQ(OID_GETSYNTAX(sysDescr0.data(), ArcCount(sysDescr0)), fmt::kSyntaxOctetString);
  EXPECT_EQ(OID_GETSIZE(sysDescr0.data(), ArcCount(sysDescr0)), 0);
  EXPECT_EQ(OID_GETACCESS(sysDescr0.data(), ArcCount(sysDescr0)), fmt::kAccessRead);
  // The node covers 8 of the 9 arcs passed, so a caller can tell that one instance arc follows.
  EXPECT_EQ(OID_GETOIDSIZE(sysDescr0.data(), ArcCount(sysDescr0)), 8);
  // A node without a syntax gives 0, while arcs that reach no node give -1 below.
  EXPECT_EQ(OID_GETSYNTAX(kMib2.data(), ArcCount(kMib2)), 0);

  const Arcs entry = Mib2({2, 2, 1});
  EXPECT_EQ(OID_GETACCESS(entry.data(), ArcCount(entry)) & fmt::kAccessCreatable, fmt::kAccessCreatable);
  EXPECT_EQ(OID_GETFLAGS(entry.data(), ArcCount(entry)), fmt::kFlagRow);
  const Arcs admin = Mib2({2, 2, 1, 7});
  EXPECT_EQ(OID_GETACCESS(admin.data(), ArcCount(admin)),
            fmt::kAccessEnumerated | fmt::kAccessRead | fmt::kAccessWrite);
  const Arcs netAddress = Mib2({3, 1, 1, 3});
  EXPECT_EQ(OID_GETSIZE(netAddress.data(), ArcCount(netAddress)), fmt::kSizeNetworkAddress);

  const Arcs unknown{5, 1};
  EXPECT_EQ(OID_GETSYNTAX(unknown.data(), ArcCount(unknown)), -1);
  EXPECT_EQ(OID_GETACCESS(unknown.data(), ArcCount(unknown)), -1);
  EXPECT_EQ(OID_GETFLAGS(unknown.data(), ArcCount(unknown)), -1);
  EXPECT_EQ(OID_GETSIZE(unknown.data(), ArcCount(unknown)), -1);
  // The arc count has no -1 for an unknown node; 0 says that no arc was matched.
  EXPECT_EQ(OID_GETOIDSIZE(unknown.data(), ArcCount(unknown)), 0);
  EXPECT_EQ(OID_GETSYNTAX(nullptr, 3), -1);
}

TEST_F(LookupTest, ChildSiblingAndIndexArcs) {
  EXPECT_EQ(OID_GETCHILD(kMib2.data(), ArcCount(kMib2)), 1u);
  const Arcs system = Mib2({1});
  EXPECT_EQ(OID_GETSIBLING(system.data(), ArcCount(system)), 2u);
  const Arcs upTime = Mib2({1, 3});
  // 0 stands for no further arc in the child, sibling and index calls alike.
  EXPECT_EQ(OID_GETSIBLING(upTime.data(), ArcCount(upTime)), 0u) << "last child";
  EXPECT_EQ(OID_GETCHILD(upTime.data(), ArcCount(upTime)), 0u);
  // The index chain of atEntry: atIfIndex (1), then from atEntry.1 on atNetAddress (3), then none.
  Arcs at = Mib2({3, 1, 1});
  DWORD arc = OID_GETNEXTINDEX(at.data(), ArcCount(at));
  EXPECT_EQ(arc, 1u);
  at.push_back(arc);
  arc = OID_GETNEXTINDEX(at.data(), ArcCount(at));
  EXPECT_EQ(arc, 3u);
  // The index arc is replaced, not appended: the next question is entry.3, not entry.1.3.
  at.back() = arc;
  EXPECT_EQ(OID_GETNEXTINDEX(at.data(), ArcCount(at)), 0u);
  const Arcs unknown{5};
  EXPECT_EQ(OID_GETCHILD(unknown.data(), 1), 0u);
}

TEST_F(LookupTest, EnumerationValuesInTurn) {
  const Arcs admin = Mib2({2, 2, 1, 7, 4});
  std::vector<DWORD> values;
  // Passing 0 asks for the first label and each result asks for the one after it, so 3 gives 0 and
  // ends the loop.
  for (DWORD v = OID_GETENUMVAL(admin.data(), ArcCount(admin), 0); v; v = OID_GETENUMVAL(admin.data(), ArcCount(admin), v))
    values.push_back(v);
  EXPECT_EQ(values, (std::vector<DWORD>{1, 2, 3}));
  // An unknown value and the last label both give 0, so the answer alone does not tell them apart.
  EXPECT_EQ(OID_GETENUMVAL(admin.data(), ArcCount(admin), 9), 0u) << "not a label";
  const Arcs ifNumber = Mib2({2, 1});
  EXPECT_EQ(OID_GETENUMVAL(ifNumber.data(), ArcCount(ifNumber), 0), 0u);
}

TEST_F(LookupTest, DescriptionsAndReferencesAreReadFromTheFile) {
  const Arcs sysDescr = Mib2({1, 1, 0});
  const char kText[] = "A textual description of the entity.";
  char buffer[64];
  std::memset(buffer, '#', sizeof buffer);
  // The size is that of the text with its NUL, 37 bytes, so the terminator is part of what is
  // read.
  WORD read = OID_GETDESCR(sysDescr.data(), ArcCount(sysDescr), buffer, sizeof kText);
  EXPECT_EQ(read, sizeof kText);
  EXPECT_STREQ(buffer, kText);
  EXPECT_EQ(OID_GETREFER(sysDescr.data(), ArcCount(sysDescr), buffer, 9), 9);
  EXPECT_STREQ(buffer, "RFC 1213");

  // The last text of the file: only what is there is read, the rest of the buffer stays zero.
  const Arcs upTime = Mib2({1, 3});
  std::memset(buffer, '#', sizeof buffer);
  // 64 bytes are asked for, but the file ends after the 18 characters and their NUL, so 19 is
  // returned.
  EXPECT_EQ(OID_GETREFER(upTime.data(), ArcCount(upTime), buffer, sizeof buffer), std::strlen("the last reference") + 1);
  EXPECT_STREQ(buffer, "the last reference");
  // The buffer was filled with markers, so a 0 here shows that the call cleared the part it did
  // not read.
  EXPECT_EQ(buffer[sizeof buffer - 1], 0);

  const Arcs noText = Mib2({2});
  EXPECT_EQ(OID_GETDESCR(noText.data(), ArcCount(noText), buffer, 1), 1) << "empty text: its NUL";
  EXPECT_EQ(buffer[0], 0);
  const Arcs unknown{5};
  EXPECT_EQ(OID_GETDESCR(unknown.data(), 1, buffer, sizeof buffer), 0);
}

TEST_F(LookupTest, TrapsByIndexAndByNumber) {
  char name[64];
  EXPECT_EQ(TRAP_GETNAME(0, name, sizeof name), std::strlen("coldStart") + 1);
  EXPECT_STREQ(name, "coldStart");
  std::strcpy(name, "unchanged");
  // "coldStart" needs 10 bytes with its NUL, so 9 is one short: the return value tells the size
  // needed and the buffer stays untouched.
  EXPECT_EQ(TRAP_GETNAME(0, name, 9), 10) << "the name is copied only when it fits";
  EXPECT_STREQ(name, "unchanged");
  EXPECT_EQ(TRAP_GETNAME(4, name, sizeof name), 0) << "the trap count is past the end";
  LPCSTR descr = nullptr;
  EXPECT_EQ(TRAP_GETDESCR(1, &descr), std::strlen("A link came up.") + 1);
  EXPECT_STREQ(descr, "A link came up.");
  EXPECT_EQ(TRAP_GETDESCR(4, &descr), 0);

  const Arcs acme{1, 3, 6, 1, 4, 1, 99};
  const Arcs other{1, 3, 6, 1, 4, 1, 77};
  struct Case {
    DWORD generic, specific;
    const Arcs* enterprise;
    WORD index;
  };
  // Two traps share the specific number 1 and differ just by enterprise, so acme finds index 2 and
  // the other finds 3. The mib-2 arcs fail on length alone, 6 against 7.
  const Case cases[] = {
      {0, 0, nullptr, 0},         {3, 0, &acme, 1},  // generic traps ignore the enterprise
      {4, 0, nullptr, TRAP_NONE}, {6, 1, &acme, 2},  // enterprise by name
      {6, 1, &other, 3},                             // enterprise as dotted arcs
      {6, 2, &acme, TRAP_NONE},   {6, 1, &kMib2, TRAP_NONE},
  };
  for (const Case& c : cases) {
    const DWORD* arcs = c.enterprise ? c.enterprise->data() : nullptr;
    WORD count = c.enterprise ? ArcCount(*c.enterprise) : 0;
    EXPECT_EQ(TRAP_GETNUMBER(c.generic, c.specific, arcs, count), c.index) << c.generic << "/" << c.specific;
  }
}

TEST(UnloadedLookupTest, FindNothing) {
  // A load left over from an earlier test in the same process would make the checks below
  // meaningless, so the test stops here.
  ASSERT_FALSE(oidbook::TheBook().Loaded());
  const DWORD arcs[] = {1, 3, 6};
  char buffer[32];
  EXPECT_EQ(OID_GETSYNTAX(arcs, 3), -1);
  // Numeric output needs no book: "1.3.6" is written as it stands, while a name such as "iso"
  // cannot be resolved.
  EXPECT_EQ(OID2STRING(arcs, 3, buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "1.3.6");
  char text[] = "iso";
  DWORD out[4];
  EXPECT_EQ(STRING2OID(text, out, 4), 0);
  EXPECT_EQ(TRAP_GETNAME(0, buffer, sizeof buffer), 0);
  EXPECT_EQ(TRAP_GETNUMBER(0, 0, nullptr, 0), TRAP_NONE);
  EXPECT_EQ(OID_GETDESCR(arcs, 3, buffer, sizeof buffer), 0);
}

}  // namespace
