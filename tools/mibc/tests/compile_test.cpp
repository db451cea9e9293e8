// Compiling MIB modules into a book and reading it back through the translator.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "book_assembly.h"
#include "mib_reader.h"
#include "oidbook.h"
#include "oidbook_format.h"
#include "translate.h"

namespace fmt = oidbook::format;

namespace {

using Arcs = std::vector<DWORD>;

// The outcome of one run: the lines reported while reading and while assembling, in order, and
// where the book was written.
struct Compiled {
  std::vector<std::string> reports;
  std::string path;
};

Compiled Compile(const std::vector<std::string>& files, const std::string& name) {
  Compiled c;
  mibc::ReadOptions options;
  options.files = files;
  options.path = {MIBC_TEST_DATA, NETSNMP_MIBS};
  // The folder of each input is searched as well, so modules lying beside it can be imported.
  for (const std::string& f : files) options.path.push_back(std::filesystem::path(f).parent_path().string());
  auto report = [&](const std::string& line) { c.reports.push_back(line); };
  mibc::Mibs mibs = mibc::ReadMibs(options, report);
  // The process id keeps test processes that run at the same time from writing to one file.
  c.path = (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".bin")).string();
  mibc::AssembleBook(std::move(mibs), report).Write(c.path);
  return c;
}

// Matches a part of a line, so a test can give the fixed words of a message and leave out counts
// or paths.
bool Reported(const Compiled& c, const std::string& text) {
  for (const std::string& r : c.reports)
    if (r.find(text) != std::string::npos) return true;
  return false;
}

Arcs OidOf(const std::string& text) { return oidbook_test::StringToOid(text); }

// Looks a name up in the loaded book and passes its identifier to f, so Load must come first. An
// unknown name gives -2 without calling f, and the caller's comparison then fails.
SHORT Field(SHORT (*f)(const DWORD*, WORD), const std::string& name) {
  Arcs a = OidOf(name);
  return a.empty() ? SHORT(-2) : f(a.data(), static_cast<WORD>(a.size()));
}

// LOADMIB and UNLOADMIB take no handle, so the tests share the translator's state. loaded_ records
// whether a book is open, and TearDown closes it even when an ASSERT ended the test early. A test
// that loads a second book calls Unload in between.
class CompileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (loaded_) UNLOADMIB();
  }
  void Load(const std::string& path) {
    // A failing ASSERT returns from Load alone, not from the test; loaded_ then stays false and
    // TearDown unloads nothing.
    ASSERT_EQ(LOADMIB(path.c_str()), LOADMIB_OK);
    loaded_ = true;
  }
  void Unload() {
    UNLOADMIB();
    loaded_ = false;
  }
  bool loaded_ = false;
};

