// The record manager's three entries as the table layer calls them: WBTRCALL's by default; a test
// may put an engine of its own in (one that answers as a NetWare server engine, for instance).
#pragma once

#include "btrieve.h"

namespace btr {

struct Engine {
  SHORT (*call)(WORD operation, void* positionBlock, void* dataBuffer, WORD* dataLength, void* keyBuffer,
                BYTE keyLength, signed char keyNumber);
  SHORT (*init)(const char* options);
  SHORT (*stop)();
};

const Engine& CurrentEngine();
// null: back to WBTRCALL.
void SetEngine(const Engine* engine);

}  // namespace btr
