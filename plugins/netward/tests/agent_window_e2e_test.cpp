// The SNMP manager as the operator uses it, against Debian's snmpd through the whole road: an agent
// window opened on an address from the host's desktop, its tree expanded, walked, read and set
// through the view's commands and compared with net-snmp's tools; the settings dialog; an agent
// that is gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "agent_view_messages.h"
#include "gsend.h"
#include "hubx.h"
#include "mib_access.h"
#include "netward_messages.h"
#include "object_directory.h"
#include "om_messages.h"
#include "desktop_file.h"
#include "peers/peers.h"
#include "report_manager.h"
#include "typed_address.h"
#include "view_messages.h"
#include "win_gdi_windows.h"
#include "window_road.h"

namespace {

constexpr char kCommunity[] = "netward-window";
// The system, interfaces and snmp groups of MIB-2. The agent serves nothing else to this
// community, which bounds what the full walk has to compare.
const std::vector<std::string> kView = {".1.3.6.1.2.1.1", ".1.3.6.1.2.1.2", ".1.3.6.1.2.1.11"};

// Strips only the indentation in front; trailing blanks stay, because they may belong to a value.
std::string Trim(const std::string& s) {
  const size_t start = s.find_first_not_of(' ');
  return start == std::string::npos ? "" : s.substr(start);
}

// Blanks run together into one, none at the ends.
std::string Squeezed(const std::string& s) {
  std::istringstream in(s);
  std::string out;
  for (std::string word; in >> word;) out += (out.empty() ? "" : " ") + word;
  return out;
}

// Gives each test its own agent and desktop through WindowRoad. Code that touches windows runs
// inside road().Do; the helpers below do this themselves, so tests call them from outside such a
// block.
class AgentWindowRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here also keeps the test body from running, so the bodies can rely on road being set.
    // TearDown copes with a null road.
    if (!peers::Installed("snmpd") || !peers::Installed("snmpwalk")) GTEST_SKIP() << "snmpd or snmpwalk missing";
    Open({0, 2, 2});
  }
  void Open(RoadOptions options) {
    road = std::make_unique<WindowRoad>(kCommunity, kView, options);
    ASSERT_EQ(road->Error(), "");
  }
  void TearDown() override { road.reset(); }

  DWORD OpenAgent() {
    DWORD id = 0;
    road->road().Do([&] { id = road->OpenAgent(); });
    // A message box while opening counts as a failure, though the id is still returned for the
    // caller to check.
    for (const std::string& box : road->boxes) ADD_FAILURE() << "box: " << box;
    return id;
  }
  void Expand(DWORD window, const std::string& name) {
    road->road().Do([&] {
      // The line is looked up by name in the tree as it stands, so the parent must have been
      // expanded before.
      const int line = road->LineIndex(window, name);
      // Inside the lambda a failed assertion leaves only the lambda; the test itself goes on.
      ASSERT_GE(line, 0) << name;
      EXPECT_TRUE(road->Command(window, AVM_EXPAND_ITEM, line)) << name;
    });
  }
  std::vector<std::string> Lines(DWORD window) {
    std::vector<std::string> lines;
    road->road().Do([&] { road->Lines(window, lines); });
    return lines;
  }
  std::string ValueOf(DWORD window, const std::string& name) {
    for (const std::string& l : Lines(window)) {
      const std::string t = Trim(l);
      // The two blanks belong to the match, so a name that merely begins with the wanted one is
      // not taken. For "sysName.0  lab" the value starts at 9 + 2.
      if (t.rfind(name + "  ", 0) == 0) return t.substr(name.size() + 2);
    }
    // A readable text instead of an empty string, so that a failed comparison says which line was
    // absent.
    return "(no line " + name + ")";
  }
  // A tool's numeric name as the default MIB names it.
  std::string NameOf(const std::string& dotted) {
    std::vector<DWORD> arcs;
    std::istringstream in(dotted);
    for (std::string arc; std::getline(in, arc, '.');)
      if (!arc.empty()) arcs.push_back(static_cast<DWORD>(std::stoul(arc)));
    char name[1024] = "";
    road->road().Do([&] {
      MibAccess mib;
      mib.OidToString(arcs.data(), static_cast<WORD>(arcs.size()), name, sizeof name);
    });
    return name;
  }
  // The tool's octets (quoted hex pairs, "4C 69 ...") as their characters.
  static std::string Unquote(const std::string& quoted) {
    // The quotes are optional, but the words are read as hex either way: "4C 69" gives "Li".
    const bool inQuotes = quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"';
    std::istringstream in(inQuotes ? quoted.substr(1, quoted.size() - 2) : quoted);
    std::string out;
    for (std::string pair; in >> pair;) out += static_cast<char>(std::strtoul(pair.c_str(), nullptr, 16));
    return out;
  }
  void Shot(HWND window, const std::string& file) {
    std::string error;
    EXPECT_TRUE(win::gdi::WriteWindowPng(window, PICTURE_DIR "/" + file, &error)) << error;
  }

  std::unique_ptr<WindowRoad> road;
};

