#include "mib_reader.h"

#include "smi_api.h"

#include <algorithm>
#include <map>
#include <optional>

#include "module_definitions.h"
#include "node_syntax.h"
#include "oidbook_format.h"
#include "trap_mapping.h"

namespace mibc {

namespace fmt = oidbook::format;

namespace {

Report* g_report = nullptr;  // libsmi's error handler is a plain function

struct ParseError {
  int line = 0;
  std::string message;
};
std::map<std::string, std::vector<ParseError>>* g_parseErrors = nullptr;  // by file, errors only
int g_reportLevel = 3;  // the diagnostics asked for; errors are kept whatever it is

void OnSmiError(char* path, int line, int severity, char* message, char* tag) {
  if (path && severity <= 2 && g_parseErrors) (*g_parseErrors)[path].push_back({line, message ? message : ""});
  if (!g_report || severity > g_reportLevel) return;
  std::string where = path ? std::string(path) + ":" + std::to_string(line) + ": " : std::string();
  (*g_report)((severity <= 2 ? "error: " : "warning: ") + where + (message ? message : ""));
}

Oid OidOf(const SmiNode* n) { return Oid(n->oid, n->oid + n->oidlen); }

std::string TextOf(const char* s) { return s ? s : ""; }

// Takes the indentation of the MIB source out of a text: what all lines after the first have
// in common, and trailing blanks. The texts are shown as they stand and count against 64 KB.
std::string Tidy(const char* raw) {
  std::string s = TextOf(raw);
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    std::size_t end = s.find('\n', start);
    lines.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::size_t common = std::string::npos;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::size_t lead = lines[i].find_first_not_of(" \t");
    if (lead != std::string::npos) common = std::min(common, lead);
  }
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (i > 0 && common != std::string::npos) line.erase(0, std::min(common, line.size()));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (i > 0) out += '\n';
    out += line;
  }
  out.erase(out.find_last_not_of('\n') + 1);
  return out;
}

std::uint16_t AccessBits(const SmiNode* n) {
  switch (n->access) {
    case SMI_ACCESS_NOTIFY:
      return fmt::kAccessNotify;
    case SMI_ACCESS_READ_ONLY:
      return fmt::kAccessRead;
    case SMI_ACCESS_READ_WRITE:
      return fmt::kAccessRead | fmt::kAccessWrite;
    default:
      return 0;
  }
}

std::uint16_t KindFlags(const SmiNode* n) {
  std::uint16_t f = 0;
  switch (n->nodekind) {
    case SMI_NODEKIND_TABLE: f = fmt::kFlagTable; break;
    case SMI_NODEKIND_ROW: f = fmt::kFlagRow | (n->implied ? fmt::kFlagImplied : 0); break;
    case SMI_NODEKIND_COLUMN: f = fmt::kFlagColumn; break;
    case SMI_NODEKIND_SCALAR: f = fmt::kFlagScalar; break;
    case SMI_NODEKIND_NOTIFICATION: f = fmt::kFlagNotification; break;
    default: break;
  }
  if (n->status == SMI_STATUS_DEPRECATED) f |= fmt::kFlagDeprecated;
  if (n->status == SMI_STATUS_OBSOLETE) f |= fmt::kFlagObsolete;
  return f;
}

std::vector<oidbook_writer::Label> LabelsOf(SmiType* type) {
  std::vector<oidbook_writer::Label> labels;
  for (SmiType* t = type; t && labels.empty(); t = smiGetParentType(t))
    for (SmiNamedNumber* nn = smiGetFirstNamedNumber(t); nn; nn = smiGetNextNamedNumber(nn))
      labels.push_back({TextOf(nn->name), static_cast<std::uint32_t>(nn->value.value.integer32)});
  return labels;
}

std::vector<Oid> IndexOf(SmiNode* row) {
  SmiNode* source = row;
  if (row->indexkind == SMI_INDEX_AUGMENT || !smiGetFirstElement(row)) {
    if (SmiNode* related = smiGetRelatedNode(row)) source = related;
  }
  std::vector<Oid> index;
  for (SmiElement* e = smiGetFirstElement(source); e; e = smiGetNextElement(e))
    if (SmiNode* column = smiGetElementNode(e)) index.push_back(OidOf(column));
  return index;
}

// A label of an enterprise that the module uses without defining or importing it (RFC 1215
// names `snmp` so): the node of that name in the other modules, the latest first.
std::optional<Oid> ResolveLabel(const char* name, const std::vector<SmiModule*>& modules) {
  for (auto m = modules.rbegin(); m != modules.rend(); ++m) {
    SmiNode* n = smiGetNode(*m, name);
    if (n && n->nodekind != SMI_NODEKIND_UNKNOWN && smiGetNodeModule(n) == *m) return OidOf(n);
  }
  return std::nullopt;
}

