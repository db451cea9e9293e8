// The default compiled MIB as the system's callers use it.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "oidbook.h"
#include "oidbook_format.h"
#include "translate.h"

namespace fmt = oidbook::format;

namespace {

using Arcs = std::vector<DWORD>;

// Checks the shipped book against known MIB facts through the exported calls. The book is loaded
// once for the suite and unloaded after it, so the tests share one read-only book and none may
// unload it. Most tests turn a name into arcs with OidOf and pass those arcs to a getter, so a
// name that fails to resolve shows up as a failed field or label check. The trap tests instead use
// trap indexes, which are positions in the loaded table.
class DefaultBookTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(LOADMIB(OIDBOOK_DEFAULT_BOOK), LOADMIB_OK); }
  static void TearDownTestSuite() { UNLOADMIB(); }

  static Arcs OidOf(const std::string& text) { return oidbook_test::StringToOid(text); }
  static std::string NameOf(const Arcs& a) { return oidbook_test::OidToString(a); }
  static std::string Label(const std::string& object, LONG value) {
    Arcs a = OidOf(object);
    char buffer[64];
    INT2STRING(a.data(), static_cast<WORD>(a.size()), value, buffer, sizeof buffer);
    return buffer;
  }
  // An unresolved name gives -2, which keeps it apart from the getters' own -1 for arcs that name
  // no node and from 0, a valid field value.
  static SHORT Field(SHORT (*get)(const DWORD*, WORD), const std::string& object) {
    Arcs a = OidOf(object);
    return a.empty() ? SHORT(-2) : get(a.data(), static_cast<WORD>(a.size()));
  }
};

TEST_F(DefaultBookTest, MibTwoNames) {
  EXPECT_EQ(NameOf({1, 3, 6, 1, 2, 1, 1, 1, 0}), "sysDescr.0");
  EXPECT_EQ(OidOf("sysDescr.0"), (Arcs{1, 3, 6, 1, 2, 1, 1, 1, 0}));
  EXPECT_EQ(OidOf("ifInOctets.2"), (Arcs{1, 3, 6, 1, 2, 1, 2, 2, 1, 10, 2}));
  EXPECT_EQ(NameOf({1, 3, 6, 1, 4, 1, 2021, 4, 5, 0}), "memTotalReal.0");
  EXPECT_EQ(NameOf({1, 3, 6, 1, 4, 1, 8072, 3, 2, 10}), "linux");
  EXPECT_EQ(NameOf({1, 3, 6, 1, 6, 3, 1, 1, 5, 1}), "coldStart");
}

TEST_F(DefaultBookTest, SyntaxSizeAndAccessOfObjects) {
  EXPECT_EQ(Field(OID_GETSYNTAX, "sysUpTime"), fmt::kSyntaxTimeTicks);
  EXPECT_EQ(Field(OID_GETSYNTAX, "ifInOctets"), fmt::kSyntaxCounter);
  EXPECT_EQ(Field(OID_GETSYNTAX, "ifSpeed"), fmt::kSyntaxGauge);
  EXPECT_EQ(Field(OID_GETSYNTAX, "ipAdEntAddr"), fmt::kSyntaxIpAddress);
  EXPECT_EQ(Field(OID_GETSIZE, "ipAdEntAddr"), 4);
  EXPECT_EQ(Field(OID_GETSIZE, "atNetAddress"), fmt::kSizeNetworkAddress);
  EXPECT_EQ(Field(OID_GETSIZE, "sysDescr"), fmt::kSizeVariable);
  EXPECT_EQ(Field(OID_GETSYNTAX, "sysObjectID"), fmt::kSyntaxObjectId);
  // A table node exists but has no syntax of its own, so the answer is 0 and not -1.
  EXPECT_EQ(Field(OID_GETSYNTAX, "ifTable"), 0);
  // Masking with both bits and comparing with both demands read and write together, while other
  // access bits may be set freely.
  EXPECT_EQ(Field(OID_GETACCESS, "sysContact") & (fmt::kAccessRead | fmt::kAccessWrite),
            fmt::kAccessRead | fmt::kAccessWrite);
  EXPECT_EQ(Field(OID_GETACCESS, "ifStackEntry") & fmt::kAccessCreatable, fmt::kAccessCreatable);
  EXPECT_EQ(Field(OID_GETACCESS, "nsExtendConfigEntry") & fmt::kAccessCreatable, fmt::kAccessCreatable);
  EXPECT_EQ(Field(OID_GETACCESS, "ifEntry") & fmt::kAccessCreatable, 0);
  EXPECT_EQ(Field(OID_GETFLAGS, "ifIndex") & fmt::kFlagIndexColumn, fmt::kFlagIndexColumn);
  EXPECT_EQ(Field(OID_GETFLAGS, "ifSpecific") & fmt::kFlagDeprecated, fmt::kFlagDeprecated);
  EXPECT_EQ(OidOf("ifHCInOctets"), Arcs{}) << "Counter64 objects are left out";
}

