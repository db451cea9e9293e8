// The threshold object sampling a scripted variable: direct and delta mode, a counter's wrap, the
// lost value, no value; the gauge's fraction; the range steps; one timer however often it restarts;
// the INI defaults validated.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <fstream>

#include "gsend.h"
#include "hubx_host.h"
#include "module_state.h"
#include "object_directory.h"
#include "thresh_fixture.h"
#include "thresh_messages.h"
#include "threshold_class.h"
#include "threshold_object.h"
#include "timer_service.h"
#include "variable_messages.h"

namespace {

using namespace thresh;

LRESULT Gate(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

// A variable that answers OM_VAR_GET_VALUE from a script of (answer, value) pairs, then "inactive".
class ScriptedVariable : public QVLeaf {
 public:
  using QVLeaf::QVLeaf;
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == om::variable::OM_VAR_GET_VALUE) {
      ++reads;
      // An exhausted script still counts the read but answers 1, inactive.
      if (script.empty()) return 1;
      const auto [answer, value] = script.front();
      script.pop_front();
      // The caller's double is written for answer 0 alone. Answers 1 (inactive) and 2 (no value)
      // leave it as it was.
      if (answer == 0) *reinterpret_cast<double*>(p1) = value;
      return answer;
    }
    if (m == om::variable::OM_VAR_SET_INTERVAL || m == om::variable::OM_VAR_GET_ADDRESS) return 0;
    return QVLeaf::OnMessage(s, m, p1, p2);
  }
  std::deque<std::pair<LRESULT, double>> script;
  int reads = 0;
};

class Thresholds : public thresh_test::ThreshFixture {
 protected:
  // The base SetUp has to run first, because registering a class needs the broker and the session.
  void SetUp() override {
    ThreshFixture::SetUp();
    DWORD timer = 0;
    WORD registered = 0;
    timerClass_ = GetTimerQueObj(timer, registered);
    cls_ = RegisterThresholdClass(1);
    ASSERT_TRUE(IsValidObjectId(cls_));
    varClass_ = (new QVClassObject(0, "Scripted Variable"))->Register(&Gate);
  }
  void TearDown() override {
    // threshold_ holds the last object NewThreshold made, so a test should make one at most. It is
    // destroyed while its class and its variable still exist.
    if (threshold_) GSend(0, threshold_->ObjectId(), om::object::OM_DESTROY);
    ShutDownObject(cls_);
    ShutDownObject(varClass_);
    if (IsValidObjectId(timerClass_)) ShutDownObject(timerClass_);
    Settle();
    ThreshFixture::TearDown();
  }
  ScriptedVariable* NewVariable(const char* name) {
    auto* v = new ScriptedVariable(varClass_, 0);
    v->SetName(name);
    v->SetObjectId(static_cast<DWORD>(
        GSend(0, HUBX_REGISTRY_ID, om::registry::OM_REGISTER_OBJECT, varClass_, reinterpret_cast<LPARAM>(v))));
    return v;
  }
  // The driven clock in timer steps, the broker's posts delivered between them.
  void RunFor(DWORD ms) {
    // The last step is cut to what remains: 2980 ms runs as 54 steps of 55 ms and one of 10 ms.
    for (DWORD t = 0; t < ms; t += 55) {
      session->RunFor(ms - t < 55 ? ms - t : 55);
      Settle();
    }
  }
  ThresholdObject* NewThreshold(DWORD variable) {
    auto* t = new ThresholdObject(cls_, 0, 0, 0, variable);
    t->SetObjectId(static_cast<DWORD>(
        GSend(0, HUBX_REGISTRY_ID, om::registry::OM_REGISTER_OBJECT, cls_, reinterpret_cast<LPARAM>(t))));
    // The agent is created with the threshold's object id, so registration has to come first.
    t->Levels().CreateAgent(t->ObjectId(), "t");
    threshold_ = t;
    return t;
  }
  DWORD cls_ = 0, varClass_ = 0, timerClass_ = 0;
  ThresholdObject* threshold_ = nullptr;
};

