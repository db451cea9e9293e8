// How a module (shared object) names its exports by ordinal: it exports, with C linkage, a table
// tolvex_module_ordinals ending in an entry whose ordinal is 0. GetProcAddress with an ordinal
// (MAKEINTRESOURCE-style, high word 0) finds the name there and then the symbol by that name.
#pragma once

#include <cstdint>

struct TolvexOrdinal {
  uint16_t ordinal;
  const char* name;
};

extern "C" {
extern const TolvexOrdinal tolvex_module_ordinals[];
}
