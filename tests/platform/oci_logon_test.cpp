// Logon: which file a session opens, the layout it records or refuses, and
// what a bad file or handle gets.
#include "fault_hook.h"
#include "oci_client.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Binary mode, so the bytes come back exactly as written and the check after a refused logon can
// compare them one for one.
std::string slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The default layout records user_version 1 and makes POLICYVERSIONS; OCIX_LAYOUT_UNVERSIONED
// records 2, leaves that table out and still makes NETWORKS.
TEST(OciLogon, NewFileGetsTheExpectedLayout) {
    TempDir dir;
    {
        // The scope ends the Logon before raw_value opens the file, so the checks read it with no
        // session of this test still open.
        Logon v(dir.file("v.db"));
        ASSERT_EQ(v.begin_status, OCI_SUCCESS) << v.begin_error;
        EXPECT_EQ(v.end(), OCI_SUCCESS);
    }
    EXPECT_EQ(raw_value(dir.file("v.db"), "PRAGMA user_version"), "1");
    EXPECT_EQ(raw_value(dir.file("v.db"), "SELECT count(*) FROM sqlite_master WHERE name='POLICYVERSIONS'"), "1");
    {
        Logon u(dir.file("u.db"), OCIX_LAYOUT_UNVERSIONED);
        ASSERT_EQ(u.begin_status, OCI_SUCCESS) << u.begin_error;
    }
    EXPECT_EQ(raw_value(dir.file("u.db"), "PRAGMA user_version"), "2");
    EXPECT_EQ(raw_value(dir.file("u.db"), "SELECT count(*) FROM sqlite_master WHERE name='POLICYVERSIONS'"), "0");
    EXPECT_EQ(raw_value(dir.file("u.db"), "SELECT count(*) FROM sqlite_master WHERE name='NETWORKS'"), "1");
}

// A new repository whose only session failed goes again, with its -wal and
// -shm; one that another session has open, that another wrote to, or that
// was there before, stays.
TEST(OciLogon, AFailedFirstSessionLeavesNoRepository) {
    TempDir dir;
    // Gives a session something to write; the key networkid 1 makes a second insert of it fail.
    const std::string kRow = "INSERT INTO networks ("
        "networkid, networkname, organization, address, city, country, networkzonename, "
        "exportedzonename, securitygroup"
        ") VALUES (1, 'N', 'O', 'A', 'C', 'PT', 'z', 'e', 'ALL')";
    // Inserts and rolls back, so the session commits nothing, then runs meanwhile while it is
    // still open and only then ends it; what happens to the file depends on what meanwhile did.
    auto fail_in = [&](const std::string &db, const std::function<void()> &meanwhile) {
        auto l = std::make_unique<Logon>(db);
        ASSERT_EQ(l->begin_status, OCI_SUCCESS) << l->begin_error;
        EXPECT_EQ(l->exec(kRow), OCI_SUCCESS) << l->error();
        EXPECT_EQ(l->rollback(), OCI_SUCCESS);
        meanwhile();
        EXPECT_EQ(l->end(), OCI_SUCCESS);
    };
    // With nothing in between, the new file goes together with its -wal and -shm, leaving the
    // directory empty.
    fail_in(dir.file("new.db"), [] {});
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));

    std::unique_ptr<Logon> other;
    // A second session still holds the file when the first ends, so it stays; other is released
    // only after the check.
    fail_in(dir.file("open.db"), [&] { other = std::make_unique<Logon>(dir.file("open.db")); });
    EXPECT_TRUE(std::filesystem::exists(dir.file("open.db")));
    other.reset();

    // Another session commits a row in between; that row outlives the first session's end, so the
    // count is 1.
    fail_in(dir.file("written.db"), [&] {
        Logon w(dir.file("written.db"));
        EXPECT_EQ(w.exec(kRow), OCI_SUCCESS) << w.error();
        EXPECT_EQ(w.end(), OCI_SUCCESS);
    });
    EXPECT_EQ(raw_value(dir.file("written.db"), "SELECT count(*) FROM networks"), "1");

    { Logon made(dir.file("old.db")); }
    fail_in(dir.file("old.db"), [] {});
    EXPECT_EQ(raw_value(dir.file("old.db"), "PRAGMA user_version"), "1");
}

