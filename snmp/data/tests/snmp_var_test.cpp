/*
 * These tests pin how an SnmpVar is assigned, copied and archived. They hand newly allocated names
 * and values to its constructor and free none of them. Where a target already holds another name
 * and value, a part left behind by the assignment would show. The archive tests compare a reloaded
 * object, read the stored fields by hand, or load a mismatched pair.
 */
#include <gtest/gtest.h>

#include <vector>

#include "archive_helpers.h"
#include "snmp_var.h"

namespace {

ObjectIdentifier* NewOid(std::vector<DWORD> arcs) {
  return new ObjectIdentifier(arcs.data(), static_cast<int>(arcs.size()));
}

// Two pointers in braces select the range constructor, since a pointer does not convert to DWORD;
// the result is a copy, so comparisons go by content.
std::vector<DWORD> ArcsOf(const SnmpVar& v) { return {v.GetOidData(), v.GetOidData() + v.GetOidLength()}; }

TEST(SnmpVar, AssignmentCopiesEveryValueClassDeeply) {
  const BYTE ip[] = {10, 1, 2, 3};
  struct Case {
    WORD syntax;
    CObject* value;
  };
  const Case cases[] = {
      {SNMP_SYNTAX_INTEGER, new Integer(-9)},          {SNMP_SYNTAX_OCTETS, new OctetString(ip, 2)},
      {SNMP_SYNTAX_IPADDRESS, new OctetString(ip, 4)}, {SNMP_SYNTAX_OPAQUE, new OctetString(ip, 3)},
      {SNMP_SYNTAX_OID, NewOid({1, 3, 6})},            {SNMP_SYNTAX_COUNTER, new Unsigned(1)},
      {SNMP_SYNTAX_GAUGE, new Unsigned(2)},            {SNMP_SYNTAX_TIMETICKS, new Unsigned(3)},
  };
  for (const Case& c : cases) {
    SnmpVar source(NewOid({1, 3, 6, 1, 2, 1, 1, 3, 0}), c.syntax, c.value);
    SnmpVar target(NewOid({9}), SNMP_SYNTAX_INTEGER, new Integer(1));
    target = source;
    SCOPED_TRACE(c.syntax);
    EXPECT_EQ(target.GetSyntax(), c.syntax);
    EXPECT_EQ(ArcsOf(target), ArcsOf(source));
    ASSERT_NE(target.GetValue(), nullptr);
    // Different addresses show a deep copy: the target holds a value and a name of its own.
    EXPECT_NE(target.GetValue(), source.GetValue());
    EXPECT_NE(target.GetOid(), source.GetOid());
    EXPECT_TRUE(target.GetValue()->IsKindOf(source.GetValue()->GetRuntimeClass()));
    SnmpVar copy(source);
    EXPECT_EQ(ArcsOf(copy), ArcsOf(source));
  }
}

TEST(SnmpVar, NullSyntaxLeavesNeitherNameNorValue) {
  SnmpVar source(NewOid({1, 3, 6, 1}), SNMP_SYNTAX_NULL, nullptr);
  SnmpVar target(NewOid({1, 2}), SNMP_SYNTAX_INTEGER, new Integer(4));
  // The source does have a name of four arcs, yet assignment under the null syntax drops it; the
  // archive keeps the name of such a variable.
  target = source;
  EXPECT_EQ(target.GetSyntax(), SNMP_SYNTAX_NULL);
  EXPECT_EQ(target.GetOid(), nullptr);
  EXPECT_EQ(target.GetValue(), nullptr);
  EXPECT_EQ(target.GetOidLength(), 0);
  // The data pointer stays non-null without a name, so callers can pair it with the length 0.
  EXPECT_NE(target.GetOidData(), nullptr);
}

TEST(SnmpVar, UnknownSyntaxBecomesSyntax0WithoutNameOrValue) {
  SnmpVar source(NewOid({1, 3}), 0x46, new Unsigned(5));
  SnmpVar target(NewOid({1, 2}), SNMP_SYNTAX_INTEGER, new Integer(4));
  target = source;
  EXPECT_EQ(target.GetSyntax(), 0);
  EXPECT_EQ(target.GetOid(), nullptr);
  EXPECT_EQ(target.GetValue(), nullptr);
}

TEST(SnmpVar, SelfAssignmentAndMissingPartsAreSafe) {
  SnmpVar v(NewOid({1, 3, 6}), SNMP_SYNTAX_OCTETS, new OctetString);
  SnmpVar& same = v;
  // Both sides are one object: an assignment that deleted the old parts before copying them would
  // read freed memory here.
  v = same;
  EXPECT_EQ(v.GetOidLength(), 3);
  ASSERT_NE(v.GetValue(), nullptr);
  // A source without name or value, or with a value of the wrong class, gives an empty one.
  SnmpVar odd(nullptr, SNMP_SYNTAX_INTEGER, new OctetString);
  SnmpVar target;
  // The syntax decides what is built: an OctetString does not fit INTEGER, so the target gets a
  // new Integer, and the null name becomes an identifier of zero arcs, not a null pointer.
  target = odd;
  ASSERT_NE(target.GetOid(), nullptr);
  EXPECT_EQ(target.GetOidLength(), 0);
  ASSERT_NE(target.GetValue(), nullptr);
  EXPECT_TRUE(target.GetValue()->IsKindOf(RUNTIME_CLASS(Integer)));
}

TEST(SnmpVar, RoundTripsThroughTheArchive) {
  SnmpVar v(NewOid({1, 3, 6, 1, 2, 1, 1, 5, 0}), SNMP_SYNTAX_OCTETS, new OctetString((const BYTE*)"gw", 2), 7);
  auto back = RoundTrip(v);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetSyntax(), SNMP_SYNTAX_OCTETS);
  EXPECT_EQ(back->GetReserved(), 7);
  EXPECT_EQ(ArcsOf(*back), ArcsOf(v));
  ASSERT_NE(back->GetValue(), nullptr);
  EXPECT_EQ(static_cast<OctetString*>(back->GetValue())->GetLength(), 2);

