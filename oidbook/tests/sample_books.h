// Small books made with the writer: a few groups of MIB-II with traps, and a tree of repeated names.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "oidbook_writer.h"

namespace oidbook_test {

// iso.org.dod.internet.mgmt.mib-2 with system (sysDescr, sysObjectID, sysUpTime), interfaces
// (ifNumber, ifTable.ifEntry with ifIndex and the labelled ifAdminStatus), at.atEntry (indexed by
// atIfIndex then the NetworkAddress atNetAddress), and four traps.
oidbook_writer::BookWriter MiniMib();

// A tree where names repeat at one depth in different lists and at different depths.
oidbook_writer::BookWriter RepeatedNames();

// A fresh path for a test file (removed by the fixture at the end of the test program).
std::string TempPath(const std::string& name);

std::vector<std::uint8_t> BytesOf(const oidbook_writer::BookWriter& w);
std::string WriteBook(const std::string& name, const oidbook_writer::BookWriter& w);

}  // namespace oidbook_test
