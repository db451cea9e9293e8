// The "Trap..." buttons of the customize dialogs against the trap manager's own trap dialog, in-process
// with ALERTVOY's real "AlertVoyager", its severities and fixed actions: the dialog shows the one trap
// (a level's under the name the level dialog's value and type give it), the severity the operator picks
// there is the trap's, and a later crossing or lost value reaches the trap window in that severity's colour
// and the trap database (a "Trap Browser" stand-in keeps the records) under that severity's name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "alertvoy_messages.h"
#include "dialog_operator.h"
#include "gsend.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "logview_messages.h"
#include "module_state.h"
#include "object_directory.h"
#include "qvvariable.h"
#include "thresh_fixture.h"
#include "thresh_messages.h"
#include "threshold_class.h"
#include "threshold_object.h"
#include "timer_service.h"
#include "trap_db_record.h"

#if !defined(MUSCROLL_DIR)
#error the folder of MUSCROLL.DLL is named by the build
#endif

namespace {

using namespace thresh;
using win_test::DialogOperator;
using Step = DialogOperator::Step;

// Customize dialog, level dialog and the trap manager's trap dialog.
constexpr int kLevels = 106, kEditLevel = 110, kLostSettings = 116, kLostEnabled = 1001;
// Ids are unique within one dialog only. 110 is the edit button in the customize dialog and the
// trap button here, so a click is meaningful only after waiting for the right dialog.
constexpr int kLevelValue = 114, kLevelSpin = 1008, kLevelTrap = 110, kUpButton = 1005, kBelowButton = 1007;
constexpr int kTrapList = 1001, kSeverity = 1004;
// Declared in this namespace, these hide names of the same spelling that the using directive
// brings in from thresh.
constexpr WORD kAbove = 1, kBelow = 2;

// A variable whose value the test sets; `lost` makes it answer "no value".
class SetVariable : public QVVariable {
 public:
  using QVVariable::QVVariable;
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == om::variable::OM_VAR_GET_VALUE) {
      // Answer 2 leaves the caller's double unwritten, so the number in `value` plays no part
      // while `lost` is set.
      if (lost) return 2;
      *reinterpret_cast<double*>(p1) = value;
      return 0;
    }
    if (m == om::variable::OM_VAR_SET_INTERVAL || m == om::variable::OM_VAR_GET_ADDRESS) return 0;
    return QVVariable::OnMessage(s, m, p1, p2);
  }
  double value = 10;
  bool lost = false;
};

LRESULT Gate(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

// "Trap Browser" instance 0: keeps the severity name of every record the trap database action appends.
class BrowserStandIn : public QVLeaf {
 public:
  using QVLeaf::QVLeaf;
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m != om::trap_browser::OM_BROWSER_APPEND_TRAP) return QVLeaf::OnMessage(s, m, p1, p2);
    const auto* record = reinterpret_cast<const TrapDbRecord*>(p1);
    // The name is a fixed-size field that may be filled to its last byte, so the length is bounded
    // by the field and not left to a terminator.
    severities.emplace_back(record->severityName, strnlen(record->severityName, sizeof record->severityName));
    return 1;
  }
  std::vector<std::string> severities;
};