  SnmpVar null(NewOid({1, 3}), SNMP_SYNTAX_NULL, nullptr);
  back = RoundTrip(null);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetValue(), nullptr);
  EXPECT_EQ(back->GetOidLength(), 2);
}

TEST(SnmpVar, ArchiveOrderIsNameValueSyntaxReserved) {
  // RoundTrip would still pass if storing and loading changed their order together; reading the
  // fields by hand would not.
  SnmpVar v(NewOid({1, 3}), SNMP_SYNTAX_INTEGER, new Integer(0x11223344), 0x5566);
  ThroughArchive([&](CArchive& ar) { v.Serialize(ar); },
                 [](CArchive& ar) {
                   CObject* name = ar.ReadObject(RUNTIME_CLASS(ObjectIdentifier));
                   CObject* value = ar.ReadObject(RUNTIME_CLASS(Integer));
                   WORD syntax = 0, reserved = 0;
                   ar >> syntax >> reserved;
                   EXPECT_EQ(static_cast<Integer*>(value)->GetValue(), 0x11223344);
                   EXPECT_EQ(syntax, SNMP_SYNTAX_INTEGER);
                   EXPECT_EQ(reserved, 0x5566);
                   delete name;
                   delete value;
                 });
}

TEST(SnmpVar, ValueOfAnotherClassThanItsSyntaxIsRefusedOnLoad) {
  // Syntax 2 with an OctetString value: readers would take the bytes for an Integer.
  SnmpVar forged(NewOid({1, 3}), SNMP_SYNTAX_INTEGER, new OctetString(reinterpret_cast<const BYTE*>("1"), 1));
  SnmpVar target;
  bool refused = false;
  ThroughArchive([&](CArchive& ar) { forged.Serialize(ar); },
                 [&](CArchive& ar) {
                   // Storing lets the mismatched pair through and loading refuses it. MFC throws
                   // archive exceptions by pointer, so the handler releases this one with Delete.
                   try {
                     target.Serialize(ar);
                   } catch (CArchiveException* e) {
                     refused = e->m_cause == CArchiveException::badClass;
                     e->Delete();
                   }
                 });
  EXPECT_TRUE(refused);
}

}  // namespace