// Follows objects, a table, texts and traps from an SMIv2 and an SMIv1 module through the compiler
// and back out of the translator.
TEST_F(CompileTest, SmiV2AndSmiV1Objects) {
  Compiled c = Compile({std::string(MIBC_TEST_DATA) + "/TOLVEX-TEST-MIB.mib", std::string(MIBC_TEST_DATA) + "/TOLVEX-V1-MIB.mib"},
                       "objects");
  Load(c.path);
  const Arcs tvMIB{1, 3, 6, 1, 4, 1, 99999};
  Arcs name = tvMIB;
  name.insert(name.end(), {1, 1});
  EXPECT_EQ(OidOf("tvName"), name);
  EXPECT_EQ(Field(OID_GETSYNTAX, "tvName"), fmt::kSyntaxOctetString);
  EXPECT_EQ(Field(OID_GETSIZE, "tvName"), 0) << "variable length";
  EXPECT_EQ(Field(OID_GETACCESS, "tvName"), fmt::kAccessRead | fmt::kAccessWrite);
  EXPECT_EQ(Field(OID_GETSIZE, "tvMac"), 6);
  // Compares the whole flag word, so a stray extra flag fails the test too.
  EXPECT_EQ(Field(OID_GETFLAGS, "tvMac"), fmt::kFlagScalar | fmt::kFlagDeprecated);
  // The reader's AccessBits gives just the read bit here; the enumerated bit is added after the
  // reader.
  EXPECT_EQ(Field(OID_GETACCESS, "tvState"), fmt::kAccessEnumerated | fmt::kAccessRead);
  Arcs state = OidOf("tvState");
  char text[32];
  // Labels are held as unsigned 32-bit values, so -1 is stored as 0xFFFFFFFF and has to be found
  // again from the signed value.
  INT2STRING(state.data(), static_cast<WORD>(state.size()), -1, text, sizeof text);
  EXPECT_STREQ(text, "broken(-1)");
  EXPECT_EQ(OidOf("tvBig"), Arcs{});
  EXPECT_TRUE(Reported(c, "tvBig is a 64-bit object, which SNMPv1 cannot carry; left out"));

  EXPECT_EQ(Field(OID_GETACCESS, "tvEntry") & fmt::kAccessCreatable, fmt::kAccessCreatable);
  // The reader asks SyntaxOf about scalars and columns, so a row keeps syntax 0.
  EXPECT_EQ(Field(OID_GETSYNTAX, "tvEntry"), 0);
  EXPECT_EQ(Field(OID_GETSYNTAX, "tvStatus"), fmt::kSyntaxInteger);
  // The reader's KindFlags knows nothing of index columns; that flag follows from the INDEX list
  // of tvEntry.
  EXPECT_EQ(Field(OID_GETFLAGS, "tvAddr"), fmt::kFlagColumn | fmt::kFlagIndexColumn);
  EXPECT_EQ(Field(OID_GETSIZE, "tvAddr"), 4);
  Arcs entry = OidOf("tvEntry");
  // Walks the INDEX columns by their last arc: the row itself leads to column 1, column 1 leads to
  // column 2, and 0 marks the end.
  EXPECT_EQ(OID_GETNEXTINDEX(entry.data(), static_cast<WORD>(entry.size())), 1u);
  entry.push_back(1);
  EXPECT_EQ(OID_GETNEXTINDEX(entry.data(), static_cast<WORD>(entry.size())), 2u);
  entry.back() = 2;
  EXPECT_EQ(OID_GETNEXTINDEX(entry.data(), static_cast<WORD>(entry.size())), 0u);

  Arcs descr = OidOf("tvName");
  char buffer[128] = {};
  // The buffer starts zeroed and its last byte is withheld from the call, so the text compared
  // below ends in a NUL in any case.
  OID_GETDESCR(descr.data(), static_cast<WORD>(descr.size()), buffer, sizeof buffer - 1);
  EXPECT_STREQ(buffer, "A name.  Indented\nover two lines.") << "the source's indentation is taken out";
  OID_GETREFER(descr.data(), static_cast<WORD>(descr.size()), buffer, sizeof buffer - 1);
  EXPECT_STREQ(buffer, "Nowhere.");
  // The module's own node carries the MODULE-IDENTITY's description like any other.
  OID_GETDESCR(tvMIB.data(), static_cast<WORD>(tvMIB.size()), buffer, sizeof buffer - 1);
  EXPECT_STREQ(buffer, "Objects of every kind the compiler handles.");

  EXPECT_EQ(Field(OID_GETSYNTAX, "tvV1Peer"), fmt::kSyntaxIpAddress);
  // NetworkAddress shares its syntax with IpAddress; the size is what tells the two apart.
  EXPECT_EQ(Field(OID_GETSIZE, "tvV1Peer"), fmt::kSizeNetworkAddress);
  EXPECT_EQ(Field(OID_GETSYNTAX, "tvV1Packets"), fmt::kSyntaxCounter);

  // The notification's enterprise is tvMIB (its parent tvNotifications, arc 0, dropped); the
  // TRAP-TYPE keeps its ENTERPRISE and number.
  char trap[64];
  // 6 is the generic number enterpriseSpecific, and 3 is the specific number, the last arc of the
  // notification's identifier.
  WORD alarm = TRAP_GETNUMBER(6, 3, tvMIB.data(), static_cast<WORD>(tvMIB.size()));
  ASSERT_NE(alarm, TRAP_NONE);
  TRAP_GETNAME(alarm, trap, sizeof trap);
  EXPECT_STREQ(trap, "tvAlarm");
  const Arcs tvV1{1, 3, 6, 1, 4, 1, 99998};
  WORD down = TRAP_GETNUMBER(6, 5, tvV1.data(), static_cast<WORD>(tvV1.size()));
  ASSERT_NE(down, TRAP_NONE);
  TRAP_GETNAME(down, trap, sizeof trap);
  EXPECT_STREQ(trap, "tvV1Down");
  LPCSTR text1 = nullptr;
  TRAP_GETDESCR(down, &text1);
  EXPECT_STREQ(text1, "The peer went away.");
}