class TrapSettings : public thresh_test::ThreshFixture {
 protected:
  void SetUp() override {
    // The variable belongs to the whole process. It is set before the base SetUp loads anything,
    // and TearDown removes it so that other tests do not inherit it.
    setenv("TOLVEX_MODULE_PATH", MUSCROLL_DIR, 1);
    realTrapManager_ = true;
    ThreshFixture::SetUp();
    DWORD timer = 0;
    WORD registered = 0;
    timerClass_ = GetTimerQueObj(timer, registered);
    cls_ = RegisterThresholdClass(1);
    ASSERT_TRUE(IsValidObjectId(cls_));
    ASSERT_TRUE(IsValidObjectId(Module().alertVoyagerId)) << "the real trap manager";
    variableClass_ = RegisterClassQVVariable();
    variable_ = new SetVariable(variableClass_, "Router load");
    // The variable is registered before the threshold is built, because the threshold's
    // constructor takes the variable's object id.
    const auto variable = static_cast<DWORD>(GSend(0, HUBX_REGISTRY_ID, om::registry::OM_REGISTER_OBJECT, variableClass_,
                                                   reinterpret_cast<LPARAM>(variable_)));
    variable_->SetObjectId(variable);
    threshold_ = new ThresholdObject(cls_, 0, 0, 0, variable);
    threshold_->SetObjectId(static_cast<DWORD>(
        GSend(0, HUBX_REGISTRY_ID, om::registry::OM_REGISTER_OBJECT, cls_, reinterpret_cast<LPARAM>(threshold_))));
    threshold_->Levels().CreateAgent(threshold_->ObjectId(), threshold_->Name());
    ASSERT_TRUE(threshold_->ApplySettings(5, 0, RGB(255, 255, 255), RGB(0, 0, 0), 0, 100));
    browserClass_ = (new QVClassObject(0, "Trap Browser"))->Register(&Gate);
    // The records of the trap database action arrive at this object, which has to be registered
    // before the first trap is raised.
    browser_ = new BrowserStandIn(browserClass_, 0);
    browser_->SetObjectId(static_cast<DWORD>(
        GSend(0, HUBX_REGISTRY_ID, om::registry::OM_REGISTER_OBJECT, browserClass_, reinterpret_cast<LPARAM>(browser_))));
  }
  void TearDown() override {
    // googletest runs TearDown even when an assertion has stopped SetUp, so the threshold may
    // still be null here and some class ids below may still be 0.
    if (threshold_) GSend(0, threshold_->ObjectId(), om::object::OM_DESTROY);
    Settle();
    for (DWORD cls : {cls_, variableClass_, timerClass_, browserClass_})
      if (IsValidObjectId(cls)) ShutDownObject(cls);
    // Shutting down the classes can post messages too, and these have to be delivered before the
    // base class closes the session.
    Settle();
    ThreshFixture::TearDown();
    unsetenv("TOLVEX_MODULE_PATH");
  }
  void Customize(std::vector<Step> steps) {
    // The operator has to exist before the message is sent: the send returns after the dialogs
    // have closed, and the steps are carried out in the meantime. Done() then tells whether the
    // whole sequence was used up, and the step count shows where it stopped.
    DialogOperator op(std::move(steps));
    GSend(0, threshold_->ObjectId(), om::threshold::OM_CUSTOMIZE);
    EXPECT_TRUE(op.Done()) << "steps taken: " << op.StepsDone();
  }
  // The severity is asked from the threshold's trap agent by trap id. In these tests 0 is
  // "Information", 1 is "Warning" and 2 is "Critical".
  LRESULT Severity(DWORD trap) { return GSend(0, threshold_->Levels().AgentId(), om::trap_agent::OM_AGENT_GET_SEVERITY, trap); }
  COLORREF SeverityColour(LRESULT severity) {
    COLORREF colour = 0;
    GSend(0, Module().alertVoyagerId, om::trap_manager::OM_GET_SEVERITY_COLOR, severity, reinterpret_cast<LPARAM>(&colour));
    return colour;
  }
  // One sampling round with the variable at `value` (or lost); the trap window's new lines.
  std::vector<hostobjects::TrapLine> Sample(double value, bool lost = false) {
    // The position is kept as a count, since the host's list may move in memory when lines are
    // added.
    const size_t before = hostobjects::Host().trapLines.size();
    variable_->value = value;
    variable_->lost = lost;
    // The round is taken directly, without waiting for the timer, so one call is exactly one
    // sample.
    threshold_->TakeSample(FALSE);
    // A trap passes through the broker's posts on its way to the window and the database, so the
    // lines are complete only after settling.
    Settle();
    const auto& lines = hostobjects::Host().trapLines;
    return {lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()};
  }

