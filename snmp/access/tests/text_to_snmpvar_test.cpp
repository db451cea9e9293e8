/*
 * Feeds text and a syntax number to TextToSnmpVar and checks the value object that comes back, or
 * the refusal and its wording. The fixture puts the INI setting and the language texts in place
 * before a test body runs, since name lookup and error wording rest on them. The tests go through
 * Make, which settles who owns the name and hands the variable back in a smart pointer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ini_fixture.h"
#include "snmp_var.h"
#include "test_texts.h"
#include "text_to_snmpvar.h"

namespace {

class TextToVar : public ::testing::Test {
 protected:
  TextToVar() { ini_.WriteIni(std::string("[SNMP]\nMIB=") + DEFAULT_BOOK + "\n"); }

  // The variable made from text, or null with the error text in error_.
  std::unique_ptr<SnmpVar> Make(const std::string& text, WORD syntax, BOOL withList = FALSE) {
    // Nine arcs, 1.3.6.1.2.1.1.5.0. The name goes in by pointer, and the success branch checks
    // that the variable holds this very object rather than a copy.
    const DWORD arcs[] = {1, 3, 6, 1, 2, 1, 1, 5, 0};
    auto* name = new ObjectIdentifier(arcs, 9);
    error_ = "";
    SnmpVar* v = TextToSnmpVar(text.c_str(), withList, syntax, name, error_);
    if (!v) delete name;  // the name stays the caller's on failure
    else EXPECT_EQ(v->GetOid(), name);
    return std::unique_ptr<SnmpVar>(v);
  }

  IniFixture ini_;
  LanguageTextsInUse texts_;
  // Emptied at the start of Make, so a text found here afterwards comes from the latest call and
  // not from an earlier refusal.
  CString error_;
};

// These readers cast without a check, so the syntax must already have led to the matching class.
LONG IntegerOf(const SnmpVar& v) { return static_cast<Integer*>(v.GetValue())->GetValue(); }
DWORD UnsignedOf(const SnmpVar& v) { return static_cast<Unsigned*>(v.GetValue())->GetValue(); }
std::vector<BYTE> OctetsOf(const SnmpVar& v) {
  auto* o = static_cast<OctetString*>(v.GetValue());
  return {o->GetData(), o->GetData() + o->GetLength()};
}

TEST_F(TextToVar, EachSyntaxGetsItsValueClass) {
  auto i = Make("-42", 2);
  ASSERT_TRUE(i);
  EXPECT_TRUE(i->GetValue()->IsKindOf(RUNTIME_CLASS(Integer)));
  EXPECT_EQ(IntegerOf(*i), -42);
  EXPECT_EQ(i->GetSyntax(), 2);

  // 3000000000 is above the LONG maximum of 2147483647, so it comes through intact only if the
  // text is read as unsigned.
  for (WORD syntax : {65, 66, 67}) {
    auto u = Make("3000000000", syntax);
    ASSERT_TRUE(u) << syntax;
    EXPECT_TRUE(u->GetValue()->IsKindOf(RUNTIME_CLASS(Unsigned))) << syntax;
    EXPECT_EQ(UnsignedOf(*u), 3000000000u);
  }

  auto ip = Make("10.0.0.1", 64);
  ASSERT_TRUE(ip);
  EXPECT_EQ(OctetsOf(*ip), (std::vector<BYTE>{10, 0, 0, 1}));

  // The name resolves to 1.3.6.1.2.1.1.1.0: index 7 is the arc of sysDescr, index 8 the instance.
  // The length is asserted first because the indexing below relies on it.
  auto oid = Make("sysDescr.0", 6);
  ASSERT_TRUE(oid);
  auto* arcs = static_cast<ObjectIdentifier*>(oid->GetValue());
  ASSERT_EQ(arcs->GetLength(), 9);
  EXPECT_EQ(arcs->GetData()[7], 1u);
  EXPECT_EQ(arcs->GetData()[8], 0u);
}

TEST_F(TextToVar, OctetsByForm) {
  struct Case {
    std::string text;
    std::vector<BYTE> bytes;
  } const cases[] = {
      {"FF:00", {0xFF, 0x00}},
      {"ff", {0xFF}},
      {"public", {'p', 'u', 'b', 'l', 'i', 'c'}},
      {"", {}},
      {std::string(1024, 'a'), std::vector<BYTE>(1024, 'a')},
  };
  // Both syntaxes must read text alike: hex pairs become bytes, other text is copied character by
  // character. 1024 characters still pass; the refusal test tries 1025.
  for (WORD syntax : {4, 68})
    for (const auto& c : cases) {
      auto v = Make(c.text, syntax);
      ASSERT_TRUE(v) << c.text;
      EXPECT_EQ(OctetsOf(*v), c.bytes) << c.text;
    }
}

TEST_F(TextToVar, AnEnumerationEntryGivesItsValue) {
  auto v = Make("testing(3)", 2, TRUE);
  ASSERT_TRUE(v);
  EXPECT_EQ(IntegerOf(*v), 3);
  // Without the list flag the same text is judged as a plain integer and refused.
  EXPECT_FALSE(Make("testing(3)", 2, FALSE));
}

// The numeric cases sit one step outside the range: 2147483648 is LONG's maximum plus one,
// 4294967296 is DWORD's maximum plus one.
TEST_F(TextToVar, RefusalsSayWhatWasExpected) {
  struct Case {
    std::string text;
    WORD syntax;
    const char* error;
  } const cases[] = {
      {"x1", 2, "Cannot set \"x1\": an integer is expected."},
      {"2147483648", 2, "Cannot set \"2147483648\": an integer is expected."},
      {"-1", 65, "Cannot set \"-1\": an unsigned number is expected."},
      {"4294967296", 67, "Cannot set \"4294967296\": an unsigned number is expected."},
      {"256.0.0.1", 64, "Cannot set \"256.0.0.1\": an IP address such as 10.0.0.1 is expected."},
      {"nosuchname.0", 6, "Cannot set \"nosuchname.0\": an object identifier is expected."},
      {std::string(1025, 'a'), 4, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Make(c.text, c.syntax)) << c.text;
    // A null error marks the over-long text, for which a fragment of the message is enough.
    if (c.error) {
      EXPECT_STREQ(error_, c.error);
    } else {
      EXPECT_NE(std::string(error_).find("characters or hex pairs"), std::string::npos);
    }
  }
  // NULL and syntaxes that take no text: no variable and no error text.
  for (WORD syntax : {5, 0, 99}) {
    // "1" would be a valid integer, so the refusal must come from the syntax and not from the
    // text.
    EXPECT_FALSE(Make("1", syntax));
    EXPECT_STREQ(error_, "");
  }
}

}  // namespace
