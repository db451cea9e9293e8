// Starting a Linux process directly: posix_spawnp over words already split (no shell), descriptors
// above 2 closed, signals unblocked and SIGINT, SIGTERM and SIGPIPE at their defaults.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace win {

// 0 with *pid set, or the errno of the failure. With quiet, the child's standard input, output and
// error are /dev/null.
int SpawnDirect(const std::vector<std::string>& words, bool quiet, pid_t* pid);

}  // namespace win
