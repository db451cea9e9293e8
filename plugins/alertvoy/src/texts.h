// Numbers of ALERTVOY's language texts and resources.
#pragma once

#include "wintypes.h"

namespace alertvoy::text {
inline constexpr WORD kTrapDatabaseName = 1001;
inline constexpr WORD kNoTrapBrowser = 1002;
inline constexpr WORD kNoAddressName = 1003;
inline constexpr WORD kNoSeverityName = 1004;
inline constexpr WORD kExecuteName = 1005;
inline constexpr WORD kExpansionTooLong = 1006;
inline constexpr WORD kProgramNotStarted = 1007;
inline constexpr WORD kTrapWindowName = 1008;
inline constexpr WORD kNoHost = 1009;
inline constexpr WORD kMhsActionName = 1010;
inline constexpr WORD kMhsSubject = 1011;
inline constexpr WORD kMhsBody1 = 1012;  // 1012 to 1016 frame the body of an MHS message
inline constexpr WORD kMhsBody2 = 1013;
inline constexpr WORD kMhsBody3 = 1014;
inline constexpr WORD kMhsBody4 = 1015;
inline constexpr WORD kMhsBody5 = 1016;
inline constexpr WORD kMhsCannotCreate = 1018;
inline constexpr WORD kMhsCannotWrite = 1019;
inline constexpr WORD kBrowseTitle = 1020;
inline constexpr WORD kBrowseFilter = 1022;
inline constexpr WORD kSeverity0 = 1025;  // 1025 to 1027: the default severities
inline constexpr WORD kNewSeverity = 1028;
inline constexpr WORD kLastSeverity = 1029;
inline constexpr WORD kLastSeverityCaption = 1030;
inline constexpr WORD kActionNameUnread = 1033;
inline constexpr WORD kHostEntry = 1035;
inline constexpr WORD kWarningSoundsName = 1036;
inline constexpr WORD kHostEntryHelp = 1037;
inline constexpr WORD kHelpTitle = 1038;
inline constexpr WORD kDefaultAgentName = 1039;
inline constexpr WORD kNoDescription = 1040;
inline constexpr WORD kBadResourceVersion = 1041;
inline constexpr WORD kBadBlockVersion = 1042;
inline constexpr WORD kMoreWarnings = 1050;
inline constexpr WORD kTooManyPrograms = 1051;
inline constexpr WORD kMhsNoFolder = 1052;
inline constexpr WORD kBrowseExtension = 1101;
inline constexpr WORD kSheetName = 1102;
inline constexpr WORD kModuleTag = 1103;
inline constexpr WORD kBeepClass = 1201;  // 1201 to 1205: the action classes' display texts
inline constexpr WORD kTrapLineClass = 1202;
inline constexpr WORD kTrapBaseClass = 1203;
inline constexpr WORD kExecuteClass = 1204;
inline constexpr WORD kMhsClass = 1205;
}  // namespace alertvoy::text

namespace alertvoy::help {
inline constexpr DWORD kTrapDialog = 0xC01F;
inline constexpr DWORD kTrapConfigDialog = 0xC005;
inline constexpr DWORD kSeverityDialog = 0xC00B;
inline constexpr DWORD kLastSeverity = 0xC01D;
inline constexpr DWORD kNoTrapBrowser = 0xC020;
inline constexpr DWORD kNoHost = 0xC021;
inline constexpr DWORD kExpansion = 0xC022;
inline constexpr DWORD kProgram = 0xC023;
inline constexpr DWORD kMhsCreate = 0xC025;
inline constexpr DWORD kMhsWrite = 0xC026;
inline constexpr DWORD kExecuteDialog = 0xC018;
inline constexpr DWORD kMhsDialog = 0xC019;
inline constexpr DWORD kBrowseDialog = 0xC01A;
}  // namespace alertvoy::help
