// A threshold's levels: each is a trap entry of the threshold's own "Trap Agent", so that its
// events go through the trap manager like SNMP traps; plus the lost-value entry (trap 1), raised
// when the variable stops delivering.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "typed_address.h"
#include "wintypes.h"

namespace thresh {

class LevelEntry {
 public:
  LevelEntry() = default;
  virtual ~LevelEntry();
  LevelEntry(const LevelEntry&) = delete;
  LevelEntry& operator=(const LevelEntry&) = delete;

  // Adds the entry to the agent (disabled) and asks its state; 0 when the block could not be made
  // or the agent refused it.
  BOOL AddToAgent(DWORD owner, DWORD agent, const std::string& name, const std::string& description);
  BOOL IsEnabled();
  BOOL SetEnabled(BOOL flag);
  // Asks the agent for the enable flag and the severity's colour; the colour stays when the
  // severity is unknown (-1).
  COLORREF RefreshColor();
  // The trap's name from the agent; empty when it has none.
  std::string TrapName() const;
  // The trap manager's trap dialog for this entry, then a refresh.
  void OpenTrapSettings(HWND owner);
  // The event to the trap manager; its answer, 0 without agent.
  LRESULT RaiseEvent(const std::string& text, const TypedAddress* address);

  DWORD ownerId_ = 0;
  DWORD agentId_ = 0;
  DWORD trapId_ = 0xFFFFFFFF;
  COLORREF color_ = 0xFFFFFFFF;
  WORD enabled_ = 0;
};

class ThresholdLevel : public LevelEntry {
 public:
  // A new level: added to the agent under trapId with its name, then enabled.
  BOOL Create(DWORD owner, DWORD agent, DWORD trapId);
  void SetValue(double value);
  void SetType(WORD type);
  // "value - type name", as the agent's trap name.
  std::string MakeTrapName() const;
  void UpdateTrapName();
  // Raises the level's event when its condition holds; 1 when one was raised.
  BOOL Check(double previous, double current, const std::string& name, BOOL deltaMode, const TypedAddress* address);

  double value_ = 0.0;
  WORD type_ = 1;
};

// The event text of a fired level; the format (language text `format`) is checked against its
// arguments, and a refused one gives the arguments in a plain form.
std::string LevelEventText(WORD format, const std::string& name, const std::string& deltaSuffix,
                           const std::vector<std::string>& numbers);

class LevelList {
 public:
  LevelList();
  ~LevelList();

  // Makes the threshold's agent (named after the threshold) and its lost-value entry; 0 without
  // the "Trap Agent" class or when the agent could not be made.
  BOOL CreateAgent(DWORD owner, const std::string& name);
  void Clear();
  // The new level's index, -1 when it could not be made.
  int AddLevel();
  void DeleteLevel(int index);
  void CheckAll(double previous, double current, const std::string& name, BOOL deltaMode,
                const TypedAddress* address);
  LRESULT RaiseLostValue(const std::string& name, const TypedAddress* address);
  void RenameAgent(const std::string& name);
  // Lines between the gauge's edges for the levels inside [minimum, maximum] (see the instrument).
  void DrawMarkers(HDC dc, HPEN pen, int left, int right, int bottom, int top, double minimum, double maximum);

  // The archive inside the threshold's; 0 at the first failure.
  BOOL Store(DWORD self, DWORD archive) const;
  BOOL Load(DWORD self, DWORD archive);

  int Count() const { return static_cast<int>(levels_.size()); }
  ThresholdLevel& At(int index) { return *levels_[static_cast<size_t>(index)]; }
  LevelEntry& LostEntry() { return lostEntry_; }
  DWORD AgentId() const { return agentId_; }
  DWORD LastTrapId() const { return lastTrapId_; }

 private:
  std::vector<std::unique_ptr<ThresholdLevel>> levels_;
  DWORD ownerId_ = 0;
  DWORD agentId_ = 0;
  LevelEntry lostEntry_;
  DWORD lastTrapId_ = 1;
};

// One level marker: the line, the type's bitmap drawn transparently, its grey inside flooded with
// `fill` unless that is -1 (a disabled level: hollow).
void DrawLevelMarker(HDC dc, HPEN pen, WORD type, COLORREF fill, int left, int right, int y);

}  // namespace thresh
