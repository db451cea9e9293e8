// The trap and severity dialogs as an operator drives them: clicks on rows and buttons, keys.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include "alertvoy_fixture.h"
#include "alertvoy_messages.h"
#include "desktop_file.h"
#include "farpool.h"
#include "gsend.h"
#include "hostobjects.h"
#include "object_directory.h"
#include "om_messages.h"
#include "operator_script.h"
#include "severity_record.h"
#include "trap_dialog_request.h"

namespace {

using namespace om;
using alertvoy_test::OperatorScript;
using Step = OperatorScript::Step;
namespace agentm = om::trap_agent;

constexpr int kTraps = 1001, kSeverity = 1004, kEnabled = 1018, kDisabled = 1019, kOwn = 1000, kAll = 1012,
              kAdd = 1006, kRemove = 1013, kSeverities = 1024;

class TrapDialogs : public AlertVoyFixture {
 protected:
  void SetUp() override {
    AlertVoyFixture::SetUp();
    ASSERT_TRUE(IsValidObjectId(RegisterPlugin(0)));
    agent = NewAgent({1, 2});
    To(agent, object::OM_SET_NAME, reinterpret_cast<LPARAM>("Router traps"));
    To(agent, agentm::OM_AGENT_SET_NAME, reinterpret_cast<LPARAM>("Router"));
  }
  // Runs the dialog from the manager with the operator's steps; every step must have been taken.
  LRESULT Open(std::vector<Step> steps, const TrapDialogRequest* request = nullptr) {
    OperatorScript script(std::move(steps));
    const LRESULT reply = To(Manager(), trap_manager::OM_OPEN_TRAP_DIALOG, reinterpret_cast<LPARAM>(request));
    EXPECT_TRUE(script.Done()) << "steps taken: " << script.StepsDone();
    return reply;
  }
  static std::vector<DWORD> Ids(LRESULT list) {
    IdArray ids;
    AppendIdList(reinterpret_cast<void*>(list), ids, TRUE);
    return ids;
  }
  LRESULT Uses(DWORD action) { return To(action, action::OM_ACTION_GET_USE_COUNT); }
  static std::string Shot(const char* name) { return std::string(SHOTS_DIR) + "/" + name; }

