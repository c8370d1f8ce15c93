// Preloaded into a program (LD_PRELOAD): a library that ends the process
// with 127 at its own end, as one of libpq's does when it cannot make its
// thread-local data there. A program's status must not be its.
#include <unistd.h>

namespace {

__attribute__((destructor)) void end_badly() { _exit(127); }

}  // namespace