// A label used before it is defined or imported, which libsmi places at the invalid identifier 0.
bool UnresolvedLabel(const SmiNode* n) {
  return n && n->nodekind == SMI_NODEKIND_UNKNOWN && n->name && (n->oidlen == 0 || (n->oidlen == 1 && n->oid[0] == 0));
}

SmiNode* UnresolvedAncestor(SmiNode* n) {
  for (SmiNode* p = smiGetParentNode(n); p; p = smiGetParentNode(p))
    if (UnresolvedLabel(p)) return p;
  return nullptr;
}

class Reader {
 public:
  Reader(const Report& report) : report_(report) {}

  Mibs Read(const ReadOptions& options);

 private:
  void TakeNode(SmiNode* n, int module, const std::string& moduleName);
  void TakeNotification(SmiNode* n, int module);
  void AddTrap(MibTrap t);
  bool CutShort(SmiModule* m, bool named);
  void ReportLeftOut(SmiModule* m, bool named);

  const Report& report_;
  Mibs mibs_;
  std::vector<SmiModule*> modules_;
  std::map<std::string, std::vector<ParseError>> parseErrors_;
};

// A module whose text ends inside a definition: libsmi keeps it half-built, and walking its nodes
// is not safe. It is left out whole.
bool Reader::CutShort(SmiModule* m, bool named) {
  auto errors = parseErrors_.find(TextOf(m->path));
  if (errors == parseErrors_.end()) return false;
  for (const ParseError& e : errors->second) {
    if (e.message.find("unexpected $end") == std::string::npos) continue;
    report_(std::string(named ? "error: " : "warning: ") + m->name + " (" + TextOf(m->path) + ") ends at line " +
            std::to_string(e.line) + " before its definitions do; the module is left out");
    if (named) mibs_.incomplete.emplace_back(m->name);
    return true;
  }
  return false;
}

// The definitions of the module's text that libsmi made no node of, because a parse error made it
// skip them (libsmi has reported the errors themselves).
void Reader::ReportLeftOut(SmiModule* m, bool named) {
  auto errors = parseErrors_.find(TextOf(m->path));
  if (errors == parseErrors_.end()) return;
  std::string lost;
  std::size_t count = 0;
  for (const Definition& d : ModuleDefinitions(TextOf(m->path))) {
    SmiNode* n = smiGetNode(m, d.name.c_str());
    if (n && smiGetNodeModule(n) == m) continue;
    ++count;
    lost += (lost.empty() ? "" : ", ") + d.name + " (line " + std::to_string(d.line) + ")";
  }
  if (count == 0) return;
  std::string lines;
  for (const ParseError& e : errors->second) lines += (lines.empty() ? "" : ", ") + std::to_string(e.line);
  report_(std::string(named ? "error: " : "warning: ") + m->name + ": the parse errors at line " + lines + " cost " +
          std::to_string(count) + (count == 1 ? " definition" : " definitions") + ", left out: " + lost);
  if (named) mibs_.incomplete.emplace_back(m->name);
}

Mibs Reader::Read(const ReadOptions& options) {
  std::vector<std::string> named;
  g_parseErrors = &parseErrors_;
  for (const std::string& file : options.files) {
    char* name = smiLoadModule(file.c_str());
    if (!name) {
      report_("error: cannot load a MIB module from " + file + "; left out");
      mibs_.incomplete.push_back(file);
      continue;
    }
    if (std::find(named.begin(), named.end(), name) == named.end()) named.emplace_back(name);
  }
  g_parseErrors = nullptr;
  // Precedence: modules only imported first, then the named ones in the order given.
  for (SmiModule* m = smiGetFirstModule(); m; m = smiGetNextModule(m))
    if (std::find(named.begin(), named.end(), m->name) == named.end() && !CutShort(m, false)) modules_.push_back(m);
  mibs_.firstNamed = modules_.size();
  for (const std::string& name : named)
    if (SmiModule* m = smiGetModule(name.c_str()); m && !CutShort(m, true)) modules_.push_back(m);
  for (std::size_t i = 0; i < modules_.size(); ++i) {
    mibs_.modules.emplace_back(modules_[i]->name);
    ReportLeftOut(modules_[i], i >= mibs_.firstNamed);
  }

  for (std::size_t i = 0; i < modules_.size(); ++i)
    for (SmiNode* n = smiGetFirstNode(modules_[i], SMI_NODEKIND_ANY); n; n = smiGetNextNode(n, SMI_NODEKIND_ANY))
      TakeNode(n, static_cast<int>(i), mibs_.modules[i]);
  for (std::size_t i = 0; i < modules_.size(); ++i)
    for (SmiNode* n = smiGetFirstNode(modules_[i], SMI_NODEKIND_NOTIFICATION); n;
         n = smiGetNextNode(n, SMI_NODEKIND_NOTIFICATION))
      TakeNotification(n, static_cast<int>(i));
  return std::move(mibs_);
}