  // A dialog is recognised by two of its controls, because a single id can occur in several
  // dialogs: 1001 is the lost value check box in one and the trap list in another.
  static bool IsCustomize(HWND w) { return w && GetDlgItem(w, 117) && GetDlgItem(w, 109); }
  static bool IsLevel(HWND w) { return w && GetDlgItem(w, 1009) && GetDlgItem(w, kLevelSpin); }
  static bool IsTraps(HWND w) { return w && GetDlgItem(w, kTrapList) && GetDlgItem(w, kSeverity); }
  static Step WaitFor(bool (*is)(HWND)) {
    // The step answers false until the wanted dialog is there, which holds back the steps behind
    // it.
    return [is](HWND w) { return is(w); };
  }
  static Step Click(int id) {
    return [=](HWND w) {
      DialogOperator::Click(w, id);
      return true;
    };
  }
  static Step TypeInto(int id, std::string text) {
    return [=](HWND w) {
      // Everything in the field is selected and deleted first; otherwise the new text would join
      // the old, and 50 typed into a field with 30 would not read 50.
      DialogOperator::FocusAll(w, id);
      DialogOperator::Key(VK_DELETE);
      DialogOperator::Type(text);
      return true;
    };
  }
  // The trap dialog's severity combo opened with a click, then `downs` rows down taken with Return.
  static std::vector<Step> PickSeverity(int downs) {
    // The number of rows down equals the final selection just because the combo starts at row 0,
    // the severity of a new trap. The closing check would show a different start.
    return {Click(kSeverity), [=](HWND) {
              for (int i = 0; i < downs; ++i) DialogOperator::Key(VK_DOWN);
              DialogOperator::Key(VK_RETURN);
              return true;
            },
            Check([=](HWND w) { EXPECT_EQ(SendDlgItemMessage(w, kSeverity, CB_GETCURSEL, 0, 0), downs); })};
  }
  // Joins step lists, since PickSeverity yields several steps and cannot stand inside a brace list
  // of single ones. `a` is taken by value, so the caller's list is not changed.
  static std::vector<Step> Then(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  // The step answers true whatever the check finds, so a failed expectation is recorded and the
  // sequence still goes on to close the dialogs.
  static Step Check(std::function<void(HWND)> check) {
    return [=](HWND w) {
      check(w);
      return true;
    };
  }
  // The rows of the trap dialog's trap list.
  static std::vector<std::string> TrapRows(HWND w) {
    std::vector<std::string> rows;
    const auto count = SendDlgItemMessage(w, kTrapList, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[300] = "";
      // LB_GETTEXT takes no buffer size, so the length is asked first. A row too long for the
      // buffer is added as an empty string, which keeps the number of rows right.
      if (SendDlgItemMessage(w, kTrapList, LB_GETTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof text))
        SendDlgItemMessage(w, kTrapList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      rows.emplace_back(text);
    }
    return rows;
  }
  static bool AnyRowHas(const std::vector<std::string>& rows, const std::string& text) {
    for (const std::string& r : rows)
      if (r.find(text) != std::string::npos) return true;
    return false;
  }

  DWORD cls_ = 0, variableClass_ = 0, timerClass_ = 0, browserClass_ = 0;
  BrowserStandIn* browser_ = nullptr;
  SetVariable* variable_ = nullptr;
  ThresholdObject* threshold_ = nullptr;
};

TEST_F(TrapSettings, ALevelsTrapGetsItsSeverityInTheTrapDialogAndItsCrossingCarriesIt) {
  const int index = threshold_->Levels().AddLevel();
  ThresholdLevel& level = threshold_->Levels().At(index);
  level.SetValue(30);
  level.SetType(kBelow);
  // The id is kept from before the dialog, so the later severity checks show that the edited level
  // still has the same trap.
  const DWORD trap = level.trapId_;
  ASSERT_EQ(Severity(trap), 0) << "a new level's trap starts as \"Information\"";
  // The trap dialog is opened while the level dialog still holds unsaved input. It has to list the
  // trap under the name made from that input, 50 and upward, and not from the stored 30 and below.
  Customize(Then(Then({WaitFor(IsCustomize), Click(kEditLevel), WaitFor(IsLevel), TypeInto(kLevelValue, "50"),
                        Click(kUpButton), Click(kLevelTrap), WaitFor(IsTraps), Check([&](HWND w) {
               const std::vector<std::string> rows = TrapRows(w);
               EXPECT_TRUE(AnyRowHas(rows, "50 - crossing upward"))
                   << "the name the level will have: " << ::testing::PrintToString(rows);
               EXPECT_FALSE(AnyRowHas(rows, "30")) << ::testing::PrintToString(rows);
               EXPECT_FALSE(AnyRowHas(rows, threshold_->Levels().LostEntry().TrapName()))
                   << "only that one trap: " << ::testing::PrintToString(rows);
             })},
                  PickSeverity(1)),
             {Click(IDOK), WaitFor(IsLevel), Check([&](HWND) {
               EXPECT_EQ(level.value_, 30) << "the level keeps its value until the level dialog's OK";
               EXPECT_EQ(level.type_, kBelow);
             }),
             Click(IDOK), WaitFor(IsCustomize), Check([&](HWND w) {
               char line[200] = "";
               SendDlgItemMessage(w, kLevels, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
               EXPECT_NE(std::string(line).find("50 - crossing upward"), std::string::npos) << line;
             }),
             Click(IDOK)}));
  EXPECT_EQ(level.value_, 50);
  // 4 is the type that the upward button stands for, whereas the level began as kBelow.
  EXPECT_EQ(level.type_, 4);
  EXPECT_EQ(Severity(trap), 1) << "\"Warning\", as picked in the trap manager's dialog";

  // An upward crossing needs a sample below the level before one above it. 10 sets that side, 90
  // then passes 50 and raises the trap, and 95 stays above and raises nothing.
  EXPECT_TRUE(Sample(10).empty()) << "below the level";
  const std::vector<hostobjects::TrapLine> crossed = Sample(90);
  ASSERT_EQ(crossed.size(), 1u) << "one crossing, one line in the trap window";
  EXPECT_NE(crossed[0].text.find("Router load"), std::string::npos) << crossed[0].text;
  EXPECT_EQ(crossed[0].colour, SeverityColour(1)) << "in the colour of \"Warning\"";
  // One record for one crossing: the database gets the severity by name, while the trap window
  // shows it by colour.
  EXPECT_EQ(browser_->severities, std::vector<std::string>{"Warning"}) << "the trap database's record";
  EXPECT_TRUE(Sample(95).empty()) << "once per crossing";
}

TEST_F(TrapSettings, TheLostValueTrapGetsItsSeverityInTheTrapDialogAndTheLostValueCarriesIt) {
  const DWORD lostTrap = threshold_->Levels().LostEntry().trapId_;
  // The settings button is usable only once the check box is ticked, so the sequence ticks it
  // first and then opens the trap dialog from the customize dialog, with no level dialog between
  // them.
  Customize(Then(Then({WaitFor(IsCustomize), Check([](HWND w) {
                          EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, kLostSettings))) << "disabled with the trap";
                        }),
                        Click(kLostEnabled), Click(kLostSettings), WaitFor(IsTraps), Check([&](HWND w) {
                          const std::vector<std::string> rows = TrapRows(w);
                          EXPECT_TRUE(AnyRowHas(rows, threshold_->Levels().LostEntry().TrapName()))
                              << ::testing::PrintToString(rows);
                        })},
                       PickSeverity(2)),
                  {Click(IDOK), WaitFor(IsCustomize), Check([](HWND w) {
               // Both dialogs have been through their own changes by now: the tick has survived
               // the trap dialog, and the button it controls is still enabled.
               EXPECT_EQ(IsDlgButtonChecked(w, kLostEnabled), 1u);
               EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, kLostSettings)));
             }),
             Click(IDOK)}));
  EXPECT_EQ(Severity(lostTrap), 2) << "\"Critical\"";

  // A value must have been seen before one can be lost, so this round comes first. With no levels
  // defined it raises nothing itself.
  EXPECT_TRUE(Sample(10).empty());
  // The 0 is not read, because the variable answers "no value" for this round.
  const std::vector<hostobjects::TrapLine> lost = Sample(0, true);
  ASSERT_EQ(lost.size(), 1u) << "the value is lost once";
  EXPECT_EQ(lost[0].colour, SeverityColour(2)) << lost[0].text;
  EXPECT_EQ(browser_->severities, std::vector<std::string>{"Critical"});
  EXPECT_TRUE(Sample(0, true).empty()) << "and not again while it stays lost";
}