TEST_F(DefaultBookTest, EnumerationLabels) {
  EXPECT_EQ(Label("ifAdminStatus", 2), "down(2)");
  EXPECT_EQ(Label("ifType", 6), "ethernetCsmacd(6)");
  EXPECT_EQ(Label("ifType", 99999), "99999");
  Arcs status = OidOf("ifOperStatus");
  std::vector<DWORD> values;
  // 0 starts the walk and 0 ends it; in between, each value returned is passed back to get the
  // next, here 0 to 1, 1 to 2 and so on until 7 gives 0.
  for (DWORD v = OID_GETENUMVAL(status.data(), static_cast<WORD>(status.size()), 0); v;
       v = OID_GETENUMVAL(status.data(), static_cast<WORD>(status.size()), v))
    values.push_back(v);
  EXPECT_EQ(values, (std::vector<DWORD>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(DefaultBookTest, IndexChainsOfTableEntries) {
  auto chain = [](const std::string& entry) {
    Arcs e = OidOf(entry);
    std::vector<DWORD> arcs;
    Arcs at = e;
    // The first call asks with the entry itself, later ones with the entry plus the last index
    // arc. For ipNetToMediaEntry the entry gives 1, entry.1 gives 3 and entry.3 gives 0. The limit
    // of 10 ends the loop if a chain runs in a circle.
    for (DWORD a = OID_GETNEXTINDEX(at.data(), static_cast<WORD>(at.size())); a && arcs.size() < 10;
         a = OID_GETNEXTINDEX(at.data(), static_cast<WORD>(at.size()))) {
      arcs.push_back(a);
      // Starting again from the entry keeps one arc behind it; appending to the old value would
      // ask for entry.1.3.
      at = e;
      at.push_back(a);
    }
    return arcs;
  };
  EXPECT_EQ(chain("ifEntry"), (std::vector<DWORD>{1}));
  EXPECT_EQ(chain("ipNetToMediaEntry"), (std::vector<DWORD>{1, 3}));
  EXPECT_EQ(chain("tcpConnEntry"), (std::vector<DWORD>{2, 3, 4, 5}));
  EXPECT_EQ(chain("ifStackEntry"), (std::vector<DWORD>{1, 2}));
  EXPECT_EQ(chain("ifXEntry"), (std::vector<DWORD>{1})) << "AUGMENTS ifEntry: ifIndex";
  EXPECT_EQ(chain("ifRcvAddressEntry"), (std::vector<DWORD>{})) << "ifIndex and its own column share arc 1";
}

TEST_F(DefaultBookTest, GenericTrapsAreListedOnceAndEnterpriseTrapsByNumber) {
  std::vector<std::string> names;
  char buffer[1024];
  // One name is stored per index, so names[i] belongs to trap i. The loop ends at the first index
  // past the table, where the call returns 0; a found trap counts its NUL too.
  for (WORD i = 0; TRAP_GETNAME(i, buffer, sizeof buffer); ++i) names.emplace_back(buffer);
  const char* generic[] = {"coldStart", "warmStart", "linkDown", "linkUp", "authenticationFailure", "egpNeighborLoss"};
  for (DWORD g = 0; g < 6; ++g) {
    WORD index = TRAP_GETNUMBER(g, 0, nullptr, 0);
    ASSERT_NE(index, TRAP_NONE) << g;
    EXPECT_EQ(names[index], generic[g]);
  }
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "no trap twice";

  const Arcs netSnmpNotificationPrefix{1, 3, 6, 1, 4, 1, 8072, 4};  // nsNotifyStart is ...8072.4.0.1
  // The enterprise must match in full length, so the 8 arcs stop before the 0 and the specific
  // number 1. The generic argument 6 is not compared when the specific number is nonzero.
  WORD start = TRAP_GETNUMBER(6, 1, netSnmpNotificationPrefix.data(), 8);
  ASSERT_NE(start, TRAP_NONE);
  EXPECT_EQ(names[start], "nsNotifyStart");
  const Arcs ucdTraps{1, 3, 6, 1, 4, 1, 2021, 251};
  WORD shutdown = TRAP_GETNUMBER(6, 2, ucdTraps.data(), 8);
  ASSERT_NE(shutdown, TRAP_NONE);
  EXPECT_EQ(names[shutdown], "ucdShutdown");
  LPCSTR descr = nullptr;
  // The length includes the NUL, so more than 1 means a description that is not empty.
  EXPECT_GT(TRAP_GETDESCR(shutdown, &descr), 1);
  EXPECT_NE(std::strstr(descr, "terminates"), nullptr) << descr;
}

TEST_F(DefaultBookTest, DescriptionsAreThere) {
  Arcs a = OidOf("sysDescr");
  // The zeroed buffer and the size of 511 leave the last byte 0, so a longer description that gets
  // cut is still terminated.
  char buffer[512] = {};
  ASSERT_GT(OID_GETDESCR(a.data(), static_cast<WORD>(a.size()), buffer, sizeof buffer - 1), 0);
  EXPECT_EQ(std::strncmp(buffer, "A textual description of the entity.", 36), 0) << buffer;
}

}  // namespace
