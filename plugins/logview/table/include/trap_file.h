// The trap file QVTRAP2.DAT: its two record layouts, the check at registration and the upgrade
// of a file of the previous layout.
#pragma once

#include <vector>

#include "btr_table.h"

namespace btr {

constexpr WORD kTrapRecordLength = 479;    // description DB_TRAPS
constexpr WORD kTrapRecordLengthV1 = 475;  // description DB_TRAPS_VER1
constexpr WORD kTrapAddressLength = 68;    // the address leads both layouts
constexpr char kTrapFileName[] = "QVTRAP2.DAT";

// Host class "Tolvex" messages of the check: busy, status and progress texts.
constexpr WORD kHostBeginBusy = 91;
constexpr WORD kHostEndBusy = 92;
constexpr WORD kHostProgressText = 93;
constexpr WORD kHostStatusText = 107;
constexpr WORD kHostRestoreStatus = 108;

// Language texts of the check.
constexpr WORD kTextTrapBrowser = 5;
constexpr WORD kTextUpgradeQuestion = 16;
constexpr WORD kTextUpgradeProgress = 18;

// A Create structure block for the table's description: its keyed fields as segments (in the order
// of their key numbers), each key with duplicates and modifiable.
std::vector<BYTE> StructureOf(const BtrTable& table, WORD pageSize = 4096);

// The previous layout's structure turned into the current one: the record length of the current
// layout, and every key segment behind the address moved with its data.
std::vector<BYTE> UpgradedStructure(const std::vector<BYTE>& old);

// The current record from a record of the previous layout.
void UpgradeRecord(const BYTE* old, BYTE* current);

// Opens, checks and when needed upgrades the trap file, telling the host class (0: none) how it goes.
// A missing file is created empty in the current layout. 1 when the file has the current layout.
BOOL CheckTrapFile(DWORD hostClassId);

}  // namespace btr