  // Steps.
  static Step WaitFor(bool (*is)(HWND)) {
    return [is](HWND w) { return is(w); };
  }
  static Step ClickRow(const char* text, int list = kAll, bool twice = false) {
    return [=](HWND w) {
      const int row = OperatorScript::RowOf(w, list, text);
      EXPECT_GE(row, 0) << text;
      if (row >= 0) OperatorScript::ClickRow(w, list, row, twice);
      return true;
    };
  }
  static Step ClickRowAt(int row, int list = kTraps, bool twice = false) {
    return [=](HWND w) {
      OperatorScript::ClickRow(w, list, row, twice);
      return true;
    };
  }
  static Step Click(int id) {
    return [=](HWND w) {
      OperatorScript::Click(w, id);
      return true;
    };
  }
  static Step Fill(std::vector<std::pair<int, std::string>> fields) {
    return [=](HWND w) {
      for (const auto& [id, text] : fields) SetDlgItemText(w, id, text.c_str());
      return true;
    };
  }
  static Step Keys(std::vector<int> keys) {
    return [=](HWND) {
      for (int k : keys) OperatorScript::Key(k);
      return true;
    };
  }
  static Step Shoot(const char* name) {
    return [=](HWND w) {
      OperatorScript::Shoot(w, Shot(name));
      return true;
    };
  }
  static Step Check(std::function<void(HWND)> check) {
    return [=](HWND w) {
      check(w);
      return true;
    };
  }
  DWORD agent = 0;
};

// Severity 2 ("Critical") for trap 2 from the combo with keys, trap 2 disabled, a new "Run External
// Program" and a new MHS action and the fixed "Trap Window" added to it.
TEST_F(TrapDialogs, AnOperatorConfiguresATrap) {
  const std::string mailDir = (dir_ / "mhs").string();
  const LRESULT reply = Open({
      WaitFor(OperatorScript::IsTrapDialog),
      Check([](HWND w) {
        EXPECT_EQ(SendDlgItemMessage(w, kTraps, LB_GETCOUNT, 0, 0), 3) << "the agent and its two traps";
        EXPECT_EQ(SendDlgItemMessage(w, kTraps, LB_GETCURSEL, 0, 0), 0);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, kSeverity))) << "an agent row has no severity";
        EXPECT_EQ(IsDlgButtonChecked(w, kEnabled), 1) << "all its traps are enabled";
      }),
      ClickRow("trap2", kTraps),
      Click(kDisabled),
      Click(kSeverity),
      Keys({VK_DOWN, VK_DOWN, VK_RETURN}),
      Check([](HWND w) { EXPECT_EQ(SendDlgItemMessage(w, kSeverity, CB_GETCURSEL, 0, 0), 2); }),
      ClickRow("Run External Program"),
      Click(kAdd),
      WaitFor(OperatorScript::IsExecuteDialog),
      Fill({{1003, "Page the operator"}, {1019, "/bin/true"}, {1020, "&S"}}),
      Click(IDOK),
      WaitFor(OperatorScript::IsTrapDialog),
      ClickRow("Send an MHS message"),
      Click(kAdd),
      WaitFor(OperatorScript::IsMhsDialog),
      Fill({{102, "Mail the NOC"}, {101, mailDir}, {108, "noc@example"}}),
      Click(IDOK),
      WaitFor(OperatorScript::IsTrapDialog),
      ClickRow("Trap Window"),
      Click(kAdd),
      Check([](HWND w) {
        // The severity's three actions (grey), then the trap's three.
        EXPECT_EQ(SendDlgItemMessage(w, kOwn, LB_GETCOUNT, 0, 0), 6);
        EXPECT_EQ(SendDlgItemMessage(w, kOwn, LB_GETITEMDATA, 0, 0), 0);
      }),
      Shoot("trap-dialog.png"),
      Click(IDOK),
  });
  EXPECT_EQ(reply, -1) << "the standard handler answers the message after the dialog";
  const DWORD run = FindInstanceByName("Run External Program", "Page the operator");
  const DWORD mail = FindInstanceByName("Send an MHS message", "Mail the NOC");
  const DWORD window = FindInstanceByName("Trap Window", "Trap Window");
  ASSERT_TRUE(IsValidObjectId(run));
  ASSERT_TRUE(IsValidObjectId(mail));
  EXPECT_EQ(Ids(To(agent, agentm::OM_AGENT_GET_ACTIONS, 2)), (std::vector<DWORD>{run, mail, window}));
  EXPECT_EQ(Ids(To(agent, agentm::OM_AGENT_GET_ACTIONS, 1)), std::vector<DWORD>{});
  EXPECT_EQ(To(agent, agentm::OM_AGENT_IS_ENABLED, 2), 0);
  EXPECT_EQ(To(agent, agentm::OM_AGENT_IS_ENABLED, 1), 1);
  EXPECT_EQ(To(agent, agentm::OM_AGENT_GET_SEVERITY, 2), 2);
  for (DWORD action : {run, mail, window}) EXPECT_EQ(Uses(action), 1);

  // The whole desktop written and read back: the same table, actions and counts.
  const std::string path = (dir_ / "TOLVEX.DSK").string();
  ASSERT_TRUE(hostdesktop::SaveDesktop(path, 0).saved);
  for (const char* cls : {"AlertVoyager", "Trap Agent", "Severity", "Send an MHS message", "Run External Program",
                          "Trap Database", "Trap Window", "Warning Sounds"}) {
    IdArray ids;
    ListInstances(cls, ids);
    for (DWORD id : ids) To(id, object::OM_DESTROY);
  }
  Settle();
  ASSERT_FALSE(IsValidObjectId(FindInstanceByName("Trap Agent", "Router traps")));
  ASSERT_TRUE(hostdesktop::RestoreDesktop(path).read);
  const DWORD back = FindInstanceByName("Trap Agent", "Router traps");
  ASSERT_TRUE(IsValidObjectId(back));
  const DWORD run2 = FindInstanceByName("Run External Program", "Page the operator");
  const DWORD mail2 = FindInstanceByName("Send an MHS message", "Mail the NOC");
  const DWORD window2 = FindInstanceByName("Trap Window", "Trap Window");
  EXPECT_EQ(Ids(To(back, agentm::OM_AGENT_GET_ACTIONS, 2)), (std::vector<DWORD>{run2, mail2, window2}));
  EXPECT_EQ(To(back, agentm::OM_AGENT_IS_ENABLED, 2), 0);
  EXPECT_EQ(To(back, agentm::OM_AGENT_GET_SEVERITY, 2), 2);
  for (DWORD action : {run2, mail2, window2}) EXPECT_EQ(Uses(action), 1);
}