// Talks to the manager's class object before any window has been opened, so the search for an
// agent has nothing to find.
TEST_F(AgentWindowRoad, TheClassAnswersAsRegistered) {
  road->road().Do([&] {
    const DWORD cls = road->ManagerClass();
    ASSERT_TRUE(IsValidObjectId(cls));
    EXPECT_EQ(GSend(0, cls, om::object::OM_GET_VERSION), 0x10002);
    EXPECT_EQ(GSend(0, cls, om::classobj::OM_LOAD, 1, 0), 0) << "no object number: nothing made";
    TypedAddress nobody;
    const BYTE other[4] = {127, 0, 0, 9};
    nobody.SetIpAddress(other, 0);
    void* list = reinterpret_cast<void*>(GSend(0, cls, om::agent_manager::OM_FIND_AGENT_WINDOWS,
                                               reinterpret_cast<LPARAM>(&nobody)));
    IdArray ids;
    ASSERT_TRUE(AppendIdList(list, ids, TRUE)) << "an empty list, not 0";
    EXPECT_TRUE(ids.empty());
  });
}

// Follows one window through opening, expanding, a get and a set, with snmpget as the independent
// witness for the values.
TEST_F(AgentWindowRoad, AWindowOnAnAddressWalksGetsAndSets) {
  const DWORD window = OpenAgent();
  ASSERT_TRUE(IsValidObjectId(window));
  // A new window shows the root alone, before any request.
  EXPECT_EQ(Lines(window), std::vector<std::string>{"internet"});

  // Found again by its address.
  road->road().Do([&] {
    TypedAddress address;
    ASSERT_EQ(GSend(0, window, om::agent_window::OM_AW_GET_ADDRESS, reinterpret_cast<LPARAM>(&address)), 1);
    EXPECT_EQ(GSend(0, window, om::agent_window::OM_AW_GET_ADDRESS, 0), 0);
    IdArray ids;
    ASSERT_TRUE(AppendIdList(reinterpret_cast<void*>(GSend(0, road->ManagerClass(),
                                                           om::agent_manager::OM_FIND_AGENT_WINDOWS,
                                                           reinterpret_cast<LPARAM>(&address))),
                             ids, TRUE));
    EXPECT_EQ(ids, IdArray{window});
  });

  // The order matters: each name becomes a line only when the one before it has been expanded.
  for (const char* name : {"internet", "mgmt", "mib-2", "system"}) Expand(window, name);
  const std::vector<std::string> tool = road->agent().Tool("snmpget", {".1.3.6.1.2.1.1.1.0", ".1.3.6.1.2.1.1.5.0"});
  ASSERT_EQ(tool.size(), 2u);
  // The tool prints name, blank, value, so the value is all that follows the first blank.
  EXPECT_EQ(ValueOf(window, "sysDescr.0"), Unquote(tool[0].substr(tool[0].find(' ') + 1)));
  EXPECT_EQ(ValueOf(window, "sysName.0"), Unquote(tool[1].substr(tool[1].find(' ') + 1)));

  // Get of the selected line: its value is read again and marked fresh.
  road->road().Do([&] {
    // The get works on the selected line, so the click has to come first.
    road->ClickLine(window, road->LineIndex(window, "sysDescr.0"));
    EXPECT_TRUE(road->Command(window, AVM_GET));
  });
  EXPECT_EQ(ValueOf(window, "sysDescr.0"), Unquote(tool[0].substr(tool[0].find(' ') + 1)));

  // Set of sysContact.0 through the in-place editor, read back with snmpget.
  road->road().Do([&] {
    road->ClickLine(window, road->LineIndex(window, "sysContact.0"));
    const HWND view = road->ViewOf(window), list = road->ListOf(window);
    // The set cannot end before the editor is closed. It is therefore posted, and messages are
    // pumped for 300 ms to let the editor open.
    PostMessage(view, AVM_SET, 0, 0);
    road->Pump(300);
    // The in-place editor is looked for as a child window of the list.
    const HWND editor = GetWindow(list, GW_CHILD);
    ASSERT_TRUE(editor) << "the value editor opened";
    SetWindowText(editor, "operator@tolvex.test");
    // Enter commits the text and so starts the set request.
    SendMessage(editor, WM_KEYDOWN, VK_RETURN, 0);
    std::vector<std::string> lines;
    // The tree is polled for up to 20 seconds, because the agent's reply arrives through messages
    // that have to be pumped.
    EXPECT_TRUE(road->PumpUntil([&] { return road->Lines(window, lines); }, 20000));
  });
  const std::vector<std::string> after = road->agent().Tool("snmpget", {".1.3.6.1.2.1.1.4.0"});
  ASSERT_EQ(after.size(), 1u);
  // Checked in both places: the agent must have stored the value, and the tree must show it.
  EXPECT_EQ(Unquote(after[0].substr(after[0].find(' ') + 1)), "operator@tolvex.test");
  EXPECT_EQ(ValueOf(window, "sysContact.0"), "operator@tolvex.test");

  road->road().Do([&] {
    // Pending painting is finished first, or the picture could show an outdated frame.
    UpdateWindow(road->desktop().Frame());
    Shot(road->desktop().Frame(), "agent-window.png");
  });
}