// A new repository its session committed to stays, whatever fails after
// the commit: an empty rollback, a failed statement rolled back, a session
// never ended. The session's own commits count, which PRAGMA data_version
// does not see.
TEST(OciLogon, ACommittedRepositoryStaysWhateverFailsAfter) {
    TempDir dir;
    const std::string kRow = "INSERT INTO networks ("
        "networkid, networkname, organization, address, city, country, networkzonename, "
        "exportedzonename, securitygroup"
        ") VALUES (1, 'N', 'O', 'A', 'C', 'PT', 'z', 'e', 'ALL')";
    // Each case commits the row first; the file must keep it whatever follows.
    enum After { EmptyRollback, FailedStatement, NeverEnded };
    for (After after : {EmptyRollback, FailedStatement, NeverEnded}) {
        // The enum's values name the files: after0.db, after1.db, after2.db.
        const std::string db = dir.file(("after" + std::to_string(after) + ".db").c_str());
        {
            Logon l(db);
            ASSERT_EQ(l.begin_status, OCI_SUCCESS) << l.begin_error;
            ASSERT_EQ(l.exec(kRow), OCI_SUCCESS) << l.error();
            ASSERT_EQ(l.commit(), OCI_SUCCESS) << l.error();
            if (after == FailedStatement) { EXPECT_EQ(l.exec(kRow), OCI_ERROR); }  // the same key again
            if (after != NeverEnded) {
                EXPECT_EQ(l.rollback(), OCI_SUCCESS);
                EXPECT_EQ(l.end(), OCI_SUCCESS);
            } else {
                // NeverEnded: the duplicate key fails and the Logon is destroyed without end(),
                // yet the earlier commit keeps the file.
                EXPECT_EQ(l.exec(kRow), OCI_ERROR);
            }
        }  // the environment freed
        // Read once the scope has freed the environment, so this sees what stays after the
        // session.
        EXPECT_EQ(raw_value(db, "SELECT networkname FROM networks"), "N") << after;
    }
}

