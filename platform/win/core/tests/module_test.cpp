#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "qvl_container.h"
#include "win_resource_api.h"
#include "session_fixture.h"

namespace {

using namespace testing_session;
namespace fs = std::filesystem;

const std::string kDir = TEST_MODULE_DIR;

// A function that takes a FARPROC and returns a pointer to a function without parameters that
// returns int. That is the real type of Counter and Stress, which a call through the pointer
// requires. Null stays null, so a failed lookup can still be tested.
int (*AsIntFunction(FARPROC p))() { return reinterpret_cast<int (*)()>(reinterpret_cast<void*>(p)); }

class ModuleTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The process number keeps test processes that run at the same time out of each other's files.
    scratch = fs::temp_directory_path() / ("tolvex-modules-" + std::to_string(getpid()));
    fs::create_directories(scratch);
  }
  // Undoes SetUp in reverse order, so the files are still there during the fixture's own teardown.
  void TearDown() override {
    SessionTest::TearDown();
    fs::remove_all(scratch);
  }
  fs::path scratch;
};

TEST_F(ModuleTest, LoadAndUnloadCallEntryAndExitOnceAndNamesLookLikeWindows) {
  fs::copy_file(kDir + "/sample_library.so", scratch / "oidscope.so");
  HINSTANCE h = LoadLibrary((scratch / "oidscope.so").c_str());
  ASSERT_GT(h, 32);
  EXPECT_EQ(session.Beeps(), std::vector<UINT>{0x1001}) << "LibMain ran";
  EXPECT_EQ(GetModuleHandle("OIDSCOPE"), h);
  EXPECT_EQ(GetModuleHandle("oidscope.dll"), h);
  char name[512];
  int n = GetModuleFileName(h, name, sizeof name);
  ASSERT_GT(n, 13);
  // The expected ending has 13 characters: a backslash, eight for the name, a dot and three for
  // the extension. The check that n is above 13 keeps the pointer inside the buffer.
  EXPECT_STREQ(name + n - 13, "\\OIDSCOPE.DLL");
  EXPECT_EQ(LoadLibrary("OIDSCOPE.DLL"), h) << "a loaded module is found by its name";
  EXPECT_EQ(GetModuleUsage(h), 2);
  EXPECT_EQ(session.Beeps().size(), 1u) << "LibMain runs once";
  auto counter = AsIntFunction(GetProcAddress(h, "Counter"));
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter(), 1);
  EXPECT_EQ(counter(), 2);
  // Two loads need two frees. The first lowers the usage from 2 to 1 and calls nothing; the second
  // unloads the module and runs WEP.
  FreeLibrary(h);
  EXPECT_EQ(session.Beeps().size(), 1u);
  FreeLibrary(h);
  EXPECT_EQ(session.Beeps(), (std::vector<UINT>{0x1001, 0x2000 | WEP_FREE_DLL}));
  EXPECT_EQ(GetModuleHandle("OIDSCOPE"), 0);
  h = LoadLibrary((scratch / "oidscope.so").c_str());
  counter = AsIntFunction(GetProcAddress(h, "Counter"));
  // The counter stood at 2 before the unload, so 1 shows that the old image wasn't reused.
  EXPECT_EQ(counter(), 1) << "a fresh load starts with fresh statics";
  FreeLibrary(h);
}

TEST_F(ModuleTest, ExportsByNameAndOrdinalAreTheModulesOwn) {
  HINSTANCE h = LoadLibrary((kDir + "/sample_library.so").c_str());
  ASSERT_GT(h, 32);
  // Ordinals come from the library's own table, which pairs 8 with Stress and 3 with Counter; 99
  // isn't in it.
  auto stress = AsIntFunction(GetProcAddress(h, MAKEINTRESOURCE(8)));
  ASSERT_TRUE(stress);
  EXPECT_EQ(stress(), -7);
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(h, MAKEINTRESOURCE(3))),
            reinterpret_cast<void*>(GetProcAddress(h, "Counter")));
  EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCE(99)), nullptr);
  // On Linux, dlsym with a library's handle also searches the libraries it depends on, so a name
  // that the module merely uses could be found that way. Neither spelling may be.
  EXPECT_EQ(GetProcAddress(h, "SendMessage"), nullptr) << "not an export of this module";
  EXPECT_EQ(GetProcAddress(h, "_Z11SendMessagettll"), nullptr);
  EXPECT_EQ(GetProcAddress(h, "NoSuchExport"), nullptr);
  EXPECT_EQ(GetProcAddress(0x7777, "Counter"), nullptr);
  FreeLibrary(h);
}

