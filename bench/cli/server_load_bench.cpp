// The sample network grown to 67, 667 and 2,000 copies (about 1, 10 and
// 30 MB, every block kind) loaded by the host program into a new repository
// on each backend, loaded again onto it (updateversion, which reads every
// stored row back), and loaded as a new version (createversion), the
// backends taking turns within each iteration. Reports each backend's
// wall time and CPU time (the client's, and on the server the cluster's
// processes' too, read once the load's session has ended), the ratios
// server/SQLite (the least, the median and the largest of the iterations'
// pairs), and the client's peak resident
// memory over the size of the NDL text (each load runs through peak_rss). The server is the one the
// tests use: PGHOST, PGPORT, NDL_TEST_PG_USER, NDL_TEST_PG_PASSWORD, as
// scripts/pg-cluster.sh start prints them. The SQLite file is made beside
// the cluster's folder, so that both backends write to one filesystem.
// Start the cluster on a tmpfs (scripts/pg-cluster.sh start /dev/shm/DIR)
// to time the programs alone: on an ext4 without a journal, a new file
// skips every inode freed in the last minutes, and a fresh server load
// makes some 350 files (a 10 MB first load took 0.75 s on /tmp, 0.56 s on
// /dev/shm, after a few minutes of loads into databases dropped in turn;
// SQLite makes one file).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <libpq-fe.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "run_program.h"
#include "sample_network.h"

