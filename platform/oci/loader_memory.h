// Whether the system's loader failed to load a library for want of memory.
// It does not always keep its errno, and under an address-space limit it
// says only that it could not map a segment: then there is no room for a
// few megabytes more either (a segment refused for another reason, a file
// system mounted noexec, leaves room). CAUSE: errno right after the load.
#ifndef NDL_LOADER_MEMORY_H
#define NDL_LOADER_MEMORY_H

#include <sys/mman.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

inline bool loader_short_of_memory(int cause, const char *said) noexcept {
    if (cause == ENOMEM) return true;
    if (!said) return false;
    if (std::strstr(said, "allocate memory") || std::strstr(said, "out of memory")) return true;
    if (!std::strstr(said, "map")) return false;
    constexpr std::size_t kRoom = std::size_t{16} << 20;
    void *p = mmap(nullptr, kRoom, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return true;
    munmap(p, kRoom);
    return false;
}

#endif