// Keys on the agent row, whose severity box is disabled: Alt+S goes on to the Enabled button, and the
// arrows keep to the Enabled/Disabled pair (they never reach the buttons below it, where Enter would
// open the severity dialog instead of confirming).
TEST_F(TrapDialogs, ArrowsKeepToTheEnabledPair) {
  auto focused = [](HWND w) { return GetDlgCtrlID(GetFocus()) * (GetParent(GetFocus()) == w ? 1 : 0); };
  const LRESULT reply = Open({
      WaitFor(OperatorScript::IsTrapDialog),
      Check([](HWND w) { EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, kSeverity))); }),
      [](HWND) {
        win::Session::Current()->KeyDown(VK_MENU);
        OperatorScript::Key('S');
        win::Session::Current()->KeyUp(VK_MENU);
        return true;
      },
      Check([&](HWND w) { EXPECT_EQ(focused(w), kEnabled); }),
      Keys({VK_DOWN}),
      Check([&](HWND w) {
        EXPECT_EQ(focused(w), kDisabled);
        EXPECT_EQ(IsDlgButtonChecked(w, kDisabled), 1);
      }),
      Keys({VK_DOWN}),
      Check([&](HWND w) {
        EXPECT_EQ(focused(w), kEnabled) << "the pair wraps, the Severities button is a group of its own";
        EXPECT_EQ(IsDlgButtonChecked(w, kEnabled), 1);
      }),
      Keys({VK_ESCAPE}),
  });
  EXPECT_EQ(reply, -1);
  EXPECT_EQ(To(agent, agentm::OM_AGENT_IS_ENABLED, 1), 1);
  EXPECT_EQ(To(agent, agentm::OM_AGENT_IS_ENABLED, 2), 1);
}

