// For a preloaded shim: the C library starts the program through the
// shim's __libc_start_main, which runs AT_START() before the program's own
// static constructors, and BEFORE_MAIN() as main starts.
#ifndef NDL_TESTS_MAIN_HOOK_H
#define NDL_TESTS_MAIN_HOOK_H

#include <dlfcn.h>

// Expands to a replacement __libc_start_main, which finds the C library's own through
// dlsym(RTLD_NEXT) and calls it with the same arguments except the main. Before that call it
// stores the program's main in real_main, which hooked_main needs set before it can run, and runs
// at_start. The C library then calls hooked_main as the program's main. hooked_main runs
// before_main and passes argc, argv and envp unchanged to the program's main, whose return value
// becomes its own. Both hooks take no arguments and return nothing. Since the expansion defines
// __libc_start_main, a program can hold only one expansion of it.
#define NDL_HOOK_MAIN(at_start, before_main)                                                                     \
    namespace {                                                                                                   \
    using Main = int (*)(int, char **, char **);                                                                 \
    Main real_main;                                                                                               \
    int hooked_main(int argc, char **argv, char **envp) {                                                        \
        before_main();                                                                                            \
        return real_main(argc, argv, envp);                                                                       \
    }                                                                                                             \
    }                                                                                                             \
    extern "C" __attribute__((visibility("default"))) int __libc_start_main(                                     \
        Main main, int argc, char **argv, void (*init)(), void (*fini)(), void (*rtld_fini)(), void *stack_end) { \
        using Start = int (*)(Main, int, char **, void (*)(), void (*)(), void (*)(), void *);                  \
        auto real = reinterpret_cast<Start>(dlsym(RTLD_NEXT, "__libc_start_main"));                            \
        real_main = main;                                                                                         \
        at_start();                                                                                               \
        return real(hooked_main, argc, argv, init, fini, rtld_fini, stack_end);                                 \
    }

#endif