// The tree printed through the host's report manager and the Print dialog to the session's PDF printer.
TEST_F(AgentWindowRoad, TheTreePrintsToPdfThroughTheReportManager) {
  if (!peers::Installed("pdftotext") || !peers::Installed("pdfinfo")) GTEST_SKIP() << "poppler-utils missing";
  const DWORD window = OpenAgent();
  ASSERT_TRUE(IsValidObjectId(window));
  for (const char* name : {"internet", "mgmt", "mib-2", "system"}) Expand(window, name);
  const std::vector<std::string> tree = Lines(window);
  // A tree that failed to expand would make the comparisons below pass on very little.
  ASSERT_GT(tree.size(), 20u);
  reportmgr::PrintResult result;
  int dialogs = 0;
  road->road().Do([&] {
    road->WithDialogs(
        [&](HWND dialog) {
          // Counted so that a missing or repeated Print dialog is noticed; OK is posted, which
          // lets this callback return before the dialog closes.
          ++dialogs;
          PostMessage(dialog, WM_COMMAND, IDOK, 0);
          return true;
        },
        [&] { result = reportmgr::PrintWindowReport(window, road->desktop().Frame()); });
    IdArray reports;
    ListInstances("SNMPReport", reports);
    EXPECT_TRUE(reports.empty()) << "the report object goes when it has printed";
  });
  EXPECT_EQ(dialogs, 1) << "the Print dialog";
  ASSERT_TRUE(result.printed);
  // One page down; the long sysDescr.0 line runs on to a second page across.
  EXPECT_EQ(result.pages, 2);
  const std::string pdf = road->PdfPath(), info = pdf + ".info", text = pdf + ".txt";
  ASSERT_EQ(peers::Run({"pdfinfo", pdf}, std::chrono::seconds(20), info), 0);
  std::ifstream infoIn(info);
  const std::string infoText((std::istreambuf_iterator<char>(infoIn)), {});
  // The run of blanks is pdfinfo's column alignment and part of the match.
  EXPECT_NE(infoText.find("Pages:           2"), std::string::npos) << infoText;
  EXPECT_NE(infoText.find("Title:           127.0.0.1"), std::string::npos) << infoText;
  // Only the first page is extracted, since the second holds just the overrun of the long line.
  ASSERT_EQ(peers::Run({"pdftotext", "-layout", "-f", "1", "-l", "1", pdf, text}, std::chrono::seconds(20)), 0);
  std::ifstream in(text);
  std::vector<std::string> printed;
  for (std::string line; std::getline(in, line);)
    if (!Squeezed(line).empty()) printed.push_back(line);  // the page's form feed has a line of its own
  ASSERT_EQ(printed.size(), tree.size());
  for (size_t i = 0; i < tree.size(); ++i) {
    // The tree's words in its order, each level further in; the first page ends at its right edge.
    const std::string shown = Squeezed(printed[i]), line = Squeezed(tree[i]);
    // The printed line has to be a prefix of the tree's line, not equal to it, because the page
    // edge may cut it.
    EXPECT_EQ(line.rfind(shown, 0), 0u) << i << ": " << printed[i] << " | " << tree[i];
    // Only a step to a deeper level is checked, and only for a larger indent, since the columns of
    // the PDF text differ from those of the tree.
    if (i > 0 && tree[i].find_first_not_of(' ') > tree[i - 1].find_first_not_of(' ')) {
      EXPECT_GT(printed[i].find_first_not_of(' '), printed[i - 1].find_first_not_of(' ')) << i;
    }
  }
}

