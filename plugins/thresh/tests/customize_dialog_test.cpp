// The customize dialogs as an operator drives them, in-process with the real MUSCROLL.DLL and the
// real "Trap Agent": OK changes the threshold and writes the INI defaults, Cancel changes nothing,
// refused values keep the dialog open, the spins and the numeric keys, the levels, the lost-value
// trap, inserting a variable, message 175, a missing MUSCROLL.DLL and a second dialog refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "alertvoy_messages.h"
#include "dialog_operator.h"
#include "farpool.h"
#include "gsend.h"
#include "hubx_host.h"
#include "ini_access.h"
#include "module_state.h"
#include "num_edit.h"
#include "object_directory.h"
#include "qvvariable.h"
#include "thresh_fixture.h"
#include "thresh_messages.h"
#include "threshold_class.h"
#include "threshold_object.h"
#include "timer_service.h"
#include "valfmt_numbers.h"

#if !defined(MUSCROLL_DIR) || !defined(SHOTS_DIR)
#error the folder of MUSCROLL.DLL and of the pictures are named by the build
#endif

namespace {

using namespace thresh;
using win_test::DialogOperator;
using Step = DialogOperator::Step;

// Controls of the three dialogs.
constexpr int kVariableName = 101, kBackground = 102, kForeground = 103, kName = 104, kLevels = 106, kNewLevel = 107,
              kDeleteLevel = 108, kEditLevel = 110, kMaximum = 111, kMinimum = 112, kPeriod = 113, kValue = 114,
              kDelta = 115, kLostSettings = 116, kPeriodSpin = 122, kMaximumSpin = 123, kMinimumSpin = 124,
              kInsert = 9, kLostEnabled = 1001;
// Control numbers are unique within one dialog only: 114 is the current value in the customize
// dialog and the level's own value here, and 110 is the edit button there but the trap settings
// button here. The dialog that is up decides the meaning, so steps must wait for the right one
// first.
constexpr int kLevelValue = 114, kLevelSpin = 1008, kAboveButton = 1004, kUpButton = 1005, kDownButton = 1006,
              kBelowButton = 1007, kTrapEnabled = 1003;
// The same number as kVariableName, so finding 101 alone does not tell the insert dialog from the
// customize dialog.
constexpr int kClassList = 101;

// Handed to Register in SetUp as the entry point of the test's variable class; it only forwards
// the call.
LRESULT Gate(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

// A variable of the test's variable class: a fixed value.
class TestVariable : public QVVariable {
 public:
  // The value is fixed for the variable's life. NewVariable passes 42, which is where the 42 in
  // the expectations comes from.
  TestVariable(DWORD cls, const char* name, double value) : QVVariable(cls, name), value_(value) {}
  // Answers the three variable messages below itself and leaves everything else, such as names,
  // ids and destruction, to QVVariable.
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == om::variable::OM_VAR_GET_VALUE) {
      *reinterpret_cast<double*>(p1) = value_;
      // The value travels through the pointer in p1, since a double does not fit the LRESULT of
      // every build; the answer itself is just 0.
      return 0;
    }
    // Accepted without effect: a fixed value has no sampling interval to change and no address to
    // report.
    if (m == om::variable::OM_VAR_SET_INTERVAL || m == om::variable::OM_VAR_GET_ADDRESS) return 0;
    return QVVariable::OnMessage(s, m, p1, p2);
  }
  double value_;
};

// "&Test Variable": OM_CREATE makes a variable, or, in array mode, an "Object Array Class" object
// holding `perArray` of them, as the Windows variables do.
class TestVariableClass : public QVClassObject {
 public:
  // The leading '&' matters: the insert dialog lists only classes named that way and shows the
  // name without it.
  explicit TestVariableClass(DWORD base) : QVClassObject(base, "&Test Variable") {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    // Only creation is special; all other class messages keep the base behaviour.
    if (m != om::classobj::OM_CREATE) return QVClassObject::OnMessage(s, m, p1, p2);
    // Noted before the two modes part, so single and array creation are both recorded. Tests that
    // call NewVariable directly leave no entry here, which lets them count the creations asked for
    // by the dialog.
    createdWith.emplace_back(p1, p2);
    if (!perArray) return static_cast<LRESULT>(NewVariable());
    // The answer is then the array's id instead of a variable's, and the caller has to tell them
    // apart and take the contents out.
    const auto array = static_cast<DWORD>(GSend(0, FindClass("Object Array Class"), om::classobj::OM_CREATE));
    // Message 32 with a variable's id puts that variable into the array, so made_ and the array
    // have the same order.
    for (int i = 0; i < perArray; ++i) GSend(0, array, 32, NewVariable());
    return static_cast<LRESULT>(array);
  }
  DWORD NewVariable() {
    // The counter rises before use, so the first variable is "Inserted 1" at made_[0] and the
    // second "Inserted 2" at made_[1]. Expected names in the tests depend on how many variables
    // were made before.
    const std::string name = "Inserted " + std::to_string(++made);
    // The id stays in made_ after the variable is gone, so a test can ask later whether it was
    // shut down.
    made_.push_back(CreateInstance(new TestVariable(objectId_, name.c_str(), 42)));
    return made_.back();
  }
  // 0 answers a single variable; a positive number answers an array holding that many.
  int perArray = 0;
  int made = 0;
  std::vector<DWORD> made_;
  std::vector<std::pair<LPARAM, LPARAM>> createdWith;
};

// The id is checked first, so no message goes to an invalid one; then the object must answer with
// the same id, which rules out an id that is still accepted but no longer served by its object.
bool Alive(DWORD id) { return IsValidObjectId(id) && static_cast<DWORD>(GSend(0, id, om::object::OM_GET_ID)) == id; }

// An absent key reads as "(none)", so a test can tell "never written" from any value the dialog
// could have written.
std::string IniValue(const char* key) {
  char text[512] = "";
  ReadIniString("Threshold", key, "(none)", text, sizeof text);
  return text;
}

