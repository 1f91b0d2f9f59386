// The record store: a text that is JSON comes back byte for byte; any other text is refused
// and the record keeps what it held.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/persistence/SqliteRecordStore.h"

namespace {
std::unique_ptr<engine::persistence::SqliteRecordStore> store;
constexpr std::string_view kBefore = R"({"kept": true})";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::SetEnabled(false);
    const auto folder = std::filesystem::temp_directory_path() / ("nc_fuzz_records_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    store = std::move(engine::persistence::SqliteRecordStore::Open(folder / "records.db").store);
    return store ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    store->Save("record", kBefore);
    store->Save("record", text);
    const std::string loaded = store->Load("record", "null");
    const bool isJson = nlohmann::json::accept(text);
    if (isJson ? loaded != text : loaded != kBefore) __builtin_trap();
    return 0;
}