// Saved with the desktop and restored: the window comes back on its address with its settings, and
// its expanded branches are walked again.
TEST_F(AgentWindowRoad, ADesktopSavedAndRestoredBringsTheWindowBack) {
  const DWORD window = OpenAgent();
  ASSERT_TRUE(IsValidObjectId(window));
  for (const char* name : {"internet", "mgmt", "mib-2", "system"}) Expand(window, name);
  const std::vector<std::string> before = Lines(window);
  std::string timeout;
  // Opens the settings dialog and notes the time-out it shows. With a value it enters that and
  // confirms; with null it only reads and cancels.
  auto settings = [&](DWORD w, const char* value) {
    road->WithDialogs(
        [&](HWND dialog) {
          // A dialog without this field is not the settings dialog and is left unhandled.
          if (!GetDlgItem(dialog, 102)) return false;
          char text[32] = "";
          GetDlgItemText(dialog, 102, text, sizeof text);
          // Read before the field is overwritten, so after the last call it holds what the
          // restored window shows.
          timeout = text;
          if (value) SetDlgItemText(dialog, 102, value);
          PostMessage(dialog, WM_COMMAND, value ? IDOK : IDCANCEL, 0);
          return true;
        },
        [&] { EXPECT_TRUE(road->Command(w, AVM_SETTINGS_DIALOG)); });
  };
  const std::string file = (road->road().Dir() / "TOLVEX.DSK").string();
  TypedAddress address;
  DWORD restored = 0;
  std::vector<std::string> after;
  road->road().Do([&] {
    settings(window, "9");
    GSend(0, window, om::agent_window::OM_AW_GET_ADDRESS, reinterpret_cast<LPARAM>(&address));
    ASSERT_TRUE(hostdesktop::SaveDesktop(file, road->desktop().MdiClient()).saved);
    // The saved window is destroyed before the restore, so the single instance found afterwards
    // can only be the restored one.
    GSend(0, window, om::object::OM_DESTROY);
    road->Pump(100);
    IdArray ids;
    ListInstances("SNMP Manager", ids);
    ASSERT_TRUE(ids.empty());
    const hostdesktop::RestoreResult result = hostdesktop::RestoreDesktop(file);
    EXPECT_TRUE(result.read);
    EXPECT_EQ(result.windows, 1);
    ListInstances("SNMP Manager", ids);
    ASSERT_EQ(ids.size(), 1u);
    restored = ids[0];
    TypedAddress again;
    GSend(0, restored, om::agent_window::OM_AW_GET_ADDRESS, reinterpret_cast<LPARAM>(&again));
    EXPECT_TRUE(again == address);
    // The branches come back one walk after the other.
    EXPECT_TRUE(road->PumpUntil([&] { return road->Lines(restored, after) && after.size() >= before.size(); }, 20000));
    settings(restored, nullptr);
  });
  // This is the 9 entered before saving, read back from the restored window.
  EXPECT_EQ(timeout, "9");
  ASSERT_EQ(after.size(), before.size());
  // Compares indentation and name only, up to the two blanks before the value, because values such
  // as sysUpTime change between the walks. A line without a value is compared whole.
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].substr(0, after[i].find("  ", after[i].find_first_not_of(' '))),
                                                      before[i].substr(0, before[i].find("  ", before[i].find_first_not_of(' '))));
}