void Reader::TakeNode(SmiNode* n, int module, const std::string& moduleName) {
  if (!n->name || n->nodekind == SMI_NODEKIND_UNKNOWN || n->oidlen == 0) return;
  if (SmiNode* label = UnresolvedAncestor(n)) {  // placed at an identifier that is not its own
    if (n->nodekind != SMI_NODEKIND_NOTIFICATION)  // traps are placed by the label's name
      report_("warning: " + moduleName + ": " + n->name + " lies below " + label->name +
              ", which does not resolve; left out");
    return;
  }
  MibNode node;
  node.module = module;
  oidbook_writer::BookNode& s = node.book;
  s.oid = OidOf(n);
  s.name = n->name;
  s.flags = KindFlags(n);
  s.access = AccessBits(n);
  s.descr = Tidy(n->description);
  s.refer = Tidy(n->reference);
  // libsmi keeps a MODULE-IDENTITY's description and reference with the module, not its node.
  SmiModule* own = modules_[module];
  if (smiGetModuleIdentityNode(own) == n) {
    if (s.descr.empty()) s.descr = Tidy(own->description);
    if (s.refer.empty()) s.refer = Tidy(own->reference);
  }
  if (n->nodekind == SMI_NODEKIND_SCALAR || n->nodekind == SMI_NODEKIND_COLUMN) {
    SmiType* type = smiGetNodeType(n);
    NodeSyntax syntax = SyntaxOf(type);
    if (syntax.kind == TypeClass::SixtyFourBit) {
      report_("warning: " + moduleName + ": " + s.name + " is a 64-bit object, which SNMPv1 cannot carry; left out");
      return;
    }
    if (syntax.kind == TypeClass::Unresolved) {
      report_("warning: " + moduleName + ": the type of " + s.name + " does not resolve; left out");
      return;
    }
    s.syntax = syntax.syntax;
    s.size = syntax.size;
    if (s.syntax == fmt::kSyntaxInteger) s.labels = LabelsOf(type);
  }
  if (n->nodekind == SMI_NODEKIND_ROW) {
    if (n->create) s.access |= fmt::kAccessCreatable;
    node.index = IndexOf(n);
  }
  mibs_.nodes[s.oid] = std::move(node);  // a later module's definition replaces an earlier one
}

void Reader::TakeNotification(SmiNode* n, int module) {
  if (!n->name || n->oidlen == 0) return;
  Oid oid = OidOf(n);
  if (SmiNode* label = UnresolvedAncestor(n)) {
    // The identifier lies below a label libsmi could not place: put it where the label's name is.
    std::optional<Oid> placed = ResolveLabel(label->name, modules_);
    if (!placed) {
      report_("warning: " + mibs_.modules[module] + ": the enterprise " + label->name + " of trap " + n->name +
              " does not resolve; left out");
      return;
    }
    placed->insert(placed->end(), oid.begin() + std::min<std::size_t>(label->oidlen, oid.size()), oid.end());
    oid = *placed;
  }
  std::optional<MibTrap> trap = V1Trap(oid);
  if (!trap) return;
  trap->name = n->name;
  trap->descr = Tidy(n->description);
  trap->module = module;
  AddTrap(std::move(*trap));
}

// One record per trap: a later module's definition of the same trap replaces the earlier one.
void Reader::AddTrap(MibTrap t) {
  for (MibTrap& old : mibs_.traps) {
    if (old.generic == t.generic && old.number == t.number && old.enterprise == t.enterprise) {
      old = std::move(t);
      return;
    }
  }
  mibs_.traps.push_back(std::move(t));
}

}  // namespace

std::string Dotted(const Oid& oid) {
  std::string s;
  for (std::uint32_t arc : oid) s += (s.empty() ? "" : ".") + std::to_string(arc);
  return s;
}

Mibs ReadMibs(const ReadOptions& options, const Report& report) {
  Report local = report;
  g_report = &local;
  smiInit("mibc");
  std::string path;
  for (const std::string& p : options.path) path += (path.empty() ? "" : ":") + p;
  smiSetPath(path.c_str());
  g_reportLevel = options.errorLevel;
  smiSetErrorLevel(std::max(options.errorLevel, 2));
  smiSetErrorHandler(OnSmiError);
  smiSetFlags(smiGetFlags() | SMI_FLAG_ERRORS);
  Mibs mibs = Reader(local).Read(options);
  smiExit();
  g_report = nullptr;
  return mibs;
}

}  // namespace mibc