// Modules whose descriptions exceed the 64 KB the format addresses.
std::string BigModule(const std::string& name, std::uint32_t arc, bool sentences) {
  std::string path = (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".mib")).string();
  std::ofstream out(path);
  out << name << " DEFINITIONS ::= BEGIN\nIMPORTS OBJECT-TYPE, Integer32, enterprises FROM SNMPv2-SMI;\n"
      << "big" << arc << " OBJECT IDENTIFIER ::= { enterprises " << arc << " }\n";
  for (int i = 10; i < 50; ++i) {  // two digits each: texts of one length
    // The flag picks the stage of FitTexts that gets exercised. "Object 10. " and 1000 x make 1011
    // characters that can be cut to 10; the x alone hold no full stop and cannot be shortened.
    out << "b" << arc << "o" << i << " OBJECT-TYPE\n SYNTAX Integer32\n MAX-ACCESS read-only\n STATUS current\n"
        << " DESCRIPTION \"" << (sentences ? "Object " + std::to_string(i) + ". " : std::string())
        << std::string(1000, 'x') << "\"\n ::= { big" << arc << " " << i << " }\n";
  }
  out << "END\n";
  return path;
}

TEST_F(CompileTest, LongDescriptionsAreCutThenDroppedForTheModulesNamedLast) {
  std::string first = BigModule("BIG-ONE-MIB", 90001, true);
  std::string second = BigModule("BIG-TWO-MIB", 90002, true);
  // Two modules of 40 texts, each 1011 characters and a NUL, take 80,961 bytes with the leading
  // empty string. A cut saves 1001 bytes, so at least sixteen are needed to get within 64 KB, well
  // short of all 80.
  Compiled cut = Compile({first, second}, "cut");
  EXPECT_TRUE(Reported(cut, "descriptions cut to their first sentence to stay within the 64 KB that the format addresses: ")) << cut.reports.size();
  EXPECT_TRUE(Reported(cut, " of BIG-ONE-MIB"));
  Load(cut.path);
  // All are equally long: the cut takes them in the book's order until the rest fits.
  Arcs o = OidOf("b90001o10");
  char buffer[64] = {};
  OID_GETDESCR(o.data(), static_cast<WORD>(o.size()), buffer, sizeof buffer - 1);
  EXPECT_STREQ(buffer, "Object 10.");
  o = OidOf("b90002o49");
  OID_GETDESCR(o.data(), static_cast<WORD>(o.size()), buffer, sizeof buffer - 1);
  // Twelve characters reach one past the first sentence, which shows that this text was not cut.
  // The buffer is too small for the whole of it.
  EXPECT_EQ(std::string(buffer).substr(0, 12), "Object 49. x");
  Unload();

  std::string third = BigModule("BIG-THREE-MIB", 90003, false);
  std::string fourth = BigModule("BIG-FOUR-MIB", 90004, false);
  // Without full stops the 80 texts keep their 80,081 bytes through the first stage. Dropping the
  // module named last frees 40,040, which is enough, so the other one keeps its texts.
  Compiled dropped = Compile({third, fourth}, "dropped");
  EXPECT_TRUE(Reported(dropped, "the descriptions of BIG-FOUR-MIB left out"));
  EXPECT_FALSE(Reported(dropped, "the descriptions of BIG-THREE-MIB left out"));
  Load(dropped.path);
  o = OidOf("b90003o49");
  EXPECT_EQ(OID_GETDESCR(o.data(), static_cast<WORD>(o.size()), buffer, 2), 2);
  EXPECT_EQ(buffer[0], 'x');
  o = OidOf("b90004o10");
  OID_GETDESCR(o.data(), static_cast<WORD>(o.size()), buffer, 2);
  // The buffer still held an x from the call before, so a 0 here was written by this call.
  EXPECT_EQ(buffer[0], 0);
  for (const std::string& f : {first, second, third, fourth}) std::filesystem::remove(f);
}

