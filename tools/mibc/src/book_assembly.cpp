#include "book_assembly.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "oidbook_format.h"
#include "text_budget.h"

namespace mibc {

namespace fmt = oidbook::format;

namespace {

// The roots of the registration tree, which no module defines.
void AddRoots(Mibs& mibs) {
  static const char* const kRoots[] = {"ccitt", "iso", "joint-iso-ccitt"};
  std::set<std::uint32_t> used;
  for (const auto& [oid, n] : mibs.nodes) used.insert(oid[0]);
  for (std::uint32_t arc = 0; arc < 3; ++arc) {
    if (!used.count(arc) || mibs.nodes.count(Oid{arc})) continue;
    MibNode root;
    root.book.oid = {arc};
    root.book.name = kRoots[arc];
    mibs.nodes[root.book.oid] = root;
  }
}

// Nodes whose parent is not in the book cannot be reached; the map's order puts parents first.
void DropOrphans(Mibs& mibs, const Report& report) {
  for (auto it = mibs.nodes.begin(); it != mibs.nodes.end();) {
    const Oid& oid = it->first;
    bool keep = true;
    if (oid.size() > 1) {
      auto parent = mibs.nodes.find(Oid(oid.begin(), oid.end() - 1));
      if (parent == mibs.nodes.end()) {
        report("warning: " + mibs.modules[it->second.module] + ": no node names the parent of " +
               it->second.book.name + " (" + Dotted(oid) + "); left out");
        keep = false;
      } else if (parent->second.book.syntax != 0) {
        report("warning: " + mibs.modules[it->second.module] + ": " + it->second.book.name + " lies below the object " +
               parent->second.book.name + "; left out");
        keep = false;
      }
    }
    it = keep ? std::next(it) : mibs.nodes.erase(it);
  }
}

// OID_GETNEXTINDEX walks a row's index by arcs: from the row to its first index column, then
// from the row's column with that arc to the next one. That needs distinct arcs, each naming a
// column of the row; otherwise the caller would go round in circles, so no chain is written.
void ChainIndexes(Mibs& mibs, const Report& report) {
  for (auto& [rowOid, row] : mibs.nodes) {
    if (row.index.empty()) continue;
    for (const Oid& column : row.index) {
      auto c = mibs.nodes.find(column);
      if (c != mibs.nodes.end()) c->second.book.flags |= fmt::kFlagIndexColumn;
    }
    std::vector<Oid> steps;  // the row's own column at each index arc
    std::set<std::uint32_t> arcs;
    bool representable = true;
    for (const Oid& column : row.index) {
      Oid own = rowOid;
      own.push_back(column.back());
      if (!mibs.nodes.count(column) || !mibs.nodes.count(own) || !arcs.insert(column.back()).second) {
        representable = false;
        break;
      }
      steps.push_back(own);
    }
    if (!representable) {
      report("warning: " + mibs.modules[row.module] + ": the index of " + row.book.name +
             " cannot be walked by arcs within the row; written without index");
      continue;
    }
    row.book.indexNode = row.index[0];
    for (std::size_t k = 0; k + 1 < row.index.size(); ++k) mibs.nodes[steps[k]].book.indexNode = row.index[k + 1];
  }
}

std::string Folded(const std::string& s) {
  std::string f = s;
  for (char& c : f) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return f;
}

// A trap's enterprise as the loader resolves it: the node's name where that name is the book's
// only node of that name, else the dotted arcs.
std::string EnterpriseText(const Mibs& mibs, const Oid& enterprise, const std::map<std::string, int>& nameCount) {
  auto n = mibs.nodes.find(enterprise);
  if (n != mibs.nodes.end() && nameCount.at(Folded(n->second.book.name)) == 1) return n->second.book.name;
  return Dotted(enterprise);
}

void SayBudget(const Mibs& mibs, const BudgetReport& r, const char* kind, const Report& report) {
  if (!r.shortened.empty()) {
    std::string which;
    for (const auto& [m, count] : r.shortened)
      which += (which.empty() ? "" : ", ") + std::to_string(count) + " of " + mibs.modules[m];
    report("warning: " + std::string(kind) + " cut to their first sentence to stay within the 64 KB that the format addresses: " + which);
  }
  for (int m : r.droppedModules)
    report("warning: the " + std::string(kind) + " of " + mibs.modules[m] + " left out to stay within 64 KB");
}

}  // namespace

oidbook_writer::BookWriter AssembleBook(Mibs mibs, const Report& report) {
  AddRoots(mibs);
  DropOrphans(mibs, report);
  ChainIndexes(mibs, report);

  std::vector<BudgetText> descrs, refers, trapDescrs;
  for (auto& [oid, n] : mibs.nodes) {
    descrs.push_back({&n.book.descr, n.module});
    refers.push_back({&n.book.refer, n.module});
  }
  SayBudget(mibs, FitTexts(descrs, fmt::kTextAreaAddressable), "descriptions", report);
  SayBudget(mibs, FitTexts(refers, fmt::kTextAreaAddressable), "references", report);

  std::map<std::string, int> nameCount;
  for (const auto& [oid, n] : mibs.nodes) ++nameCount[Folded(n.book.name)];

  // Generic traps first, by number; then the others in the order the modules define them.
  std::stable_sort(mibs.traps.begin(), mibs.traps.end(), [](const MibTrap& a, const MibTrap& b) {
    return a.generic != b.generic ? a.generic : a.generic && a.number < b.number;
  });
  std::vector<oidbook_writer::BookTrap> traps;
  std::set<std::string> fixedStrings;  // trap strings that cannot be shortened
  for (MibTrap& t : mibs.traps) {
    oidbook_writer::BookTrap record;
    record.enterprise = t.generic ? fmt::kGenericEnterprise : EnterpriseText(mibs, t.enterprise, nameCount);
    record.name = t.name;
    record.descr = t.descr;
    record.number = t.number;
    fixedStrings.insert(record.enterprise);
    fixedStrings.insert(record.name);
    traps.push_back(std::move(record));
  }
  std::size_t fixed = 0;
  for (const std::string& s : fixedStrings) fixed += s.size() + 1;
  for (std::size_t i = 0; i < traps.size(); ++i) trapDescrs.push_back({&traps[i].descr, mibs.traps[i].module});
  if (fixed < fmt::kMaxBlockSize)
    SayBudget(mibs, FitTexts(trapDescrs, fmt::kMaxBlockSize - fixed), "trap descriptions", report);

  oidbook_writer::BookWriter writer;
  for (auto& [oid, n] : mibs.nodes) writer.AddNode(std::move(n.book));
  for (auto& t : traps) writer.AddTrap(std::move(t));
  return writer;
}

}  // namespace mibc