// Registers the classes the dialogs need, makes thresholds without going through the class's own
// creation, and offers the operator steps. Customize runs a list of steps against one dialog
// session.
class CustomizeDialogs : public thresh_test::ThreshFixture {
 protected:
  void SetUp() override {
    // Set before the base fixture starts, so the module's folder is known to whatever looks for
    // MUSCROLL.DLL from then on.
    setenv("TOLVEX_MODULE_PATH", MUSCROLL_DIR, 1);
    ThreshFixture::SetUp();
    DWORD timer = 0;
    WORD registered = 0;
    // Only the class id is kept, for TearDown; the two out values are required by the call but not
    // used.
    timerClass_ = GetTimerQueObj(timer, registered);
    cls_ = RegisterThresholdClass(1);
    ASSERT_TRUE(IsValidObjectId(cls_));
    // The base class has to exist first, because its id is what the test's class is built on.
    const DWORD base = RegisterClassQVVariable();
    ASSERT_TRUE(IsValidObjectId(base));
    varClass_ = new TestVariableClass(base);
    ASSERT_TRUE(IsValidObjectId(varClass_->Register(&Gate)));
  }
  // Objects go before their classes, with Settle after each group so that postponed destruction is
  // finished before the next group or the base fixture is taken down.
  void TearDown() override {
    // A test may have destroyed its threshold already, so each id is checked before the message is
    // sent.
    for (DWORD id : {thresholdId_, secondId_})
      if (Alive(id)) GSend(0, id, om::object::OM_DESTROY);
    Settle();
    // The list is built completely before the loop starts, so varClass_ is read while its object
    // still exists. The derived variable class is shut down before QVVariable, its base.
    for (DWORD cls : {cls_, varClass_->ObjectId(), FindClass("QVVariable"), timerClass_})
      if (IsValidObjectId(cls)) ShutDownObject(cls);
    Settle();
    ThreshFixture::TearDown();
    unsetenv("TOLVEX_MODULE_PATH");
  }
  // Makes a registered threshold with its trap agent. The id goes to thresholdId_ unless the
  // caller gives another place; a test with two thresholds must pass &secondId_, or the second id
  // overwrites the first and TearDown no longer destroys that one.
  ThresholdObject* NewThreshold(bool withVariable, DWORD* id = nullptr) {
    // Made before anything else, so in a fresh test the threshold's own variable is "Inserted 1"
    // and the first one inserted by the dialog is "Inserted 2".
    const DWORD variable = withVariable ? varClass_->NewVariable() : 0;
    auto* t = new ThresholdObject(cls_, 0, 0, 0, variable);
    // The registry takes the object's pointer and answers the id, which the object must then be
    // told.
    t->SetObjectId(static_cast<DWORD>(
        GSend(0, HUBX_REGISTRY_ID, om::registry::OM_REGISTER_OBJECT, cls_, reinterpret_cast<LPARAM>(t))));
    // Needs the id and the name, so it comes after registration. Renaming and AgentTraps work on
    // the agent made here.
    t->Levels().CreateAgent(t->ObjectId(), t->Name());
    (id ? *id : thresholdId_) = t->ObjectId();
    return t;
  }
  // Message 94 with the operator's steps; every step must have been taken.
  void Customize(ThresholdObject* t, std::vector<Step> steps) {
    // Must exist before the message is sent: the call does not return until the dialog is closed,
    // and the steps run during it.
    DialogOperator op(std::move(steps));
    EXPECT_EQ(GSend(0, t->ObjectId(), om::threshold::OM_CUSTOMIZE), 0) << "94 answers 0 whatever the dialog did";
    // Catches a list that stopped early, for example at a WaitFor whose dialog never appeared; the
    // number of steps taken tells where.
    EXPECT_TRUE(op.Done()) << "steps taken: " << op.StepsDone();
  }
  std::string AgentName(ThresholdObject* t) { return TextOf(GSend(0, t->Levels().AgentId(), om::object::OM_GET_NAME)); }
  // Counts the traps the agent really holds, independently of the level list. The lost-value trap
  // is included, so a threshold with one level gives 2.
  int AgentTraps(ThresholdObject* t) {
    int n = 0;
    // Trap numbers are not used again after a deletion, so the range has gaps and the last number
    // is not the count.
    for (DWORD trap = 1; trap <= t->Levels().LastTrapId(); ++trap) {
      // The agent answers a trap with a global memory block that the caller must free; a number
      // without a trap gives a null answer and is skipped.
      auto* name = reinterpret_cast<char*>(GSend(0, t->Levels().AgentId(), om::trap_agent::OM_AGENT_GET_TRAP, trap));
      if (IsNullObjectId(name)) continue;
      GLOBALFREEPOINTER(name);
      ++n;
    }
    return n;
  }
  static std::string Shot(const char* name) { return std::string(SHOTS_DIR) + "/" + name; }

  // Steps.
  static bool IsCustomize(HWND w) { return w && GetDlgItem(w, 117) && GetDlgItem(w, 109); }
  // Either control alone could exist elsewhere; the pair identifies the level dialog.
  static bool IsLevel(HWND w) { return w && GetDlgItem(w, 1009) && GetDlgItem(w, kLevelSpin); }
  // Control 101 is in the customize dialog too, so the absence of 117 is what makes the
  // difference.
  static bool IsInsert(HWND w) { return w && GetDlgItem(w, kClassList) && !GetDlgItem(w, 117); }
  // Recognised by exclusion: a window with an OK button that is none of the three dialogs.
  static bool IsBox(HWND w) { return w && !IsCustomize(w) && !IsLevel(w) && !IsInsert(w) && GetDlgItem(w, IDOK); }
  // A step that answers false is tried again later, one that answers true is done. This is how the
  // list waits for a dialog to open or for control to return to the one below.
  static Step WaitFor(bool (*is)(HWND)) {
    return [is](HWND w) { return is(w); };
  }
  // Acts on the window it is given and is done at once, so a click that opens or closes a dialog
  // must be followed by a WaitFor before the next step aimed at another window.
  static Step Click(int id) {
    return [=](HWND w) {
      DialogOperator::Click(w, id);
      return true;
    };
  }
  // Each turn is a separate press of the arrow, so the dialog recalculates the value, and the step
  // size, every time.
  static Step Spin(int id, bool up, int times = 1) {
    return [=](HWND w) {
      for (int i = 0; i < times; ++i) DialogOperator::Spin(w, id, up);
      return true;
    };
  }
  // The edit's text replaced by typing, as the operator selects it and types over it.
  static Step TypeInto(int id, std::string text) {
    // Captures by value, because the step runs long after this function's arguments are gone.
    return [=](HWND w) {
      DialogOperator::FocusAll(w, id);
      // The selection is deleted explicitly, so an empty text leaves an empty field. The
      // characters then arrive as keys and pass the numeric filter, unlike with Paste.
      DialogOperator::Key(VK_DELETE);
      DialogOperator::Type(text);
      return true;
    };
  }
  // A text put in as a paste would (the keys could not type it).
  static Step Paste(int id, std::string text) {
    return [=](HWND w) {
      SetDlgItemText(w, id, text.c_str());
      return true;
    };
  }
  static Step Keys(std::vector<int> keys) {
    // The window is ignored: keys go to whatever has the focus, so an earlier click or focus step
    // decides who receives them.
    return [=](HWND) {
      for (int k : keys) DialogOperator::Key(k);
      return true;
    };
  }
  // Runs expectations while the dialog is up. It counts as taken even when they fail, so the
  // dialog is still closed by the later steps instead of blocking the test.
  static Step Check(std::function<void(HWND)> check) {
    return [=](HWND w) {
      check(w);
      return true;
    };
  }
  static Step Shoot(const char* name) {
    return [=](HWND w) {
      EXPECT_TRUE(DialogOperator::Shoot(w, Shot(name))) << name;
      return true;
    };
  }
  // Waits for a message box, notes its texts, answers it with Enter.
  static Step AnswerBox(std::string* texts) {
    // The texts are read before Enter, since the box is gone afterwards. The string pointed to
    // must outlive the whole Customize call.
    return [=](HWND w) {
      if (!IsBox(w)) return false;
      *texts = DialogOperator::AllTexts(w);
      DialogOperator::Key(VK_RETURN);
      return true;
    };
  }

