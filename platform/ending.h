// How every program ends: with the status it decided, whatever the
// libraries it loaded do at exit after it (a library of libpq's that cannot
// make its thread-local data there ends the process 127), and with a status
// and a word of memory where the C++ runtime had no room to throw (its
// emergency pool is made before main, and is empty when the address space
// was already short then): never a signal. Nothing here allocates; the
// program's own exit-time work is what its exit would have run.
#ifndef NDL_PLATFORM_ENDING_H
#define NDL_PLATFORM_ENDING_H

#include <cxxabi.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>

#include "guard.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace ending {

struct State {
    const char *program = "";
    int status = 1;                  // what an end now says
    const char *outcome = nullptr;   // what was stored, told with a late failure
    void (*cleanup)(int cut_short) = nullptr;  // the program's own exit-time work
    bool ending = false;
};
inline constinit State state{};

#ifdef NDL_COVERAGE
// The writers of gcov's counters that the program's libraries handed it.
using Dump = void (*)();
inline constinit Dump dumps[32] = {};

inline void write_counters() noexcept {
    for (Dump dump : dumps)
        if (dump) dump();
}
#endif

inline void say(const char *text) noexcept {
    for (size_t n = std::strlen(text); n > 0;) {
        ssize_t put = write(STDERR_FILENO, text, n);
        if (put <= 0) return;
        text += put;
        n -= static_cast<size_t>(put);
    }
}

// Ends the process with STATUS, after the program's own exit-time work and
// with what it wrote flushed (a failed flush was already told, or is lost
// as an exit would lose it).
[[noreturn]] inline void end(int status, bool cut_short = false) noexcept {
    if (!state.ending) {
        state.ending = true;
        if (state.cleanup) state.cleanup(cut_short);
    }
    std::fflush(stdout);
    std::fflush(stderr);
#if defined(__SANITIZE_ADDRESS__)
    // _exit skips the leak check the exit would make.
    __lsan_do_leak_check();
#endif
#ifdef NDL_COVERAGE
    write_counters();
#endif
    _exit(status);
}

[[noreturn]] inline void on_terminate() noexcept {
    // Again from the end itself: nothing more is tried.
    if (state.ending) _exit(state.status);
    say(state.program);
    // Without an exception in flight the runtime found no room for one.
    if (!abi::__cxa_current_exception_type() || handling_out_of_memory()) {
        say(": out of memory");
    } else {
        say(": unexpected failure (");
        say(handled_what());
        say(")");
    }
    if (state.outcome) {
        say(": ");
        say(state.outcome);
    }
    say("\n");
    end(state.status, true);
}

// At the start of main: PROGRAM's status should it end now (its failure),
// and its own exit-time work, which end runs first.
inline void start(const char *program, int failure, void (*cleanup)(int) = nullptr) noexcept {
    state.program = program;
    state.status = failure;
    state.cleanup = cleanup;
    std::set_terminate(on_terminate);
}

// What an end from now on says: STATUS, and OUTCOME (what was stored, a
// text that lives as long as the program) with a failure told late.
inline void decided(int status, const char *outcome) noexcept {
    state.status = status;
    state.outcome = outcome;
}

}  // namespace ending

#ifdef NDL_COVERAGE
// Called by each library of the program as it is loaded (JOIN) and unloaded.
extern "C" __attribute__((visibility("default"), used)) inline void ndl_coverage_enlist(void (*dump)(),
                                                                                        bool join) {
    for (auto &slot : ending::dumps)
        if (slot == dump) {
            if (!join) slot = nullptr;
            return;
        }
    for (auto &slot : ending::dumps)
        if (join && !slot) {
            slot = dump;
            return;
        }
}
#endif

#endif