TEST_F(CompileTest, ModulesThatCannotBeLoadedAreReported) {
  mibc::ReadOptions options;
  options.files = {"/no/such/MODULE.mib"};
  std::vector<std::string> reports;
  // Calls ReadMibs directly, as no book is needed to see what was left out.
  mibc::Mibs mibs = mibc::ReadMibs(options, [&](const std::string& r) { reports.push_back(r); });
  // No named module was taken; modules loaded in other ways would not upset this check.
  EXPECT_EQ(mibs.firstNamed, mibs.modules.size());
  ASSERT_FALSE(reports.empty());
  // The reader adds its line after libsmi has given its own diagnostics for the file, hence the
  // last report.
  EXPECT_NE(reports.back().find("cannot load a MIB module from /no/such/MODULE.mib"), std::string::npos);
}

// TOLVEX-TEST-MIB under another module name, with one edit of its text.
std::string BrokenModule(const std::string& name, const std::string& from, const std::string& to, bool cutEnd) {
  std::ifstream in(std::string(MIBC_TEST_DATA) + "/TOLVEX-TEST-MIB.mib");
  std::stringstream whole;
  whole << in.rdbuf();
  std::string text = whole.str();
  // Replaces the first occurrence, the name in the module's header; 15 is the length of the old
  // name.
  text.replace(text.find("TOLVEX-TEST-MIB"), 15, name);
  // Moves the module to an arc of its own, so that its nodes do not share identifiers with the
  // unedited module's.
  text.replace(text.find("enterprises 99999"), 17, "enterprises 99997");
  // If the test data no longer contains the text to edit, find gives npos and replace throws, so a
  // case cannot pass with its edit missing. The edits used below keep the number of lines, on
  // which the expected line numbers depend.
  if (!from.empty()) text.replace(text.find(from), from.size(), to);
  // Takes away the rest of the module, its closing END included, so the parser meets the end of
  // the file too early.
  if (cutEnd) text.erase(text.find("tvTable OBJECT-TYPE"));
  std::string path = (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".mib")).string();
  // The unnamed stream is closed at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path) << text;
  return path;
}