  // thresholdId_ and secondId_ stay 0 until NewThreshold fills them.
  DWORD cls_ = 0, timerClass_ = 0, thresholdId_ = 0, secondId_ = 0;
  TestVariableClass* varClass_ = nullptr;
};

TEST_F(CustomizeDialogs, StartShowsTheThresholdsSettings) {
  ThresholdObject* t = NewThreshold(true);
  // The arguments are period, delta mode, background, foreground, minimum and maximum, in that
  // order: minimum before maximum.
  ASSERT_TRUE(t->ApplySettings(12, 0, RGB(0, 0, 255), RGB(255, 0, 0), 0.5, 250));
  t->Levels().At(t->Levels().AddLevel()).SetValue(80);
  // Without a sample the dialog would have no current value to show as 42.
  t->TakeSample(FALSE);
  Customize(t, {WaitFor(IsCustomize), Check([](HWND w) {
                  EXPECT_EQ(DialogOperator::ItemText(w, kVariableName), "Inserted 1");
                  EXPECT_EQ(DialogOperator::ItemText(w, kName), "Inserted 1");
                  EXPECT_EQ(DialogOperator::ItemText(w, kPeriod), "12");
                  EXPECT_EQ(IsDlgButtonChecked(w, kDelta), 0u);
                  EXPECT_EQ(DialogOperator::ItemText(w, kValue), "42") << "the current value";
                  EXPECT_EQ(DialogOperator::ItemText(w, kMaximum), "250");
                  // An exact half goes to the even neighbour, so 0.5 prints as "0" and not "1".
                  EXPECT_EQ(DialogOperator::ItemText(w, kMinimum), "0") << "%.0f: 0.5 is shown rounded";
                  EXPECT_EQ(SendDlgItemMessage(w, kBackground, CB_GETCOUNT, 0, 0), 15);
                  // The colour is carried as the row's item data, so the selected row is found
                  // first and its data compared.
                  EXPECT_EQ(static_cast<COLORREF>(SendDlgItemMessage(
                                w, kBackground, CB_GETITEMDATA, SendDlgItemMessage(w, kBackground, CB_GETCURSEL, 0, 0), 0)),
                            RGB(0, 0, 255));
                  EXPECT_EQ(static_cast<COLORREF>(SendDlgItemMessage(
                                w, kForeground, CB_GETITEMDATA, SendDlgItemMessage(w, kForeground, CB_GETCURSEL, 0, 0), 0)),
                            RGB(255, 0, 0));
                  EXPECT_EQ(SendDlgItemMessage(w, kLevels, LB_GETCOUNT, 0, 0), 1);
                  char line[128] = "";
                  SendDlgItemMessage(w, kLevels, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
                  EXPECT_STREQ(line, "80 - above; enabled");
                  EXPECT_EQ(SendDlgItemMessage(w, kLevels, LB_GETCURSEL, 0, 0), 0);
                  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, kEditLevel)));
                  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, kInsert))) << "a variable class exists";
                  EXPECT_EQ(IsDlgButtonChecked(w, kLostEnabled), 0u) << "the lost-value trap starts disabled";
                  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, kLostSettings)));
                  EXPECT_FALSE(IsWindowVisible(GetDlgItem(w, 109))) << "the placeholder frames are hidden";
                }),
                Shoot("customize-dialog.png"), Click(kDelta), Check([](HWND w) {
                  EXPECT_EQ(DialogOperator::ItemText(w, kValue), "???") << "no delta value yet";
                }),
                Click(IDCANCEL)});
}

// The dialog's colour answer greys a read-only edit's text; the others keep the window text colour.
TEST_F(CustomizeDialogs, ReadOnlyEditsAreAnsweredGreyText) {
  ThresholdObject* t = NewThreshold(true);
  Customize(t, {WaitFor(IsCustomize), Check([](HWND w) {
                  // Set from outside while the dialog is up, so the answer must depend on the
                  // edit's present style and not on its id.
                  SendDlgItemMessage(w, kMaximum, EM_SETREADONLY, TRUE, 0);
                  for (const int id : {kMaximum, kMinimum, kName}) {
                    HWND edit = GetDlgItem(w, id);
                    HDC dc = GetDC(edit);
                    // The message packs the edit and the control type into lParam, as 16-bit
                    // Windows does. The answer is the background brush, and the text colour is
                    // left behind in the device context, which is why the next line reads it from
                    // there.
                    EXPECT_NE(SendMessage(w, WM_CTLCOLOR, dc, MAKELPARAM(edit, CTLCOLOR_EDIT)), 0) << id;
                    EXPECT_EQ(GetTextColor(dc), GetSysColor(id == kMaximum ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT)) << id;
                    ReleaseDC(edit, dc);
                  }
                }),
                Click(IDCANCEL)});
}

