// LOGVIEW's language texts and the host's message numbers it sends.
#pragma once

#include "wintypes.h"

namespace logview {

constexpr WORD kTextOpening = 1;        // status text while the browser is set up
constexpr WORD kTextSelection = 2;      // name of the selection of one address
constexpr WORD kTextNoCollection = 3;   // the host has no browser window collection
constexpr WORD kTextClass = 5;          // "Trap Browser"
constexpr WORD kTextDefinition = 6;     // the trap table as the host's browser takes it
constexpr WORD kTextBrowserName = 7;    // name of the browser and its support object

constexpr char kClassName[] = "Trap Browser";
constexpr char kCollectionName[] = "TRAPS_BR_COLL";
constexpr char kOwnerTag[] = "LOGVIEW$";

}  // namespace logview
