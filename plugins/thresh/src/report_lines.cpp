/*
 * Turns the current state of a threshold into text lines appended to the caller's list.
 * AppendReportLines reads the settings and levels from the object and asks other objects for the
 * names of the variable, address and severities. Those names come back as allocated texts, which
 * TakeFar copies and frees. Each line then passes through Line, which checks the language text
 * against its arguments before using it as a format.
 */
#include "report_lines.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "alertvoy_messages.h"
#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "language_texts.h"
#include "module_state.h"
#include "object_directory.h"
#include "threshold_object.h"
#include "valfmt_numbers.h"
#include "win_format.h"

namespace thresh {

namespace {

constexpr WORD kName = 33, kVariable = 34, kNoVariable = 35, kAddress = 36, kPeriod = 37, kMode = 38,
               kDeltaText = 39, kValueText = 40, kMinimum = 41, kMaximum = 42, kValue = 43, kAlarms = 44,
               kAlarmCount = 45, kLostTrap = 46, kLevel = 47, kEnabled = 9, kDisabled = 10, kNoValue = 24;

// Takes over ownership of the answered text: the copy is made first, then the memory is freed. A
// null answer gives an empty string.
std::string TakeFar(LRESULT farText) {
  auto* text = reinterpret_cast<char*>(farText);
  if (IsNullObjectId(text)) return {};
  std::string s = text;
  GLOBALFREEPOINTER(text);
  return s;
}

// A language text as a format for these arguments; one that does not take them is not used as a
// format: its arguments follow it plainly.
template <typename... A>
std::string Line(WORD format, const A&... args) {
  // A text "Period" that is refused as a format for the argument 5 gives "Period 5".
  const std::string f = Text(format);
  if (win::FormatMatchesArgs<A...>(f)) return win::Format(f.c_str(), args...);
  std::string plain = f;
  ((plain += " " + win::Format(std::is_integral_v<A> ? "%ld" : "%s", args)), ...);
  return plain;
}

// Keeps the result within a narrow column: a text of up to 10 characters stays as it is.
// 12345678901 written out has 11, so it would become 1.235E+10.
std::string Number(double value) {
  char text[valfmt::kMaxNumberText + 1] = "";
  if (QV_FORMATDOUBLE_N2S(text, value, 0) && std::strlen(text) <= 10) return text;
  char e[64];
  std::snprintf(e, sizeof e, "%.3E", value);
  return e;
}

std::string SeverityName(LRESULT severity) {
  std::string name;
  if (severity != -1 && IsValidObjectId(Module().alertVoyagerId))
    name = TakeFar(GSend(0, Module().alertVoyagerId, om::trap_manager::OM_GET_SEVERITY_NAME, severity));
  return name.empty() ? "???" : name;
}

std::string EntrySeverity(LevelEntry& entry) {
  return SeverityName(GSend(0, entry.agentId_, om::trap_agent::OM_AGENT_GET_SEVERITY, entry.trapId_));
}

WORD TypeText(WORD type) {
  switch (type) {
    case kAbove: return 11;
    case kBelow: return 12;
    case kCrossUp: return 13;
    case kCrossDown: return 14;
    default: return 15;
  }
}

}  // namespace

void AppendReportLines(ThresholdObject& t, std::vector<std::string>& lines) {
  lines.push_back(Line(kName, t.Name()));
  if (IsValidObjectId(t.VariableId())) {
    std::string name = TakeFar(GSend(0, t.VariableId(), om::object::OM_GET_NAME));
    lines.push_back(Line(kVariable, name.empty() ? std::string("???") : name));
    if (t.HasAddress()) {
      // The address class receives a pointer to this local copy, not to the threshold's own
      // address.
      TypedAddress address = t.Address();
      const std::string cls = address.ClassName();
      const DWORD id = FindClass(cls.c_str());
      if (IsValidObjectId(id)) {
        const std::string text =
            TakeFar(GSend(0, id, om::address_class::OM_ADDRESS_GET_NAME, reinterpret_cast<LPARAM>(&address)));
        if (!text.empty()) lines.push_back(Line(kAddress, text));
      }
    }
  } else {
    lines.push_back(Line(kVariable, Text(kNoVariable)));
  }
  lines.push_back(Line(kPeriod, static_cast<int>(t.Period())));
  lines.push_back(Line(kMode, Text(t.DeltaMode() ? kDeltaText : kValueText)));
  lines.push_back(Line(kMinimum, Number(t.Minimum())));
  lines.push_back(Line(kMaximum, Number(t.Maximum())));
  // Blank means that checking is off; the kNoValue text means that checking is on but the last
  // sample had no value.
  const std::string value = !t.Checking() ? "" : IsValue(t.LastValue()) ? Number(t.LastValue()) : Text(kNoValue);
  lines.push_back(Line(kValue, value));
  LevelEntry& lost = t.Levels().LostEntry();
  lines.push_back(Line(kLostTrap, Text(lost.IsEnabled() ? kEnabled : kDisabled), EntrySeverity(lost)));
  for (int i = 0; i < t.Levels().Count(); ++i) {
    ThresholdLevel& level = t.Levels().At(i);
    lines.push_back(Line(kLevel, Text(TypeText(level.type_)), Number(level.value_),
                         Text(level.IsEnabled() ? kEnabled : kDisabled), EntrySeverity(level)));
  }
  // A negative highest severity means no alarm, and the line is then left out.
  if (t.HighestSeverity() >= 0) {
    std::string joined;
    const std::vector<WORD>& counts = t.AlarmCounts();
    // The index is the severity itself: counts of 0, 2, 1 give two parts, for severities 1 and 2,
    // joined by a comma.
    for (size_t s = 0; s < counts.size(); ++s) {
      if (!counts[s]) continue;
      if (!joined.empty()) joined += ", ";
      joined += Line(kAlarmCount, static_cast<int>(counts[s]), SeverityName(static_cast<LRESULT>(s)));
    }
    lines.push_back(Line(kAlarms, joined));
  }
}

}  // namespace thresh
