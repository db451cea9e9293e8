/*
 * Keeps a threshold's levels as trap entries of one agent object and reaches that agent through
 * GSend messages. CreateAgent or Load must supply the agent before AddLevel can work; then
 * CheckAll passes a pair of values to the levels, Check picks the text for a crossing, and
 * RaiseEvent sends it to the trap manager. Trap names and enable flags are held by the agent,
 * while the entries cache only flag and colour for drawing. An entry with a valid agentId_ takes
 * its trap out of the agent when destroyed, so the code clears that id wherever the trap must stay
 * or was never added.
 */
#include "levels.h"

#include <cmath>
#include <cstring>
#include <new>

#include "alertvoy_messages.h"
#include "crossing.h"
#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "language_texts.h"
#include "module_state.h"
#include "object_directory.h"
#include "qvleaf.h"
#include "trap_entry_block.h"
#include "trap_event.h"
#include "valfmt_dates.h"
#include "valfmt_numbers.h"
#include "win_format.h"
#include "windows.h"

namespace thresh {

using namespace om::trap_agent;
namespace manager = om::trap_manager;

namespace {

constexpr WORD kLostName = 7, kLostDescription = 8, kTypeNames = 11, kOtherType = 15, kDeltaSuffix = 29;
constexpr WORD kAgentName = 32795, kLevelDescription1 = 32796, kLevelDescription2 = 32797;

// Both 0 and -1 count as no, so a call the agent answers with -1 reads as disabled.
bool Answered(LRESULT r) { return r != 0 && r != -1; }

// Relies on the language texts 11 to 14 standing in the order above, below, up, down.
WORD TypeNameText(WORD type) {
  switch (type) {
    case kAbove: return kTypeNames;
    case kBelow: return kTypeNames + 1;
    case kCrossUp: return kTypeNames + 2;
    case kCrossDown: return kTypeNames + 3;
    default: return kOtherType;
  }
}

// The value as the operator reads it everywhere in THRESH: the [intl] form, or "%.3E" when that
// is longer than ten characters (or has no text, as for an infinity).
std::string ShortNumber(double value) {
  char text[valfmt::kMaxNumberText + 1] = "";
  QV_FORMATDOUBLE_N2S(text, value, 0);
  if (text[0] && std::strlen(text) <= 10) return text;
  char e[64];
  std::snprintf(e, sizeof e, "%.3E", value);
  return e;
}

// For event texts: unlike ShortNumber it keeps a long number in full and turns to "%.3E" only when
// the conversion fails.
std::string FullNumber(double value) {
  char text[valfmt::kMaxNumberText + 1] = "";
  if (!QV_FORMATDOUBLE_N2S(text, value, 0)) std::snprintf(text, sizeof text, "%.3E", value);
  return text;
}

}  // namespace

// --- LevelEntry -------------------------------------------------------------------------------

LevelEntry::~LevelEntry() {
  if (IsValidObjectId(agentId_)) GSend(0, agentId_, OM_AGENT_DELETE_TRAP, trapId_);
}

BOOL LevelEntry::AddToAgent(DWORD owner, DWORD agent, const std::string& name, const std::string& description) {
  ownerId_ = owner;
  // Set before the agent has accepted the trap; after a failure the caller must clear it, as
  // AddLevel does, or the destructor sends a delete for a trap that was never added.
  agentId_ = agent;
  void* block = MakeTrapEntryBlock(trapId_, 0, name, description);
  if (!block) return FALSE;
  const LRESULT added = GSend(0, agentId_, OM_AGENT_ADD_TRAP, reinterpret_cast<LPARAM>(block));
  // The block is freed here whether or not the agent took the trap.
  GLOBALFREEPOINTER(block);
  if (added != 1) return FALSE;
  RefreshColor();
  return TRUE;
}

BOOL LevelEntry::IsEnabled() {
  enabled_ = Answered(GSend(0, agentId_, OM_AGENT_IS_ENABLED, trapId_)) ? 1 : 0;
  return enabled_;
}

BOOL LevelEntry::SetEnabled(BOOL flag) {
  // The cached flag follows the agent's answer and not the flag asked for, so a refused change
  // does not show as done.
  enabled_ = Answered(GSend(0, agentId_, OM_AGENT_SET_ENABLED, trapId_, flag)) ? 1 : 0;
  return enabled_;
}

COLORREF LevelEntry::RefreshColor() {
  IsEnabled();
  const LRESULT severity = GSend(0, agentId_, OM_AGENT_GET_SEVERITY, trapId_);
  // Without a known severity or a trap manager the last colour stays, which is 0xFFFFFFFF if none
  // was ever found.
  if (severity == -1 || !IsValidObjectId(Module().alertVoyagerId)) return color_;
  COLORREF color = color_;
  if (GSend(0, Module().alertVoyagerId, manager::OM_GET_SEVERITY_COLOR, severity, reinterpret_cast<LPARAM>(&color)) == 1)
    color_ = color;
  return color_;
}

std::string LevelEntry::TrapName() const {
  auto* text = reinterpret_cast<char*>(GSend(0, agentId_, OM_AGENT_GET_TRAP, trapId_));
  if (IsNullObjectId(text)) return {};
  // The text comes in global memory that this method must free, so it is copied first.
  std::string name = text;
  GLOBALFREEPOINTER(text);
  return name;
}

void LevelEntry::OpenTrapSettings(HWND owner) {
#pragma pack(push, 1)
  // The message passes this layout as raw bytes, hence the packing and the size check: 4 + 4 + 2 +
  // 80 = 90.
  struct TrapDialogRequest {
    DWORD agentId;
    DWORD trapId;
    WORD window;
    char text[80];
  } request{};
#pragma pack(pop)
  static_assert(sizeof(TrapDialogRequest) == 90);
  request.agentId = agentId_;
  request.trapId = trapId_;
  request.window = static_cast<WORD>(owner);
  GSend(0, Module().alertVoyagerId, manager::OM_OPEN_TRAP_DIALOG, reinterpret_cast<LPARAM>(&request));
  // The dialog may have changed the flag or the severity, so both are asked for again.
  RefreshColor();
}

// The enable flag here decides only whether the owner shows the alarm; the event itself is sent to
// the trap manager even for a disabled entry. Without an address the event names the owner
// instead, and no severity is set directly.
LRESULT LevelEntry::RaiseEvent(const std::string& text, const TypedAddress* address) {
  if (!IsValidObjectId(agentId_)) return 0;
  TrapEvent event;
  if (address) {
    event.address = *address;
    // The trap manager signals the address's objects; the threshold shows the alarm itself.
    if (IsEnabled()) {
      const LRESULT severity = GSend(0, agentId_, OM_AGENT_GET_SEVERITY, trapId_);
      GSend(0, ownerId_, om::alarm::OM_SET_ALARM_SEVERITY, severity, 1);
    }
  } else {
    event.address.SetObjectId(ownerId_, 0);
  }
  // lstrcpyn cuts a text that is too long and always ends it with a null, so the fixed fields
  // cannot overflow.
  lstrcpyn(event.eventText, text.c_str(), sizeof event.eventText);
  char now[128] = "";
  QV_GETDATETIMES(now, 1);
  lstrcpyn(event.timeText, now, sizeof event.timeText);
  event.agentId = agentId_;
  event.trapId = trapId_;
  return GSend(0, Module().alertVoyagerId, manager::OM_TRAP_EVENT, reinterpret_cast<LPARAM>(&event));
}

// --- ThresholdLevel ---------------------------------------------------------------------------

BOOL ThresholdLevel::Create(DWORD owner, DWORD agent, DWORD trapId) {
  trapId_ = trapId;
  // The trap starts with an empty name because renaming addresses it by id, which works only once
  // the agent has it. UpdateTrapName then supplies the name made from the default value and type.
  if (!AddToAgent(owner, agent, "", Text(kLevelDescription1) + Text(kLevelDescription2))) return FALSE;
  UpdateTrapName();
  SetEnabled(1);
  return TRUE;
}

void ThresholdLevel::SetValue(double value) {
  value_ = value;
  UpdateTrapName();
}

void ThresholdLevel::SetType(WORD type) {
  type_ = type;
  UpdateTrapName();
}

std::string ThresholdLevel::MakeTrapName() const { return ShortNumber(value_) + " - " + Text(TypeNameText(type_)); }

// Runs on each change of value or type, so setting both sends two renames, the first with the new
// value and the old type.
void ThresholdLevel::UpdateTrapName() {
  const std::string name = MakeTrapName();
  GSend(0, agentId_, OM_AGENT_SET_TRAP_NAME, trapId_, reinterpret_cast<LPARAM>(name.c_str()));
}

std::string LevelEventText(WORD format, const std::string& name, const std::string& deltaSuffix,
                           const std::vector<std::string>& numbers) {
  const LPCSTR text = GetLanguageText(format);
  const std::string f = text ? text : "";
  // The number of values fixes the format's shape: name and suffix come first, so two numbers need
  // four string fields and three need five.
  if (numbers.size() == 2 && win::FormatMatches(f, {win::FormatKind::String, win::FormatKind::String,
                                                    win::FormatKind::String, win::FormatKind::String}))
    return win::Format(f.c_str(), name, deltaSuffix, numbers[0], numbers[1]);
  if (numbers.size() == 3 &&
      win::FormatMatches(f, {win::FormatKind::String, win::FormatKind::String, win::FormatKind::String,
                             win::FormatKind::String, win::FormatKind::String}))
    return win::Format(f.c_str(), name, deltaSuffix, numbers[0], numbers[1], numbers[2]);
  // A text that does not take these arguments is not used as a format.
  std::string plain = "'" + name + "'" + deltaSuffix;
  for (const std::string& n : numbers) plain += " " + n;
  return plain;
}

BOOL ThresholdLevel::Check(double previous, double current, const std::string& name, BOOL deltaMode,
                           const TypedAddress* address) {
  // CrossingText answers both questions at once: 0 means the condition does not hold, anything
  // else is the language text to use.
  const WORD format = CrossingText(type_, value_, previous, current);
  if (!format) return FALSE;
  const std::string suffix = deltaMode ? Text(kDeltaSuffix) : "";
  const std::string l = FullNumber(value_), c = FullNumber(current);
  std::vector<std::string> numbers;
  // The order of the numbers must match the wording of each text. With level 10, previous 8 and
  // current 12, above and below get {12, 10}, the two first-value texts {10, 12}, and the others
  // {10, 8, 12}.
  switch (format) {
    case kTextAbove:
    case kTextBelow: numbers = {c, l}; break;
    case kTextUpFirst:
    case kTextDownFirst: numbers = {l, c}; break;
    default: numbers = {l, FullNumber(previous), c}; break;
  }
  RaiseEvent(LevelEventText(format, name, suffix, numbers), address);
  return TRUE;
}

// --- LevelList --------------------------------------------------------------------------------

LevelList::LevelList() { lostEntry_.trapId_ = 1; }

LevelList::~LevelList() { Clear(); }

BOOL LevelList::CreateAgent(DWORD owner, const std::string& name) {
  // An agent from an earlier call is shut down first, so the list never holds two.
  Clear();
  if (!IsValidObjectId(Module().trapAgentClassId)) return FALSE;
  const auto agent = static_cast<DWORD>(GSend(0, Module().trapAgentClassId, om::classobj::OM_CREATE, 0, 0));
  if (!IsValidObjectId(agent)) return FALSE;
  agentId_ = agent;
  GSend(0, agentId_, om::object::OM_SET_NAME, reinterpret_cast<LPARAM>(name.c_str()));
  const std::string agentName = Text(kAgentName);
  GSend(0, agentId_, OM_AGENT_SET_NAME, reinterpret_cast<LPARAM>(agentName.c_str()));
  ownerId_ = owner;
  lostEntry_.AddToAgent(owner, agentId_, Text(kLostName), Text(kLostDescription));
  return TRUE;
}

void LevelList::Clear() {
  // The levels go while the agent still exists, because each destructor sends it a delete message.
  // Only then is the lost-value entry detached and the agent shut down.
  levels_.clear();
  if (IsValidObjectId(agentId_)) {
    lostEntry_.agentId_ = 0;  // the agent goes with all its traps
    ShutDownObject(agentId_);
  }
  agentId_ = 0;
}

int LevelList::AddLevel() {
  auto level = std::unique_ptr<ThresholdLevel>(new (std::nothrow) ThresholdLevel);
  if (!level) return -1;
  // Ids only count up and are not reused, even after a failure: trap 1 is the lost-value entry,
  // the first level gets 2, and if the agent refuses that one the next attempt uses 3. The counter
  // is archived, so a loaded list goes on from there.
  ++lastTrapId_;
  if (!level->Create(ownerId_, agentId_, lastTrapId_)) {
    level->agentId_ = 0;  // never added: nothing to take out of the agent
    return -1;
  }
  levels_.push_back(std::move(level));
  return Count() - 1;
}

void LevelList::DeleteLevel(int index) {
  if (index < 0 || index >= Count()) return;
  // Destroying the level also takes its trap out of the agent; the levels behind it move down one
  // index.
  levels_.erase(levels_.begin() + index);
}

void LevelList::CheckAll(double previous, double current, const std::string& name, BOOL deltaMode,
                         const TypedAddress* address) {
  // A trap action may run a dialog that edits the levels: index, never iterators.
  for (int i = 0; i < Count(); ++i) levels_[static_cast<size_t>(i)]->Check(previous, current, name, deltaMode, address);
}

LRESULT LevelList::RaiseLostValue(const std::string& name, const TypedAddress* address) {
  return lostEntry_.RaiseEvent("'" + name + "' - " + Text(kLostName), address);
}

void LevelList::RenameAgent(const std::string& name) {
  if (IsValidObjectId(agentId_)) GSend(0, agentId_, om::object::OM_SET_NAME, reinterpret_cast<LPARAM>(name.c_str()));
}

void LevelList::DrawMarkers(HDC dc, HPEN pen, int left, int right, int bottom, int top, double minimum,
                            double maximum) {
  // Written as a negation so that a NaN limit also leaves here; equal limits would divide by zero
  // below.
  if (!(maximum > minimum)) return;
  for (int i = 0; i < Count(); ++i) {
    ThresholdLevel& level = *levels_[static_cast<size_t>(i)];
    const double l = level.value_;
    if (!std::isfinite(l) || l > maximum || l < minimum) continue;
    // With the gauge from 151 up to 51 and a scale of 0 to 50, a level of 10 lands at 151 - 100 *
    // 10 / 50 = 131.
    const int y = static_cast<int>(bottom - (bottom - top) * (l - minimum) / (maximum - minimum));
    // Asks the agent only while no colour is known, which also updates enabled_; otherwise a
    // repaint uses the cached values and sends no messages.
    if (level.color_ == 0xFFFFFFFF) level.RefreshColor();
    const COLORREF fill = level.enabled_ && level.color_ != 0xFFFFFFFF ? level.color_ : 0xFFFFFFFF;
    DrawLevelMarker(dc, pen, level.type_, fill, left, right, y);
  }
}

void DrawLevelMarker(HDC dc, HPEN pen, WORD type, COLORREF fill, int left, int right, int y) {
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  MoveToEx(dc, left, y, nullptr);
  // The line comes first and the bitmap goes over it. A type outside the four keeps just the line.
  LineTo(dc, right, y);
  SelectObject(dc, oldPen);
  int which = -1;
  switch (type) {
    case kAbove: which = 0; break;
    case kBelow: which = 1; break;
    case kCrossUp: which = 2; break;
    case kCrossDown: which = 3; break;
    default: return;
  }
  CMaskBitmap& marker = Module().markers[which];
  // Signed: a span narrower than the markers puts them left of `left`, never at a wrapped-round x.
  const int w = static_cast<int>(Module().markers[0].GetWidth());
  const int span = right - left;
  int x = left;
  // Three columns side by side, so that an up, a middle and a down marker at the same height do
  // not cover each other. From left 123 to right 184 with markers 11 wide, up starts at 137, above
  // and below at 148, down at 159.
  if (type == kAbove || type == kBelow) x += (span - w) / 2;
  else if (type == kCrossUp) x += (span - 3 * w) / 2;
  else x += (span + w) / 2;
  if (!marker.Draw(x, y - marker.GetHeight() / 2, CDC::FromHandle(dc))) return;
  if (fill == 0xFFFFFFFF) return;
  // The line runs through the marker and shows black through it, cutting the grey inside in two:
  // every grey stretch of the marker's middle column is flooded. The flood works on a copy of the
  // marker's square only (the outline closes the grey area), so its cost does not grow with the target.
  const int mw = marker.GetWidth(), h = marker.GetHeight(), top = y - h / 2;
  const HDC scratch = CreateCompatibleDC(dc);
  // Made from dc and not from scratch: a new memory DC holds a monochrome bitmap, and one
  // compatible with it would lose the colours.
  const HBITMAP bits = CreateCompatibleBitmap(dc, mw, h);
  if (!scratch || !bits) {
    if (scratch) DeleteDC(scratch);
    if (bits) DeleteObject(bits);
    return;
  }
  const HGDIOBJ oldBits = SelectObject(scratch, bits);
  BitBlt(scratch, 0, 0, mw, h, dc, x, top, SRCCOPY);
  const HBRUSH brush = CreateSolidBrush(fill);
  const HGDIOBJ oldBrush = SelectObject(scratch, brush);
  // The first flood recolours a whole stretch, so its remaining rows normally no longer test as
  // grey and the loop moves on to the next stretch.
  for (int row = 0; row < h; ++row)
    if (GetPixel(scratch, mw / 2, row) == RGB(128, 128, 128))
      ExtFloodFill(scratch, mw / 2, row, RGB(128, 128, 128), FLOODFILLSURFACE);
  SelectObject(scratch, oldBrush);
  DeleteObject(brush);
  // The copy back needs bits still selected into scratch; the bitmap is deselected and deleted
  // only afterwards.
  BitBlt(dc, x, top, mw, h, scratch, 0, 0, SRCCOPY);
  SelectObject(scratch, oldBits);
  DeleteObject(bits);
  DeleteDC(scratch);
}

// --- archive ----------------------------------------------------------------------------------

namespace {
using namespace om::archive;
// The archive's answers differ: writing an object reports success with 1, the other writes with 0.
bool WriteObject(DWORD self, DWORD archive, DWORD id) { return GSend(self, archive, OM_ARC_WRITE_OBJECT, id) == 1; }
bool WriteDword(DWORD self, DWORD archive, DWORD v) { return GSend(self, archive, OM_ARC_WRITE_REFERENCE, v) == 0; }
bool WriteWord(DWORD self, DWORD archive, WORD v) { return GSend(self, archive, OM_ARC_WRITE_WORD, v) == 0; }
bool WriteBytes(DWORD self, DWORD archive, const void* p, size_t n) {
  return GSend(self, archive, OM_ARC_WRITE_BYTES, reinterpret_cast<LPARAM>(p), static_cast<LPARAM>(n)) == 0;
}
bool ReadObject(DWORD self, DWORD archive, DWORD& id) {
  // The id itself is the answer here, so an invalid id counts as a failed read.
  id = static_cast<DWORD>(GSend(self, archive, OM_ARC_READ_OBJECT));
  return IsValidObjectId(id);
}
bool ReadDword(DWORD self, DWORD archive, DWORD& v) {
  return GSend(self, archive, OM_ARC_READ_REFERENCE, reinterpret_cast<LPARAM>(&v)) == 0;
}
bool ReadWord(DWORD self, DWORD archive, WORD& v) {
  return GSend(self, archive, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&v)) == 0;
}
bool ReadBytes(DWORD self, DWORD archive, void* p, size_t n) {
  return GSend(self, archive, OM_ARC_READ_BYTES, reinterpret_cast<LPARAM>(p), static_cast<LPARAM>(n)) == 0;
}
}  // namespace