// Cancel: the table is untouched, the counted uses are taken back and the new action is gone.
TEST_F(TrapDialogs, CancelLeavesNoTraceOfTheDialog) {
  const DWORD window = FindInstanceByName("Trap Window", "Trap Window");
  Open({
      WaitFor(OperatorScript::IsTrapDialog),
      ClickRow("trap1", kTraps),
      Click(kDisabled),
      ClickRow("Trap Window"),
      Click(kAdd),
      Click(kAdd),
      Check([&](HWND) { EXPECT_EQ(Uses(window), 2) << "added twice, counted twice at once"; }),
      ClickRow("Run External Program"),
      Click(kAdd),
      WaitFor(OperatorScript::IsExecuteDialog),
      Fill({{1003, "Left behind"}, {1019, "/bin/true"}}),
      Click(IDOK),
      WaitFor(OperatorScript::IsTrapDialog),
      Check([&](HWND) { EXPECT_TRUE(IsValidObjectId(FindInstanceByName("Run External Program", "Left behind"))); }),
      // Remove takes the last occurrence: the new action goes, the two Trap Window uses stay.
      [](HWND w) {
        OperatorScript::ClickRow(w, kOwn, static_cast<int>(SendDlgItemMessage(w, kOwn, LB_GETCOUNT, 0, 0)) - 1);
        return true;
      },
      Click(kRemove),
      Check([&](HWND w) {
        const DWORD left = FindInstanceByName("Run External Program", "Left behind");
        EXPECT_EQ(Uses(left), 0);
        EXPECT_EQ(SendDlgItemMessage(w, kOwn, LB_GETCOUNT, 0, 0), 1 + 2) << "the severity's one, Trap Window twice";
      }),
      Click(IDCANCEL),
  });
  EXPECT_EQ(Uses(window), 0);
  EXPECT_FALSE(IsValidObjectId(FindInstanceByName("Run External Program", "Left behind")));
  Settle();
  IdArray made;
  ListInstances("Run External Program", made);
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(To(agent, agentm::OM_AGENT_IS_ENABLED, 1), 1);
  EXPECT_EQ(Ids(To(agent, agentm::OM_AGENT_GET_ACTIONS, 1)), std::vector<DWORD>{});
}

// A request for one trap: the agent and that trap, the trap selected, the caller's caption. Double
// clicking the agent row with its traps mixed disables them all.
TEST_F(TrapDialogs, ARequestShowsOneTrap) {
  TrapDialogRequest request{};
  request.agentId = agent;
  request.trapId = 2;
  std::strcpy(request.title, "Level 2 of the router");
  To(agent, agentm::OM_AGENT_SET_ENABLED, 1, 0);
  Open(
      {
          WaitFor(OperatorScript::IsTrapDialog),
          Check([](HWND w) {
            char caption[100] = "";
            GetWindowText(w, caption, sizeof caption);
            EXPECT_STREQ(caption, "Level 2 of the router");
            EXPECT_EQ(SendDlgItemMessage(w, kTraps, LB_GETCOUNT, 0, 0), 2);
            EXPECT_EQ(SendDlgItemMessage(w, kTraps, LB_GETCURSEL, 0, 0), 1);
            EXPECT_EQ(IsDlgButtonChecked(w, kEnabled), 1);
          }),
          ClickRowAt(0, kTraps, true),
          Check([](HWND w) { EXPECT_EQ(IsDlgButtonChecked(w, kDisabled), 1); }),
          ClickRowAt(0, kTraps, true),
          Check([](HWND w) { EXPECT_EQ(IsDlgButtonChecked(w, kEnabled), 1) << "all disabled: all enabled again"; }),
          ClickRowAt(0, kTraps, true),
          Click(IDOK),
      },
      &request);
  EXPECT_EQ(To(agent, agentm::OM_AGENT_IS_ENABLED, 2), 0);
  EXPECT_EQ(To(agent, agentm::OM_AGENT_IS_ENABLED, 1), 0) << "trap 1 was not in the dialog";
}

SeverityRecord RecordOf(DWORD severity) {
  SeverityRecord record;
  GSend(0, severity, severity::OM_SEVERITY_GET_RECORD, reinterpret_cast<LPARAM>(&record));
  return record;
}

