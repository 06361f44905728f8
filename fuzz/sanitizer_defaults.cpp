// The address sanitizer's defaults for every fuzz target. An allocation's own call stack,
// which the sanitizer takes at every malloc and free to name them in a report, is left
// out: with the allocations of a run of `set` or of a data file's messages it was about a
// tenth of a target's time. What a report finds and where it is found (the access's
// stack) stay; ./test runs a failing input again with the stacks, and by hand
// ASAN_OPTIONS=malloc_context_size=30 does the same (ASAN_OPTIONS is read after these).
extern "C" const char* __asan_default_options() { return "malloc_context_size=0"; }
