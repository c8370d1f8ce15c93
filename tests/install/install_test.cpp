// cmake --install puts the programs, the libraries they link or load, their
// manual pages and the documentation into a prefix, nothing else; the
// prefix works wherever it is moved.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "run_program.h"
#include "temp_tree.h"

namespace fs = std::filesystem;

namespace {

const std::string kBin = NDL_INSTALL_BINDIR, kLib = NDL_INSTALL_LIBDIR, kPriv = kLib + "/ndl",
                  kMan = NDL_INSTALL_MANDIR "/man1", kDoc = NDL_INSTALL_DOCDIR;
const std::string kPrograms[] = {"extproc", "cfgload", "encrypt"};

std::set<std::string> installed(const std::string &prefix) {
    std::set<std::string> files;
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(prefix))
        if (!e.is_directory() || e.is_symlink()) files.insert(e.path().lexically_relative(prefix).string());
    return files;
}

// What a prefix holds: the programs, the private library folder, a page
// for every program, and the documents in the tree's own layout.
std::set<std::string> expected_files() {
    std::set<std::string> files{kPriv + "/libndloci.so." NDL_SOVERSION, kPriv + "/libndloci.so." NDL_VERSION,
                                kPriv + "/libcfgproc.so",  kPriv + "/libaddrkit.so",
                                kPriv + "/libtmplibaddrkit.so", kPriv + "/libfolderwalk.so",
                                kDoc + "/README.md",       kDoc + "/CONTRIBUTING.md"};
    // The guides and the reference.
    for (const fs::directory_entry &e : fs::directory_iterator(fs::path(NDL_SOURCE_DIR) / "docs"))
        if (e.path().extension() == ".md") files.insert(kDoc + "/docs/" + e.path().filename().string());
    for (const std::string &p : kPrograms) {
        files.insert(kBin + "/" + p);
        files.insert(kMan + "/" + p + ".1");
    }
    // The example networks in folders of their own too, and a folder's README.
    for (const char *dir : {"examples", "docs/examples"})
        for (const fs::directory_entry &e : fs::recursive_directory_iterator(fs::path(NDL_SOURCE_DIR) / dir))
            if (e.path().extension() == ".ndl" || e.path().filename() == "README.md")
                files.insert(kDoc + "/" + dir + "/" + e.path().lexically_relative(fs::path(NDL_SOURCE_DIR) / dir).string());
    return files;
}

