/*
 * Turns what the handle tables recorded about leaked and doubly freed handles into text, and
 * empties those tables on reset. KernelHandleReport joins one line per table, and a table with
 * nothing to tell adds no line, so an empty string means no findings.
 */
#include <algorithm>

#include "files.h"
#include "global_memory.h"
#include "resources.h"
#include "win_kernel_debug.h"

namespace win {

namespace {

std::string Numbers(const std::vector<uint16_t>& v) {
  std::string s;
  for (uint16_t h : v) s += " " + std::to_string(h);
  return s;
}

std::string Line(const std::string& family, const HandleReport& r) {
  // With both lists filled the line reads "files: leaked 3 5; doubly freed 7".
  if (r.leaked.empty() && r.doubleFreed.empty()) return "";
  std::string s = family + ":";
  if (!r.leaked.empty()) s += " leaked" + Numbers(r.leaked);
  if (!r.leaked.empty() && !r.doubleFreed.empty()) s += ";";
  if (!r.doubleFreed.empty()) s += " doubly freed" + Numbers(r.doubleFreed);
  return s + "\n";
}

}  // namespace

HandleReport GlobalMemoryReport() { return kernel::Heap().table.Report(); }

HandleReport FileHandleReport() {
  HandleReport r = kernel::Files().Report();
  // 0xFFFF is held back, never handed out.
  std::erase(r.leaked, static_cast<uint16_t>(0xFFFF));
  return r;
}

std::string KernelHandleReport() {
  return Line("global memory", GlobalMemoryReport()) + Line("files", FileHandleReport());
}

void ResetKernelHandles() {
  kernel::ForgetLoadedResources();
  kernel::FreeAllGlobalBlocks();
  kernel::CloseAllFiles();
}

}  // namespace win