// A logon that fails leaves no new file, as does a session that never
// ends its work: nothing was committed to either.
TEST(OciLogon, AFailedLogonLeavesNoRepository) {
    TempDir dir;
    // Only the first sessionbegin call is armed, so the refused logon takes the fault and the next
    // logon begins normally.
    inject_fault("sessionbegin", 1, OCI_ERROR);
    {
        Logon refused(dir.file("refused.db"));
        EXPECT_EQ(refused.begin_status, OCI_ERROR);
    }
    {
        // Begins and reads but never ends; with nothing committed its new file goes too.
        Logon unended(dir.file("unended.db"));
        EXPECT_EQ(unended.begin_status, OCI_SUCCESS) << unended.begin_error;
        EXPECT_EQ(unended.exec("SELECT count(*) FROM networks"), OCI_SUCCESS) << unended.error();
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

TEST(OciLogon, DatabaseOfTheOtherLayoutIsRefused) {
    TempDir dir;
    { Logon v(dir.file("r.db")); }
    // r.db was made with the default versioned layout; opening it as unversioned is refused with a
    // message naming both layouts.
    Logon u(dir.file("r.db"), OCIX_LAYOUT_UNVERSIONED);
    EXPECT_EQ(u.begin_status, OCI_ERROR);
    EXPECT_NE(u.begin_error.find("has the versioned layout; this program expects the unversioned layout"),
              std::string::npos)
        << u.begin_error;
    // After a refused begin, statements fail as well.
    EXPECT_EQ(u.exec("SELECT 1", 0), OCI_ERROR);  // not logged on
    // The refusal leaves the file usable in its own layout.
    Logon again(dir.file("r.db"));
    EXPECT_EQ(again.begin_status, OCI_SUCCESS) << again.begin_error;
}

TEST(OciLogon, EmptyConnectStringNamesTheDefaultRepository) {
    TempDir dir;
    // With an empty connect string the repository comes from NDL_REPOSITORY when set; otherwise it
    // is repository.db in the working directory.
    setenv("NDL_REPOSITORY", dir.file("env.db").c_str(), 1);
    {
        Logon l("");
        EXPECT_EQ(l.begin_status, OCI_SUCCESS) << l.begin_error;
    }
    EXPECT_TRUE(std::filesystem::exists(dir.file("env.db")));
    unsetenv("NDL_REPOSITORY");
    auto cwd = std::filesystem::current_path();
    // The working directory is moved to dir so the default file lands there, and restored before
    // the check so later tests run where they started.
    std::filesystem::current_path(dir.path);
    {
        Logon l("");
        EXPECT_EQ(l.begin_status, OCI_SUCCESS) << l.begin_error;
    }
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(std::filesystem::exists(dir.file("repository.db")));
}

TEST(OciLogon, FileThatIsNoDatabaseFailsBeginAndStaysUntouched) {
    TempDir dir;
    // A short text and one of over 5000 bytes; both must be refused with "not a database" and the
    // path in the message.
    const std::string contents[] = {"hello\n", std::string(5000, 'x') + "\nnot a database at all\n"};
    for (const std::string &content : contents) {
        std::string path = dir.file("notes.txt");
        std::ofstream(path, std::ios::binary) << content;
        {
            Logon l(path);
            EXPECT_EQ(l.begin_status, OCI_ERROR);
            EXPECT_NE(l.begin_error.find("not a database"), std::string::npos) << l.begin_error;
            EXPECT_NE(l.begin_error.find(path), std::string::npos) << l.begin_error;
        }
        // The refused file is unchanged byte for byte.
        EXPECT_EQ(slurp(path), content);
    }
}

TEST(OciLogon, UnopenablePathFailsAttachAndBegin) {
    TempDir dir;
    // A directory and a path under directories that do not exist: attach fails, begin fails too,
    // and the message quotes the path.
    for (const std::string &path : {dir.path, dir.file("missing/sub/x.db")}) {
        Logon l(path);
        EXPECT_EQ(l.attach_status, OCI_ERROR);
        EXPECT_EQ(l.begin_status, OCI_ERROR);
        EXPECT_NE(l.begin_error.find("cannot open the repository \"" + path + "\""), std::string::npos)
            << l.begin_error;
    }
    // The missing parent directories are not created.
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

// A wait mistyped is refused at the logon, saying what is taken, rather
// than replaced by another; no file is made for it.
TEST(OciLogon, AWaitThatIsNoNumberOfMillisecondsIsRefused) {
    TempDir dir;
    // Letters, a sign, a fraction, trailing text, a leading space, one past 3600000, and a number
    // beyond 64 bits are each refused.
    for (const char *wait : {"abc", "-1", "1.5", "2000x", " 5", "3600001", "99999999999999999999"}) {
        setenv("NDL_BUSY_TIMEOUT_MS", wait, 1);
        Logon l(dir.file("r.db"));
        EXPECT_EQ(l.attach_status, OCI_ERROR) << wait;
        EXPECT_EQ(l.begin_error, std::string("NDL_BUSY_TIMEOUT_MS=\"") + wait +
                                     "\" is no wait: give a whole number of milliseconds from 0 to 3600000 (an hour)");
    }
    // A refused wait makes no file.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
    // The bounds 0 and 3600000 and a leading zero are taken, as is an empty value.
    for (const char *wait : {"0", "3600000", "", "0750"}) {
        setenv("NDL_BUSY_TIMEOUT_MS", wait, 1);
        Logon l(dir.file("r.db"));
        EXPECT_EQ(l.begin_status, OCI_SUCCESS) << wait << ": " << l.begin_error;
    }
    // Unset, so later tests get the default wait.
    unsetenv("NDL_BUSY_TIMEOUT_MS");
}

TEST(OciLogon, SessionAttributeMayBeSetBeforeBegin) {
    TempDir dir;
    Logon l(dir.file("a.db"));
    // Ends the first session, then begins a second session handle set on the same service context;
    // statements then run in it, and beginning it again fails.
    ASSERT_EQ(l.end(), OCI_SUCCESS);
    OCISession *second = nullptr;
    OCIHandleAlloc(l.env, reinterpret_cast<dvoid **>(&second), OCI_HTYPE_SESSION, 0, nullptr);
    EXPECT_EQ(OCIAttrSet(l.svc, OCI_HTYPE_SVCCTX, second, 0, OCI_ATTR_SESSION, l.err), OCI_SUCCESS);
    EXPECT_EQ(OCISessionBegin(l.svc, l.err, second, OCI_CRED_RDBMS, OCI_DEFAULT), OCI_SUCCESS) << l.error();
    EXPECT_EQ(l.value("SELECT 7"), "7");
    EXPECT_EQ(OCISessionBegin(l.svc, l.err, second, OCI_CRED_RDBMS, OCI_DEFAULT), OCI_ERROR);
}

// A null handle, a handle of another type, a pointer to no handle, a handle passed where another
// type is expected, and a freed handle all get OCI_INVALID_HANDLE.
TEST(OciLogon, NullFreedAndWrongHandlesAreInvalid) {
    TempDir dir;
    Logon l(dir.file("h.db"));
    EXPECT_EQ(OCIHandleFree(nullptr, OCI_HTYPE_ENV), OCI_INVALID_HANDLE);
    EXPECT_EQ(OCIHandleFree(l.err, OCI_HTYPE_STMT), OCI_INVALID_HANDLE);
    int not_a_handle = 0;
    EXPECT_EQ(OCIHandleFree(&not_a_handle, OCI_HTYPE_ERROR), OCI_INVALID_HANDLE);
    EXPECT_EQ(OCIStmtExecute(l.svc, reinterpret_cast<OCIStmt *>(l.err), l.err, 1, 0, nullptr, nullptr, 0),
              OCI_INVALID_HANDLE);
    // A valid statement with a null error handle is refused too.
    EXPECT_EQ(OCIStmtPrepare(l.stmt, nullptr, reinterpret_cast<const text *>("x"), 1, 1, 0), OCI_INVALID_HANDLE);
    EXPECT_EQ(OCIAttrSet(l.svc, OCI_HTYPE_SVCCTX, l.err, 0, OCI_ATTR_SERVER, l.err), OCI_INVALID_HANDLE);
    OCIStmt *st = nullptr;
    ASSERT_EQ(OCIHandleAlloc(l.env, reinterpret_cast<dvoid **>(&st), OCI_HTYPE_STMT, 0, nullptr), OCI_SUCCESS);
    EXPECT_EQ(OCIHandleFree(st, OCI_HTYPE_STMT), OCI_SUCCESS);
    // A second free of the same handle is refused.
    EXPECT_EQ(OCIHandleFree(st, OCI_HTYPE_STMT), OCI_INVALID_HANDLE);
    EXPECT_EQ(OCIStmtFetch(st, l.err, 1, OCI_FETCH_NEXT, 0), OCI_INVALID_HANDLE);
    EXPECT_EQ(OCIHandleAlloc(nullptr, reinterpret_cast<dvoid **>(&st), OCI_HTYPE_STMT, 0, nullptr),
              OCI_INVALID_HANDLE);
}

// A handle used row after row is refused once freed, and when passed as
// another type.
TEST(OciLogon, HandlesOfEveryRowAreRefusedOnceFreed) {
    TempDir dir;
    Logon l(dir.file("r.db"));
    ASSERT_EQ(l.begin_status, OCI_SUCCESS) << l.begin_error;
    OCIStmt *st = nullptr;
    OCIError *err = nullptr;
    ASSERT_EQ(OCIHandleAlloc(l.env, reinterpret_cast<dvoid **>(&st), OCI_HTYPE_STMT, 0, nullptr), OCI_SUCCESS);
    ASSERT_EQ(OCIHandleAlloc(l.env, reinterpret_cast<dvoid **>(&err), OCI_HTYPE_ERROR, 0, nullptr), OCI_SUCCESS);
    const std::string sql = "SELECT 1";
    // The service context and text are fixed, so only the handles passed vary.
    auto prepare = [&](OCIStmt *s, OCIError *e) {
        return OCIStmtPrepare(s, e, reinterpret_cast<const text *>(sql.data()), static_cast<ub4>(sql.size()),
                              OCI_NTV_SYNTAX, OCI_DEFAULT);
    };
    auto execute = [&](OCIStmt *s, OCIError *e) {
        return OCIStmtExecute(l.svc, s, e, 0, 0, nullptr, nullptr, OCI_DEFAULT);
    };
    // The same pair is prepared and executed three times, so the refusals below follow reuse, not
    // a fresh handle.
    for (int row = 0; row < 3; ++row) {
        ASSERT_EQ(prepare(st, err), OCI_SUCCESS);
        ASSERT_EQ(execute(st, err), OCI_SUCCESS);
    }
    // A handle passed as another type is refused in any argument position.
    EXPECT_EQ(prepare(reinterpret_cast<OCIStmt *>(err), err), OCI_INVALID_HANDLE);
    EXPECT_EQ(execute(st, reinterpret_cast<OCIError *>(st)), OCI_INVALID_HANDLE);
    EXPECT_EQ(OCIStmtExecute(reinterpret_cast<OCISvcCtx *>(st), st, err, 0, 0, nullptr, nullptr, OCI_DEFAULT),
              OCI_INVALID_HANDLE);
    ASSERT_EQ(OCIHandleFree(st, OCI_HTYPE_STMT), OCI_SUCCESS);
    EXPECT_EQ(prepare(st, err), OCI_INVALID_HANDLE);
    EXPECT_EQ(execute(st, err), OCI_INVALID_HANDLE);
    // l.stmt still works with err; once err is freed, its use is refused even with a live
    // statement.
    ASSERT_EQ(prepare(l.stmt, err), OCI_SUCCESS);
    ASSERT_EQ(OCIHandleFree(err, OCI_HTYPE_ERROR), OCI_SUCCESS);
    EXPECT_EQ(prepare(l.stmt, err), OCI_INVALID_HANDLE);
    EXPECT_EQ(execute(l.stmt, err), OCI_INVALID_HANDLE);
    // The session's own handles still work after all the refusals.
    EXPECT_EQ(l.value("SELECT 2"), "2");
}

// Many handles at once, freed and allocated again in turn (their addresses
// and the registry's places reused): each live one is found as its type,
// each freed one refused while no live handle has its address.
TEST(OciLogon, HandlesChurnedInTheThousandsAreFoundOnlyWhileLive) {
    TempDir dir;
    Logon l(dir.file("c.db"));
    ASSERT_EQ(l.begin_status, OCI_SUCCESS) << l.begin_error;
    std::vector<dvoid *> live;
    std::set<dvoid *> freed;
    // The type alternates with i's parity; alloc is always called with live.size() as i, so
    // type_of(at) gives the type of the handle at that index. A reused address is live again and
    // leaves freed.
    auto alloc = [&](int i) {
        dvoid *h = nullptr;
        ASSERT_EQ(OCIHandleAlloc(l.env, &h, i % 2 ? OCI_HTYPE_STMT : OCI_HTYPE_ERROR, 0, nullptr), OCI_SUCCESS);
        live.push_back(h);
        freed.erase(h);
    };
    auto type_of = [&](size_t at) -> ub4 { return at % 2 ? OCI_HTYPE_STMT : OCI_HTYPE_ERROR; };
    // 3000 handles alive at once before any churn.
    for (int i = 0; i < 3000; ++i) alloc(i);
    for (int round = 0; round < 3; ++round) {
        // Round r frees every third slot from index r, slots filled since the last round included.
        for (size_t at = static_cast<size_t>(round); at < live.size(); at += 3) {
            if (!live[at]) continue;
            ASSERT_EQ(OCIHandleFree(live[at], type_of(at)), OCI_SUCCESS);
            freed.insert(live[at]);
            live[at] = nullptr;
        }
        const std::string sql = "SELECT 1";
        for (size_t at = 0; at < live.size(); ++at) {
            if (!live[at]) continue;
            ub4 other = type_of(at) == OCI_HTYPE_STMT ? OCI_HTYPE_ERROR : OCI_HTYPE_STMT;
            // A live handle named as the other type is refused.
            EXPECT_EQ(OCIAttrSet(live[at], other, nullptr, 0, OCI_ATTR_USERNAME, l.err), OCI_INVALID_HANDLE);
            if (type_of(at) == OCI_HTYPE_STMT) {
                // Length 8 is the length of "SELECT 1".
                EXPECT_EQ(OCIStmtPrepare(static_cast<OCIStmt *>(live[at]), l.err,
                                         reinterpret_cast<const text *>(sql.data()), 8, OCI_NTV_SYNTAX, OCI_DEFAULT),
                          OCI_SUCCESS);
            }
        }
        // freed holds only addresses not handed out again, so each must be refused as either type.
        for (dvoid *h : freed) {
            EXPECT_EQ(OCIHandleFree(h, OCI_HTYPE_STMT), OCI_INVALID_HANDLE);
            EXPECT_EQ(OCIHandleFree(h, OCI_HTYPE_ERROR), OCI_INVALID_HANDLE);
        }
        size_t before = live.size();
        // Allocates a third of the current count again, e.g. 1000 after the first round's 3000,
        // likely reusing freed addresses and registry places.
        for (size_t i = 0; i < before / 3; ++i) alloc(static_cast<int>(live.size()));
    }
    // Each live handle frees once as its own type.
    for (size_t at = 0; at < live.size(); ++at)
        if (live[at]) { EXPECT_EQ(OCIHandleFree(live[at], type_of(at)), OCI_SUCCESS); }
}

}  // namespace
