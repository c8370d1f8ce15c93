// Preloaded into a program run under an address-space limit
// (LD_PRELOAD): makes the file NDL_MAIN_MARK names when the program's own
// code starts (its static constructors, then main), so that a test tells
// the dynamic loader's own failures (status 127 with its words, or a crash
// while it maps libraries and sets up thread-local storage) from the
// program's. Allocates nothing; a run without the file never started.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "main_hook.h"

namespace {

void mark_start() {
    if (const char *mark = std::getenv("NDL_MAIN_MARK")) {
        int fd = open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) close(fd);
    }
}

void nothing() {}

}  // namespace

NDL_HOOK_MAIN(mark_start, nothing)