TEST_F(Thresholds, DirectModeLostValueOnlyAfterAValueAndNotWhenInactive) {
  ScriptedVariable* v = NewVariable("ifInOctets.1");
  // Answer 0 carries a value, 2 means no value and 1 means inactive. Round 2 loses the value 20
  // and raises an event, while round 3 stays without a value and is silent. Round 4 brings 30,
  // above the level, and round 5 loses it again. Round 8 is the telling one: it goes from the
  // value 5 to inactive, which shows NO_VALUE but raises nothing.
  v->script = {{0, 10}, {0, 20}, {2, 0}, {2, 0}, {0, 30}, {2, 0}, {1, 0}, {0, 5}, {1, 0}};
  ThresholdObject* t = NewThreshold(v->ObjectId());
  ASSERT_TRUE(t->ApplySettings(5, 0, 0xFFFFFF, 0, 0, 100));
  const int level = t->Levels().AddLevel();
  // 25 lies between the samples 20 and 30, so just the fifth sample is above the level.
  t->Levels().At(level).SetValue(25);
  // The lost value entry starts disabled and has to be switched on for its events to appear.
  t->Levels().LostEntry().SetEnabled(1);

  struct Round {
    double shown;
    bool checking;
  } rounds[] = {{10, true}, {20, true}, {NO_VALUE, true}, {NO_VALUE, true}, {30, true},
                {NO_VALUE, true}, {NO_VALUE, true}, {5, true}, {NO_VALUE, true}};
  for (size_t i = 0; i < std::size(rounds); ++i) {
    SCOPED_TRACE(i);
    // TRUE marks the first round after a restart, which in direct mode already yields a value and
    // is checked against the levels.
    const double shown = t->TakeSample(i == 0);
    EXPECT_EQ(shown, rounds[i].shown);
    EXPECT_EQ(t->Checking(), rounds[i].checking);
  }
  std::vector<std::string> texts;
  for (const TrapEvent& e : manager->events) texts.emplace_back(e.eventText);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "'ifInOctets.1' - Value lost",
                       "'ifInOctets.1': value 30 is above the level 25",
                       "'ifInOctets.1' - Value lost",
                   }))
      << "lost once per transition from a value, never for an inactive answer";
}

TEST_F(Thresholds, DeltaModeAndACounterWrap) {
  ScriptedVariable* v = NewVariable("ifInOctets.2");
  // A Counter32 near its top wraps between the third and the fourth sample.
  v->script = {{0, 4294967000.0}, {0, 4294967100.0}, {0, 4294967200.0}, {0, 100.0}, {0, 300.0}};
  ThresholdObject* t = NewThreshold(v->ObjectId());
  // The second argument, 1, selects delta mode: what is shown and checked is the difference from
  // the sample before. The five samples give no difference, then 100, 100, -4294967100 and 200.
  ASSERT_TRUE(t->ApplySettings(5, 1, 0xFFFFFF, 0, 0, 1000));
  const int below = t->Levels().AddLevel();
  // A level "below 0" reacts to a negative difference alone, so of the four differences just the
  // wrap raises an event.
  t->Levels().At(below).SetValue(0);
  t->Levels().At(below).SetType(kBelow);

  EXPECT_EQ(t->TakeSample(TRUE), NO_VALUE) << "the first round after a restart has no difference";
  EXPECT_FALSE(t->Checking());
  EXPECT_EQ(t->TakeSample(FALSE), 100.0);
  EXPECT_TRUE(t->Checking());
  EXPECT_EQ(t->TakeSample(FALSE), 100.0);
  // The variable gives plain numbers, not their syntax: the wrap is a large negative difference.
  EXPECT_EQ(t->TakeSample(FALSE), 100.0 - 4294967200.0);
  // The difference lies far below the minimum of 0, so the gauge is held at empty and does not go
  // negative.
  EXPECT_EQ(t->UpdateGauges(FALSE), 0.0);
  EXPECT_EQ(t->TakeSample(FALSE), 200.0);
  ASSERT_EQ(manager->events.size(), 1u);
  EXPECT_STREQ(manager->events[0].eventText, "'ifInOctets.2' (change): value -4294967100 is below the level 0");
}

