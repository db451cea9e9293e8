// The record manager of one process: the open files, the position blocks and their currency, record
// locks and the transaction. BTRCALL, WBTRVINIT and WBTRVSTOP call in here.
#pragma once

#include <cstdint>

#include "btrieve.h"

namespace btrieve {

Status Call(WORD operation, void* positionBlock, void* dataBuffer, WORD* dataLength, void* keyBuffer,
            BYTE keyLength, signed char keyNumber);
Status Start(const char* options);
Status Stop();

}  // namespace btrieve
