// Preloaded into a whole process (LD_PRELOAD): operator new and delete on
// malloc and free, where the Nth allocation since the process started
// fails, as an exhausted heap would. NDL_FAIL_NEW=N fails the Nth only,
// N+ the Nth and every later one (unset or 0: none); NDL_COUNT_NEW=FILE
// receives, at exit, how many the run made and how many of them failed. Only operator new is counted:
// C code (SQLite, malloc) is not touched (malloc_shim.cpp fails that).
// NDL_NEW_NO_ROOM=1: a failed allocation ends in std::terminate, as the C++
// runtime does when it has no room left to throw bad_alloc.
#include <atomic>
#include <cstdlib>
#include <exception>
#include <new>

#include "delete_on_free.h"
#include "fail_at.h"

namespace {

std::atomic<long> made{0};
FailAt fail_at;

bool failing() { return fail_at.fails(++made, "NDL_FAIL_NEW"); }

[[noreturn]] void fail() {
    static const bool no_room = std::getenv("NDL_NEW_NO_ROOM") != nullptr;
    if (no_room) std::terminate();
    throw std::bad_alloc();
}

void *allocate(std::size_t n) {
    if (failing()) fail();
    if (void *p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void *allocate_nothrow(std::size_t n) noexcept {
    if (failing()) return nullptr;
    return std::malloc(n ? n : 1);
}

__attribute__((destructor)) void report_count() { write_count("NDL_COUNT_NEW", made.load(), fail_at.failed); }

}  // namespace

NDL_SHIM_EXIT_REPORTS(report_count)

void *operator new(std::size_t n) { return allocate(n); }
void *operator new[](std::size_t n) { return allocate(n); }
void *operator new(std::size_t n, const std::nothrow_t &) noexcept { return allocate_nothrow(n); }
void *operator new[](std::size_t n, const std::nothrow_t &) noexcept { return allocate_nothrow(n); }
