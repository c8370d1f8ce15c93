// When the system's loader refused a library for want of memory: the
// programs then say "out of memory" rather than name a broken install.
#include <gtest/gtest.h>

#include "loader_memory.h"

TEST(LoaderMemory, TheCauseOrTheWordsTellIt) {
    EXPECT_TRUE(loader_short_of_memory(ENOMEM, nullptr));
    EXPECT_TRUE(loader_short_of_memory(0, "libpq.so.5: cannot allocate memory in static TLS block"));
    EXPECT_TRUE(loader_short_of_memory(0, "out of memory"));
    EXPECT_FALSE(loader_short_of_memory(0, nullptr));
    EXPECT_FALSE(loader_short_of_memory(ENOENT, "libpq.so.5: cannot open shared object file: No such file or directory"));
    // A segment refused while there is room for more (noexec, say) is not
    // memory; under an address-space limit there would be none.
    EXPECT_FALSE(loader_short_of_memory(EPERM, "libpq.so.5: failed to map segment from shared object"));
}