TEST_F(Thresholds, DeltaModeWithoutValuesShowsNoValueAfterThreeRounds) {
  ScriptedVariable* v = NewVariable("x");
  // No round gets a value, so no difference can ever be formed. The second and third rounds are
  // still left unchecked, as if a first difference might follow; from the fourth on, the missing
  // value itself counts as the result.
  v->script = {{2, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}};
  ThresholdObject* t = NewThreshold(v->ObjectId());
  ASSERT_TRUE(t->ApplySettings(5, 1, 0xFFFFFF, 0, 0, 100));
  t->TakeSample(TRUE);
  const bool checking[] = {false, false, true, true};
  for (bool expected : checking) {
    t->TakeSample(FALSE);
    EXPECT_EQ(t->Checking(), expected);
  }
  EXPECT_TRUE(manager->events.empty()) << "no lost-value event without a value first";
}

TEST_F(Thresholds, FractionOfTheGauge) {
  ScriptedVariable* v = NewVariable("x");
  ThresholdObject* t = NewThreshold(v->ObjectId());
  ASSERT_TRUE(t->ApplySettings(5, 0, 0xFFFFFF, 0, 10, 20));
  // With the range 10 to 20 the fraction is (value - 10) / 10, so 13.7 gives 0.37. Values outside
  // the range, infinities included, are held at 0 or 1, and both NO_VALUE and NaN draw an empty
  // gauge.
  struct Case {
    double value, fraction;
  } cases[] = {{20, 1.0}, {25, 1.0}, {10, 0.0}, {5, 0.0}, {NO_VALUE, 0.0}, {13.7, 0.37}, {std::nan(""), 0.0},
               {HUGE_VAL, 1.0}, {-HUGE_VAL, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The script is replaced for each case, so every sample reads exactly the value of its own
    // row.
    v->script = {{0, c.value}};
    t->TakeSample(FALSE);
    EXPECT_NEAR(t->UpdateGauges(FALSE), c.fraction, 1e-12);
  }
}

TEST_F(Thresholds, SettingsAndStepsNeverMakeAnEmptyRange) {
  ThresholdObject* t = NewThreshold(0);
  // The arguments are period, delta mode, two colours, minimum and maximum. A refused call returns
  // false, and NaN and infinity are refused as limits.
  EXPECT_FALSE(t->ApplySettings(0, 0, 0, 0, 0, 100)) << "period below 1 s";
  EXPECT_FALSE(t->ApplySettings(61, 0, 0, 0, 0, 100)) << "period above 60 s";
  EXPECT_FALSE(t->ApplySettings(5, 0, 0, 0, 100, 100)) << "minimum must be below maximum";
  EXPECT_FALSE(t->ApplySettings(5, 0, 0, 0, std::nan(""), 100));
  EXPECT_FALSE(t->ApplySettings(5, 0, 0, 0, 0, HUGE_VAL));
  ASSERT_TRUE(t->ApplySettings(5, 0, 0, 0, 90, 100));
  const DWORD id = t->ObjectId();
  EXPECT_EQ(GSend(0, id, om::threshold::OM_STEP_RANGE, om::threshold::kRaiseMinimum), 0) << "90 -> 100 = maximum";
  // A refused step leaves the range as it was; the new limit is not stored first and checked
  // afterwards.
  EXPECT_EQ(t->Minimum(), 90);
  ASSERT_TRUE(t->ApplySettings(5, 0, 0, 0, 95, 100));
  EXPECT_EQ(GSend(0, id, om::threshold::OM_STEP_RANGE, om::threshold::kLowerMaximum), 0) << "100 -> 90 < minimum";
  EXPECT_EQ(t->Maximum(), 100);
  EXPECT_EQ(GSend(0, id, om::threshold::OM_STEP_RANGE, om::threshold::kRaiseMaximum), 1);
  EXPECT_EQ(t->Maximum(), 200);
  EXPECT_EQ(GSend(0, id, om::threshold::OM_STEP_RANGE, 0x8013), 0);

  // A step moves to the next multiple of the value's own power of ten: 250 goes up to 300 and down
  // to 200. At an exact power of ten the downward step uses the next smaller unit, so 100 goes to
  // 200 but down to 90. Negative values mirror this, as -100 goes up to -90 and down to -200.
  // Below 1 the unit stays 1, which takes 0.5 down to -0.5.
  struct Step {
    double from, up, down;
  } steps[] = {{100, 200, 90}, {250, 300, 200}, {5, 6, 4}, {0.5, 1, -0.5}, {0, 1, -1}, {200, 300, 100},
               {150, 200, 100}, {25, 30, 20}, {15, 20, 10}, {-100, -90, -200}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.from);
    EXPECT_EQ(StepUp(s.from), s.up);
    EXPECT_EQ(StepDown(s.from), s.down);
  }
}

