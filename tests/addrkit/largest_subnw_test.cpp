// The first build's array procedure, which no call line can pass: the
// largest free block of a parent, the lowest of that size, around the
// used blocks the arrays give.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Largest = int (*)(const char *, int, const unsigned *, const int *, int, int *, char *, int, int *, char *, int,
                        int *);

struct Answer {
    int ret, best, code;
    std::string result, error;
    int result_ind, error_ind;
};

class LargestSubnet : public ::testing::Test {
protected:
    void SetUp() override {
        lib = dlopen((std::string(NDL_BIN_DIR) + "/libaddrkit.so").c_str(), RTLD_NOW);
        ASSERT_NE(lib, nullptr) << dlerror();
        largest = reinterpret_cast<Largest>(dlsym(lib, "C_get_largest_subnw"));
        code = static_cast<int *>(dlsym(lib, "g_errorcode"));
        ASSERT_NE(largest, nullptr);
        ASSERT_NE(code, nullptr);
    }
    void TearDown() override {
        if (lib) dlclose(lib);
    }
    Answer call(const char *parent, int prefix, const std::vector<unsigned> &used, const std::vector<int> &prefixes,
                int count) {
        Answer a{};
        char result[64] = "unchanged", error[4000] = "unchanged";
        a.best = -7;
        a.result_ind = a.error_ind = 5;
        a.ret = largest(parent, prefix, used.empty() ? nullptr : used.data(),
                        prefixes.empty() ? nullptr : prefixes.data(), count, &a.best, result, sizeof result,
                        &a.result_ind, error, sizeof error, &a.error_ind);
        a.code = *code;
        a.result = result;
        a.error = error;
        return a;
    }
    void *lib = nullptr;
    Largest largest = nullptr;
    int *code = nullptr;
};

constexpr unsigned ip(unsigned a, unsigned b, unsigned c, unsigned d) { return a << 24 | b << 16 | c << 8 | d; }

TEST_F(LargestSubnet, TheLargestFreeBlockTheLowestOfItsSize) {
    Answer a = call("10.0.0.0", 24, {ip(10, 0, 0, 0), ip(10, 0, 0, 128)}, {26, 26}, 2);
    EXPECT_EQ(a.ret, 0) << a.error;
    EXPECT_EQ(a.result, "10.0.0.64");
    EXPECT_EQ(a.best, 26);
    EXPECT_EQ(a.code, 0);
    // A block outside the parent, and a single host, take only what they
    // cover of it.
    a = call("10.0.0.0", 24, {ip(10, 0, 1, 0), ip(10, 0, 0, 1)}, {24, 32}, 2);
    EXPECT_EQ(a.ret, 0) << a.error;
    EXPECT_EQ(a.result, "10.0.0.128");
    EXPECT_EQ(a.best, 25);
    // Nothing used: the parent whole.
    a = call("10.0.0.0", 24, {}, {}, 0);
    EXPECT_EQ(a.ret, 0) << a.error;
    EXPECT_EQ(a.result, "10.0.0.0");
    EXPECT_EQ(a.best, 24);
}

// Nothing free: its own status and code, no result and no message; a bad
// argument fails the call and says why.
TEST_F(LargestSubnet, NothingFreeAndBadArguments) {
    Answer a = call("10.0.0.0", 24, {ip(10, 0, 0, 0)}, {23}, 1);
    EXPECT_EQ(a.ret, 4);
    EXPECT_EQ(a.code, 4);
    EXPECT_EQ(a.best, 32);
    EXPECT_EQ(a.result, "");
    EXPECT_EQ(a.error_ind, -1);
    EXPECT_EQ(a.error, "");

    struct Case {
        const char *parent;
        int prefix;
        std::vector<unsigned> used;
        std::vector<int> prefixes;
        int count, code;
        const char *error;
    } cases[] = {
        {"10.0.0.1", 24, {}, {}, 0, 3, nullptr},
        {"10.0.0.0", 24, {}, {}, -1, 2, "Error : Invalid number of used networks: -1\n"},
        {"10.0.0.0", 24, {}, {}, 1, 2, "Error : Invalid number of used networks: 1\n"},
        {"10.0.0.0", 24, {ip(10, 0, 0, 0)}, {1}, 1, 2, "Error : Invalid prefix specified: 1\n"},
        {"10.0.0.0", 24, {ip(10, 0, 0, 0)}, {33}, 1, 2, "Error : Invalid prefix specified: 33\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.parent) + " count " + std::to_string(c.count));
        a = call(c.parent, c.prefix, c.used, c.prefixes, c.count);
        EXPECT_EQ(a.ret, 2);
        EXPECT_EQ(a.code, c.code);
        EXPECT_EQ(a.error_ind, 0);
        EXPECT_EQ(a.result_ind, -1);
        EXPECT_EQ(a.result, "");
        if (c.error)
            EXPECT_EQ(a.error, c.error);
        else
            EXPECT_FALSE(a.error.empty());
    }
}

}  // namespace
