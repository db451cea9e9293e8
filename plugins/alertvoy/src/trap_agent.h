// "Trap Agent": the trap table of one source of traps. For every trap id it holds the trap's name,
// whether it is enabled, its severity index, its description and the actions that run for it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvleaf.h"
#include "trap_table_forms.h"

namespace alertvoy {

inline constexpr char kTrapAgentClassName[] = "Trap Agent";

struct TrapEntry {
  std::string name;
  SHORT enabled = 0;
  WORD severity = 0;
  std::string description;
  std::vector<DWORD> actions;
};

class TrapAgent : public QVLeaf {
 public:
  explicit TrapAgent(DWORD classId) : QVLeaf(classId, 0) {}
  ~TrapAgent() override = default;

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;

  // Fill the table from RCDATA `resource` of the loaded module `module`, or from a TrapTableBlock;
  // on any failure the table is left empty. TRUE when loaded.
  BOOL LoadFromResource(const char* module, const char* resource);
  BOOL LoadFromBlock(const BYTE* block);

 private:
  TrapEntry* Find(LPARAM trapId);
  LRESULT AddTrap(const void* block);
  LRESULT SetActions(TrapEntry& entry, const void* list);
  BOOL TakeTable(TableStatus status, const TrapTable& table, DWORD versionCode, WORD versionText);

  std::string agentName_;
  std::map<DWORD, std::unique_ptr<TrapEntry>> table_;  // in ascending unsigned order of trap id
};

}  // namespace alertvoy
