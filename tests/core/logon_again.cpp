// A host process for the address-space tests, with no libpq of its own:
// logs on to the repository DB with its address space limited to what it
// has mapped and MB more, then logs on again with no limit and loads FILE
// from DIR. Prints what each logon said.
//   logon_again DB MB DIR FILE
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "host.h"

int main(int argc, char **argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: logon_again DB MB DIR FILE\n");
        return 2;
    }
    rlim_t mapped = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) mapped = std::strtoull(line.c_str() + 7, nullptr, 10) * 1024;
    rlimit tight{mapped + (std::strtoull(argv[2], nullptr, 10) << 20), RLIM_INFINITY};
    rlimit loose{RLIM_INFINITY, RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &tight) != 0) return 2;
    {
        extproc::Session s(argv[1]);
        std::printf("%s\n", s.ok() ? "the logon went through" : ("refused: " + std::string(s.error())).c_str());
    }
    if (setrlimit(RLIMIT_AS, &loose) != 0) return 2;
    extproc::Session again(argv[1]);
    if (!again.ok()) {
        std::printf("again refused: %s\n", std::string(again.error()).c_str());
        return 1;
    }
    extproc::CallResult r = again.call("cfgproc", "NDL_parsefile", {argv[3], argv[4], ""});
    const extproc::OutValue *log = r.out("log");
    std::printf("again return %d\n%s", r.ret, log ? log->value.c_str() : "<no log>");
    return 0;
}
