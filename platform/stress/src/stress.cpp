// STRESS.DLL: GetFreeFileHandles (ordinal 8) answers how many more files the session could open:
// the soft descriptor limit less the descriptors open now, at most 32,767; -1 when either cannot be
// read.
#include <dirent.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>

#include "win_module_exports.h"

namespace {

long OpenDescriptors() {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return -1;
  long n = 0;
  while (const dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') ++n;
  closedir(dir);
  return n - 1;  // the directory's own descriptor
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int16_t GetFreeFileHandles() {
  rlimit limit{};
  const long open = OpenDescriptors();
  if (open < 0 || getrlimit(RLIMIT_NOFILE, &limit) != 0) return -1;
  if (limit.rlim_cur == RLIM_INFINITY) return INT16_MAX;
  const long long free = static_cast<long long>(limit.rlim_cur) - open;
  return static_cast<int16_t>(std::clamp<long long>(free, 0, INT16_MAX));
}

extern "C" __attribute__((visibility("default"))) const TolvexOrdinal tolvex_module_ordinals[] = {
    {8, "GetFreeFileHandles"},
    {0, nullptr},
};
