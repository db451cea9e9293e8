/*
 * Compiles small scripts from a temporary directory and checks the resulting entries byte by byte,
 * or the text of the error. Most of the work goes through the fixture: Compile writes t.rc,
 * preprocesses it and compiles the tokens, and Error turns a thrown CompileError into a string.
 * The last test runs the command line tool itself and looks at its exit status, output and files.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "compiler.h"
#include "preprocessor.h"
#include "win_resource_layouts.h"

namespace {

namespace fs = std::filesystem;

class Script : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into tmpl itself, so dir_ is set only after the call.
    std::string tmpl = (fs::temp_directory_path() / "qvlrc-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the path is used. Binary mode keeps them as given.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  qvlrc::Script Compile(const std::string& text, std::vector<std::pair<std::string, std::string>> defs = {}) {
    // A new Preprocessor for each call keeps the macros of one script out of the next. Definitions
    // go in before Run, because lines are expanded as they are read.
    qvlrc::Preprocessor pre({dir_ + "/inc"});
    for (auto& [n, v] : defs) pre.Define(n, v);
    return qvlrc::Compile(pre.Run(Write("t.rc", text)));
  }
  // The message of the compile error, or "" when the script compiles.
  std::string Error(const std::string& text) {
    try {
      Compile(text);
    } catch (const qvlrc::CompileError& e) {
      return e.what();
    }
    return "";
  }
  // Both parts of the name are compared: callers pass an empty name for a numbered resource and
  // leave id 0 for a named one. The result points into s, so the script must outlive it.
  const win::qvl::Entry* Find(const qvlrc::Script& s, uint16_t type, const std::string& name, uint16_t id = 0) {
    for (const auto& e : s.entries)
      if (e.type.id == type && e.name.name == name && e.name.id == id) return &e;
    return nullptr;
  }
  std::string dir_;
};

TEST_F(Script, BadScriptsFailWithFileLineAndReason) {
  struct { const char* script; const char* message; } cases[] = {
      {"STRINGTABLE\nBEGIN\n  1, \"a\"\n  1, \"b\"\nEND\n", "t.rc:4: error: string 1 is defined twice (first at "},
      {"STRINGTABLE\nBEGIN\n  1 \"unterminated\nEND\n", "t.rc:3: error: unterminated string"},
      {"X RCDATA\nBEGIN\n  70000\nEND\n", "t.rc:3: error: value does not fit in 16 bits"},
      {"X RCDATA BEGIN 1 END\nX RCDATA BEGIN 2 END\n", "t.rc:2: error: resource X of this type is defined twice"},
      {"1 DIALOG 0, 0, 10\nBEGIN\nEND\n", "t.rc:2: error: ',' expected, not 'BEGIN'"},
      {"1 DIALOG 0,0,10,10\nBEGIN\n  WIDGET 1, 2, 3, 4, 5\nEND\n", "t.rc:3: error: unknown control statement WIDGET"},
      {"1 DIALOG 0,0,10,10\nBEGIN\n  EDITTEXT IDC_NOPE, 2, 3, 4, 5\nEND\n", "t.rc:3: error: IDC_NOPE is not defined"},
      {"1 DIALOG 0,0,10,10\nBEGIN\n  LTEXT \"a\", 1, 2, 3, 4, 5\n", "t.rc:3: error: END of DIALOG expected"},
      {"M MENU\nBEGIN\n  POPUP \"&File\"\n  BEGIN\n  END\nEND\n", "t.rc:3: error: POPUP \"&File\" has no items"},
      {"M MENU\nBEGIN\n  ITEM \"x\", 1\nEND\n", "t.rc:3: error: MENUITEM, POPUP or END expected, not 'ITEM'"},
      {"A ACCELERATORS\nBEGIN\n  \"ab\", 1\nEND\n", "t.rc:3: error: an accelerator key is one character"},
      {"A ACCELERATORS\nBEGIN\n  \"a\", 1, SHIFT\nEND\n", "t.rc:3: error: SHIFT and CONTROL need VIRTKEY"},
      {"B BITMAP \"missing.xpm\"\n", "missing.xpm:0: error: cannot open the image"},
      {"#include \"nothere.h\"\n", "t.rc:1: error: cannot find include file nothere.h"},
      {"#if 1\nX RCDATA BEGIN 1 END\n", "t.rc:1: error: #if without #endif"},
      {"#endif\n", "t.rc:1: error: #endif without #if"},
      {"#define F(x) x\nX RCDATA BEGIN F(1) END\n", "t.rc:2: error: macro F takes arguments"},
      {"#frobnicate\n", "t.rc:1: error: unknown directive #frobnicate"},
      {"#error stop here\n", "t.rc:1: error: #error stop here"},
      {"#pragma code_page(437)\n", "t.rc:1: error: code page 437 is not supported"},
      {"X RCDATA BEGIN 1 / 0 END\n", "t.rc:1: error: division by zero"},
      {"0 RCDATA BEGIN 1 END\n", "t.rc:1: error: resource number must be 1 to 65535"},
      {"X 5 BEGIN 1 END\n", "t.rc:1: error: type number 5 is a standard type"},
      {"V VERSIONINFO\n", "t.rc:1: error: VERSIONINFO resources are not supported"},
      {"X RCDATA BEGIN 08 END\n", "t.rc:1: error: bad digit '8' in a number"},
      {"X RCDATA BEGIN 1 $ END\n", "t.rc:1: error: unexpected character '$'"},
      {"X\n", "t.rc:1: error: resource type expected after the name"},
      {"#include \"/dev/zero\"\n", "t.rc:1: error: /dev/zero is not a regular file"},
      {"X RCDATA \"/dev/zero\"\n", "t.rc:1: error: /dev/zero is not a regular file"},
      {"X RCDATA BEGIN ((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
       "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
       "(((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((( 1 END\n",
       "t.rc:1: error: expression nested too deeply"},
      {"#define A B B B B\n#define B C C C C\n#define C D D D D\n#define D E E E E\n#define E F F F F\n"
       "#define F G G G G\n#define G H H H H\n#define H I I I I\n#define I J J J J\n#define J K K K K\n"
       "#define K L L L L\n#define L 1 1 1 1\nX RCDATA BEGIN A END\n",
       "t.rc:13: error: macros expand to too many tokens"},
      {"/* never closed\nX RCDATA BEGIN 1 END\n", ""},
  };
  for (const auto& c : cases) {
    const std::string got = Error(c.script);
    if (!*c.message) continue;  // the last case only must not crash
    EXPECT_NE(got.find(c.message), std::string::npos) << c.script << "\n got: " << got;
  }
}

// Image errors name the .xpm file and its line, not the script. The header "2 1 1 1" gives width,
// height, colours and characters per pixel, so a row of three characters is one too long, and hot
// spot 5 0 lies outside a width of 2.
TEST_F(Script, BadImagesNameTheirOwnLine) {
  struct { const char* xpm; const char* message; } cases[] = {
      {"/* XPM */\n\"2 1 1 1\",\n\". c #zzzzzz\",\n\"..\"\n", "bad.xpm:3: error: unknown colour '#zzzzzz'"},
      {"\"2 1 1 1\",\n\". c red\",\n\"...\"\n", "bad.xpm:3: error: pixel row has 3 characters, not 2"},
      {"\"2 1 1 1\",\n\". c red\",\n\".x\"\n", "bad.xpm:3: error: pixel code 'x' has no colour"},
      {"\"2 2 1 1\",\n\". c red\",\n\"..\"\n", "bad.xpm:1: error: fewer colour or pixel lines"},
      {"\"2000 1 1 1\"\n", "bad.xpm:1: error: image size must be 1 to 1024"},
      {"\"2 1 1 1 5 0\",\n\". c red\",\n\"..\"\n", "bad.xpm:1: error: hot spot outside the image"},
      {"static char *x[] = {};\n", "bad.xpm:1: error: no XPM data"},
  };
  for (const auto& c : cases) {
    Write("bad.xpm", c.xpm);
    const std::string got = Error("B BITMAP \"bad.xpm\"\n");
    EXPECT_NE(got.find(c.message), std::string::npos) << c.xpm << "\n got: " << got;
  }
}

