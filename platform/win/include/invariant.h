// Internal invariants, checked the way a storage engine checks its own: in debug builds (the sanitizer
// build among them) a broken invariant stops the process at once, naming the condition and where it
// failed; in release builds (NDEBUG) the check compiles to nothing, its condition not even evaluated.
// An invariant states what the code itself guarantees, never what a caller must do: misuse by a caller
// stays tolerated (and reported) as the platform tolerates it.
#pragma once

#include <cstdio>
#include <cstdlib>

#ifdef NDEBUG
#define TOLVEX_ASSERT(condition) ((void)0)
#else
#define TOLVEX_ASSERT(condition) \
  ((condition) ? (void)0 : ::tolvex_invariant::Broken(#condition, __FILE__, __LINE__, __func__))
#endif

namespace tolvex_invariant {

[[noreturn]] inline void Broken(const char* condition, const char* file, int line, const char* function) {
  std::fprintf(stderr, "%s:%d: %s: invariant broken: %s\n", file, line, function, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace tolvex_invariant