// A module that libsmi cannot finish is left out whole (walking it is not safe); one whose parse
// errors cost definitions names each of them. Either way the module counts as not compiled whole,
// and the modules beside it are compiled as usual.
TEST_F(CompileTest, BrokenModulesAreReportedDefinitionByDefinition) {
  // One edit of the module: the parts of messages it must bring about, and the nodes that must and
  // must not survive under the module's name.
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    bool cutEnd;
    std::vector<std::string> reports;
    std::vector<std::string> kept, lost;
  };
  // The first case loses even tvName, which stands before the cut, because the module is left out
  // whole. In the second, the open string runs on to the next quotation mark and costs the
  // following definition too. In the third, the damage stays within tvMac.
  const std::vector<Case> cases = {
      {"CUT-END-MIB", "", "", true, {"CUT-END-MIB (", "before its definitions do; the module is left out"}, {}, {"tvName"}},
      {"OPEN-STRING-MIB", "\"A fixed-size string.\"", "\"A fixed-size string.", false,
       {"OPEN-STRING-MIB: the parse errors at line ", "tvMac (line 30)", "tvState (line 37)"}, {"tvName"}, {"tvMac", "tvState"}},
      {"NO-ASSIGN-MIB", "    ::= { tvObjects 2 }", "    { tvObjects 2 }", false,
       {"NO-ASSIGN-MIB: the parse errors at line 35 cost 1 definition, left out: tvMac (line 30)"}, {"tvName", "tvState"},
       {"tvMac"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::string path = BrokenModule(k.name, k.from, k.to, k.cutEnd);
    std::vector<std::string> reports;
    mibc::ReadOptions options;
    options.files = {path, std::string(MIBC_TEST_DATA) + "/TOLVEX-V1-MIB.mib"};
    options.path = {MIBC_TEST_DATA, NETSNMP_MIBS};
    mibc::Mibs mibs = mibc::ReadMibs(options, [&](const std::string& r) { reports.push_back(r); });
    // Wrapped so that Reported can search the lines; no book is written, so the path is empty.
    Compiled c{reports, ""};
    for (const std::string& r : k.reports) EXPECT_TRUE(Reported(c, r)) << r;
    // Exact equality: the broken module is listed once, and the sound one not at all. A module
    // that CutShort rejects never reaches ReportLeftOut, so it is not entered twice.
    EXPECT_EQ(mibs.incomplete, std::vector<std::string>{k.name});
    // The module is compared as well as the name, so a node of the same name from another module
    // does not count.
    auto has = [&](const std::string& name) {
      for (const auto& [oid, node] : mibs.nodes)
        if (node.book.name == name && mibs.modules[node.module] == k.name) return true;
      return false;
    };
    for (const std::string& n : k.kept) EXPECT_TRUE(has(n)) << n;
    for (const std::string& n : k.lost) EXPECT_FALSE(has(n)) << n;
    bool v1 = false;
    for (const auto& [oid, node] : mibs.nodes) v1 = v1 || node.book.name == "tvV1Peer";
    EXPECT_TRUE(v1) << "the sound module beside it is compiled";
    std::filesystem::remove(path);
  }
}

// Runs mibc; its exit status.
int RunMibc(std::vector<std::string> args) {
  // The program's path goes first and becomes argv[0]. args is a copy, so the caller's list is
  // unchanged.
  args.insert(args.begin(), {MIBC, "-q", "-p", NETSNMP_MIBS});
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which live until execv replaces the process;
    // execv needs the null pointer at the end.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Silences the child alone, so the errors these runs provoke stay out of the test's output.
    freopen("/dev/null", "w", stderr);
    execv(argv[0], argv.data());
    // Reached when execv fails. _exit skips the exit handlers and buffered output that the child
    // inherited from the test process.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A run ended by a signal gives 128 plus its number, such as 139 for signal 11, and so cannot
  // pass for the 0 or 1 that the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(MibcProgram, ExitsNonZeroUnlessEveryNamedModuleCompiledWhole) {
  std::string good = std::string(MIBC_TEST_DATA) + "/TOLVEX-V1-MIB.mib";
  std::string cut = BrokenModule("CUT-PROGRAM-MIB", "", "", true);
  std::string lossy = BrokenModule("LOSSY-PROGRAM-MIB", "    ::= { tvObjects 2 }", "    { tvObjects 2 }", false);
  std::string out = (std::filesystem::temp_directory_path() / ("mibc-out-" + std::to_string(getpid()) + ".bin")).string();
  EXPECT_EQ(RunMibc({"-o", out, good}), 0);
  EXPECT_TRUE(std::filesystem::exists(out));
  // Covers both ways to be incomplete: a module left out whole, and one that lost a single
  // definition.
  for (const std::string& broken : {cut, lossy}) {
    SCOPED_TRACE(broken);
    // Removes the book of the run before, so that the check for the file speaks of this run.
    std::filesystem::remove(out);
    EXPECT_EQ(RunMibc({"-o", out, broken, good}), 1);
    EXPECT_FALSE(std::filesystem::exists(out)) << "nothing written";
    EXPECT_EQ(RunMibc({"-k", "-o", out, broken, good}), 0) << "-k keeps going";
    EXPECT_TRUE(std::filesystem::exists(out));
  }
  EXPECT_EQ(RunMibc({"-o", out, cut}), 1) << "no module left";
  for (const std::string& f : {cut, lossy, out}) std::filesystem::remove(f);
}

}  // namespace