TEST_F(CustomizeDialogs, OkChangesTheThresholdAndWritesTheDefaults) {
  ThresholdObject* t = NewThreshold(true);
  ASSERT_TRUE(t->ApplySettings(5, 1, RGB(255, 255, 255), RGB(0, 0, 0), 0, 100));
  // The colours are picked by keyboard: Home takes the first row, End and Up the one before the
  // last, and Enter closes the list without pressing the dialog's OK.
  Customize(t, {WaitFor(IsCustomize), TypeInto(kName, "Router load"), TypeInto(kPeriod, "30"), Click(kDelta),
                TypeInto(kMaximum, "400"), TypeInto(kMinimum, "20"), Click(kBackground), Keys({VK_HOME, VK_RETURN}),
                Click(kForeground), Keys({VK_END, VK_UP, VK_RETURN}), Click(IDOK)});
  EXPECT_EQ(t->Name(), "Router load");
  EXPECT_EQ(AgentName(t), "Router load") << "the trap agent is renamed with the threshold";
  EXPECT_EQ(t->Period(), 30);
  EXPECT_EQ(t->DeltaMode(), 0);
  EXPECT_EQ(t->Maximum(), 400);
  EXPECT_EQ(t->Minimum(), 20);
  EXPECT_EQ(t->Background(), RGB(0, 0, 0)) << "the first colour of the palette";
  EXPECT_EQ(t->Foreground(), RGB(127, 127, 127)) << "the one before the last";
  // This test takes no sample itself, so 42 can only come from the restart on OK.
  EXPECT_EQ(t->LastValue(), 42) << "restarted: sampled at once";
  // Compared as text, so the format counts too: a maximum written as "400.000" would fail.
  for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
           {"Period", "30"}, {"Delta", "0"}, {"Max", "400"}, {"Min", "20"}})
    EXPECT_EQ(IniValue(key), value) << key;
  // Starts as a value that is not the expected colour, so a read that leaves it untouched is
  // noticed.
  COLORREF c = 1;
  EXPECT_TRUE(QV_GETINICOLOR_CR("Threshold", "Foreground", &c, GetIniFileName()));
  EXPECT_EQ(c, RGB(127, 127, 127));
  const ThresholdDefaults d = ReadThresholdDefaults();
  EXPECT_EQ(d.period, 30);
  EXPECT_EQ(d.maximum, 400) << "the next threshold starts from these";
}

TEST_F(CustomizeDialogs, CancelChangesNothing) {
  ThresholdObject* t = NewThreshold(true);
  ASSERT_TRUE(t->ApplySettings(5, 1, RGB(255, 255, 255), RGB(0, 0, 0), 0, 100));
  const DWORD variable = t->VariableId();
  const std::string name = t->Name();
  // Cancel is tested with everything pending at once: edited fields, the delta box and a variable
  // that already changed the names shown. The agent is renamed while the dialog is open, so Cancel
  // has to restore it.
  Customize(t, {WaitFor(IsCustomize), TypeInto(kName, "Other"), TypeInto(kPeriod, "30"), Click(kDelta),
                TypeInto(kMaximum, "400"), Click(kInsert), WaitFor(IsInsert), Click(IDOK), WaitFor(IsCustomize),
                Check([](HWND w) { EXPECT_EQ(DialogOperator::ItemText(w, kVariableName), "Inserted 2"); }),
                Keys({VK_ESCAPE})});
  EXPECT_EQ(t->Name(), name);
  EXPECT_EQ(AgentName(t), name) << "the agent has the threshold's name again";
  EXPECT_EQ(t->VariableId(), variable);
  EXPECT_TRUE(Alive(variable));
  // Index 0 is the threshold's own variable, index 1 the one the insert dialog made.
  ASSERT_EQ(varClass_->made_.size(), 2u);
  EXPECT_FALSE(Alive(varClass_->made_[1])) << "the variable inserted meanwhile is shut down";
  EXPECT_EQ(t->Period(), 5);
  EXPECT_EQ(t->DeltaMode(), 1);
  EXPECT_EQ(t->Maximum(), 100);
  EXPECT_EQ(IniValue("Period"), "(none)") << "no defaults written";
}

// Each case types its values, presses OK, and must see the box with its text and the dialog stay;
// Cancel then leaves the threshold as it was.
TEST_F(CustomizeDialogs, RefusedValuesKeepTheDialogOpenAndChangeNothing) {
  // `text` is the number of the message the box must contain, looked up with Text; `focus` is the
  // field the dialog must return to. A range such as 50 to 50 is refused like a reversed one,
  // since the minimum must be strictly below the maximum.
  struct Case {
    const char* what;
    const char* maximum;
    const char* minimum;
    const char* period;
    WORD text;
    int focus;
  } cases[] = {
      {"minimum equal to maximum", "50", "50", "5", 6, kMaximum},
      {"minimum above maximum", "10", "90", "5", 6, kMaximum},
      {"empty maximum", "", "0", "5", 48, kMaximum},
      {"infinite maximum", "1e999", "0", "5", 48, kMaximum},
      {"maximum no number", "nan", "0", "5", 48, kMaximum},
      {"minimum with letters", "100", "12abc", "5", 48, kMinimum},
      {"empty period", "100", "0", "", 49, kPeriod},
      {"period with letters", "100", "0", "1x", 49, kPeriod},
  };
  // One threshold serves all cases: each must leave it untouched, so every case also starts from 0
  // to 100 and a period of 5.
  ThresholdObject* t = NewThreshold(true);
  ASSERT_TRUE(t->ApplySettings(5, 1, RGB(255, 255, 255), RGB(0, 0, 0), 0, 100));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string box;
    // Pasted because the key filter would not let "nan", "1e999" or "12abc" through, and the check
    // on OK must hold without it.
    Customize(t, {WaitFor(IsCustomize), Paste(kMaximum, c.maximum), Paste(kMinimum, c.minimum),
                  Paste(kPeriod, c.period), Click(IDOK), AnswerBox(&box), WaitFor(IsCustomize), Check([&](HWND w) {
                    EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focus);
                    EXPECT_EQ(DialogOperator::ItemText(w, kMaximum), c.maximum) << "the text stays";
                  }),
                  Click(IDCANCEL)});
    EXPECT_NE(box.find(Text(c.text)), std::string::npos) << box;
    EXPECT_EQ(t->Maximum(), 100);
    EXPECT_EQ(t->Minimum(), 0);
    EXPECT_EQ(t->Period(), 5);
  }
  EXPECT_EQ(IniValue("Max"), "(none)");
}

TEST_F(CustomizeDialogs, PeriodIsKeptBetweenOneAndSixtySeconds) {
  // Out-of-range numbers are brought to the nearest limit without a message box, unlike text that
  // is no number. The thirty-digit entry must end at 60 too, so it may not overflow on its way to
  // a SHORT.
  const std::pair<const char*, SHORT> cases[] = {{"0", 1}, {"99", 60}, {"7", 7}, {"0060", 60},
                                                 {"123456789012345678901234567890", 60}};
  ThresholdObject* t = NewThreshold(true);
  for (const auto& [typed, period] : cases) {
    SCOPED_TRACE(typed);
    Customize(t, {WaitFor(IsCustomize), TypeInto(kPeriod, typed), Click(IDOK)});
    EXPECT_EQ(t->Period(), period);
  }
}

