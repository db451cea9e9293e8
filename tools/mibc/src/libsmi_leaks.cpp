// Sanitizer builds only: libsmi keeps parts of what it parsed even after smiExit, and is built
// without frame pointers, so its leaks are told apart by the slow unwinder and suppressed by module.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libsmi.so\n"; }
