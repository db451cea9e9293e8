/*
 * Samples a variable at a fixed period, checks the result against the alarm levels and shows it as
 * a gauge. Restart replaces the timer and takes a first sample; each tick then runs TakeSample,
 * which feeds the levels, and UpdateGauges, which turns lastValue_ into fraction_ and redraws. The
 * control room shows a full instrument, other containers an icon with a bar on it. OnMessage is
 * the entry for these paths and passes what it does not finish to QVWindow. The flags sampling_,
 * dialogOpen_ and destroying_ keep ticks, the dialog and destruction from running into one
 * another.
 */
#include "threshold_object.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "alertvoy_messages.h"
#include "farpool.h"
#include "hubx.h"
#include "gsend.h"
#include "host_messages.h"
#include "ini_access.h"
#include "instrument.h"
#include "module_state.h"
#include "report_lines.h"
#include "object_directory.h"
#include "thresh_messages.h"
#include "timer_messages.h"
#include "timer_service.h"
#include "valfmt_numbers.h"
#include "variable_messages.h"

namespace thresh {

using namespace om::threshold;

namespace {

constexpr WORD kThresholdText = 1;

// A stored or typed number is taken only when it is finite.
bool ParseFinite(const char* text, double& value) {
  // Text after the number is ignored, so "12 x" gives 12. On failure value stays as it was, which
  // lets callers put the default in it beforehand.
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// ApplySettings and Load share this test, so neither a dialog nor an archive can bring in an empty
// or reversed range. Equal limits fail too.
bool ValidSettings(SHORT period, double minimum, double maximum) {
  return period >= 1 && period <= 60 && std::isfinite(minimum) && std::isfinite(maximum) && minimum < maximum;
}

}  // namespace

ThresholdDefaults ReadThresholdDefaults() {
  ThresholdDefaults d;
  const auto period = static_cast<SHORT>(ReadIniInt("Threshold", "Period", 5));
  // A period of 0 becomes 1 and one of 90 becomes 60.
  d.period = period < 1 ? 1 : period > 60 ? 60 : period;
  d.deltaMode = ReadIniInt("Threshold", "Delta", 1) != 0 ? 1 : 0;
  COLORREF c = 0;
  d.background = QV_GETINICOLOR_CR("Threshold", "Background", &c, GetIniFileName()) ? c : 0x00FFFFFF;
  d.foreground = QV_GETINICOLOR_CR("Threshold", "Foreground", &c, GetIniFileName()) ? c : 0;
  std::vector<char> text(500, 0);
  // Each limit keeps its default when its entry is missing or unreadable, and the pair is judged
  // afterwards. Min=200 without a Max gives 200 and 100, which is no range, so both go back to 0
  // and 100.
  double minimum = 0.0, maximum = 100.0;
  ReadIniString("Threshold", "Min", "", text.data(), static_cast<int>(text.size()));
  if (text[0]) ParseFinite(text.data(), minimum);
  ReadIniString("Threshold", "Max", "", text.data(), static_cast<int>(text.size()));
  if (text[0]) ParseFinite(text.data(), maximum);
  // A range that is no range falls back to the built-in one.
  if (!(minimum < maximum)) minimum = 0.0, maximum = 100.0;
  d.minimum = minimum;
  d.maximum = maximum;
  return d;
}

// --- stepping ---------------------------------------------------------------------------------

namespace {
// Goes to the next multiple of the leading power of ten; m must be above 0. For 250, u is 100 and
// r is 200, so the result is 300. trunc rounds towards zero, so 0.5 has the unit 1 and goes to 1.
bool MagnitudeUp(double m, double& out) {
  if (m >= DBL_MAX) return false;
  const double u = std::pow(10.0, std::trunc(std::log10(m)));
  const double r = m - std::fmod(m, u);
  // Comparing with DBL_MAX - u finds the overflow without computing it.
  if (r > DBL_MAX - u) return false;
  out = r + u;
  return true;
}
// Up to 10 the step is a plain 1, so 1 goes to 0 and 0.5 to -0.5. The range can cross zero this
// way.
bool MagnitudeDown(double m, double& out) {
  if (m <= 10) {
    out = m - 1;
    return true;
  }
  const double e = std::trunc(std::log10(m));
  double u = std::pow(10.0, e);
  // A value between two multiples is rounded up first, so the subtraction lands on the multiple
  // just below it: 350 becomes 400 and then 300.
  if (std::fmod(m, u) != 0) m = m - std::fmod(m, u) + u;
  // Exactly 100 takes the next smaller unit and goes to 90. With the unit 100 it would drop
  // straight to 10.
  if (m / 2 < u) u = std::pow(10.0, e - 1);
  // The result stops at 10, from where the steps of 1 take over: 20 goes to 10.
  out = m > 10 + u ? m - u : 10.0;
  return true;
}
}  // namespace

// Going up from a negative number makes its magnitude smaller, so the two helpers swap roles: -250
// goes to -200. StepDown mirrors this.
double StepUp(double x) {
  double r = x;
  if (x == 0) return 1.0;
  if (x > 0) return MagnitudeUp(x, r) ? r : x;
  return MagnitudeDown(-x, r) ? -r : x;
}

double StepDown(double x) {
  double r = x;
  if (x == 0) return -1.0;
  if (x > 0) return MagnitudeDown(x, r) ? r : x;
  return MagnitudeUp(-x, r) ? -r : x;
}

// --- the object -------------------------------------------------------------------------------

ThresholdObject::ThresholdObject(DWORD classId, HICON icon, DWORD helpObjectId, DWORD helpId, DWORD variableId)
    : QVWindow(classId, icon, 0, 0, helpObjectId, helpId), variableId_(variableId) {
  name_ = Text(kThresholdText);
  // The variable's name replaces the standard text when there is one.
  if (IsValidObjectId(variableId_)) {
    const std::string name = VariableName();
    if (!name.empty()) name_ = name;
  }
  const ThresholdDefaults d = ReadThresholdDefaults();
  period_ = d.period;
  deltaMode_ = d.deltaMode;
  background_ = d.background;
  foreground_ = d.foreground;
  minimum_ = d.minimum;
  maximum_ = d.maximum;
  UpdateGauges(FALSE);
  // The timer service may not exist yet; Restart looks again when this id is not valid.
  timerId_ = FindTimerQueObj();
}

ThresholdObject::~ThresholdObject() = default;

std::string ThresholdObject::VariableName() {
  if (!IsValidObjectId(variableId_)) return {};
  auto* text = reinterpret_cast<char*>(GSend(0, variableId_, om::object::OM_GET_NAME));
  if (IsNullObjectId(text)) return {};
  std::string name = text;
  // The answered text belongs to the caller, so it is freed once copied.
  GLOBALFREEPOINTER(text);
  return name;
}

bool ThresholdObject::IsControlRoom(DWORD containerId) const {
  return IsValidObjectId(containerId) && containerId == Module().controlRoomId;
}

// Takes one sample and passes it to the levels. A restart, or a missing variable, first clears the
// earlier values so that nothing is compared across the gap. checking_ is then set again as soon
// as there is a value to show, so in value mode a restart can already check its first sample.
double ThresholdObject::TakeSample(BOOL restart) {
  const bool valid = IsValidObjectId(variableId_) != 0;
  checking_ = valid && !restart ? 1 : 0;
  if (!checking_) {
    lastValue_ = currentValue_ = deltaValue_ = NO_VALUE;
    fraction_ = 0;
    deltaCountdown_ = 3;
  }
  if (restart && valid) {
    if (Send(variableId_, om::variable::OM_VAR_GET_ADDRESS, reinterpret_cast<LPARAM>(&address_)) == 1) hasAddress_ = 1;
    // For a period of 5 the variable is given 44, while Restart asks the timer for 90.
    GSend(0, variableId_, om::variable::OM_VAR_SET_INTERVAL, period_ * 9 - 1);
  }
  // Read after the reset above, so on a restart the previous value is NO_VALUE.
  const double previous = currentValue_;
  double sample = NO_VALUE;
  LRESULT answer = 1;
  if (valid) answer = GSend(0, variableId_, om::variable::OM_VAR_GET_VALUE, reinterpret_cast<LPARAM>(&sample));
  // An answer of 0 means that sample was filled in. 1 means that the variable is not delivering,
  // and a missing variable is treated the same way.
  currentValue_ = answer == 0 ? sample : NO_VALUE;
  const bool delivering = valid && answer != 1;
  std::string name = VariableName();
  if (name.empty()) name = "???";
  const TypedAddress* address = hasAddress_ ? &address_ : nullptr;
  // The lost-value alarm needs a value in the sample before, so it is raised once on the change
  // and not again at each tick that follows. An answer of 1 does not raise it.
  if (checking_ && delivering && !IsValue(currentValue_) && IsValue(previous)) levels_.RaiseLostValue(name, address);
  // A difference needs two samples in a row with values: 40 and then 55 gives 15.
  deltaValue_ = IsValue(currentValue_) && IsValue(previous) ? currentValue_ - previous : NO_VALUE;
  const double shown = deltaMode_ ? deltaValue_ : currentValue_;
  if (IsValue(shown)) {
    // In delta mode the first sample after a restart has no predecessor and thus no difference. Up
    // to three samples without one, counting the restart's own, pass without a check; the fourth
    // goes to the levels as a missing value.
    checking_ = 1;
  } else if (deltaMode_ && deltaCountdown_ > 0) {
    --deltaCountdown_;
    checking_ = 0;
  }
  if (checking_) levels_.CheckAll(lastValue_, shown, name, deltaMode_, address);
  // Stored after CheckAll, which needs the old value beside the new one to compare them.
  lastValue_ = shown;
  return shown;
}

// Maps the last value to a share of the range from 0 to 1: with limits 0 and 100, 25 gives 0.25.
// Values outside the range stop at the ends, and a missing one gives 0.
double ThresholdObject::UpdateGauges(BOOL redraw) {
  const double range = maximum_ - minimum_;
  if (!IsValue(lastValue_) || std::isnan(lastValue_))
    fraction_ = 0;
  else if (lastValue_ >= maximum_)
    fraction_ = 1.0;
  else if (lastValue_ <= minimum_ || !(range > 0))
    fraction_ = 0;
  else
    fraction_ = (lastValue_ - minimum_) / range;
  if (redraw)
    for (const Placement& p : placements_) DrawBar(p.windowId);
  return fraction_;
}

void ThresholdObject::RemoveTimers() {
  if (IsValidObjectId(timerId_)) Send(timerId_, om::timer::OM_TIMER_REMOVE_ALL, objectId_);
}

// TRUE means that a new timer is running. Without a variable nothing is touched, not even an old
// timer. Without a timer service the sample is still taken and the gauge brought up to date, but
// the answer is FALSE.
BOOL ThresholdObject::Restart(BOOL redraw) {
  if (!IsValidObjectId(variableId_)) return FALSE;
  // Never two timers: a restart replaces the running one.
  RemoveTimers();
  TakeSample(TRUE);
  UpdateGauges(redraw);
  if (!IsValidObjectId(timerId_)) timerId_ = FindTimerQueObj();
  if (!IsValidObjectId(timerId_)) return FALSE;
  // The timer service answers the new timer's handle, 0 when it refused.
  return Send(timerId_, om::timer::OM_TIMER_START_PERIODIC, period_ * 18, OM_TIMER_TICK) != 0;
}

LRESULT ThresholdObject::OnTimerTick() {
  // Messages sent while sampling could lead back here, so a tick during a sample is dropped. So is
  // one while the dialog is open.
  if (sampling_ || dialogOpen_) return 0;
  sampling_ = 1;
  BeginBusy();
  TakeSample(FALSE);
  UpdateGauges(TRUE);
  sampling_ = 0;
  EndBusy();
  return 1;
}

// Works on copies, so a refused step leaves the range alone. With limits 0 and 1, lowering the
// maximum gives 0, which no longer lies above the minimum, and the answer is 0.
LRESULT ThresholdObject::StepRange(WORD command) {
  double minimum = minimum_, maximum = maximum_;
  switch (command) {
    case kRaiseMaximum: maximum = StepUp(maximum_); break;
    case kLowerMaximum: maximum = StepDown(maximum_); break;
    case kRaiseMinimum: minimum = StepUp(minimum_); break;
    case kLowerMinimum: minimum = StepDown(minimum_); break;
    default: return 0;
  }
  if (!(minimum < maximum) || !std::isfinite(minimum) || !std::isfinite(maximum)) return 0;
  minimum_ = minimum;
  maximum_ = maximum;
  PaintInstrument();
  // The instrument just painted still used the old fraction_; this works out the new one and draws
  // the bars again.
  UpdateGauges(TRUE);
  return 1;
}

// Takes over the settings together or not at all. It neither restarts the timer nor repaints; that
// is left to the caller.
BOOL ThresholdObject::ApplySettings(WORD period, WORD deltaMode, COLORREF background, COLORREF foreground,
                                    double minimum, double maximum) {
  if (!ValidSettings(static_cast<SHORT>(period), minimum, maximum)) return FALSE;
  period_ = static_cast<SHORT>(period);
  deltaMode_ = deltaMode ? 1 : 0;
  background_ = background;
  foreground_ = foreground;
  minimum_ = minimum;
  maximum_ = maximum;
  return TRUE;
}

void ThresholdObject::ShowTrapHistory() {
  // Without a variable address the browser is given an address made from the threshold's own id.
  TypedAddress own;
  own.SetObjectId(objectId_, 0);
  Send(Module().alertVoyagerId, om::trap_manager::OM_SHOW_TRAP_BROWSER,
       reinterpret_cast<LPARAM>(hasAddress_ ? &address_ : &own));
  Send(objectId_, om::icon::OM_CLEAR_ALARMS);
}

LRESULT ThresholdObject::OpenAddress() {
  if (!hasAddress_) return 0;
  const std::string className = address_.ClassName();
  const DWORD cls = FindClass(className.c_str());
  if (!IsValidObjectId(cls)) return 0;
  IdArray ids;
  AppendIdList(reinterpret_cast<void*>(Send(cls, om::address_class::OM_ADDRESS_GET_OBJECTS,
                                            reinterpret_cast<LPARAM>(&address_))),
               ids, TRUE);
  if (ids.empty()) return 0;
  // When the address stands for several objects, the first one is opened. The message is posted,
  // so this call returns without waiting for it.
  Post(ids.front(), OM_OPEN);
  return 1;
}

LRESULT ThresholdObject::QueryClose(DWORD senderId, LPARAM p1, LPARAM p2) {
  // Asking never changes anything: the timers go only once the answer is yes.
  if (sampling_ || dialogOpen_) return 0;
  // The variable can refuse as well, because OM_DESTROY shuts it down together with the threshold.
  if (IsValidObjectId(variableId_) && GSend(0, variableId_, om::object::OM_QUERY_CLOSE) == 0) return 0;
  const LRESULT answer = QVWindow::OnMessage(senderId, om::object::OM_QUERY_CLOSE, p1, p2);
  if (answer) RemoveTimers();
  return answer;
}

// The cell is in the container's unscrolled coordinates. False means that the threshold has no
// place there, and cell is then left unset.
bool ThresholdObject::CellIn(DWORD containerId, RECT& cell) {
  const Placement* p = PlacementIn(containerId);
  if (!p) return false;
  cell = {p->position.x, p->position.y, p->position.x + kCellSize, p->position.y + kCellSize};
  return true;
}

LRESULT ThresholdObject::CellRect(DWORD containerId, RECT* rect) {
  RECT cell;
  if (!rect || !CellIn(containerId, cell)) return 0;
  *rect = cell;
  return 1;
}

LRESULT ThresholdObject::HitTest(DWORD containerId, const POINT* point) {
  RECT cell;
  if (!point || !CellIn(containerId, cell)) return 0;
  POINT scroll{0, 0};
  Send(containerId, om::window::OM_GET_SCROLL, reinterpret_cast<LPARAM>(&scroll));
  // The point is in window coordinates, so the scroll offset comes off the cell: at x 100 with a
  // scroll of 40 it is hit from 60 on.
  OffsetRect(&cell, -scroll.x, -scroll.y);
  return PtInRect(&cell, *point) ? 1 : 0;
}

// Collects what the drawing code needs into one value. The lamp colour is set just when there is
// an alarm and the trap manager answers 1; otherwise look.lamp keeps its initial state.
InstrumentLook ThresholdObject::Look(DWORD containerId) {
  InstrumentLook look;
  look.name = name_;
  look.background = background_;
  look.foreground = foreground_;
  look.fraction = fraction_;
  look.lastValue = lastValue_;
  look.minimum = minimum_;
  look.maximum = maximum_;
  look.checking = checking_ != 0;
  look.hasVariable = IsValidObjectId(variableId_) != 0;
  const Placement* p = PlacementIn(containerId);
  look.selected = p && p->selected;
  COLORREF color = 0;
  if (highest_ >= 0 && IsValidObjectId(Module().alertVoyagerId) &&
      GSend(0, Module().alertVoyagerId, om::trap_manager::OM_GET_SEVERITY_COLOR, highest_,
            reinterpret_cast<LPARAM>(&color)) == 1)
    look.lamp = color;
  return look;
}

LRESULT ThresholdObject::PaintInstrument() {
  const DWORD room = Module().controlRoomId;
  RECT cell;
  if (!IsValidObjectId(room) || !CellIn(room, cell)) return 0;
  const auto window = static_cast<HWND>(Send(room, om::window::OM_GET_WINDOW_HANDLE));
  // A minimized control room has no cells to paint.
  if (!window || IsIconic(window)) return 0;
  const auto dc = static_cast<HDC>(Send(room, om::window::OM_GET_DC));
  if (!dc) return 0;
  // A cell the repaint does not show is not even looked at (its alarm colour asked of the trap manager).
  if (RectVisible(dc, &cell)) {
    const auto font = static_cast<HFONT>(SendToHost(om::host::OM_HOST_GET_FONT));
    DrawInstrument(dc, cell, Look(room), &levels_, font);
  }
  // The device context goes back even when the cell was not visible.
  Send(room, om::window::OM_RELEASE_DC, dc);
  return 1;
}

void ThresholdObject::DrawBar(DWORD containerId) {
  const auto window = static_cast<HWND>(Send(containerId, om::window::OM_GET_WINDOW_HANDLE));
  if (!window || IsIconic(window) || !PlacementIn(containerId)) return;
  const bool room = IsControlRoom(containerId);
  RECT bar, cell{};
  if (room) {
    CellIn(containerId, cell);
    bar = GaugeRect(cell);
  } else {
    const RECT icon = IconRectIn(containerId);
    // The icon is centred in the cell and the bar lies 11 pixels into it: a cell 80 wide with an
    // icon 32 wide gives icon.left + 40 - 16 + 11, or 35 from the left edge.
    const int left = icon.left + cellSize_.cx / 2 - iconSize_.cx / 2 + 11;
    bar = {left, icon.top + 5, left + 10, icon.top + 5 + 22};
  }
  const auto dc = static_cast<HDC>(Send(containerId, om::window::OM_GET_DC));
  if (!dc) return;
  FillGauge(dc, bar, background_, foreground_, fraction_);
  // The control room also shows the value as a number. The grey fill wipes the old digits first,
  // since a shorter number would leave some of them standing.
  if (room && checking_) {
    const RECT shrunk{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
    const RECT g = GaugeRect(cell);
    RECT area{shrunk.left + 120, g.bottom + 4, shrunk.right - 5, shrunk.bottom - 4};
    const HBRUSH grey = CreateSolidBrush(kPanelGrey);
    FillRect(dc, &area, grey);
    DeleteObject(grey);
    SetBkColor(dc, kPanelGrey);
    const auto font = static_cast<HFONT>(SendToHost(om::host::OM_HOST_GET_FONT));
    const HGDIOBJ old = font ? SelectObject(dc, font) : 0;
    DrawValueText(dc, area, lastValue_);
    // The old font has to be selected again before the device context is released. The font itself
    // came from the host and is not deleted here.
    if (old) SelectObject(dc, old);
  }
  Send(containerId, om::window::OM_RELEASE_DC, dc);
}

LRESULT ThresholdObject::DrawIcon(DWORD containerId) {
  if (IsControlRoom(containerId)) return PaintInstrument();
  const LRESULT drawn = QVWindow::OnMessage(0, om::icon::OM_DRAW_ICON, containerId, 0);
  // The bar is drawn over the icon, so the base class must have drawn that first.
  if (drawn) DrawBar(containerId);
  return drawn;
}

LRESULT ThresholdObject::Rename(DWORD senderId, LPARAM name, LPARAM p2) {
  // The icon keeps its place under a wider or narrower label: in every container but the control
  // room (whose cells are fixed) the cell moves by the change of its half width.
  std::vector<std::pair<DWORD, RECT>> before;
  // These rectangles have to be taken before the base class sets the new name, because the old
  // width is needed further down.
  for (const Placement& p : placements_)
    if (!IsControlRoom(p.windowId)) before.emplace_back(p.windowId, IconRectIn(p.windowId));
  const LRESULT r = QVWindow::OnMessage(senderId, om::object::OM_SET_NAME, name, p2);
  levels_.RenameAgent(name_);
  CalcIconSize();
  for (const auto& [window, old] : before) {
    // Looked up again by window id, since messages sent in this loop may have changed the
    // placements.
    Placement* p = FindPlacement(window);
    if (!p) continue;
    // A cell that grows from 60 to 80 wide moves left by 40 - 30 = 10, which keeps its centre
    // where it was.
    p->position.x -= cellSize_.cx / 2 - (old.right - old.left) / 2;
    POINT scroll{0, 0};
    Send(window, om::window::OM_GET_SCROLL, reinterpret_cast<LPARAM>(&scroll));
    // The old area is invalidated as well, or the ends of a longer old label would stay on the
    // screen.
    RECT shown = old;
    OffsetRect(&shown, -scroll.x, -scroll.y);
    Send(window, om::window::OM_INVALIDATE, reinterpret_cast<LPARAM>(&shown));
    RepaintIconIn(window);
  }
  return r;
}

// A case that breaks out of the switch falls through to the base class at the end; one that
// returns has settled the message itself.
LRESULT ThresholdObject::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  const auto container = static_cast<DWORD>(p1);
  switch (message) {
    case om::object::OM_DESTROY: {
      // The open dialog works on the levels: the threshold goes once it is closed.
      if (dialogOpen_) {
        destroyAfterDialog_ = true;
        return 1;
      }
      // Set first, so that an OM_NOT_SHOWN_IN arriving during the shutdown does not post a second
      // destroy.
      destroying_ = true;
      RemoveTimers();
      levels_.Clear();
      if (IsValidObjectId(variableId_)) ShutDownObject(variableId_);
      // The variable goes down with its threshold. Clearing the id keeps the base class's part of
      // the destruction from reaching it again.
      variableId_ = 0;
      return QVWindow::OnMessage(senderId, message, p1, p2);
    }
    case om::object::OM_SET_NAME:
      return Rename(senderId, p1, p2);
    case om::object::OM_IS_PERSISTENT:
      return 1;
    case om::object::OM_QUERY_CLOSE:
      return QueryClose(senderId, p1, p2);
    case om::icon::OM_NOT_SHOWN_IN: {
      const LRESULT r = QVWindow::OnMessage(senderId, message, p1, p2);
      // Removing a threshold from the control room ends it altogether. The destroy is posted so
      // that this message can finish on a live object.
      if (IsControlRoom(container) && !destroying_) {
        destroying_ = true;
        Post(objectId_, om::object::OM_DESTROY, 1);
      }
      return r;
    }
    case om::icon::OM_DRAW_ICON:
      return DrawIcon(container);
    case om::icon::OM_HIT_TEST:
      if (IsControlRoom(container)) return HitTest(container, reinterpret_cast<const POINT*>(p2));
      break;
    case OM_CUSTOMIZE:
      Customize();
      return 0;
    case om::icon::OM_GET_ICON_RECT:
      if (IsControlRoom(container)) return CellRect(container, reinterpret_cast<RECT*>(p2));
      break;
    case om::icon::OM_ADD_ALARM:
    case om::icon::OM_REMOVE_ALARM: {
      // The base class handles the alarm first, so the control room and the instrument are brought
      // up to date after the change.
      const LRESULT r = QVWindow::OnMessage(senderId, message, p1, p2);
      if (IsValidObjectId(Module().controlRoomId)) Send(Module().controlRoomId, OM_TIMER_TICK);
      PaintInstrument();
      return r;
    }
    case om::icon::OM_REPAINT_ICON:
      // The control room's own activation repaints every instrument itself.
      if (Module().controlRoomActivating) return 0;
      break;
    case OM_TIMER_TICK:
      // The sender gets 1 even when the tick was dropped.
      OnTimerTick();
      return 1;
    case OM_ATTACH_VARIABLE:
      return AttachVariable(static_cast<DWORD>(p1));
    case OM_RESTART:
      Restart(FALSE);
      return 1;
    case OM_SHOW_TRAP_HISTORY:
      ShowTrapHistory();
      return 1;
    case OM_OPEN_ADDRESS:
      return OpenAddress();
    case OM_STEP_RANGE:
      return StepRange(LOWORD(p1));
    case OM_HAS_ADDRESS:
      return hasAddress_;
    case OM_IN_ALARM:
      return highest_ >= 0 ? 1 : 0;
    case OM_REPORT_LINES:
      // p1 points to the sender's own list, so this works within one address space and the lines
      // are added in place.
      if (auto* lines = reinterpret_cast<std::vector<std::string>*>(p1)) AppendReportLines(*this, *lines);
      return 1;
    default:
      break;
  }
  return QVWindow::OnMessage(senderId, message, p1, p2);
}

// --- archive ----------------------------------------------------------------------------------

namespace {
using namespace om::archive;
}  // namespace

// Load has to read exactly this order: the base part, the variable flag, the variable with a zero
// word if there is one, period, mode, two colours, two limits, and the levels.
SHORT ThresholdObject::Store(DWORD archiveId) {
  if (!QVWindow::Store(archiveId)) return 0;
  // A variable that is not persistent is left out, and the threshold is stored as if it had none.
  const WORD hasVariable = IsValidObjectId(variableId_) && GSend(0, variableId_, om::object::OM_IS_PERSISTENT) == 1;
  auto word = [&](WORD v) { return Send(archiveId, OM_ARC_WRITE_WORD, v) == 0; };
  auto dword = [&](DWORD v) { return Send(archiveId, OM_ARC_WRITE_REFERENCE, v) == 0; };
  auto bytes = [&](const double& v) {
    return Send(archiveId, OM_ARC_WRITE_BYTES, reinterpret_cast<LPARAM>(&v), sizeof v) == 0;
  };
  if (!word(hasVariable)) return 0;
  // Writing an object succeeds with 1, while the word, reference and byte writes succeed with 0.
  if (hasVariable && (Send(archiveId, OM_ARC_WRITE_OBJECT, variableId_) != 1 || !word(0))) return 0;
  if (!word(static_cast<WORD>(period_)) || !word(deltaMode_) || !dword(background_) || !dword(foreground_) ||
      !bytes(minimum_) || !bytes(maximum_))
    return 0;
  return levels_.Store(objectId_, archiveId) ? 1 : 0;
}

// Reads the settings into locals, so a read that fails halfway leaves the defaults from the
// constructor in place. It starts no timer; that takes a Restart.
SHORT ThresholdObject::Load(DWORD archiveId) {
  if (!QVWindow::Load(archiveId)) return 0;
  auto word = [&](WORD& v) { return Send(archiveId, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&v)) == 0; };
  auto dword = [&](DWORD& v) { return Send(archiveId, OM_ARC_READ_REFERENCE, reinterpret_cast<LPARAM>(&v)) == 0; };
  auto bytes = [&](double& v) {
    return Send(archiveId, OM_ARC_READ_BYTES, reinterpret_cast<LPARAM>(&v), sizeof v) == 0;
  };
  WORD hasVariable = 0, reserved = 0, period = 0, delta = 0;
  DWORD background = 0, foreground = 0;
  double minimum = 0, maximum = 0;
  if (!word(hasVariable)) return 0;
  if (hasVariable) {
    const auto id = static_cast<DWORD>(Send(archiveId, OM_ARC_READ_OBJECT));
    if (!IsValidObjectId(id) || !word(reserved)) return 0;
    // The variable is taken over at once, before the rest has been read.
    variableId_ = id;
  }
  if (!word(period) || !word(delta) || !dword(background) || !dword(foreground) || !bytes(minimum) || !bytes(maximum))
    return 0;
  // A damaged archive keeps the defaults rather than a period or range that cannot work.
  if (ValidSettings(static_cast<SHORT>(period), minimum, maximum)) {
    period_ = static_cast<SHORT>(period);
    minimum_ = minimum;
    maximum_ = maximum;
  }
  // The mode and colours are used even when the period and range were refused, as any value of
  // theirs can work.
  deltaMode_ = delta ? 1 : 0;
  background_ = background;
  foreground_ = foreground;
  // A level that cannot be read is reported and the load fails: the class shuts the object down,
  // and the traps of the stored agent stay as they are.
  if (!levels_.Load(objectId_, archiveId)) {
    DebugOut("THRESH: a threshold level could not be read from the archive", TRUE);
    return 0;
  }
  return 1;
}

}  // namespace thresh
