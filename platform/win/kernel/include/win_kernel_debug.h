// Debug report of KERNEL handles, for the end of a test: what is still allocated and what was
// freed twice (global memory, files), and a reset between tests.
#pragma once

#include <string>

#include "handle_table.h"

namespace win {

HandleReport GlobalMemoryReport();
HandleReport FileHandleReport();
// "" when nothing leaked and nothing was freed twice, else one line a family, such as
// "global memory: leaked 3 7; doubly freed 12".
std::string KernelHandleReport();
// Frees every global block, closes every file and forgets both reports.
void ResetKernelHandles();

}  // namespace win
