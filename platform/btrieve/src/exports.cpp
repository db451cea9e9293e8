// The module's exports by name and by ordinal.
#include "btrieve.h"
#include "engine.h"
#include "win_module_exports.h"

extern "C" {

SHORT BTRCALL(WORD operation, void* positionBlock, void* dataBuffer, WORD* dataLength, void* keyBuffer, BYTE keyLength,
              signed char keyNumber) {
  return btrieve::Call(operation, positionBlock, dataBuffer, dataLength, keyBuffer, keyLength, keyNumber);
}

SHORT WBTRVINIT(const char* options) { return btrieve::Start(options); }

SHORT WBTRVSTOP(void) { return btrieve::Stop(); }

// Pairs each export's name with its ordinal, so the numbers here must stay those that callers
// import by. Ordinal 2 is not assigned, and the entry of 0 and null closes the list.
const TolvexOrdinal tolvex_module_ordinals[] = {
    {1, "BTRCALL"},
    {3, "WBTRVINIT"},
    {4, "WBTRVSTOP"},
    {0, nullptr},
};

}
