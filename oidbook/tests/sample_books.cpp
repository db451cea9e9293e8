/*
 * Builds two sample books as BookWriter values and turns a writer into bytes or a file on disk.
 * Small helpers fill a BookNode from its OID and name, and the builders adjust flags, index or
 * texts before handing the node over. Both trees are added parents first. Files go into one
 * directory per process, made when the first path is asked for.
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

// Leaves syntax, access and size at BookNode's defaults; object() builds on it and sets all three.
BookNode inner(Oid oid, std::string name) {
  BookNode n;
  n.oid = std::move(oid);
  n.name = std::move(name);
  return n;
}

BookNode object(Oid oid, std::string name, std::uint16_t syntax, std::uint16_t access, std::uint16_t size) {
  BookNode n = inner(std::move(oid), std::move(name));
  n.syntax = syntax;
  n.access = access;
  n.size = size;
  return n;
}

// Prefixes 1.3.6.1.2.1, so mib2({2, 1}) is 1.3.6.1.2.1.2.1 and an empty tail gives mib-2 itself.
Oid mib2(std::initializer_list<std::uint32_t> tail) {
  Oid oid{1, 3, 6, 1, 2, 1};
  oid.insert(oid.end(), tail);
  return oid;
}

}  // namespace

oidbook_writer::BookWriter mini_mib() {
  oidbook_writer::BookWriter w;
  w.add_node(inner({1}, "iso"));
  w.add_node(inner({1, 3}, "org"));
  w.add_node(inner({1, 3, 6}, "dod"));
  w.add_node(inner({1, 3, 6, 1}, "internet"));
  w.add_node(inner({1, 3, 6, 1, 2}, "mgmt"));
  w.add_node(inner({1, 3, 6, 1, 4}, "private"));
  w.add_node(inner({1, 3, 6, 1, 4, 1}, "enterprises"));
  w.add_node(inner({1, 3, 6, 1, 4, 1, 99}, "acme"));
  w.add_node(inner(mib2({}), "mib-2"));
  w.add_node(inner(mib2({1}), "system"));
  BookNode descr = object(mib2({1, 1}), "sysDescr", fmt::kSyntaxOctetString, fmt::kAccessRead, 0);
  descr.descr = "A textual description of the entity.";
  descr.refer = "RFC 1213";
  w.add_node(descr);
  w.add_node(object(mib2({1, 2}), "sysObjectID", fmt::kSyntaxObjectId, fmt::kAccessRead, 0));
  BookNode upTime = object(mib2({1, 3}), "sysUpTime", fmt::kSyntaxTimeTicks, fmt::kAccessRead, 4);
  upTime.refer = "the last reference";
  w.add_node(upTime);
  w.add_node(inner(mib2({2}), "interfaces"));
  w.add_node(object(mib2({2, 1}), "ifNumber", fmt::kSyntaxInteger, fmt::kAccessRead, 4));
  BookNode table = inner(mib2({2, 2}), "ifTable");
  table.flags = fmt::kFlagTable;
  w.add_node(table);
  BookNode entry = inner(mib2({2, 2, 1}), "ifEntry");
  entry.flags = fmt::kFlagRow;
  entry.access = fmt::kAccessCreatable;
  // The index is given as an OID, here that of ifIndex, which is added only after this entry.
  entry.indexNode = mib2({2, 2, 1, 1});
  w.add_node(entry);
  w.add_node(object(mib2({2, 2, 1, 1}), "ifIndex", fmt::kSyntaxInteger, fmt::kAccessRead, 4));
  BookNode admin = object(mib2({2, 2, 1, 7}), "ifAdminStatus", fmt::kSyntaxInteger,
                          fmt::kAccessRead | fmt::kAccessWrite, 4);
  admin.labels = {{"up", 1}, {"down", 2}, {"testing", 3}};
  w.add_node(admin);
  w.add_node(inner(mib2({3}), "at"));
  w.add_node(inner(mib2({3, 1}), "atTable"));
  BookNode atEntry = inner(mib2({3, 1, 1}), "atEntry");
  atEntry.indexNode = mib2({3, 1, 1, 1});
  w.add_node(atEntry);
  BookNode atIfIndex = object(mib2({3, 1, 1, 1}), "atIfIndex", fmt::kSyntaxInteger, fmt::kAccessRead, 4);
  atIfIndex.indexNode = mib2({3, 1, 1, 3});
  w.add_node(atIfIndex);
  w.add_node(object(mib2({3, 1, 1, 3}), "atNetAddress", fmt::kSyntaxIpAddress, fmt::kAccessRead,
                    fmt::kSizeNetworkAddress));
  w.add_node(inner(mib2({11}), "snmp"));

  w.add_trap({"SNMP", "coldStart", "The agent restarted.", 0});
  w.add_trap({"SNMP", "linkUp", "A link came up.", 3});
  w.add_trap({"acme", "acmeOverheat", "Too hot.", 1});
  // The first field is a dotted OID for which this book has no node, unlike acme above, and the
  // description is empty.
  w.add_trap({"1.3.6.1.4.1.77", "otherAlarm", "", 1});
  return w;
}

oidbook_writer::BookWriter repeated_names() {
  // t1(1) { c11(1) "dup" { "deep" { "leaf3" } }, c12(2) { "leaf3" } }
  // t2(2) { c21(1) "dup" { "leaf3" }, c22(2) "deep" }
  oidbook_writer::BookWriter w;
  w.add_node(inner({1}, "t1"));
  w.add_node(inner({1, 1}, "dup"));
  w.add_node(inner({1, 1, 1}, "deep"));
  w.add_node(inner({1, 1, 1, 1}, "leaf3"));
  w.add_node(inner({1, 2}, "c12"));
  w.add_node(inner({1, 2, 1}, "leaf3"));
  w.add_node(inner({2}, "t2"));
  // Differs from the name at 1.1 in case alone, so the two count as repeats only where case is
  // ignored.
  w.add_node(inner({2, 1}, "DUP"));
  // Arc 5 without siblings 1 to 4: an arc is not the node's position in its list.
  w.add_node(inner({2, 1, 5}, "leaf3"));
  w.add_node(inner({2, 2}, "deep"));
  return w;
}

namespace {

// Owns the directory for the run. The process id in its name keeps test programs running at the
// same time apart, and removal takes an error code so that the destructor does not throw.
struct TempDir {
  std::string path =
      (std::filesystem::temp_directory_path() / ("oidbook-test-" + std::to_string(getpid()))).string();
  TempDir() { std::filesystem::create_directories(path); }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

std::string temp_path(const std::string& name) {
  // Created on the first call and removed at program exit. Later calls share it, so the same name
  // gives the same path again.
  static const TempDir dir;
  return dir.path + "/" + name;
}

std::vector<std::uint8_t> bytes_of(const oidbook_writer::BookWriter& w) { return w.build(); }

std::string write_book(const std::string& name, const oidbook_writer::BookWriter& w) {
  return write_file(temp_path(name), w.build());
}

}  // namespace oidbook_test
