// The kinds of call a test may make fail on purpose, each with the name
// that NDL_OCI_FAULT and ocix_inject_fault take; the sweeps run over this
// list, so a kind added here is swept unless a sweep says why not.
#ifndef NDL_PLATFORM_OCI_FAULT_KINDS_H
#define NDL_PLATFORM_OCI_FAULT_KINDS_H

// Commit: the commit fails, its transaction rolled back. Checkpoint: the
// one a SQLite repository makes as it closes. CommitDrop: a server's
// connection is lost once COMMIT has gone out.
// OwnQuery: a query the SQLite layer makes for itself runs out of memory.
// Context: no external-procedure context is made, as when memory runs out.
#define NDL_FAULT_KINDS(X)                                                                                    \
    X(Prepare, "prepare") X(Define, "define") X(Execute, "execute") X(Fetch, "fetch")                          \
    X(LobWrite, "lobwrite") X(LobRead, "lobread") X(LobLength, "loblength") X(SessionBegin, "sessionbegin")    \
    X(ExtprocEnv, "extprocenv") X(Commit, "commit") X(Checkpoint, "checkpoint") X(CommitDrop, "commitdrop")    \
    X(OwnQuery, "ownquery") X(Context, "context")

namespace ndloci {

// Count is no kind: a call that no fault fails.
#define NDL_FAULT_ENUMERATOR(id, name) id,
enum class Fault { NDL_FAULT_KINDS(NDL_FAULT_ENUMERATOR) Count };
#undef NDL_FAULT_ENUMERATOR

#define NDL_FAULT_NAME(id, name) name,
inline constexpr const char *kFaultNames[] = {NDL_FAULT_KINDS(NDL_FAULT_NAME)};
#undef NDL_FAULT_NAME
static_assert(sizeof kFaultNames / sizeof *kFaultNames == static_cast<int>(Fault::Count));

}  // namespace ndloci

#endif