TEST_F(CustomizeDialogs, NumericFieldsTakeDigitsOnlyAndBeepAtTheRest) {
  ThresholdObject* t = NewThreshold(true);
  // From "-1.5e3" the digits 1, 5 and 3 remain, so the field reads "153", a different number from
  // the one typed. Beeps are cleared first so that only those of the typing are counted.
  Customize(t, {WaitFor(IsCustomize), Check([this](HWND) { session->ClearBeeps(); }), TypeInto(kMaximum, "-1.5e3"),
                TypeInto(kPeriod, "a7"), Check([this](HWND w) {
                  EXPECT_EQ(DialogOperator::ItemText(w, kMaximum), "153");
                  EXPECT_EQ(DialogOperator::ItemText(w, kPeriod), "7");
                  EXPECT_EQ(session->Beeps().size(), 4u) << "'-', '.', 'e' and 'a'";
                }),
                Click(IDCANCEL)});
}

TEST_F(CustomizeDialogs, SpinsStepPeriodAndRange) {
  ThresholdObject* t = NewThreshold(true);
  ASSERT_TRUE(t->ApplySettings(1, 1, RGB(255, 255, 255), RGB(0, 0, 0), 0, 100));
  // The steps follow one another on the same fields. The maximum goes 100, 90, 100, 200: the step
  // is 10 going down from 100 but 100 going up. The minimum goes 0, -1, then ten steps down: nine
  // reach -10 and the tenth -20, as the step has grown to 10. Pasted values prepare the edges that
  // the arrows would not reach.
  Customize(t, {WaitFor(IsCustomize), Check([this](HWND) { session->ClearBeeps(); }), Spin(kPeriodSpin, false),
                Check([this](HWND w) {
                  EXPECT_EQ(DialogOperator::ItemText(w, kPeriod), "1") << "nothing below one second";
                  EXPECT_EQ(session->Beeps().size(), 1u);
                }),
                Spin(kPeriodSpin, true, 2), Check([](HWND w) { EXPECT_EQ(DialogOperator::ItemText(w, kPeriod), "3"); }),
                Paste(kPeriod, "0"), Spin(kPeriodSpin, true),
                Check([](HWND w) { EXPECT_EQ(DialogOperator::ItemText(w, kPeriod), "1") << "0 becomes 1"; }),
                Paste(kPeriod, "60"), Check([this](HWND) { session->ClearBeeps(); }), Spin(kPeriodSpin, true),
                Check([this](HWND w) {
                  EXPECT_EQ(DialogOperator::ItemText(w, kPeriod), "60");
                  EXPECT_EQ(session->Beeps().size(), 1u);
                }),
                Spin(kMaximumSpin, false), Check([](HWND w) { EXPECT_EQ(DialogOperator::ItemText(w, kMaximum), "90"); }),
                Spin(kMaximumSpin, true),
                Check([](HWND w) { EXPECT_EQ(DialogOperator::ItemText(w, kMaximum), "100"); }),
                Spin(kMaximumSpin, true),
                Check([](HWND w) { EXPECT_EQ(DialogOperator::ItemText(w, kMaximum), "200"); }),
                Spin(kMinimumSpin, false),
                Check([](HWND w) { EXPECT_EQ(DialogOperator::ItemText(w, kMinimum), "-1") << "negative only by steps"; }),
                Spin(kMinimumSpin, false, 10),
                Check([](HWND w) { EXPECT_EQ(DialogOperator::ItemText(w, kMinimum), "-20"); }),
                Paste(kMaximum, "1e999"), Check([this](HWND) { session->ClearBeeps(); }), Spin(kMaximumSpin, true),
                Check([this](HWND w) {
                  // Refusing leaves the text alone instead of replacing it with some number, and
                  // beeps once.
                  EXPECT_EQ(DialogOperator::ItemText(w, kMaximum), "1e999") << "no number: refused";
                  EXPECT_EQ(session->Beeps().size(), 1u);
                }),
                Paste(kMaximum, "200"), Click(IDOK)});
  EXPECT_EQ(t->Period(), 60);
  EXPECT_EQ(t->Maximum(), 200);
  // The spins may go below zero although the keys cannot type a '-', and OK accepts the result.
  EXPECT_EQ(t->Minimum(), -20);
}