TEST_F(Script, PreprocessorSharesIdsWithCpp) {
  fs::create_directories(dir_ + "/inc");
  Write("inc/ids.h",
        "#pragma once\n#ifndef IDS_H\n#define IDS_H\n#define ID_BASE 0x100 /* base */\n"
        "#define ID_NEXT (ID_BASE + 1) // next\n#define LONG_LINE 1 + \\\n  2\n#endif\n");
  const qvlrc::Script s = Compile(
      "#include <ids.h>\n#include \"inc/ids.h\"\n"
      "#ifdef WITH_EXTRA\nEXTRA RCDATA BEGIN 1 END\n#elif ID_BASE > 0x200\nWRONG RCDATA BEGIN 1 END\n"
      "#else\nPLAIN RCDATA BEGIN ID_NEXT, LONG_LINE, -2, 'A' END\n#endif\n"
      "#if defined(ID_NEXT) && !defined NOPE\nID_NEXT RCDATA BEGIN 1L END\n#endif\n",
      {});
  ASSERT_NE(Find(s, 10, "PLAIN"), nullptr);
  // Plain numbers take 16 bits, low byte first: 0x100 + 1 is 01 01, 1 + 2 across the continued
  // line is 03 00, and -2 is FE FF.
  EXPECT_EQ(Find(s, 10, "PLAIN")->data, (std::vector<uint8_t>{0x01, 0x01, 3, 0, 0xFE, 0xFF, 'A', 0}));
  EXPECT_EQ(Find(s, 10, "EXTRA"), nullptr);
  EXPECT_EQ(Find(s, 10, "WRONG"), nullptr);
  // As a resource name, ID_NEXT becomes the number 0x101. The L suffix makes the value four bytes
  // long.
  ASSERT_NE(Find(s, 10, "", 0x101), nullptr);
  EXPECT_EQ(Find(s, 10, "", 0x101)->data, (std::vector<uint8_t>{1, 0, 0, 0}));

  const qvlrc::Script d = Compile("#ifdef WITH_EXTRA\nEXTRA RCDATA BEGIN 1 END\n#endif\n", {{"WITH_EXTRA", "1"}});
  EXPECT_NE(Find(d, 10, "EXTRA"), nullptr);
}

