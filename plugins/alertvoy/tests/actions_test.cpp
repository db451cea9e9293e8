// The actions: Warning Sounds, Trap Window, Trap Database, Run External Program and the MHS message.
#include <dirent.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "alertvoy_fixture.h"
#include "alertvoy_messages.h"
#include "dialog_driver.h"
#include "farpool.h"
#include "hostobjects.h"
#include "ini_access.h"
#include "object_directory.h"
#include "om_messages.h"
#include "severity_record.h"

namespace {

using namespace om;
namespace fs = std::filesystem;
using alertvoy_test::DialogDriver;
constexpr size_t kCap = 16;  // programs of the module running at once

// Registers the plug-in with flag 0, so that its ready-made instances such as "Exclamation" can be
// looked up by name, and gives each test an agent with traps 1 and 2.
class Actions : public AlertVoyFixture {
 protected:
  void SetUp() override {
    AlertVoyFixture::SetUp();
    ASSERT_TRUE(IsValidObjectId(RegisterPlugin(0)));
    agent = NewAgent({1, 2});
  }
  // The event travels as a pointer in p1, so it has to live until the send returns.
  LRESULT Execute(DWORD action, const TrapEvent& event) {
    return To(action, action::OM_ACTION_EXECUTE, reinterpret_cast<LPARAM>(&event));
  }
  std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  DWORD agent = 0;
};

TEST_F(Actions, TheFixedActions) {
  const DWORD beep = FindInstanceByName("Warning Sounds", "Exclamation");
  const DWORD window = FindInstanceByName("Trap Window", "Trap Window");
  const DWORD database = FindInstanceByName("Trap Database", "Trap Database");
  TrapEvent event = Event(agent, 1);
  std::memset(event.eventText, 'z', sizeof event.eventText);  // a sender that left no NUL
  session->ClearBeeps();
  EXPECT_EQ(Execute(beep, event), 1);
  EXPECT_EQ(session->Beeps(), std::vector<UINT>{0x30});
  EXPECT_EQ(Execute(window, event), 1);
  EXPECT_EQ(hostobjects::Host().trapLines.back().text, std::string(255, 'z')) << "never read past the field";
  // A null event is refused with 0.
  EXPECT_EQ(To(window, action::OM_ACTION_EXECUTE, 0), 0);

  {
    // Three more traps arrive while the first warning is up: none opens a box inside it, and the
    // operator hears of them once it has gone.
    DialogDriver operatorAnswers;
    // Starts at -1 so that the later check for 0 proves two things: the hook ran, and each of its
    // three sends was refused.
    int answered = -1;
    operatorAnswers.whileFirstBoxIsUp = [&] {
      answered = 0;
      for (int i = 0; i < 3; ++i) answered += static_cast<int>(Execute(database, event));
    };
    EXPECT_EQ(Execute(database, event), 0) << "no trap browser";
    Settle();
    EXPECT_EQ(answered, 0);
    // The first box is the original warning, the second the count of the three that came
    // meanwhile.
    ASSERT_EQ(operatorAnswers.boxes.size(), 2u);
    bool counted = false;
    for (const std::string& t : operatorAnswers.boxes[1].texts) counted |= t.find("3 more warnings") == 0;
    EXPECT_TRUE(counted);
  }
  // Registered only now, because the block above depends on there being no trap browser.
  alertvoy_test::RegisterBrowserStandIn(&browser);
  EXPECT_EQ(To(Class("Trap Window"), action_class::OM_ACTION_CREATE_DEFAULTS), 0) << "it has its instance";
  EXPECT_EQ(To(Class("Run External Program"), action_class::OM_ACTION_CLASS_USER_MADE), 1);
  // One use taken from a count of 0 reads back as 65535, the count being an unsigned 16-bit
  // number.
  EXPECT_EQ(To(window, action::OM_ACTION_ADD_USE, -1), 1);
  EXPECT_EQ(To(window, action::OM_ACTION_GET_USE_COUNT), 65535);
}

// The trap window's line carries the colour that the trap's record gets: its severity's, none for
// severity 0 (even though "Information" has a colour).
TEST_F(Actions, TheTrapLineCarriesItsSeveritysColour) {
  const DWORD window = FindInstanceByName("Trap Window", "Trap Window");
  // An agent of its own, because the fixture's has only two traps; trap 3 keeps severity 0, which
  // NewAgent gives.
  const DWORD three = NewAgent({1, 2, 3});
  To(three, trap_agent::OM_AGENT_SET_SEVERITY, 1, 1);
  To(three, trap_agent::OM_AGENT_SET_SEVERITY, 2, 2);
  struct Case {
    DWORD trap;
    const char* text;
    COLORREF colour;
  };
  // A COLORREF holds red in its lowest byte, so severity 1 is expected in blue and severity 2 in
  // red; the last value is the one a severity 0 record gets too.
  const Case cases[] = {{1, "linkDown", 0x00FF0000}, {2, "coldStart", 0x000000FF}, {3, "authenticationFailure", 333333}};
  for (const Case& c : cases) {
    ASSERT_EQ(Execute(window, Event(three, c.trap, c.text)), 1);
    EXPECT_EQ(hostobjects::Host().trapLines.back(), (hostobjects::TrapLine{c.text, c.colour})) << c.text;
  }
}

TEST_F(Actions, TheTrapDatabaseRecord) {
  alertvoy_test::RegisterBrowserStandIn(&browser);
  const DWORD database = FindInstanceByName("Trap Database", "Trap Database");
  // Severity 2 named with 32 characters.
  IdArray severities;
  ListInstances("Severity", severities);
  SeverityRecord r;
  To(severities[2], severity::OM_SEVERITY_GET_RECORD, reinterpret_cast<LPARAM>(&r));
  // Fills the name with no NUL among the 32 characters; the database record is expected to cut it
  // to 30 and still end it.
  std::memset(r.name, 'N', 32);
  To(severities[2], severity::OM_SEVERITY_SET_RECORD, reinterpret_cast<LPARAM>(&r));
  To(agent, trap_agent::OM_AGENT_SET_SEVERITY, 2, 2);

  ASSERT_EQ(Execute(database, Event(agent, 1, "coldStart")), 1);
  ASSERT_EQ(Execute(database, Event(agent, 2, "warmStart")), 1);
  // An address whose class does not exist must not stop the record; only its name is replaced by a
  // fixed text.
  TrapEvent strange = Event(agent, 1);
  strange.address.Set("No Such Address", nullptr, 0, 0);
  ASSERT_EQ(Execute(database, strange), 1);
  browser.answer = 0;
  EXPECT_EQ(Execute(database, Event(agent, 1)), 0) << "the browser's refusal is reported";
  ASSERT_EQ(browser.records.size(), 4u);
  // The size is odd, so the record has no alignment padding; a member added or widened here would
  // change what the browser receives.
  static_assert(sizeof(TrapDbRecord) == 471);
  const TrapDbRecord& first = browser.records[0];
  EXPECT_STREQ(first.eventText, "coldStart");
  EXPECT_STREQ(first.addressName, "127.0.0.1");
  EXPECT_STREQ(first.severityName, "Information");
  // The braces copy the field into a temporary, since the check takes references and those cannot
  // bind to a member of a packed struct.
  EXPECT_EQ(DWORD{first.severityColor}, 333333u) << "severity 0 never has its colour in the record";
  EXPECT_EQ(std::string(browser.records[1].severityName), std::string(30, 'N'));
  EXPECT_EQ(DWORD{browser.records[1].severityColor}, 0x000000FFu);
  EXPECT_STREQ(browser.records[2].addressName, "(unknown address)");
}

// A program of the test's own that writes its arguments into a file named after its process.
fs::path WriteRecorderProgram(const fs::path& dir) {
  const fs::path program = dir / "record-args";
  // Each argument is followed by a line "--", so arguments with spaces or line breaks stay
  // distinguishable. The temporary stream closes at the end of this statement, which matters
  // because a file still open for writing cannot be executed.
  std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n--\\n' \"$a\"; done > \"" << dir.string()
                         << "/args.$$\"\n";
  fs::permissions(program, fs::perms::owner_all);
  return program;
}

// Child processes of this test (zombies included).
std::vector<std::string> Children() {
  std::vector<std::string> states;
  std::ifstream tasks("/proc/self/task/" + std::to_string(getpid()) + "/children");
  // The kernel lists children per thread, so every thread's list is read to find those started
  // outside the main one.
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream children(task.path() / "children");
    for (std::string pid; children >> pid;) {
      std::ifstream stat("/proc/" + pid + "/stat");
      std::string line;
      std::getline(stat, line);
      // The program name stands in parentheses and may itself hold spaces or ")", so the last ")"
      // is the one to trust: "42 (sleep) S 1" gives "S". A process gone in the meantime leaves an
      // empty line and gives "?".
      const size_t paren = line.rfind(')');
      states.push_back(paren == std::string::npos ? "?" : line.substr(paren + 2, 1));
    }
  }
  return states;
}

