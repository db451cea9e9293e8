#include "engine_statuses.h"

namespace {
struct StatusText {
  DWORD status;
  WORD text;
};
// Every status that can end an operation: SNMP error statuses, the transport's, the server's
// lost reply, and the engine's own.
constexpr StatusText kTexts[] = {
    {1, 513},   {2, 514},   {3, 515},   {4, 516},   {5, 517},   {257, 518}, {258, 519}, {261, 520},
    {262, 521}, {263, 522}, {264, 527}, {266, 528}, {337, 523}, {338, 524}, {339, 529}, {341, 526},
};
}  // namespace

WORD StatusTextNumber(DWORD status) {
  for (const StatusText& s : kTexts)
    if (s.status == status) return s.text;
  return 0;
}
