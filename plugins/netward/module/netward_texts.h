// Numbers of NETWARD's language texts and the help contexts of its boxes and dialogs.
#pragma once

#include "wintypes.h"

namespace text {
inline constexpr WORD kNoTrapManager = 1537;
inline constexpr WORD kNoReportManager = 1538;
inline constexpr WORD kTableFailed = 1539;
inline constexpr WORD kRenameCaption = 1540;
inline constexpr WORD kUnknownHostNoTable = 1541;
inline constexpr WORD kHostCaption = 1542;
inline constexpr WORD kUnknownHost = 1543;
inline constexpr WORD kServerClosing1 = 1544;  // + name + 1545 + 1546
inline constexpr WORD kServerClosing2 = 1545;
inline constexpr WORD kServerClosing3 = 1546;
inline constexpr WORD kConnecting = 1547;
inline constexpr WORD kNoServer = 1548;
inline constexpr WORD kLoadingMib = 1549;
inline constexpr WORD kCheckingRoot = 1550;
inline constexpr WORD kUnknownRoot = 1551;
inline constexpr WORD kCubeEntity = 1552;
inline constexpr WORD kAbout = 1553;
inline constexpr WORD kAboutName = 1554;
inline constexpr WORD kNewAgentCaption = 1555;
inline constexpr WORD kOperationIdle = 1559;  // + operation code
inline constexpr WORD kNotCurrent = 1575;
inline constexpr WORD kClassText = 1576;
inline constexpr WORD kWalkCaption1 = 1636;
inline constexpr WORD kWalkCaption2 = 1637;
inline constexpr WORD kSettingsCaption1 = 1638;
inline constexpr WORD kSettingsCaption2 = 1639;
inline constexpr WORD kNoTableInSubtreeWalk = 1640;
inline constexpr WORD kServerVersion = 1736;
inline constexpr WORD kMibLoadError = 30000;  // + the loader's code (1 and above)
inline constexpr WORD kMibCaption = 30006;
inline constexpr WORD kMibDamaged = 30007;  // 30000 + 6 would be the caption
inline constexpr WORD kPopupHelp = 0x8001;  // + popup index
inline constexpr WORD kWalkCaption = 1287;
inline constexpr WORD kWalkDotted = 1288;
inline constexpr WORD kWalkUnknown = 1289;
}  // namespace text

namespace help {
inline constexpr DWORD kReportDialog = 0x8100;
inline constexpr DWORD kSettingsDialog = 0x8101;
inline constexpr DWORD kWalkDialog = 0x8102;
inline constexpr DWORD kNewAgent = 0x8103;
inline constexpr DWORD kRename = 0x8104;
inline constexpr DWORD kNoTrapManager = 0x8301;
inline constexpr DWORD kNoReportManager = 0x8302;
inline constexpr DWORD kUnknownHostNoTable = 0x8303;
inline constexpr DWORD kUnknownHost = 0x8304;
inline constexpr DWORD kNoServer = 0x8305;
inline constexpr DWORD kMib = 0x8306;
inline constexpr DWORD kServerClosing = 0x8308;
inline constexpr DWORD kServerVersion = 0x832D;
inline constexpr DWORD kWalkDotted = 0x8334;
inline constexpr DWORD kWalkUnknown = 0x8335;
inline constexpr DWORD kWindow = 0xC003;
}  // namespace help

namespace netward {
// A task-modal warning with the module's help: text and caption are language texts.
int ShowWarning(HWND owner, WORD textNumber, WORD captionNumber, DWORD context);
// The same with texts of the caller's.
int ShowWarningText(HWND owner, const char* text, const char* caption, DWORD context);
}  // namespace netward