TEST_F(Thresholds, RestartKeepsOneTimerAndTicksSample) {
  ScriptedVariable* v = NewVariable("x");
  for (int i = 0; i < 20; ++i) v->script.push_back({0, static_cast<double>(i)});
  ThresholdObject* t = NewThreshold(v->ObjectId());
  ASSERT_TRUE(t->ApplySettings(1, 0, 0xFFFFFF, 0, 0, 100));
  ASSERT_TRUE(t->Restart(FALSE));
  ASSERT_TRUE(t->Restart(FALSE)) << "a second restart replaces the first timer";
  // The count is taken after both restarts, so a read made by Restart itself does not distort the
  // result.
  const int before = v->reads;
  // A period of 1 s is counted as 18 timer steps of 55 ms, that is 990 ms. Three periods take 2970
  // ms, and 10 ms are added as slack. Were the first timer still alive, there would be about six
  // reads instead of three.
  RunFor(18 * 55 * 3 + 10);
  EXPECT_EQ(v->reads - before, 3) << "three periods, three samples: never two timers";
  t->RemoveTimers();
  RunFor(18 * 55 * 2);
  EXPECT_EQ(v->reads - before, 3) << "no sampling once the timers are removed";
}

TEST_F(Thresholds, ReportLinesNameSettingsValueAndLevels) {
  ScriptedVariable* v = NewVariable("ifInOctets.1");
  v->script = {{0, 42}};
  ThresholdObject* t = NewThreshold(v->ObjectId());
  t->SetName("Router in");
  // The large maximum brings out the number format: 1e12 is written as 1.000E+12, while 42 and 80
  // stay plain.
  ASSERT_TRUE(t->ApplySettings(10, 0, 0xFFFFFF, 0, 0, 1e12));
  // A new level is enabled from the start, unlike the lost value entry, and the expected lines
  // show both states.
  const int l = t->Levels().AddLevel();
  t->Levels().At(l).SetValue(80);
  t->Levels().At(l).SetType(kCrossUp);
  t->TakeSample(FALSE);
  std::vector<std::string> lines;
  // The lines come back through a pointer to the test's own vector, each with a tab between label
  // and content.
  EXPECT_EQ(GSend(0, t->ObjectId(), om::threshold::OM_REPORT_LINES, reinterpret_cast<LPARAM>(&lines)), 1);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Threshold:\tRouter in",
                       "Variable:\tifInOctets.1",
                       "Period:\t10 s",
                       "Watches:\tthe value",
                       "Minimum:\t0",
                       "Maximum:\t1.000E+12",
                       "Value:\t42",
                       "Lost value trap:\tdisabled, severity ???",
                       "Level crossing upward 80:\tenabled, severity ???",
                   }))
      << "the trap manager stand-in names no severity";
}

TEST_F(Thresholds, IniDefaultsAreValidated) {
  // Appending keeps the [Language] section that the fixture wrote into the same file.
  std::ofstream(dir_ / "TOLVEX20.INI", std::ios::app)
      << "[Threshold]\nPeriod=0\nDelta=0\nMin=nan\nMax=inf\nBackground=0 0 255\n";
  WritePrivateProfileString(NULL, NULL, NULL, "TOLVEX20.INI");  // drop any cached copy
  ThresholdDefaults d = ReadThresholdDefaults();
  // Each entry is judged by itself: period 0 becomes 1, NaN gives the minimum 0 and infinity the
  // maximum 100, while the valid colour is taken as written.
  EXPECT_EQ(d.period, 1);
  EXPECT_EQ(d.deltaMode, 0);
  EXPECT_EQ(d.minimum, 0.0);
  EXPECT_EQ(d.maximum, 100.0);
  EXPECT_EQ(d.background, RGB(0, 0, 255));
}

}  // namespace