std::string read_file(const fs::path &p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The run path an ELF file carries, as readelf shows it.
std::string runpath(const std::string &file) {
    ProgramRun r = run_program("/usr/bin/readelf", {"-d", file});
    std::smatch m;
    static const std::regex kPath(R"(\((?:RUNPATH|RPATH)\)[^\[]*\[([^\]]*)\])");
    return std::regex_search(r.out, m, kPath) ? m[1].str() : "<none: " + r.err + ">";
}

// The libraries an ELF file names as needed, as readelf shows them.
std::set<std::string> needed(const std::string &file) {
    ProgramRun r = run_program("/usr/bin/readelf", {"-d", file});
    std::set<std::string> names;
    static const std::regex kNeeded(R"(\(NEEDED\)[^\[]*\[([^\]]*)\])");
    for (std::sregex_iterator it(r.out.begin(), r.out.end(), kNeeded), end; it != end; ++it) names.insert((*it)[1]);
    return names;
}

// Whether the file needs a library of the folder LIBS.
bool needs_one_of(const std::string &file, const std::string &libs) {
    for (const std::string &name : needed(file))
        if (fs::exists(fs::path(libs) / name)) return true;
    return false;
}

// A package is staged with DESTDIR under the prefix it will have: the
// library folder holds nothing of the project but its private folder, every
// program has its page, run paths are relative (and only a program that
// needs a library of ours has one, built or installed), and the documents'
// links hold where they are installed. Built, each carries the run path it
// is installed with.
TEST(Install, APackageStagedWithDestdirKeepsItsLibrariesPrivate) {
    TempTree tree;
    const std::string stage = tree.path("stage");
    ProgramRun r = run_program(NDL_CMAKE, {"--install", NDL_BUILD_DIR, "--prefix", "/usr"}, Stdout::Captured,
                               {"DESTDIR=" + stage});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::set<std::string> want;
    for (const std::string &f : expected_files()) want.insert("usr/" + f);
    EXPECT_EQ(installed(stage), want);

    const std::string usr = stage + "/usr/";
    int without = 0;
    for (const std::string &p : kPrograms) {
        const std::string program = usr + kBin + "/" + p, built = NDL_BUILD_DIR "/bin/" + p;
        ASSERT_EQ(needs_one_of(program, usr + kPriv), needs_one_of(built, NDL_BUILD_DIR "/bin")) << p;
        if (needs_one_of(program, usr + kPriv)) {
            EXPECT_EQ(runpath(program), "$ORIGIN/" NDL_LIBDIR_FROM_BIN) << p;
            // Built alike: no empty entry, which would search the working folder.
            EXPECT_EQ(runpath(built), "$ORIGIN/" NDL_LIBDIR_FROM_BIN) << p;
            EXPECT_EQ(run_program(built, {"--version"}).status, 0) << p;
            continue;
        }
        ++without;
        EXPECT_EQ(runpath(program).rfind("<none", 0), 0u) << p;
        EXPECT_EQ(runpath(built).rfind("<none", 0), 0u) << p;
        // And it runs all the same, where it is installed and where it is built.
        EXPECT_EQ(run_program(program, {"--version"}).status, 0) << p;
        EXPECT_EQ(run_program(built, {"--version"}).status, 0) << p;
    }
    EXPECT_EQ(without, 1) << "encrypt links none of the project's libraries";
    for (const fs::directory_entry &e : fs::directory_iterator(usr + kPriv))
        if (!e.is_symlink()) {
            EXPECT_EQ(runpath(e.path().string()), "$ORIGIN") << e.path();
            EXPECT_EQ(runpath(NDL_BUILD_DIR "/bin/" + e.path().filename().string()), "$ORIGIN") << e.path();
        }

    // The host finds a library by name in the private folder.
    unsetenv("NDL_LIBDIR");
    unsetenv("LD_LIBRARY_PATH");
    r = run_program(usr + kBin + "/extproc", {"call", "folderwalk", "_Z7dirlistPcS_", NDL_EXAMPLES});
    EXPECT_EQ(r.out, "return: 0\nout: .#..#\n") << r.err;

    static const std::regex kLink(R"(\]\(([^)#:\s]+)(#[^)]*)?\))");
    for (const std::string &doc : want) {
        if (fs::path(doc).extension() != ".md") continue;
        std::string text = read_file(stage + "/" + doc);
        for (std::sregex_iterator it(text.begin(), text.end(), kLink), end; it != end; ++it)
            EXPECT_TRUE(fs::exists(fs::path(stage + "/" + doc).parent_path() / (*it)[1].str())) << doc << ": " << (*it)[1];
    }
    // The pages name the documents where the package puts them.
    for (const std::string &p : kPrograms)
        EXPECT_NE(read_file(usr + kMan + "/" + p + ".1").find("/usr/" + kDoc + "\n"), std::string::npos) << p;
}

TEST(Install, APrefixLoadsTheSampleWhereverItIsMoved) {
    TempTree tree;
    const std::string staged = tree.path("staged"), moved = tree.path("moved");
    ProgramRun r = run_program(NDL_CMAKE, {"--install", NDL_BUILD_DIR, "--prefix", staged});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(installed(staged), expected_files());
    fs::rename(staged, moved);

    // Only what the prefix holds: no library folder named, no build beside,
    // not the tests' layer with its fault hook.
    unsetenv("NDL_LIBDIR");
    unsetenv("NDL_REPOSITORY");
    unsetenv("LD_LIBRARY_PATH");
    const std::string bin = moved + "/" + kBin;
    for (const std::string &program : kPrograms) {
        r = run_program(bin + "/" + program, {"--version"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, program + " " NDL_VERSION "\n");
    }
    r = run_program(bin + "/extproc", {"--repository", tree.path("host.db"), "parse", "--dir", NDL_EXAMPLES, "--files",
                                       "network.ndl,customer.ndl,routing.ndl,firewall.ndl,qos.ndl"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("files  successfully loaded"), std::string::npos) << r.out;
    r = run_program(bin + "/extproc", {"call", "addrkit", "C_compute_mask", "24"});
    EXPECT_EQ(r.out, "return: 0\nresult: 255.255.255.0\nerror: <null>\n") << r.err;

    // cfgload names its repository relative to the working folder.
    fs::path home = fs::current_path();
    fs::current_path(tree.root());
    r = run_program(bin + "/cfgload", {std::string(NDL_EXAMPLES) + "/network.ndl", "ndl/ndl/cli.db"});
    fs::current_path(home);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("file  successfully loaded"), std::string::npos) << r.out;
}

// The product's OCI layer, built and installed, has no fault hook: nothing
// exports ocix_inject_fault, and NDL_OCI_FAULT fails no call.
TEST(Install, TheLayerCarriesNoFaultHook) {
    TempTree tree;
    const std::string prefix = tree.path("prefix");
    ProgramRun r = run_program(NDL_CMAKE, {"--install", NDL_BUILD_DIR, "--prefix", prefix});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const std::string &layer : {prefix + "/" + kPriv + "/libndloci.so." NDL_SOVERSION,
                                     std::string(NDL_BIN_DIR) + "/libndloci.so." NDL_SOVERSION}) {
        // A copy of its own beside the tests' layer, which has the same name.
        void *lib = dlopen(layer.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        EXPECT_EQ(dlsym(lib, "ocix_inject_fault"), nullptr) << layer;
        EXPECT_EQ(dlsym(lib, "ocix_clear_faults"), nullptr) << layer;
        EXPECT_NE(dlsym(lib, "OCIStmtExecute"), nullptr) << layer;
        dlclose(lib);
    }
    unsetenv("NDL_LIBDIR");
    unsetenv("LD_LIBRARY_PATH");
    r = run_program(prefix + "/" + kBin + "/extproc",
                    {"--repository", tree.path("r.db"), "parse", "--dir", NDL_EXAMPLES, "--files", "network.ndl"},
                    Stdout::Captured, {"NDL_OCI_FAULT=execute:1,sessionbegin:1"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    fs::path home = fs::current_path();
    fs::current_path(tree.root());
    r = run_program(prefix + "/" + kBin + "/cfgload", {std::string(NDL_EXAMPLES) + "/network.ndl", "a/b/cli.db"},
                    Stdout::Captured, {"NDL_OCI_FAULT=execute:1,commit:1"});
    fs::current_path(home);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

// A version that could not be written is a failure, told on standard error.
TEST(Version, ALostVersionIsAFailure) {
    for (const std::string program : {"extproc", "cfgload", "encrypt"}) {
        ProgramRun r = run_program(NDL_BIN_DIR "/" + program, {"--version"}, Stdout::Full);
        EXPECT_EQ(r.status, 1) << program;
        EXPECT_EQ(r.err, program + ": the version could not be written (No space left on device)\n");
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
