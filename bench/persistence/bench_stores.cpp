// The durable stores: what one write costs at each durability level, what reads and records
// cost, and how long opening a profile takes that holds every key of the catalogue.
//
// Runs in a fresh folder under $NC_BENCH_DIR (default: the system's temporary folder); the
// figures depend on that folder's file system and disk, since PowerLoss waits for an fsync.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/settings/KeyCatalogue.h"
#include "platform/persistence/ProfileStores.h"

using namespace engine::persistence;

namespace {

class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("NC_BENCH_DIR");
        std::string pattern =
            ((base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
             "nc-bench-XXXXXX")
                .string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

ProfileOptions WithDurability(std::int64_t level) {
    ProfileOptions options;
    options.durability = level == 0 ? Durability::AppCrash : Durability::PowerLoss;
    return options;
}

// A skin catalogue of `skins` entries, about 90 bytes each; `firstOwned` tells two versions apart.
std::string SkinCatalogue(int skins, bool firstOwned = true) {
    std::string json = "{\"skins\":[";
    for (int i = 0; i < skins; ++i) {
        if (i) json += ',';
        json += "{\"id\":" + std::to_string(i) + ",\"model\":\"Killer" + std::to_string(i % 6) +
                "\",\"slot\":" + std::to_string(i % 3) + ",\"price\":" + std::to_string(500 + i) +
                ",\"owned\":" + ((i % 4 == 0) == (i > 0 || firstOwned) ? "true" : "false") + "}";
    }
    return json + "]}";
}

// Every catalogued key (families for ten characters) and the four records.
void FillWholeCatalogue(ProfileStores& stores) {
    int n = 0;
    for (const auto& entry : PreferenceCatalogue()) {
        for (const auto& key : ExpandKeys(entry, 10)) {
            switch (entry.type) {
                case PrefType::Int: stores.preferences->SetInt(key, ++n); break;
                case PrefType::Float: stores.preferences->SetFloat(key, 0.5f * ++n); break;
                case PrefType::String: stores.preferences->SetString(key, "2026-12-23 07:53:50"); break;
            }
        }
    }
    for (const auto& record : RecordCatalogue())
        stores.records->Save(record.key, SkinCatalogue(record.key.ends_with("SkinStore") ? 60 : 12));
}

void BM_PreferenceWrite(benchmark::State& state) {
    BenchFolder folder;
    auto stores = OpenProfileStores(folder.Path(), WithDurability(state.range(0)));
    if (!stores) return state.SkipWithError(stores.error.c_str());
    int value = 0;
    for (auto _ : state) stores.preferences->SetInt("Money", ++value);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(state.range(0) == 0 ? "AppCrash (synchronous=NORMAL)"
                                       : "PowerLoss (synchronous=FULL)");
}
BENCHMARK(BM_PreferenceWrite)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PreferenceRead(benchmark::State& state) {
    BenchFolder folder;
    auto stores = OpenProfileStores(folder.Path());
    if (!stores) return state.SkipWithError(stores.error.c_str());
    FillWholeCatalogue(stores);
    for (auto _ : state) benchmark::DoNotOptimize(stores.preferences->GetInt("P_Speed3", 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferenceRead)->Unit(benchmark::kMicrosecond);

void BM_RecordSave(benchmark::State& state) {
    BenchFolder folder;
    auto stores = OpenProfileStores(folder.Path(), WithDurability(state.range(0)));
    if (!stores) return state.SkipWithError(stores.error.c_str());
    // SQLite skips writing a row saved unchanged, so each save flips one owned flag.
    const std::string skins[2] = {SkinCatalogue(60, true), SkinCatalogue(60, false)};
    std::size_t which = 0;
    for (auto _ : state) stores.records->Save("SkinStore", skins[which ^= 1]);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(skins[0].size()));
}
BENCHMARK(BM_RecordSave)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_RecordLoad(benchmark::State& state) {
    BenchFolder folder;
    auto stores = OpenProfileStores(folder.Path());
    if (!stores) return state.SkipWithError(stores.error.c_str());
    const std::string skins = SkinCatalogue(60);
    stores.records->Save("SkinStore", skins);
    for (auto _ : state) benchmark::DoNotOptimize(stores.records->Load("SkinStore", "{}"));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(skins.size()));
}
BENCHMARK(BM_RecordLoad)->Unit(benchmark::kMicrosecond);

// Lock, both databases with their integrity checks, schemas and statements; closing is not
// counted.
void BM_OpenProfileWithWholeCatalogue(benchmark::State& state) {
    BenchFolder folder;
    std::size_t keys = 0;
    {
        auto stores = OpenProfileStores(folder.Path());
        if (!stores) return state.SkipWithError(stores.error.c_str());
        FillWholeCatalogue(stores);
        for (const auto& entry : PreferenceCatalogue()) keys += ExpandKeys(entry, 10).size();
    }
    for (auto _ : state) {
        auto stores = OpenProfileStores(folder.Path());
        benchmark::DoNotOptimize(stores.preferences.get());
        state.PauseTiming();
        stores = ProfileStores();
        state.ResumeTiming();
    }
    state.counters["keys"] = static_cast<double>(keys);
    state.counters["records"] = static_cast<double>(RecordCatalogue().size());
}
BENCHMARK(BM_OpenProfileWithWholeCatalogue)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