TEST_F(Script, Utf8ScriptsBecomeCp1252) {
  const qvlrc::Script s = Compile(
      "#pragma code_page(65001)\nSTRINGTABLE BEGIN 1 \"Caf\xc3\xa9 \xe2\x82\xac\" END\n"
      "Own 300 BEGIN \"\xc3\xbc\" END\n");
  // Windows stores string tables in blocks of 16 under type 6. String 1 belongs to block 1 / 16 +
  // 1 = 1, at index 1.
  const win::qvl::Entry* e = Find(s, 6, "", 1);
  ASSERT_NE(e, nullptr);
  win::res::StringBlock b;
  ASSERT_TRUE(win::res::DecodeStringBlock(e->data.data(), e->data.size(), &b, nullptr));
  EXPECT_EQ(b[1], "Caf\xe9 \x80");
  ASSERT_EQ(s.entries.size(), 2u);
  EXPECT_EQ(s.entries[1].type.id, 300) << "a type of the script's own";
  EXPECT_EQ(s.entries[1].data, (std::vector<uint8_t>{0xFC}));
  EXPECT_NE(Error("#pragma code_page(65001)\nX RCDATA BEGIN \"\xe4\xb8\xad\" END\n").find("CP1252 cannot hold"),
            std::string::npos);
}

// Names come out in upper case, quoted ones too, and braces work in place of BEGIN and END.
TEST_F(Script, RcDataFromAFileAndNamedTypes) {
  // The length is given because the leading zero byte would end a C string.
  Write("blob.bin", std::string("\0\x01\xff", 3));
  const qvlrc::Script s = Compile("Blob RCDATA \"blob.bin\"\nT1 MYTYPE { \"ab\" }\n\"quoted name\" RCDATA { 2 }\n");
  ASSERT_NE(Find(s, 10, "BLOB"), nullptr);
  EXPECT_EQ(Find(s, 10, "BLOB")->data, (std::vector<uint8_t>{0, 1, 0xFF}));
  // Find matches the type by number only, so a named type needs its own loop.
  bool typed = false;
  for (const auto& e : s.entries) typed = typed || (e.type.name == "MYTYPE" && e.name.name == "T1");
  EXPECT_TRUE(typed);
  EXPECT_NE(Find(s, 10, "QUOTED NAME"), nullptr);
}

// Returns the exit status, a colon and the merged stdout and stderr, so one comparison covers
// both. "0:" means success without any output.
std::string RunTool(const std::string& cmd) {
  std::string out;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  char buf[256];
  while (fgets(buf, sizeof buf, p)) out += buf;
  const int status = pclose(p);
  return std::to_string(WEXITSTATUS(status)) + ":" + out;
}

TEST_F(Script, ToolExitsWithStatusAndWritesNothingOnError) {
  const std::string good = Write("good.rc", "X RCDATA BEGIN 1 END\n");
  const std::string bad = Write("bad.rc", "X RCDATA BEGIN 1\n");
  const std::string out = dir_ + "/out.QVL";
  EXPECT_EQ(RunTool(std::string(QVLRC) + " -o " + out + " --depfile " + dir_ + "/out.d " + good), "0:");
  EXPECT_TRUE(fs::exists(out));
  std::ifstream dep(dir_ + "/out.d");
  std::stringstream ds;
  ds << dep.rdbuf();
  EXPECT_EQ(ds.str(), out + ": " + good + "\n");
  // Removed so that the check after the failing run shows that this run wrote no file.
  fs::remove(out);
  EXPECT_EQ(RunTool(std::string(QVLRC) + " -o " + out + " " + bad), "1:" + bad + ":1: error: END of data expected\n");
  EXPECT_FALSE(fs::exists(out));
  // Without -o the tool exits with 2. Only the first eight characters are compared, so the rest of
  // the usage text is free to change.
  EXPECT_EQ(RunTool(std::string(QVLRC) + " " + good).substr(0, 8), "2:usage:");
}

}  // namespace