TEST_F(CustomizeDialogs, StepsOfTheLeadingDecimalPlace) {
  // A step goes to the next multiple of the leading digit's power of ten: 250 gives 300 or 200,
  // and 11 gives 20 or 10. At an exact power the step towards zero is the smaller one, so 100 goes
  // down to 90 and -100 up to -90. Below 1 the step stays 1, so 0.5 goes down to -0.5.
  const struct {
    double from, up, down;
  } cases[] = {{100, 200, 90}, {250, 300, 200}, {5, 6, 4}, {0.5, 1, -0.5}, {0, 1, -1},
               {150, 200, 100}, {25, 30, 20},   {15, 20, 10}, {-100, -90, -200}, {11, 20, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(StepUp(c.from), c.up);
    EXPECT_EQ(StepDown(c.from), c.down);
  }
  // One more step would overflow to infinity, so the value is returned unchanged.
  EXPECT_EQ(StepUp(DBL_MAX), DBL_MAX) << "no step beyond the largest double";
}

TEST_F(CustomizeDialogs, LevelsAreAddedEditedAndDeleted) {
  ThresholdObject* t = NewThreshold(true);
  ASSERT_TRUE(t->ApplySettings(5, 0, RGB(255, 255, 255), RGB(0, 0, 0), 0, 100));
  // Reads a row as the operator sees it: value, kind and enabled state in one text.
  auto line = [](HWND w, int row) {
    char text[128] = "";
    SendDlgItemMessage(w, kLevels, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
    return std::string(text);
  };
  Customize(t, {WaitFor(IsCustomize),
                // A new level, cancelled: its trap leaves the agent again.
                Click(kNewLevel), WaitFor(IsLevel), Check([](HWND w) {
                  EXPECT_EQ(DialogOperator::ItemText(w, kLevelValue), "0");
                  EXPECT_EQ(IsDlgButtonChecked(w, kAboveButton), 1u) << "a new level is 'above'";
                  EXPECT_EQ(IsDlgButtonChecked(w, kTrapEnabled), 1u) << "and enabled";
                }),
                Click(IDCANCEL), WaitFor(IsCustomize), Check([&](HWND w) {
                  EXPECT_EQ(SendDlgItemMessage(w, kLevels, LB_GETCOUNT, 0, 0), 0);
                  EXPECT_EQ(t->Levels().Count(), 0);
                  // The new level's trap exists in the agent while its dialog is open, so Cancel
                  // has to remove it there as well as from the list.
                  EXPECT_EQ(AgentTraps(t), 1) << "only the lost-value trap";
                }),
                // Two levels: 60 crossing downward, 80 below.
                Click(kNewLevel), WaitFor(IsLevel), TypeInto(kLevelValue, "60"), Click(kDownButton), Click(IDOK),
                WaitFor(IsCustomize), Click(kNewLevel), WaitFor(IsLevel), TypeInto(kLevelValue, "70"),
                Spin(kLevelSpin, true), Click(kBelowButton), Shoot("level-dialog.png"), Click(IDOK),
                WaitFor(IsCustomize), Check([&](HWND w) {
                  EXPECT_EQ(line(w, 0), "60 - crossing downward; enabled");
                  EXPECT_EQ(line(w, 1), "80 - below; enabled") << "70 stepped up";
                  EXPECT_EQ(SendDlgItemMessage(w, kLevels, LB_GETCURSEL, 0, 0), 1) << "the new line is selected";
                }),
                // The first edited by a double click: 65 above.
                [](HWND w) {
                  // The last argument makes it a double click, which opens the level dialog like
                  // the edit button.
                  DialogOperator::ClickRow(w, kLevels, 0, true);
                  return true;
                },
                WaitFor(IsLevel), Check([](HWND w) {
                  EXPECT_EQ(DialogOperator::ItemText(w, kLevelValue), "60");
                  EXPECT_EQ(IsDlgButtonChecked(w, kDownButton), 1u);
                }),
                TypeInto(kLevelValue, "65"), Click(kUpButton), Click(IDOK), WaitFor(IsCustomize),
                Check([&](HWND w) { EXPECT_EQ(line(w, 0), "65 - crossing upward; enabled"); }),
                // Deleting the first renumbers the lines, not the trap numbers.
                [](HWND w) {
                  DialogOperator::ClickRow(w, kLevels, 0);
                  return true;
                },
                Click(kDeleteLevel), Check([&](HWND w) {
                  EXPECT_EQ(SendDlgItemMessage(w, kLevels, LB_GETCOUNT, 0, 0), 1);
                  EXPECT_EQ(line(w, 0), "80 - below; enabled");
                  // The item data is the level's index in the threshold. This row had 1 before the
                  // deletion; left so, editing it would look for a second level that no longer
                  // exists.
                  EXPECT_EQ(SendDlgItemMessage(w, kLevels, LB_GETITEMDATA, 0, 0), 0);
                }),
                Click(IDOK)});
  ASSERT_EQ(t->Levels().Count(), 1);
  EXPECT_EQ(t->Levels().At(0).value_, 80);
  EXPECT_EQ(t->Levels().At(0).type_, kBelow);
  // The lost-value trap holds number 1, so the levels made here received 2, 3 and 4.
  EXPECT_EQ(t->Levels().At(0).trapId_, 4u) << "2 went with the cancelled level, 3 with the deleted one";
  EXPECT_EQ(AgentTraps(t), 2);
}

TEST_F(CustomizeDialogs, LostValueTrapActsAtOnceAndLevelTrapIsUndoneByItsCancel) {
  ThresholdObject* t = NewThreshold(true);
  // The level is made before the dialog opens, so its row is already there for the edit button to
  // act on.
  const int index = t->Levels().AddLevel();
  ThresholdLevel& level = t->Levels().At(index);
  ASSERT_TRUE(level.IsEnabled());
  Customize(t, {WaitFor(IsCustomize), Click(kLostEnabled), Check([&](HWND w) {
                  EXPECT_TRUE(t->Levels().LostEntry().IsEnabled()) << "at once, in the agent";
                  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, kLostSettings)));
                }),
                Click(kEditLevel), WaitFor(IsLevel), Click(kTrapEnabled), Check([&](HWND w) {
                  EXPECT_FALSE(level.IsEnabled()) << "at once";
                  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, kEditLevel))) << "trap settings need the trap enabled";
                }),
                Click(IDCANCEL), WaitFor(IsCustomize), Click(IDCANCEL)});
  EXPECT_TRUE(t->Levels().LostEntry().IsEnabled()) << "the customize dialog's Cancel does not undo it";
  EXPECT_TRUE(level.IsEnabled()) << "the level dialog's Cancel undoes its check box";
}

TEST_F(CustomizeDialogs, PreviewFollowsColoursRangeAndLevels) {
  ThresholdObject* t = NewThreshold(true);  // its variable gives 42
  ASSERT_TRUE(t->ApplySettings(5, 0, RGB(255, 255, 255), RGB(0, 0, 0), 0, 100));
  // The preview draws the last value, so one must have been sampled before the dialog opens.
  t->TakeSample(FALSE);
  // Measures the drawn bar along one pixel column: its first and last colour and how many pixels
  // have the last one. It needs a bar filled from the bottom; with no fill, the bottom would be
  // background and the whole height would count.
  auto column = [](HWND w, COLORREF* top, COLORREF* bottom, int* filled) {
    RECT frame;
    // Control 109 is hidden but still gives the preview's place. Two pixels are left off at each
    // edge, and the position is turned into client coordinates because the device context is the
    // dialog's client area.
    GetWindowRect(GetDlgItem(w, 109), &frame);
    POINT a{frame.left + 2, frame.top + 2};
    ScreenToClient(w, &a);
    const int height = frame.bottom - frame.top - 4, x = a.x + 3;
    HDC dc = GetDC(w);
    *top = GetPixel(dc, x, a.y);
    *bottom = GetPixel(dc, x, a.y + height - 1);
    *filled = 0;
    for (int y = a.y; y < a.y + height; ++y)
      if (GetPixel(dc, x, y) == *bottom) ++*filled;
    ReleaseDC(w, dc);
    return height;
  };
  Customize(t, {WaitFor(IsCustomize), Check([&](HWND w) {
                  COLORREF top, bottom;
                  int filled;
                  const int height = column(w, &top, &bottom, &filled);
                  EXPECT_EQ(top, RGB(255, 255, 255));
                  EXPECT_EQ(bottom, RGB(0, 0, 0));
                  // 42 in a range of 0 to 100 fills 0.42 of the height, cut to whole pixels: a
                  // height of 50 gives 21.
                  EXPECT_EQ(filled, static_cast<int>(height * 0.42));
                }),
                Click(kForeground), Keys({VK_END, VK_UP, VK_RETURN}), TypeInto(kMaximum, "84"), Check([&](HWND w) {
                  COLORREF top, bottom;
                  int filled;
                  const int height = column(w, &top, &bottom, &filled);
                  // Neither the colour nor the maximum has been confirmed with OK, so the preview
                  // has to read the dialog's fields and not the threshold.
                  EXPECT_EQ(bottom, RGB(127, 127, 127)) << "the new foreground";
                  EXPECT_EQ(filled, static_cast<int>(height * 0.5)) << "42 of 84";
                }),
                Click(IDCANCEL)});
}

