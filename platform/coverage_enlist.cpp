// In a build that counts lines only: each library and program keeps gcov's
// counters with a writer of its own (their counting library is private to
// each), which runs at its end; a program that ends with _exit skips those
// ends, so each hands its writer to the program, which runs them first.
#include <dlfcn.h>

#include <cstring>

extern "C" void __gcov_dump();

namespace {

using Enlist = void (*)(void (*)(), bool);

// Only the programs export it: elsewhere (the tests) each end writes its own.
Enlist program_list() {
    void *p = dlsym(RTLD_DEFAULT, "ndl_coverage_enlist");
    Enlist f = nullptr;
    std::memcpy(&f, &p, sizeof f);
    return f;
}

__attribute__((constructor)) void join() {
    if (Enlist f = program_list()) f(__gcov_dump, true);
}

// A library unloaded writes its counters itself, and leaves the list.
__attribute__((destructor)) void leave() {
    if (Enlist f = program_list()) f(__gcov_dump, false);
}

}  // namespace
