/*
 * Builds two in-memory books node by node through BookWriter, and turns a writer into bytes or
 * into a file for the loader. The small node helpers fill in the common fields, and the few nodes
 * that need flags, labels, index references or texts are adjusted before AddNode. Files go into
 * one directory per process, which is created on first use and removed at exit.
 */
#include "sample_books.h"

#include <unistd.h>

#include <filesystem>

#include "oidbook_format.h"
#include "raw_book.h"

namespace oidbook_test {

namespace fmt = oidbook::format;
using oidbook_writer::BookNode;
using oidbook_writer::Oid;

namespace {

BookNode InnerNode(Oid oid, std::string name) {
  BookNode n;
  n.oid = std::move(oid);
  n.name = std::move(name);
  return n;
}

BookNode ObjectNode(Oid oid, std::string name, std::uint16_t syntax, std::uint16_t access, std::uint16_t size) {
  BookNode n = InnerNode(std::move(oid), std::move(name));
  n.syntax = syntax;
  n.access = access;
  n.size = size;
  return n;
}

// Prefixes the MIB-II root: Mib2({1, 1}) is 1.3.6.1.2.1.1.1, and Mib2({}) is the root itself.
Oid Mib2(std::initializer_list<std::uint32_t> tail) {
  Oid oid{1, 3, 6, 1, 2, 1};
  oid.insert(oid.end(), tail);
  return oid;
}

}  // namespace

oidbook_writer::BookWriter MiniMib() {
  oidbook_writer::BookWriter w;
  w.AddNode(InnerNode({1}, "iso"));
  w.AddNode(InnerNode({1, 3}, "org"));
  w.AddNode(InnerNode({1, 3, 6}, "dod"));
  w.AddNode(InnerNode({1, 3, 6, 1}, "internet"));
  w.AddNode(InnerNode({1, 3, 6, 1, 2}, "mgmt"));
  w.AddNode(InnerNode({1, 3, 6, 1, 4}, "private"));
  w.AddNode(InnerNode({1, 3, 6, 1, 4, 1}, "enterprises"));
  w.AddNode(InnerNode({1, 3, 6, 1, 4, 1, 99}, "acme"));
  w.AddNode(InnerNode(Mib2({}), "mib-2"));
  w.AddNode(InnerNode(Mib2({1}), "system"));
  BookNode descr = ObjectNode(Mib2({1, 1}), "sysDescr", fmt::kSyntaxOctetString, fmt::kAccessRead, 0);
  descr.descr = "A textual description of the entity.";
  descr.refer = "RFC 1213";
  w.AddNode(descr);
  w.AddNode(ObjectNode(Mib2({1, 2}), "sysObjectID", fmt::kSyntaxObjectId, fmt::kAccessRead, 0));
  // Has a reference but no description, where sysDescr has both.
  BookNode upTime = ObjectNode(Mib2({1, 3}), "sysUpTime", fmt::kSyntaxTimeTicks, fmt::kAccessRead, 4);
  upTime.refer = "the last reference";
  w.AddNode(upTime);
  w.AddNode(InnerNode(Mib2({2}), "interfaces"));
  w.AddNode(ObjectNode(Mib2({2, 1}), "ifNumber", fmt::kSyntaxInteger, fmt::kAccessRead, 4));
  BookNode table = InnerNode(Mib2({2, 2}), "ifTable");
  table.flags = fmt::kFlagTable;
  w.AddNode(table);
  BookNode entry = InnerNode(Mib2({2, 2, 1}), "ifEntry");
  entry.flags = fmt::kFlagRow;
  entry.access = fmt::kAccessCreatable;
  entry.indexNode = Mib2({2, 2, 1, 1});
  w.AddNode(entry);
  w.AddNode(ObjectNode(Mib2({2, 2, 1, 1}), "ifIndex", fmt::kSyntaxInteger, fmt::kAccessRead, 4));
  BookNode admin = ObjectNode(Mib2({2, 2, 1, 7}), "ifAdminStatus", fmt::kSyntaxInteger,
                          fmt::kAccessRead | fmt::kAccessWrite, 4);
  admin.labels = {{"up", 1}, {"down", 2}, {"testing", 3}};
  w.AddNode(admin);
  w.AddNode(InnerNode(Mib2({3}), "at"));
  // Unlike ifTable and ifEntry, these two carry no table or row flag; atEntry is recognisable as a
  // row only by its indexNode.
  w.AddNode(InnerNode(Mib2({3, 1}), "atTable"));
  BookNode atEntry = InnerNode(Mib2({3, 1, 1}), "atEntry");
  atEntry.indexNode = Mib2({3, 1, 1, 1});
  w.AddNode(atEntry);
  BookNode atIfIndex = ObjectNode(Mib2({3, 1, 1, 1}), "atIfIndex", fmt::kSyntaxInteger, fmt::kAccessRead, 4);
  // The index is a chain: atEntry points to atIfIndex, which points on to atNetAddress, giving a
  // two-part index.
  atIfIndex.indexNode = Mib2({3, 1, 1, 3});
  w.AddNode(atIfIndex);
  w.AddNode(ObjectNode(Mib2({3, 1, 1, 3}), "atNetAddress", fmt::kSyntaxIpAddress, fmt::kAccessRead,
                    fmt::kSizeNetworkAddress));
  w.AddNode(InnerNode(Mib2({11}), "snmp"));

  w.AddTrap({"SNMP", "coldStart", "The agent restarted.", 0});
  w.AddTrap({"SNMP", "linkUp", "A link came up.", 3});
  w.AddTrap({"acme", "acmeOverheat", "Too hot.", 1});
  // This enterprise has no node in the tree, while acme does. The trap also has an empty
  // description and shares number 1 with acmeOverheat, so only the enterprise tells those two
  // apart.
  w.AddTrap({"1.3.6.1.4.1.77", "otherAlarm", "", 1});
  return w;
}

oidbook_writer::BookWriter RepeatedNames() {
  // t1(1) { c11(1) "dup" { "deep" { "leaf3" } }, c12(2) { "leaf3" } }
  // t2(2) { c21(1) "dup" { "leaf3" }, c22(2) "deep" }
  oidbook_writer::BookWriter w;
  w.AddNode(InnerNode({1}, "t1"));
  w.AddNode(InnerNode({1, 1}, "dup"));
  w.AddNode(InnerNode({1, 1, 1}, "deep"));
  w.AddNode(InnerNode({1, 1, 1, 1}, "leaf3"));
  w.AddNode(InnerNode({1, 2}, "c12"));
  w.AddNode(InnerNode({1, 2, 1}, "leaf3"));
  w.AddNode(InnerNode({2}, "t2"));
  // Upper case on purpose: it must still match a search for "dup".
  w.AddNode(InnerNode({2, 1}, "DUP"));
  w.AddNode(InnerNode({2, 1, 5}, "leaf3"));
  w.AddNode(InnerNode({2, 2}, "deep"));
  return w;
}

namespace {

// The process id in the name keeps test programs running at the same time out of each other's
// files.
struct TempDir {
  std::string path =
      (std::filesystem::temp_directory_path() / ("oidbook-test-" + std::to_string(getpid()))).string();
  TempDir() { std::filesystem::create_directories(path); }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

std::string TempPath(const std::string& name) {
  // Constructed on the first call and destroyed at normal exit, so paths stay usable for the whole
  // run. The same name gives the same path again.
  static const TempDir dir;
  return dir.path + "/" + name;
}

std::vector<std::uint8_t> BytesOf(const oidbook_writer::BookWriter& w) { return w.Build(); }

std::string WriteBook(const std::string& name, const oidbook_writer::BookWriter& w) {
  return WriteFile(TempPath(name), w.Build());
}

}  // namespace oidbook_test