TEST_F(CustomizeDialogs, InsertingAVariableAndTakingItOnOk) {
  ThresholdObject* t = NewThreshold(true);
  // Kept now, because after OK the threshold no longer knows it and its shutdown could not be
  // checked.
  const DWORD first = t->VariableId();
  Customize(t, {WaitFor(IsCustomize), Click(kInsert), WaitFor(IsInsert), Check([](HWND w) {
                  EXPECT_EQ(SendDlgItemMessage(w, kClassList, LB_GETCOUNT, 0, 0), 1) << "only '&' classes";
                  char text[64] = "";
                  SendDlgItemMessage(w, kClassList, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
                  EXPECT_STREQ(text, "Test Variable") << "the menu text without its '&'";
                  EXPECT_EQ(SendDlgItemMessage(w, kClassList, LB_GETCURSEL, 0, 0), 0);
                }),
                Shoot("insert-variable-dialog.png"), Click(IDOK), WaitFor(IsCustomize), Check([&](HWND w) {
                  EXPECT_EQ(DialogOperator::ItemText(w, kVariableName), "Inserted 2");
                  EXPECT_EQ(DialogOperator::ItemText(w, kName), "Inserted 2");
                  EXPECT_EQ(AgentName(t), "Inserted 2");
                  ASSERT_EQ(varClass_->createdWith.size(), 1u);
                  // The window is passed so that the variable class can open dialogs of its own
                  // above this one.
                  EXPECT_EQ(varClass_->createdWith[0], (std::pair<LPARAM, LPARAM>{static_cast<LPARAM>(w), 1}))
                      << "the dialog's window, one variable";
                }),
                // A second insertion replaces the first, which is shut down.
                Click(kInsert), WaitFor(IsInsert), Click(IDOK), WaitFor(IsCustomize),
                Check([&](HWND) { EXPECT_FALSE(Alive(varClass_->made_[1])); }), Click(IDOK)});
  // made_[0] was the threshold's, made_[1] the replaced insertion, made_[2] the second insertion
  // that OK took.
  EXPECT_EQ(t->VariableId(), varClass_->made_[2]);
  EXPECT_FALSE(Alive(first)) << "the threshold's earlier variable is shut down";
  EXPECT_EQ(t->Name(), "Inserted 3");
}

TEST_F(CustomizeDialogs, AVariableClassMayAnswerAnArrayOfVariables) {
  // Starts without a variable, so the two in made_ are exactly the array's contents.
  ThresholdObject* t = NewThreshold(false);
  varClass_->perArray = 2;
  Customize(t, {WaitFor(IsCustomize), Click(kInsert), WaitFor(IsInsert), Keys({VK_RETURN}), WaitFor(IsCustomize),
                Click(IDOK)});
  ASSERT_EQ(varClass_->made_.size(), 2u);
  EXPECT_EQ(t->VariableId(), varClass_->made_[0]) << "the array's first";
  EXPECT_TRUE(Alive(varClass_->made_[0])) << "released from the array, not destroyed with it";
  EXPECT_FALSE(Alive(varClass_->made_[1])) << "the rest belongs to nobody: shut down";
  // The array was only the carrier: once its variables are taken out or shut down, no instance of
  // it may remain.
  IdArray arrays;
  ListInstances("Object Array Class", arrays);
  EXPECT_TRUE(arrays.empty());
}

TEST_F(CustomizeDialogs, MissingSpinModuleShowsNothing) {
  // Done after SetUp, so everything else is registered as usual and only the search for the spin
  // module fails.
  unsetenv("TOLVEX_MODULE_PATH");
  ThresholdObject* t = NewThreshold(true);
  const DWORD variable = varClass_->NewVariable();
  // The single step can be met only by a customize dialog, so a count of 0 afterwards proves that
  // none opened.
  DialogOperator op({WaitFor(IsCustomize)});
  EXPECT_EQ(t->Customize(), 0);
  EXPECT_EQ(op.StepsDone(), 0u) << "no dialog came up";
  // The variable was handed over with the message, so it must be shut down even though no dialog
  // could ask about it.
  EXPECT_EQ(GSend(0, t->ObjectId(), om::threshold::OM_ATTACH_VARIABLE, variable), 0) << "as a cancel";
  EXPECT_FALSE(Alive(variable));
  EXPECT_TRUE(Alive(t->VariableId()));
}

TEST_F(CustomizeDialogs, ADialogIsNeverOpenedTwice) {
  ThresholdObject* t = NewThreshold(true);
  ThresholdObject* other = NewThreshold(true, &secondId_);
  const DWORD handed = varClass_->NewVariable();
  // The check runs inside the open dialog's own message loop, so every call in it is a nested one,
  // as when another window or object sends a message meanwhile.
  Customize(t, {WaitFor(IsCustomize), Check([&](HWND w) {
                  EXPECT_EQ(t->Customize(), 0) << "the same threshold";
                  EXPECT_EQ(other->Customize(), 0) << "another threshold";
                  EXPECT_EQ(GetActiveWindow(), w);
                  // 0 refuses the close; the threshold may not go while its dialog still uses it.
                  EXPECT_EQ(GSend(0, t->ObjectId(), om::object::OM_QUERY_CLOSE), 0) << "busy with its dialog";
                  EXPECT_EQ(GSend(0, other->ObjectId(), om::threshold::OM_ATTACH_VARIABLE, handed), 0);
                  EXPECT_FALSE(Alive(handed)) << "refused: the variable handed over is shut down";
                  // Destroyed meanwhile: it goes once its dialog is closed, not under it.
                  GSend(0, t->ObjectId(), om::object::OM_DESTROY);
                  EXPECT_TRUE(Alive(t->ObjectId()));
                }),
                Click(IDCANCEL)});
  // The postponed destruction happens here, after the dialog has returned, so the id can be
  // checked only now.
  Settle();
  EXPECT_FALSE(Alive(thresholdId_));
}

TEST_F(CustomizeDialogs, AttachingAVariableGoesThroughTheDialog) {
  ThresholdObject* t = NewThreshold(true);
  const DWORD old = t->VariableId();
  // Made left to right, so `accepted` is "Inserted 2" and `cancelled` "Inserted 3", although the
  // cancelled one is attached first.
  const DWORD accepted = varClass_->NewVariable(), cancelled = varClass_->NewVariable();
  {
    // Set up by hand because the Customize helper sends message 94, while here the attach message
    // has to open the dialog. The block ends this operator before the next one starts.
    DialogOperator op({WaitFor(IsCustomize), Check([](HWND w) {
                         EXPECT_EQ(DialogOperator::ItemText(w, kVariableName), "Inserted 3");
                       }),
                       Click(IDCANCEL)});
    EXPECT_EQ(GSend(0, t->ObjectId(), om::threshold::OM_ATTACH_VARIABLE, cancelled), 0);
    EXPECT_TRUE(op.Done());
  }
  EXPECT_EQ(t->VariableId(), old);
  EXPECT_EQ(t->Name(), "Inserted 1");
  EXPECT_FALSE(Alive(cancelled));
  {
    DialogOperator op({WaitFor(IsCustomize), Click(IDOK)});
    // 1 tells the sender that the variable was taken; a cancel, a refusal or a missing variable
    // answers 0.
    EXPECT_EQ(GSend(0, t->ObjectId(), om::threshold::OM_ATTACH_VARIABLE, accepted), 1);
    EXPECT_TRUE(op.Done());
  }
  EXPECT_EQ(t->VariableId(), accepted);
  EXPECT_EQ(t->Name(), "Inserted 2");
  EXPECT_FALSE(Alive(old));
  EXPECT_EQ(GSend(0, t->ObjectId(), om::threshold::OM_ATTACH_VARIABLE, 0), 0) << "no variable: nothing changes";
  EXPECT_EQ(t->VariableId(), accepted);
}

// Message 7 keeps the icon in its place under a wider label in a map, not in the control room.
TEST_F(CustomizeDialogs, RenamingKeepsTheIconInPlace) {
  ThresholdObject* t = NewThreshold(false);
  // Two viewers that differ only in that one is made the control room, so the same icon at the
  // same point shows both behaviours.
  const DWORD map = NewRecorder(), room = NewRecorder();
  Module().controlRoomId = room;
  POINT at{100, 40};
  GSend(0, t->ObjectId(), om::icon::OM_SHOWN_IN, map, reinterpret_cast<LPARAM>(&at));
  GSend(0, t->ObjectId(), om::icon::OM_SHOWN_IN, room, reinterpret_cast<LPARAM>(&at));
  RECT old{};
  ASSERT_EQ(GSend(0, t->ObjectId(), om::icon::OM_GET_ICON_RECT, map, reinterpret_cast<LPARAM>(&old)), 1);
  const LONG before = old.right - old.left;
  GSend(0, t->ObjectId(), om::object::OM_SET_NAME, reinterpret_cast<LPARAM>("A much longer threshold name"));
  const LONG after = t->CellSize().cx;
  ASSERT_GT(after, before);
  // The icon sits in the middle of its cell, so the cell moves left by half the growth. From a
  // width of 60 to 100 it moves from 100 to 80. The halves are cut separately: from 61 to 100 it
  // moves by 50 - 30 = 20 as well.
  EXPECT_EQ(t->PlacementIn(map)->position.x, 100 - (after / 2 - before / 2));
  EXPECT_EQ(t->PlacementIn(room)->position.x, 100) << "the control room's cells are fixed";
  Module().controlRoomActivating = true;
  EXPECT_EQ(GSend(0, t->ObjectId(), om::icon::OM_REPAINT_ICON, room), 0) << "while the control room activates";
  Module().controlRoomActivating = false;
  // The module state is shared by the process, so it is put back for the tests that follow.
  Module().controlRoomId = 0;
}

// A parent that notes the numeric edit's refusals and answers them with `answer`.
struct Refusals {
  std::vector<std::pair<WPARAM, LPARAM>> seen;
  LRESULT answer = 0;
};
// A window procedure gets no pointer to the test's data, so it is reached through this global. It
// is null outside the test, and then the parent handles everything by default.
Refusals* refusals = nullptr;
LRESULT CALLBACK RefusingParent(HWND h, UINT m, WPARAM w, LPARAM l) {
  // The upper word of lParam is the notification code and the lower word the edit's handle; the
  // edit's own id comes in wParam.
  if (m == WM_COMMAND && HIWORD(l) == CNumEdit::kRejected && refusals) {
    refusals->seen.emplace_back(w, l);
    return refusals->answer;
  }
  return DefWindowProc(h, m, w, l);
}

// A refused key tells the parent (the edit's id; the edit and 0x8000 in lParam) and beeps unless the
// parent answers -1; the text stays as it was.
TEST_F(CustomizeDialogs, ARefusedKeyTellsTheParentWhichMayKeepItQuiet) {
  win::user::RegisterStandardClasses();
  WNDCLASS wc{};
  wc.lpfnWndProc = RefusingParent;
  wc.lpszClassName = "RefusingParent";
  ASSERT_TRUE(RegisterClass(&wc));
  // The parent is an ordinary window wrapped afterwards, since Create needs a CWnd while the test
  // needs its own window procedure.
  CWnd* parent = CWnd::FromHandle(CreateWindow("RefusingParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, 0, 0, 0, nullptr));
  CNumEdit edit;
  // Letters are left out of the allowed kinds, so 'x' is refused while '-' and '7' pass.
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 100, 25), parent, 113, CNumEdit::kDigits | CNumEdit::kOthers));
  Refusals r;
  refusals = &r;
  // The first round lets the edit beep, the second silences it. The edit is not emptied between
  // them, so the second round adds to "-7" and ends with "-7-7".
  for (const LRESULT answer : {0L, -1L}) {
    SCOPED_TRACE(answer);
    r.answer = answer;
    r.seen.clear();
    session->ClearBeeps();
    SendMessage(edit.m_hWnd, WM_CHAR, 'x', 1);
    SendMessage(edit.m_hWnd, WM_CHAR, '-', 1);
    SendMessage(edit.m_hWnd, WM_CHAR, '7', 1);
    EXPECT_EQ(edit.Text(), answer == 0 ? "-7" : "-7-7") << "digits and other characters pass, letters do not";
    // Only the refused 'x' is reported; the accepted characters must not reach the parent under
    // this code.
    ASSERT_EQ(r.seen.size(), 1u);
    EXPECT_EQ(r.seen[0].first, 113u);
    EXPECT_EQ(static_cast<HWND>(LOWORD(r.seen[0].second)), edit.m_hWnd);
    EXPECT_EQ(session->Beeps().size(), answer == -1 ? 0u : 1u);
  }
  // Cleared before the windows are destroyed and `r` goes out of scope, so no late message is
  // recorded through a dangling pointer.
  refusals = nullptr;
  // The child goes before its parent, and the class can be unregistered only when no window of it
  // is left.
  edit.DestroyWindow();
  parent->DestroyWindow();
  UnregisterClass("RefusingParent", 0);
}

}  // namespace
