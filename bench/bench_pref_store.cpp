// Cost of saving the player record: serialising it, and one preference-store write in each
// durability mode (the profile saves at most once per frame, on the main thread).
#include <benchmark/benchmark.h>

#include "engine/core/json_record.h"
#include "engine/storage/memory_pref_store.h"
#include "engine/storage/sqlite_pref_store.h"
#include "engine/temp_folder.h"

namespace {

// Three flags, four integers and a short string stand in for a player record, so the JSON and save
// benchmarks all work on the same small payload.
struct UserData {
    bool vip = false;
    bool firstOpen = true;
    bool rateShowed = false;
    std::int32_t coins = 0;
    std::int32_t gem = 0;
    std::int32_t level = 1;
    std::int32_t keyAmount = 0;
    std::string playerName = "Player";
};
ANTLINE_RECORD(UserData, vip, firstOpen, rateShowed, coins, gem, level, keyAmount, playerName)

void RecordToJson(benchmark::State& state) {
    UserData user;
    for (auto _ : state) {
        ++user.coins;
        benchmark::DoNotOptimize(engine::JsonRecord::ToJson(user));
    }
}
BENCHMARK(RecordToJson);

void RecordFromJson(benchmark::State& state) {
    // The text is made once before the loop, so the timing covers parsing and filling a record but
    // not writing one.
    const std::string text = engine::JsonRecord::ToJson(UserData{});
    for (auto _ : state) benchmark::DoNotOptimize(engine::JsonRecord::FromJson<UserData>(text));
}
BENCHMARK(RecordFromJson);

// Times serialising and storing together, so subtracting RecordToJson's time leaves roughly the
// cost of the write. The caller owns the store and must keep it alive for the whole run.
void SaveRecord(benchmark::State& state, engine::PrefStore& store) {
    UserData user;
    for (auto _ : state) {
        // Changing a field on every pass means the store is handed a different text from the one
        // it already holds.
        ++user.coins;
        if (!store.SetString("user.dat", engine::JsonRecord::ToJson(user)).ok()) {
            state.SkipWithError("write failed");
        }
    }
}

void SaveRecordMemory(benchmark::State& state) {
    engine::MemoryPrefStore store;
    SaveRecord(state, store);
}
BENCHMARK(SaveRecordMemory);

void SaveRecordSqlite(benchmark::State& state) {
    // Declared before the store, so that reverse destruction ends the store while the folder
    // object still exists.
    engine::testing::TempFolder folder("bench-prefs");
    // Argument 0 selects Normal and 1 selects Full.
    const auto sync = state.range(0) ? engine::SqlitePrefStore::Sync::Full
                                     : engine::SqlitePrefStore::Sync::Normal;
    auto store = engine::SqlitePrefStore::Open(folder / "prefs.sqlite", sync);
    if (!store.ok()) {
        state.SkipWithError(store.status().message().c_str());
        return;
    }
    state.SetLabel(state.range(0) ? "synchronous=FULL" : "synchronous=NORMAL");
    SaveRecord(state, **store);
}
BENCHMARK(SaveRecordSqlite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void ReadSetting(benchmark::State& state) {
    engine::testing::TempFolder folder("bench-prefs");
    auto store = engine::SqlitePrefStore::Open(folder / "prefs.sqlite");
    (void)(*store)->SetInt("SoundOn", 1);
    // Opening the store and writing the key happen before the loop, so only the lookup is timed.
    for (auto _ : state) benchmark::DoNotOptimize((*store)->GetInt("SoundOn", 1));
}
BENCHMARK(ReadSetting);

}  // namespace

BENCHMARK_MAIN();