// Expands the root by one walk and compares the result line by line with snmpwalk from the same
// starting point.
TEST_F(AgentWindowRoad, TheWholeViewWalkedFromTheWindowIsSnmpwalks) {
  const DWORD window = OpenAgent();
  ASSERT_TRUE(IsValidObjectId(window));
  // The walk dialog: expand by walking the agent's subtree.
  road->road().Do([&] {
    road->WithDialogs(
        [&](HWND dialog) {
          if (!GetDlgItem(dialog, 204)) return false;
          SendMessage(dialog, WM_COMMAND, 201, 0);
          UpdateWindow(dialog);
          // The controls are windows of their own and have to be painted too before the picture is
          // taken.
          for (HWND item = GetWindow(dialog, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT)) UpdateWindow(item);
          Shot(dialog, "walk-dialog.png");
          PostMessage(dialog, WM_COMMAND, IDOK, 0);
          return true;
        },
        [&] { EXPECT_TRUE(road->Command(window, AVM_WALK_DIALOG)); });
  });
  Expand(window, "internet");
  std::vector<std::string> lines = Lines(window);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "internet");
  // The root is the window's own line and has no counterpart in snmpwalk's output.
  lines.erase(lines.begin());
  const std::vector<std::string> walked = road->agent().Tool("snmpwalk", {".1.3.6.1"});
  // Guards against two nearly empty walks agreeing with each other.
  ASSERT_GT(walked.size(), 50u);
  ASSERT_EQ(lines.size(), walked.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string shown = Trim(lines[i]);
    const std::string oid = walked[i].substr(0, walked[i].find(' '));
    // Names alone are compared, as counters and times move on between the two walks. The tool's
    // numeric name is translated by the MIB first.
    EXPECT_EQ(shown.substr(0, shown.find("  ")), NameOf(oid)) << "line " << i << ": " << walked[i];
    EXPECT_EQ(lines[i].rfind("   ", 0), 0u) << "one level below the root";
  }
}