// The severity dialog: "Critical" moved to the top with the scroll bar, a new severity named and
// coloured; OK keeps the three objects, rewrites their records and makes one for the new severity.
TEST_F(TrapDialogs, TheSeverityDialogReordersAndAdds) {
  IdArray before;
  ListInstances("Severity", before);
  ASSERT_EQ(before.size(), 3u);
  To(agent, agentm::OM_AGENT_SET_SEVERITY, 1, 2);
  Open({
      WaitFor(OperatorScript::IsTrapDialog),
      Click(kSeverities),
      WaitFor(OperatorScript::IsSeverityDialog),
      ClickRow("Critical", 1001),
      Check([](HWND w) {
        char name[40] = "";
        GetDlgItemText(w, 1003, name, sizeof name);
        EXPECT_STREQ(name, "Critical");
        EXPECT_EQ(SendDlgItemMessage(w, 1000, LB_GETCOUNT, 0, 0), 3);
        SendMessage(w, WM_VSCROLL, SB_TOP, MAKELPARAM(0, GetDlgItem(w, 1002)));
      }),
      Check([](HWND w) { EXPECT_EQ(SendDlgItemMessage(w, 1001, LB_GETCURSEL, 0, 0), 0); }),
      Click(1005),
      Fill({{1003, "Fatal"}}),
      Click(1004),
      Keys({VK_HOME, VK_DOWN, VK_DOWN, VK_RETURN}),
      Shoot("severity-dialog.png"),
      Click(IDOK),
      WaitFor(OperatorScript::IsTrapDialog),
      Check([](HWND w) { EXPECT_EQ(SendDlgItemMessage(w, kSeverity, CB_GETCOUNT, 0, 0), 4); }),
      Click(IDOK),
  });
  IdArray after;
  ListInstances("Severity", after);
  ASSERT_EQ(after.size(), 4u);
  for (DWORD id : before) EXPECT_NE(std::find(after.begin(), after.end(), id), after.end()) << "objects kept";
  std::map<WORD, SeverityRecord> byId;
  for (DWORD id : after) byId[RecordOf(id).id] = RecordOf(id);
  ASSERT_EQ(byId.size(), 4u);
  EXPECT_STREQ(byId[0].name, "Critical");
  EXPECT_STREQ(byId[1].name, "Information");
  EXPECT_STREQ(byId[2].name, "Warning");
  EXPECT_STREQ(byId[3].name, "Fatal");
  const COLORREF fatal = byId[3].colour;  // a packed field: copied before it is compared
  EXPECT_EQ(fatal, RGB(0, 0, 255));
  EXPECT_EQ(To(agent, agentm::OM_AGENT_GET_SEVERITY, 1), 2) << "a trap keeps its index";
  DWORD colour = 0;
  EXPECT_EQ(To(Manager(), trap_manager::OM_GET_SEVERITY_COLOR, 3, reinterpret_cast<LPARAM>(&colour)), 1)
      << "the manager's list was rebuilt";
  EXPECT_EQ(colour, RGB(0, 0, 255));
  // What the icon containers ask when they draw an alarmed icon: index 0 is "Critical" now.
  EXPECT_EQ(To(Manager(), trap_manager::OM_GET_SEVERITY_COLOR, 0, reinterpret_cast<LPARAM>(&colour)), 1);
  EXPECT_EQ(colour, RGB(255, 0, 0));
}

// Cancelling the severity dialog after a new severity and a deleted one changes nothing; deleting
// the last severity is refused with a box.
TEST_F(TrapDialogs, ACancelledSeverityDialogMakesNothing) {
  const DWORD database = FindInstanceByName("Trap Database", "Trap Database");
  Open({
      WaitFor(OperatorScript::IsTrapDialog),
      Click(kSeverities),
      WaitFor(OperatorScript::IsSeverityDialog),
      Click(1005),
      ClickRow("Information", 1001),
      ClickRow("Trap Window"),
      Click(kAdd),
      Check([&](HWND w) {
        EXPECT_EQ(SendDlgItemMessage(w, 1000, LB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(Uses(FindInstanceByName("Trap Window", "Trap Window")), 1);
      }),
      Click(1008),
      Click(IDCANCEL),
      WaitFor(OperatorScript::IsTrapDialog),
      Click(IDCANCEL),
  });
  IdArray after;
  ListInstances("Severity", after);
  EXPECT_EQ(after.size(), 3u);
  EXPECT_EQ(Uses(FindInstanceByName("Trap Window", "Trap Window")), 0);
  EXPECT_EQ(Uses(database), 0) << "never below 0: the defaults' uses were never counted";
}

}  // namespace