// The order is the file format and must match Load: owner, agent, last trap id, lost-value trap
// id, level count, then trap id, value and type for each level. Names, flags and severities are
// left out because the agent holds them. The count goes out as a 16-bit word.
BOOL LevelList::Store(DWORD self, DWORD archive) const {
  if (!WriteObject(self, archive, ownerId_) || !WriteObject(self, archive, agentId_) ||
      !WriteDword(self, archive, lastTrapId_) || !WriteDword(self, archive, lostEntry_.trapId_) ||
      !WriteWord(self, archive, static_cast<WORD>(levels_.size())))
    return FALSE;
  for (const auto& level : levels_)
    if (!WriteDword(self, archive, level->trapId_) || !WriteBytes(self, archive, &level->value_, sizeof(double)) ||
        !WriteWord(self, archive, level->type_))
      return FALSE;
  return TRUE;
}

BOOL LevelList::Load(DWORD self, DWORD archive) {
  levels_.clear();
  DWORD owner = 0, agent = 0;
  WORD count = 0;
  // Both ids are read before either is stored, so a failure here leaves the old ones in place,
  // though the levels are already gone.
  if (!ReadObject(self, archive, owner) || !ReadObject(self, archive, agent)) return FALSE;
  ownerId_ = owner;
  agentId_ = agent;
  lostEntry_.ownerId_ = owner;
  lostEntry_.agentId_ = agent;
  if (!ReadDword(self, archive, lastTrapId_) || !ReadDword(self, archive, lostEntry_.trapId_) ||
      !ReadWord(self, archive, count))
    return FALSE;
  for (WORD i = 0; i < count; ++i) {
    auto level = std::make_unique<ThresholdLevel>();
    level->ownerId_ = owner;
    // The trap stays in the agent when the level cannot be read: the stored table keeps it.
    if (!ReadDword(self, archive, level->trapId_) || !ReadBytes(self, archive, &level->value_, sizeof(double)) ||
        !ReadWord(self, archive, level->type_))
      return FALSE;
    // Set last, once the level is complete: from here on destroying it deletes its trap. Its
    // colour is still unknown, so the first DrawMarkers that shows it asks the agent for colour
    // and flag.
    level->agentId_ = agent;
    levels_.push_back(std::move(level));
  }
  return TRUE;
}

}  // namespace thresh