TEST_F(AgentWindowRoad, TheSettingsDialogRefusesThenTakesTheValues) {
  const DWORD window = OpenAgent();
  ASSERT_TRUE(IsValidObjectId(window));
  std::vector<std::string> boxes;
  int step = 0;
  road->road().Do([&] {
    road->WithDialogs(
        [&](HWND dialog) {
          // The callback sees both the settings dialog and the box that refuses a value; these two
          // fields tell them apart.
          if (GetDlgItem(dialog, 101) && GetDlgItem(dialog, 109)) {
            char community[256] = "";
            GetDlgItemText(dialog, 101, community, sizeof community);
            EXPECT_STREQ(community, kCommunity);
            // The first pass enters 0, which must be refused, and the second enters 7. The dialog
            // is thus handled twice in one command.
            SetDlgItemText(dialog, 102, step == 0 ? "0" : "7");
            SetDlgItemText(dialog, 103, "1");
            if (step == 0) {
              UpdateWindow(dialog);
              for (HWND item = GetWindow(dialog, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT))
                UpdateWindow(item);
              Shot(dialog, "settings-dialog.png");
            }
            ++step;
            PostMessage(dialog, WM_COMMAND, IDOK, 0);
            return true;
          }
          char text[512] = "";
          for (HWND item = GetWindow(dialog, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT)) {
            GetWindowText(item, text, sizeof text);
            // Only a text that mentions the time-out is recorded, so a refusal for another reason
            // would leave the list empty.
            if (std::string(text).find("time-out") != std::string::npos) boxes.push_back(text);
          }
          PostMessage(dialog, WM_COMMAND, IDOK, 0);
          return true;
        },
        [&] { EXPECT_TRUE(road->Command(window, AVM_SETTINGS_DIALOG)); });
  });
  EXPECT_EQ(step, 2) << "refused once, then taken";
  ASSERT_EQ(boxes.size(), 1u);
  char timeout[32] = "";
  const std::string ini = (road->road().Dir() / "TOLVEX20.INI").string();
  // The accepted value is read from the settings file, which shows that it was stored and not
  // merely kept by the dialog.
  road->road().Do([&] { GetPrivateProfileString("SNMP", "Timeout", "", timeout, sizeof timeout, ini.c_str()); });
  EXPECT_STREQ(timeout, "7");
}

// Builds its own WindowRoad instead of using the fixture, because it needs different options.
TEST(AgentWindowGone, AnAgentThatIsGoneEndsTheGetByTimeOutAndTheWindowStaysUsable) {
  if (!peers::Installed("snmpd")) GTEST_SKIP() << "snmpd missing";
  WindowRoad road(kCommunity, kView, {0, 1, 0});
  ASSERT_EQ(road.Error(), "");
  DWORD window = 0;
  road.road().Do([&] {
    window = road.OpenAgent();
    ASSERT_TRUE(IsValidObjectId(window));
    // Stopped after the window is open, so the opening itself succeeds. Stop waits for the process
    // to exit before the expansions begin.
    road.agent().Stop();
    // The nodes above the groups are the MIB's; the first request goes for the system group.
    for (const char* name : {"internet", "mgmt", "mib-2"})
      EXPECT_TRUE(road.Command(window, AVM_EXPAND_ITEM, road.LineIndex(window, name))) << name;
    // Given 20 seconds, since this command ends only when the request has timed out.
    EXPECT_TRUE(road.Command(window, AVM_EXPAND_ITEM, road.LineIndex(window, "system"), 0, 20000));
    const LPCSTR expected = "The agent did not answer in time.";
    EXPECT_TRUE(road.PumpUntil([&] { return road.StatusText(window) == expected; }, 5000))
        << road.StatusText(window);
    std::vector<std::string> lines;
    EXPECT_TRUE(road.Lines(window, lines)) << "idle again";
    EXPECT_EQ(road.LineIndex(window, "sysDescr.0"), -1) << "no values came";
    // The failed walk discards its entries but leaves the node in place, so it can be expanded
    // again.
    EXPECT_GE(road.LineIndex(window, "system"), 0);
  });
}

}  // namespace