namespace {

const std::string kBin = NDL_BIN_DIR;

std::string env(const char *name) {
    const char *v = std::getenv(name);
    return v ? v : "";
}

std::string server_uri(const std::string &db) {
    return "postgresql://" + env("NDL_TEST_PG_USER") + ":" + env("NDL_TEST_PG_PASSWORD") + "@/" + db +
           "?host=" + env("PGHOST") + "&port=" + env("PGPORT");
}

bool server_sql(const std::string &sql) {
    PGconn *c = PQconnectdb(server_uri("postgres").c_str());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PGresult *r = PQexec(c, sql.c_str());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    PQfinish(c);
    return ok;
}

// A /proc file's text, or "" when its process ended meanwhile: the read
// fails then (ESRCH), and a stream's iterator would throw it.
std::string proc_text(const std::string &pid, const char *file) {
    std::string text;
    if (std::FILE *f = std::fopen(("/proc/" + pid + "/" + file).c_str(), "re")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        if (std::ferror(f)) text.clear();
        std::fclose(f);
    }
    return text;
}

// Seconds of CPU in a /proc/PID/stat: its own, and with CHILDREN that of
// the children it has reaped (a server's ended sessions).
double proc_cpu(const std::string &pid, bool children) {
    std::string text = proc_text(pid, "stat");
    size_t paren = text.rfind(')');
    if (paren == std::string::npos) return 0;
    std::istringstream fields(text.substr(paren + 2));
    std::string f;
    double ticks = 0;
    for (int i = 3; fields >> f && i <= 17; ++i)
        if (i == 14 || i == 15 || (children && (i == 16 || i == 17))) ticks += std::atof(f.c_str());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The postmaster's pid (pg-cluster.sh keeps its data in PGHOST/data) and
// the processes it runs.
std::string postmaster() {
    std::ifstream pidfile(env("PGHOST") + "/data/postmaster.pid");
    std::string master;
    return pidfile >> master ? master : "";
}
std::vector<std::string> server_processes(const std::string &master) {
    std::vector<std::string> pids;
    if (DIR *d = opendir("/proc")) {
        while (dirent *e = readdir(d)) {
            std::string pid = e->d_name;
            if (pid.find_first_not_of("0123456789") != std::string::npos || pid == master) continue;
            std::string text = proc_text(pid, "stat");
            size_t paren = text.rfind(')');
            std::istringstream fields(paren == std::string::npos ? "" : text.substr(paren + 2));
            std::string state, ppid;
            if (fields >> state >> ppid && ppid == master) pids.push_back(pid);
        }
        closedir(d);
    }
    return pids;
}

// The cluster's CPU so far: the postmaster with its ended sessions, and
// every process it still runs.
double server_cpu() {
    std::string master = postmaster();
    if (master.empty()) return 0;
    double total = proc_cpu(master, true);
    for (const std::string &pid : server_processes(master)) total += proc_cpu(pid, false);
    return total;
}

// Waits, 5 s at most, until no session on database DB remains (a session's
// process title names its database) and the postmaster has reaped it: its
// CPU is then counted with the postmaster's ended sessions. Read before,
// a session that ends in between is counted nowhere.
void sessions_ended(const std::string &db) {
    auto on_db = [&] {
        for (const std::string &pid : server_processes(postmaster())) {
            std::string title = proc_text(pid, "cmdline");
            if (title.find(" " + db + " ") != std::string::npos) return true;
        }
        return false;
    };
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
         on_db() && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

double children_cpu() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Cost {
    double wall = 0, cpu = 0;
    long peak_kb = 0;  // the largest of the client's runs
    std::vector<double> walls, cpus;  // each iteration's
};

// The iterations' ratios server/SQLite as NAME_min, NAME_median and
// NAME_max: on a busy machine a pair run side by side is compared, not the
// sums, and the spread shows what the median may be worth.
void ratios(benchmark::State &state, const std::string &name, const std::vector<double> &server,
            const std::vector<double> &sqlite) {
    std::vector<double> r;
    for (size_t i = 0; i < server.size() && i < sqlite.size(); ++i) r.push_back(server[i] / sqlite[i]);
    if (r.empty()) return;
    std::sort(r.begin(), r.end());
    state.counters[name + "_min"] = r.front();
    state.counters[name + "_median"] = r.size() % 2 ? r[r.size() / 2] : (r[r.size() / 2 - 1] + r[r.size() / 2]) / 2;
    state.counters[name + "_max"] = r.back();
}

// What every size loaded into, deleted once the run is done (main): a first
// load meets no databases or files deleted just before.
std::vector<std::string> g_databases, g_folders;

// One load of the network in DIR into REPOSITORY in MODE, added to COST;
// false when it did not load cleanly. DB names the server's database (empty:
// SQLite), whose session has ended before the server's CPU is read.
bool load(const std::string &dir, const std::string &repository, const char *mode, const std::string &db,
          Cost &cost) {
    const bool server = !db.empty();
    std::string files;
    for (const char *f : sample::kFiles) files += (files.empty() ? "" : ",") + std::string(f);
    double cpu0 = children_cpu() + (server ? server_cpu() : 0);
    auto t0 = std::chrono::steady_clock::now();
    ProgramRun r = run_program(NDL_BENCH_DIR "/peak_rss", {kBin + "/extproc", "--repository", repository, "parse",
                                                           "--dir", dir, "--files", files, "--mode", mode, "--raw"});
    cost.walls.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    if (server) sessions_ended(db);
    cost.cpus.push_back(children_cpu() + (server ? server_cpu() : 0) - cpu0);
    cost.wall += cost.walls.back();
    cost.cpu += cost.cpus.back();
    size_t at = r.err.rfind("peak_kb=");
    if (at != std::string::npos) cost.peak_kb = std::max(cost.peak_kb, std::atol(r.err.c_str() + at + 8));
    return r.status == 0 && r.out.find("rror") == std::string::npos;
}

void BM_BothBackends(benchmark::State &state) {
    if (env("PGHOST").empty() || env("NDL_TEST_PG_USER").empty()) {
        state.SkipWithError("no server: eval \"$(scripts/pg-cluster.sh start DIR)\" first");
        return;
    }
    // The SQLite file lies beside the cluster's folder, on its filesystem
    // (in /tmp where PGHOST names a host).
    std::string host = env("PGHOST");
    std::string beside = host[0] == '/' ? std::filesystem::path(host).parent_path().string() : "/tmp";
    std::string tmpl = beside + "/ndl-server-bench-XXXXXX";
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("cannot make a folder beside the cluster's");
        return;
    }
    std::string dir = tmpl;
    g_folders.push_back(dir);
    double bytes = 0;
    auto files = sample::network(static_cast<int>(state.range(0)));
    for (size_t f = 0; f < files.size(); ++f) {
        std::ofstream(dir + "/" + sample::kFiles[f], std::ios::binary) << files[f];
        bytes += static_cast<double>(files[f].size());
    }
    Cost fresh[2], reload[2], created[2];  // [0] SQLite, [1] the server
    bool ok = true;
    // Each iteration's database and file are new.
    for (auto _ : state) {
        const std::string name = "ndl_bench_" + std::to_string(getpid()) + "_" + std::to_string(g_databases.size());
        const std::string file = dir + "/" + name + ".db";
        g_databases.push_back(name);
        ok = server_sql("DROP DATABASE IF EXISTS " + name) && server_sql("CREATE DATABASE " + name);
        const std::string repos[2] = {file, server_uri(name)}, dbs[2] = {"", name};
        for (int b = 0; ok && b < 2; ++b) ok = load(dir, repos[b], "initializedata", dbs[b], fresh[b]);
        for (int b = 0; ok && b < 2; ++b) ok = load(dir, repos[b], "updateversion", dbs[b], reload[b]);
        for (int b = 0; ok && b < 2; ++b) ok = load(dir, repos[b], "createversion", dbs[b], created[b]);
        if (!ok) {
            state.SkipWithError("a load did not end cleanly");
            break;
        }
    }
    if (!ok || state.iterations() == 0) return;
    double n = static_cast<double>(state.iterations());
    state.counters["ndl_MB"] = bytes / 1e6;
    state.counters["sqlite_fresh_s"] = fresh[0].wall / n;
    state.counters["server_fresh_s"] = fresh[1].wall / n;
    ratios(state, "fresh_wall", fresh[1].walls, fresh[0].walls);
    ratios(state, "fresh_cpu", fresh[1].cpus, fresh[0].cpus);
    state.counters["sqlite_reload_s"] = reload[0].wall / n;
    state.counters["server_reload_s"] = reload[1].wall / n;
    ratios(state, "reload_wall", reload[1].walls, reload[0].walls);
    ratios(state, "reload_cpu", reload[1].cpus, reload[0].cpus);
    state.counters["sqlite_create_s"] = created[0].wall / n;
    state.counters["server_create_s"] = created[1].wall / n;
    ratios(state, "create_wall", created[1].walls, created[0].walls);
    ratios(state, "create_cpu", created[1].cpus, created[0].cpus);
    // The client's peak over the NDL text, on each backend.
    for (int b = 0; b < 2; ++b)
        state.counters[b ? "server_peak_per_ndl" : "sqlite_peak_per_ndl"] =
            static_cast<double>(std::max({fresh[b].peak_kb, reload[b].peak_kb, created[b].peak_kb})) * 1024 / bytes;
}

// Nine pairs at 1 and 10 MB: the median of five moved too much from run to
// run to tell a ratio near 2.
BENCHMARK(BM_BothBackends)->Arg(67)->Arg(667)->Unit(benchmark::kSecond)->Iterations(9)->UseRealTime();
BENCHMARK(BM_BothBackends)->Arg(2000)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::string &name : g_databases) server_sql("DROP DATABASE IF EXISTS " + name);
    for (const std::string &dir : g_folders) std::filesystem::remove_all(dir);
    return 0;
}
