// Cost of one frame of settings writes (20 values, then the end-of-frame commit) on the file and
// memory stores, beside the same work done on SQLite directly; and the same frame while another
// program holds the file's write lock, beside what one try for that lock costs on SQLite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/settings_store.h"

namespace {

constexpr int kWritesPerFrame = 20;

class ScratchFile {
public:
    ScratchFile()
        : dir_(std::filesystem::temp_directory_path() /
               ("seaward-store-bench-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~ScratchFile() { std::filesystem::remove_all(dir_); }
    std::filesystem::path path() const { return dir_ / "store.db"; }

private:
    std::filesystem::path dir_;
};

std::vector<std::string> frameKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kWritesPerFrame; ++i)
        keys.push_back("MedalLevel" + std::to_string(i));
    return keys;
}

// Half ints, half floats, every value new so that every write is a real change.
void writeFrame(sw::SettingsStore& store, const std::vector<std::string>& keys, int frame) {
    for (int i = 0; i < kWritesPerFrame; ++i) {
        if (i % 2 == 0)
            store.setInt(keys[i], frame + i);
        else
            store.setFloat(keys[i], static_cast<float>(frame + i) * 0.5f);
    }
}

void runFrames(benchmark::State& state, sw::SettingsStore& store) {
    auto keys = frameKeys();
    int frame = 0;
    for (auto _ : state) {
        writeFrame(store, keys, ++frame);
        store.commit();
    }
    state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
}

void BM_FrameFileStore(benchmark::State& state) {
    ScratchFile scratch;
    auto store = sw::SettingsStore::openFile(scratch.path());
    runFrames(state, *store);
}
BENCHMARK(BM_FrameFileStore);

void BM_FrameMemoryStore(benchmark::State& state) {
    auto store = sw::SettingsStore::inMemory();
    runFrames(state, *store);
}
BENCHMARK(BM_FrameMemoryStore);

// Most frames write nothing; their commit must cost next to nothing.
void BM_IdleFrameFileStore(benchmark::State& state) {
    ScratchFile scratch;
    auto store = sw::SettingsStore::openFile(scratch.path());
    writeFrame(*store, frameKeys(), 1);
    store->commit();
    for (auto _ : state)
        store->commit();
}
BENCHMARK(BM_IdleFrameFileStore);

// Another connection holding the write lock of the store file while it lives, as a second
// program would.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& path) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~WriteLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// A frame while the file is locked: its commit fails or waits for its next try, and must cost
// about what a frame on a free file costs, never the lock's time.
void BM_FrameFileStoreLocked(benchmark::State& state) {
    ScratchFile scratch;
    auto store = sw::SettingsStore::openFile(scratch.path());
    {
        WriteLock lock(scratch.path());
        runFrames(state, *store);
    }
    store->flush();
}
BENCHMARK(BM_FrameFileStoreLocked);

// One try for the locked file's write lock on SQLite alone, with the wait given to the busy
// handler in milliseconds: 0 as a frame's commit tries now, 100 as it tried before.
void BM_LockedBeginRawSqlite(benchmark::State& state) {
    ScratchFile scratch;
    sw::SettingsStore::openFile(scratch.path())->setInt("k", 1);
    WriteLock lock(scratch.path());
    sqlite3* db = nullptr;
    sqlite3_open(scratch.path().c_str(), &db);
    sqlite3_busy_timeout(db, static_cast<int>(state.range(0)));
    sqlite3_stmt* begin;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    for (auto _ : state) {
        if (sqlite3_step(begin) != SQLITE_BUSY)
            state.SkipWithError("the lock was not held");
        sqlite3_reset(begin);
    }
    sqlite3_finalize(begin);
    sqlite3_close(db);
}
BENCHMARK(BM_LockedBeginRawSqlite)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same frame on SQLite alone: 20 prepared INSERT OR REPLACE in one transaction, WAL mode.
// Argument 1 is synchronous=NORMAL (what the store uses), 2 is FULL (an fsync per commit).
void BM_FrameRawSqlite(benchmark::State& state) {
    ScratchFile scratch;
    sqlite3* db = nullptr;
    sqlite3_open(scratch.path().c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 state.range(0) == 2 ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                 "value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *begin, *commit, *upsert;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)",
                       -1, &upsert, nullptr);
    auto keys = frameKeys();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        sqlite3_step(begin);
        sqlite3_reset(begin);
        for (int i = 0; i < kWritesPerFrame; ++i) {
            sqlite3_bind_text(upsert, 1, keys[i].data(), static_cast<int>(keys[i].size()),
                              SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, i % 2);
            if (i % 2 == 0)
                sqlite3_bind_int(upsert, 3, frame + i);
            else
                sqlite3_bind_double(upsert, 3, static_cast<float>(frame + i) * 0.5f);
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
        }
        sqlite3_step(commit);
        sqlite3_reset(commit);
    }
    state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_FrameRawSqlite)->Arg(1)->Arg(2);

}  // namespace