// Creates the action through its own settings dialog, which the driver fills and confirms. Only
// one DialogDriver can be current, and its destructor clears that pointer, so callers have to
// construct their own driver after this returns.
DWORD MakeExecuteAction(AlertVoyFixture& f, const std::string& program, const std::string& arguments,
                        const std::string& shot = "") {
  DialogDriver operatorFills({{1003, "Record"}, {1019, program}, {1020, arguments}});
  operatorFills.shot = shot;
  return static_cast<DWORD>(f.To(FindClass("Run External Program"), classobj::OM_CREATE));
}

TEST_F(Actions, RunExternalProgramGetsTheTrapTextVerbatimInOneArgument) {
  // Removes the picture of an earlier run, so that the check below can only pass on a new one.
  fs::remove(SHOTS_DIR "/run-external-program.png");
  const fs::path program = WriteRecorderProgram(dir_);
  // Covers the markers in one line: &S becomes the trap text, &O the time, &L the 0 seen in the
  // expected output and && a single &; the quotes keep "at &O" together as one argument.
  const DWORD action = MakeExecuteAction(*this, program.string(), "-t &S \"at &O\" &L&&", SHOTS_DIR "/run-external-program.png");
  ASSERT_TRUE(IsValidObjectId(action));
  // Holds shell syntax, both kinds of quote, a line break and markers. The markers must come out
  // as they stand, so inserted text may not be expanded a second time.
  const std::string hostile = "x; touch pwned `touch pwned2` $(touch pwned3) \"q\" 'q'\nline2 &S &O";
  EXPECT_TRUE(fs::exists(SHOTS_DIR "/run-external-program.png")) << "the dialog as the operator saw it";
  ASSERT_EQ(Execute(action, Event(agent, 1, hostile.c_str())), 1);
  // Waits up to about 3 seconds. Zombies count as children, so the loop ends early only when the
  // program has been reaped, not merely when it has exited.
  for (int i = 0; i < 300 && Children().size(); ++i) {
    Settle();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::vector<fs::path> outputs;
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.path().filename().string().rfind("args.", 0) == 0) outputs.push_back(e.path());
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(Read(outputs[0]), "-t\n--\n" + hostile + "\n--\nat 0 days 00:01:40.00\n--\n0&\n--\n");
  // A shell that interpreted the text would have run touch and left these files behind.
  for (const char* f : {"pwned", "pwned2", "pwned3"}) EXPECT_FALSE(fs::exists(dir_ / f)) << f;
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(Actions, AProgramThatDoesNotExistIsReported) {
  // Creation accepts a path that does not exist; the failure shows only when the action runs.
  const DWORD action = MakeExecuteAction(*this, "/no/such/program", "&S");
  ASSERT_TRUE(IsValidObjectId(action));
  DialogDriver operatorAnswers;
  EXPECT_EQ(Execute(action, Event(agent, 1)), 0);
  ASSERT_EQ(operatorAnswers.boxes.size(), 1u);
  bool named = false;
  for (const std::string& t : operatorAnswers.boxes[0].texts) named |= t.find("(error 2)") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(Actions, ACancelledCreationLeavesNoInstance) {
  // With confirm false the driver presses Cancel in both creations below.
  DialogDriver operatorCancels({}, false);
  EXPECT_EQ(To(Class("Run External Program"), classobj::OM_CREATE), 0);
  EXPECT_EQ(To(Class("Send an MHS message"), classobj::OM_CREATE), 0);
  Settle();
  EXPECT_EQ(To(Class("Run External Program"), classobj::OM_COUNT_INSTANCES), 0);
  char dir[32] = "";
  // The default comes back only if the key is absent, which proves that the cancelled dialog wrote
  // nothing.
  ReadIniString("MHS", "Dir", "unset", dir, sizeof dir);
  EXPECT_STREQ(dir, "unset") << "no INI change";
}

// The traps come from the session's message loop, one a millisecond, also while a warning is up.
struct TrapFeed {
  Actions* test = nullptr;
  DWORD action = 0;
  int sent = 0;
  size_t started = 0, most = 0;
};
// A timer callback gets no user pointer, so the running test is reached through this global; null
// means that ticks are ignored.
TrapFeed* feed = nullptr;

void CALLBACK FeedTrap(HWND, UINT, UINT, DWORD) {
  if (!feed || feed->sent >= 1000) return;
  // Counted before the send, because a warning box inside it runs the message loop and so
  // re-enters this function; counting afterwards would let nested calls exceed 1000.
  ++feed->sent;
  const TrapEvent event = AlertVoyFixture::Event(0, 1);
  // The right side is evaluated before started is read, so what nested calls add during the send
  // is not lost.
  feed->started += feed->test->To(feed->action, action::OM_ACTION_EXECUTE, reinterpret_cast<LPARAM>(&event)) == 1;
  feed->most = std::max(feed->most, Children().size());
}

TEST_F(Actions, AThousandTrapsInASecondStayWithinTheCapAndLeaveNoZombie) {
  // Each program sleeps 0.3 seconds while traps come a millisecond apart, so the cap is reached
  // long before the first one ends.
  TrapFeed state{this, MakeExecuteAction(*this, "/bin/sleep", "0.3")};
  ASSERT_TRUE(IsValidObjectId(state.action));
  DialogDriver operatorAnswers;
  // A box is answered on its 21st tick, after about 105 ms, which leaves room for many traps to
  // arrive inside it and bounds the number of boxes a 5 second run can show.
  operatorAnswers.waitTicks = 20;
  feed = &state;
  const UINT timer = SetTimer(0, 0, 1, &FeedTrap);
  EXPECT_TRUE(session->RunUntil([&] { return state.sent >= 1000; }, 5000));
  KillTimer(0, timer);
  feed = nullptr;
  for (int i = 0; i < 300 && !Children().empty(); ++i) {
    Settle();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The samples include zombies, so a program that has ended but is not yet reaped counts against
  // the cap here.
  EXPECT_LE(state.most, kCap);
  EXPECT_GT(state.started, 0u);
  EXPECT_GT(operatorAnswers.boxes.size(), 0u) << "the traps beyond the cap are reported";
  EXPECT_LT(operatorAnswers.boxes.size(), 100u) << "those that came while a warning was up, once";
  EXPECT_EQ(Children(), std::vector<std::string>{}) << "every child reaped";
  std::cout << "started " << state.started << " of 1000, at most " << state.most << " at once, "
            << operatorAnswers.boxes.size() << " boxes\n";
}

// Adds the creation of a mail action through its dialog; as with MakeExecuteAction, the driver
// lives only until the dialog is done.
class MhsActions : public Actions {
 protected:
  DWORD MakeMhsAction(const std::string& folder, const std::string& shot = "") {
    DialogDriver operatorFills({{101, folder}, {108, "ops@host"}, {104, "tolvex@ nms"}, {102, "Mail the ops"},
                                {113, "Trap"}});
    operatorFills.shot = shot;
    return static_cast<DWORD>(To(Class("Send an MHS message"), classobj::OM_CREATE));
  }
};

TEST_F(MhsActions, MessagesByTheNameRuleEachInAFileOfItsOwn) {
  const fs::path mail = dir_ / "mhs" / "out";
  // Only the parent is made, leaving the "out" folder itself for the action to create.
  fs::create_directories(mail.parent_path());
  const DWORD action = MakeMhsAction(win::WindowsPathOf(mail.string()), SHOTS_DIR "/mhs-settings.png");
  ASSERT_TRUE(IsValidObjectId(action));
  char to[64] = "";
  ReadIniString("MHS", "To", "", to, sizeof to);
  EXPECT_STREQ(to, "ops@ host") << "normalised and written back as the next default";
  ASSERT_EQ(Execute(action, Event(agent, 1, "first")), 1);
  ASSERT_EQ(Execute(action, Event(agent, 1, "second")), 1);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(mail)) names.push_back(e.path().filename().string());
  ASSERT_EQ(names.size(), 2u) << "the folder was made; two traps in one second give two files";
  for (const std::string& n : names) EXPECT_EQ(n.size(), 8u);
  // Directory order is unspecified, so names[0] may be either message; the checks below cover only
  // what both have in common.
  const std::string text = Read(mail / names[0]);
  EXPECT_EQ(text.rfind("SMF-70\nTo : ops@ host\nFrom : tolvex@ nms\nSubject : Trap\n\n", 0), 0u) << text;
  EXPECT_NE(text.find("127.0.0.1"), std::string::npos);
}

TEST_F(MhsActions, AnEmptyFolderIsRefused) {
  const DWORD action = MakeMhsAction("");
  ASSERT_TRUE(IsValidObjectId(action));
  DialogDriver operatorAnswers;
  EXPECT_EQ(Execute(action, Event(agent, 1)), 0);
  EXPECT_EQ(operatorAnswers.boxes.size(), 1u);
  EXPECT_FALSE(fs::exists("/SMF-70"));
}

TEST_F(MhsActions, AFullDiskWarnsAndLeavesNoPartialMessage) {
  const fs::path small = dir_ / "small";
  fs::create_directories(small);
  // A mount namespace of its own, with propagation switched off, keeps the small disk from showing
  // up elsewhere on the machine. This needs privileges, so the test is skipped where they are
  // missing.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tolvex-test", small.c_str(), "tmpfs", 0, "size=16k") != 0)
    GTEST_SKIP() << "no private tmpfs here";
  {
    std::ofstream filler(small / "filler", std::ios::binary);
    std::string block(4096, 'f');
    // Offers 64 blocks of 4096 bytes, 256 KiB, to a 16 KiB disk, so the writing fails well before
    // the loop would run out.
    for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i) {
    }
  }
  const DWORD action = MakeMhsAction(win::WindowsPathOf(small.string()));
  ASSERT_TRUE(IsValidObjectId(action));
  DialogDriver operatorAnswers;
  std::string longText(250, 'w');
  EXPECT_EQ(Execute(action, Event(agent, 1, longText.c_str())), 0);
  EXPECT_EQ(operatorAnswers.boxes.size(), 1u);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(small)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"filler"});
  // The mount point has to be released before TearDown, which removes the whole folder and could
  // not delete a busy one.
  umount(small.c_str());
}

}  // namespace