TEST_F(TrapSettings, ALevelDialogCancelledAfterTheTrapDialogKeepsTheLevelAsItWas) {
  const int index = threshold_->Levels().AddLevel();
  ThresholdLevel& level = threshold_->Levels().At(index);
  level.SetValue(30);
  level.SetType(kAbove);
  // The new value and type live in the level dialog alone when the trap dialog opens, and that
  // dialog already shows them as "70 - below". All three dialogs are then cancelled from the
  // inside out.
  Customize({WaitFor(IsCustomize), Click(kEditLevel), WaitFor(IsLevel), TypeInto(kLevelValue, "70"),
             Click(kBelowButton), Click(kLevelTrap), WaitFor(IsTraps), Check([](HWND w) {
               EXPECT_TRUE(AnyRowHas(TrapRows(w), "70 - below")) << ::testing::PrintToString(TrapRows(w));
             }),
             Click(IDCANCEL), WaitFor(IsLevel), Click(IDCANCEL), WaitFor(IsCustomize), Click(IDCANCEL)});
  EXPECT_EQ(level.value_, 30);
  EXPECT_EQ(level.type_, kAbove);
  // The trap was shown under a provisional name, so besides value and type the name has to return
  // to the stored 30 and above.
  const std::string trapName = level.TrapName();
  EXPECT_NE(trapName.find("30 - above"), std::string::npos) << "the trap's name is the level's again: " << trapName;
}

}  // namespace