TEST_F(ModuleTest, ABareNameIsFoundOnTheModulePath) {
  fs::copy_file(kDir + "/sample_library.so", scratch / "netward.so");
  setenv("TOLVEX_MODULE_PATH", scratch.c_str(), 1);
  HINSTANCE h = LoadLibrary("NETWARD.DLL");
  // The variable belongs to the whole process and is removed before the assertion, which leaves
  // the test at once when it fails.
  unsetenv("TOLVEX_MODULE_PATH");
  ASSERT_GT(h, 32);
  EXPECT_EQ(GetModuleHandle("NETWARD"), h);
  FreeLibrary(h);
}

TEST_F(ModuleTest, FailuresAnswerCodesOf32OrBelow) {
  std::ofstream(scratch / "junk.so") << "not a shared object";
  std::ofstream(scratch / "BROKEN_.QVL") << "resources";
  {
    // A resource-only library with one RCDATA entry.
    std::vector<uint8_t> image = win::qvl::Write({{{10, ""}, {1, ""}, {1, 2, 3}}});
    std::ofstream(scratch / "NETWARD_.QVL", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  }
  // A handle is above 32, so lower values can serve as errors: 20 when LibMain returns 0, 2 when
  // nothing is found, and 11 when the file exists but isn't a usable module.
  struct Case {
    std::string file;
    HINSTANCE code;
  } cases[] = {
      {kDir + "/refusing_library.so", 20},
      {(scratch / "nosuch.dll").string(), 2},
      {"NOSUCH.DLL", 2},
      {(scratch / "junk.so").string(), 11},
      {(scratch / "NOSUCH_.QVL").string(), 2},
      {(scratch / "BROKEN_.QVL").string(), 11},
      {"", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadLibrary(c.file.c_str()), c.code) << c.file;
  EXPECT_TRUE(session.Beeps().empty()) << "no WEP for a refused library";
  // A module is named after the first eight characters of its file name, in capitals:
  // refusing_library.so would be REFUSING.
  EXPECT_EQ(GetModuleHandle("REFUSING"), 0);
  HINSTANCE qvl = LoadLibrary((scratch / "NETWARD_.QVL").c_str());
  ASSERT_GT(qvl, 32);
  EXPECT_EQ(GetModuleHandle("NETWARD_"), qvl);
  // A resource-only library has a module handle but no code, so a lookup finds nothing.
  EXPECT_EQ(GetProcAddress(qvl, "Anything"), nullptr);
  FreeLibrary(qvl);
  EXPECT_EQ(GetModuleHandle("NETWARD_"), 0);
}

TEST_F(ModuleTest, ALanguageLibraryAnswersBothPaddedForms) {
  std::vector<uint8_t> image = win::qvl::Write({{{10, ""}, {1, ""}, {1, 2, 3}}});
  for (const char* file : {"EVTSINK_.QVL", "EVTSINK$.QVL"}) {
    std::ofstream(scratch / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    HINSTANCE qvl = LoadLibrary((scratch / file).c_str());
    ASSERT_GT(qvl, 32) << file;
    EXPECT_EQ(GetModuleHandle("EVTSINK_"), qvl) << file;
    EXPECT_EQ(GetModuleHandle("evtsink$"), qvl) << file;
    EXPECT_EQ(GetModuleHandle("EVTSINK"), 0) << "the plug-in's own name is not the library's";
    FreeLibrary(qvl);
    EXPECT_EQ(GetModuleHandle("EVTSINK$"), 0);
    fs::remove(scratch / file);
  }
  fs::copy_file(kDir + "/sample_library.so", scratch / "sample_$.so");
  HINSTANCE code = LoadLibrary((scratch / "sample_$.so").c_str());
  ASSERT_GT(code, 32);
  EXPECT_EQ(GetModuleHandle("SAMPLE_$"), code);
  EXPECT_EQ(GetModuleHandle("SAMPLE__"), 0) << "only a language library answers to the other mark";
  FreeLibrary(code);
}

TEST_F(ModuleTest, AProgramStartedTwiceSeesItsPreviousInstance) {
  RegisterRecorder("Collector");
  HWND collector = CreateWindow("Collector", "c", WS_OVERLAPPED, 0, 0, 1, 1, 0, 0, 0, nullptr);
  std::vector<std::pair<HINSTANCE, HINSTANCE>> starts;
  std::vector<std::string> lines;
  std::vector<HTASK> tasks;
  Handler() = [&](HWND h, UINT m, WPARAM w, LPARAM l, bool* handled) -> LRESULT {
    if (h != collector) return 0;
    if (m == WM_USER) {
      starts.emplace_back(static_cast<HINSTANCE>(w), static_cast<HINSTANCE>(l));
    }
    if (m == WM_USER + 1) {
      lines.emplace_back(reinterpret_cast<LPCSTR>(l));
      tasks.push_back(static_cast<HTASK>(w));
    }
    *handled = m >= WM_USER;
    return 0;
  };
  std::string program = kDir + "/sample_program.so";
  UINT first = WinExec((program + "  hello \"two words\"").c_str(), SW_SHOW);
  ASSERT_GT(first, 32u);
  UINT second = WinExec(program.c_str(), SW_SHOW);
  ASSERT_GT(second, 32u);
  session.RunUntilIdle();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0], std::make_pair(static_cast<HINSTANCE>(first), HINSTANCE{0}));
  EXPECT_EQ(starts[1], std::make_pair(static_cast<HINSTANCE>(second), static_cast<HINSTANCE>(first)));
  EXPECT_EQ(lines, (std::vector<std::string>{"hello \"two words\"", ""}));
  EXPECT_EQ(GetNumTasks(), 3u);
  HMODULE module = GetModuleHandle("SAMPLE_P");
  EXPECT_EQ(GetModuleUsage(module), 2);
  EXPECT_EQ(session.QueueLength(session.MainTask()), 0u);
  for (HINSTANCE inst : {first, second}) {
    char name[512];
    int n = GetModuleFileName(inst, name, sizeof name);
    EXPECT_STREQ(name + n - 13, "\\SAMPLE_P.EXE");
    EXPECT_NE(FindResource(inst, MAKEINTRESOURCE(1), RT_RCDATA), 0) << "a program's resources through its instance";
  }
  for (HTASK t : tasks) PostAppMessage(t, WM_QUIT, 5, 0);
  session.RunUntilIdle();
  for (HTASK t : tasks) EXPECT_EQ(session.TaskExitCode(t), 5);
  EXPECT_EQ(GetModuleHandle("SAMPLE_P"), 0) << "the module goes with its last instance";
}

// A program that waits in the session's own box before making its window still has the window up when
// WinExec returns (the next program started looks for it); one that ends at once lets the caller go too.
TEST_F(ModuleTest, WinExecReturnsAtTheProgramsFirstYieldNotInsideASessionNotice) {
  const std::string program = kDir + "/late_window_program.so";
  const UINT first = WinExec(program.c_str(), SW_SHOW);
  ASSERT_GT(first, 32u);
  const HWND window = FindWindow("LateWindow", "late");
  EXPECT_NE(window, 0) << "WinExec returned while the program waited in its box";
  EXPECT_GE(GetTickCount(), 100u) << "the box's wait was over before the window was made";
  const UINT second = WinExec(program.c_str(), SW_SHOW);
  EXPECT_GT(second, 32u);
  EXPECT_EQ(GetNumTasks(), 2u) << "the second instance ended at once";
  PostMessage(window, WM_QUIT, 3, 0);
  session.RunUntilIdle();
  EXPECT_EQ(GetModuleHandle("LATE_WIN"), 0);
}

TEST_F(ModuleTest, LoadModuleTakesWin16ParametersAndLoadsLibrariesToo) {
  RegisterRecorder("Collector");
  HWND collector = CreateWindow("Collector", "c", WS_OVERLAPPED, 0, 0, 1, 1, 0, 0, 0, nullptr);
  std::string line;
  HTASK task = 0;
  Handler() = [&](HWND h, UINT m, WPARAM w, LPARAM l, bool* handled) -> LRESULT {
    if (h == collector && m == WM_USER + 1) {
      line = reinterpret_cast<LPCSTR>(l);
      task = static_cast<HTASK>(w);
    }
    *handled = m >= WM_USER;
    return 0;
  };
  // The first byte is the length: 5 for "-v -x", without the closing zero byte.
  char counted[] = "\x05-v -x";  // a counted string: only "-v -x" belongs to it
  // The first word is 2, as Win16 asks for, and the second is the show command.
  WORD show[2] = {2, SW_SHOWMINIMIZED};
  LOADPARMS params{0, counted, show, nullptr};
  HINSTANCE inst = LoadModule((kDir + "/sample_program.so").c_str(), &params);
  ASSERT_GT(inst, 32);
  session.RunUntilIdle();  // the main task answers the program's sends once it waits
  EXPECT_EQ(line, "-v -x");
  PostAppMessage(task, WM_QUIT, 0, 0);
  HINSTANCE lib = LoadModule((kDir + "/sample_library.so").c_str(), nullptr);
  EXPECT_GT(lib, 32);
  EXPECT_EQ(GetModuleHandle("SAMPLE_L"), lib);
  FreeLibrary(lib);
  EXPECT_EQ(LoadModule("NOSUCH.EXE", nullptr), 2);
  EXPECT_EQ(WinExec((kDir + "/sample_library.so").c_str(), SW_SHOW), 11u) << "a library is no program";
  session.RunUntilIdle();
}

TEST_F(ModuleTest, OtherCommandsStartLinuxProcessesWithoutAShell) {
  // A shell would split the command at the semicolon and touch "a" instead, which is why the test
  // also checks that "a" doesn't exist.
  std::string odd = (scratch / "a;b").string();
  EXPECT_GT(WinExec(("touch " + odd).c_str(), SW_SHOW), 32u);
  EXPECT_EQ(WinExec("no-such-program-of-tolvex", SW_SHOW), 2u);
  EXPECT_EQ(WinExec("", SW_SHOW), 2u);
  // The process runs outside the session's scheduling, so its file is polled for, at most 500
  // times 10 ms, or about 5 seconds.
  for (int i = 0; i < 500 && !fs::exists(odd); ++i) usleep(10000);
  EXPECT_TRUE(fs::exists(odd)) << "the word with ';' reached the program as one argument";
  EXPECT_FALSE(fs::exists(scratch / "a"));
}

TEST_F(ModuleTest, SplitWordsReachTheProgramWholeAndItsEndIsReported) {
  const std::string word = "a b;$(touch x)`y`\"q'\nz";
  const std::string out = (scratch / "args").string();
  const UINT h = win::ExecWords({"/bin/sh", "-c", "printf '%s' \"$1\" > \"$0\"", out, word});
  ASSERT_GT(h, 32u);
  EXPECT_TRUE(win::ProcessRunning(h));
  for (int i = 0; i < 500 && win::ProcessRunning(h); ++i) {
    session.RunUntilIdle();
    if (win::ProcessRunning(h)) usleep(10000);
  }
  EXPECT_FALSE(win::ProcessRunning(h)) << "reaped from the session's loop";
  std::ifstream in(out);
  std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, word);
  EXPECT_FALSE(fs::exists(scratch / "x"));
  EXPECT_EQ(win::ExecWords({"/no/such/program"}), 2u);
  EXPECT_EQ(win::ExecWords({}), 2u);
  EXPECT_FALSE(win::ProcessRunning(2));
}

}  // namespace
