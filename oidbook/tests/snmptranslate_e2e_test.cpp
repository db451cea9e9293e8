// Every object node of the default book, named by OID2STRING and read back by STRING2OID, agrees
// with Net-SNMP's snmptranslate given exactly the same MIB files, in both directions.
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "book.h"
#include "oidbook.h"
#include "run_program.h"
#include "translate.h"

namespace {

// Names that occur twice in the modules: the book resolves them nearest the top, snmptranslate
// otherwise. The operating-system identities are in UCD-SNMP-MIB (ucdSnmpAgent, 2021.250) and
// again in NET-SNMP-TC (netSnmpAgentOIDs, 8072.3.2); the generic traps are RFC 1215 TRAP-TYPEs
// (trap records only in the book) and SNMPv2 notifications (snmpTraps).
const std::set<std::string> kExpectedDifferences = {
    "aix", "bsdi", "dragonfly", "freebsd", "hpux10", "hpux11", "hpux9", "irix", "linux", "macosx", "openbsd",
    "osf", "solaris", "sunos4", "ultrix", "unknown", "win32",
    "coldStart", "warmStart", "linkDown", "linkUp", "authenticationFailure",
};

std::string Dotted(const std::vector<DWORD>& arcs) {
  std::string s;
  for (DWORD a : arcs) s += "." + std::to_string(a);
  return s;
}

// snmptranslate over exactly the book's MIB files; the non-empty lines it printed.
std::vector<std::string> RunSnmptranslate(const std::vector<std::string>& options, const std::vector<std::string>& args) {
  std::vector<std::string> words = {SNMPTRANSLATE, "-M", OIDBOOK_MIB_DIR, "-m", OIDBOOK_DEFAULT_MODULES};
  words.insert(words.end(), options.begin(), options.end());
  words.insert(words.end(), args.begin(), args.end());
  std::vector<std::string> lines;
  std::istringstream in(oidbook_test::RunProgram(words));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// snmptranslate stops at the first input it does not know: those come back empty.
std::vector<std::string> TranslateAll(const std::vector<std::string>& options, const std::vector<std::string>& inputs) {
  std::vector<std::string> results;
  while (results.size() < inputs.size()) {
    std::vector<std::string> rest(inputs.begin() + static_cast<long>(results.size()), inputs.end());
    std::vector<std::string> got = RunSnmptranslate(options, rest);
    results.insert(results.end(), got.begin(), got.end());
    if (got.size() < rest.size()) results.emplace_back();
  }
  return results;
}

TEST(SnmptranslateTest, ObjectNamesAgreeInBothDirections) {
  ASSERT_EQ(access(SNMPTRANSLATE, X_OK), 0) << SNMPTRANSLATE << " is missing (Debian package snmp)";
  ASSERT_EQ(LOADMIB(OIDBOOK_DEFAULT_BOOK), LOADMIB_OK);
  const oidbook::Book& book = oidbook::TheBook();

  std::vector<std::string> oids, ourNames, ourOids;
  for (std::uint16_t k = 1; k < book.NodeLimit(); ++k) {
    std::uint16_t parent = book.NodeAt(k).parent;
    if (!book.Depth(k) || (parent && !book.IsInner(parent))) continue;  // enumeration labels
    std::vector<DWORD> path;
    for (std::uint16_t p = k; p; p = book.NodeAt(p).parent) path.insert(path.begin(), book.NodeAt(p).arc);
    std::string name = oidbook_test::OidToString(path);
    oids.push_back(Dotted(path));
    ourNames.push_back(name);
    ourOids.push_back(Dotted(oidbook_test::StringToOid(name)));
  }
  ASSERT_GT(oids.size(), 500u);

  std::vector<std::string> theirNames = TranslateAll({"-Os"}, oids);
  std::vector<std::string> theirOids = TranslateAll({"-IR", "-On"}, ourNames);
  std::set<std::string> differing;
  for (std::size_t i = 0; i < oids.size(); ++i) {
    bool agree = ourNames[i] == theirNames[i] && ourOids[i] == theirOids[i];
    if (agree) continue;
    differing.insert(ourNames[i]);
    if (kExpectedDifferences.count(ourNames[i])) continue;
    ADD_FAILURE() << oids[i] << ": OID2STRING " << ourNames[i] << ", snmptranslate " << theirNames[i]
                  << "; STRING2OID " << ourOids[i] << ", snmptranslate " << theirOids[i];
  }
  for (const std::string& name : kExpectedDifferences)
    EXPECT_TRUE(differing.count(name)) << name << " is listed as a difference but agrees";
  UNLOADMIB();
}

}  // namespace
