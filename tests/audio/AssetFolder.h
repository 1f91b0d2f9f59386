#pragma once
// A temporary asset root for one test: clips are written into it and resources resolve
// there until the fixture ends, when the previous root comes back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/Resources.h"

namespace audio_test {

class AssetFolder : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = engine::resources::Root();
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("nc_audio_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(root_);
        engine::resources::SetRoot(root_);
        engine::log::SetSink([this](std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override {
        engine::log::SetSink(nullptr);
        engine::resources::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Writes a file under the asset root; `path` is a resource path with its extension.
    void Write(std::string_view path, const std::vector<std::uint8_t>& bytes) {
        const auto file = root_ / std::filesystem::path(std::u8string(path.begin(), path.end()));
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void Remove(std::string_view path) {
        std::filesystem::remove(root_ / std::filesystem::path(std::u8string(path.begin(), path.end())));
    }
    bool Logged(std::string_view text) const {
        for (const auto& line : log_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path root_;
    std::vector<std::string> log_;

private:
    std::filesystem::path previous_;
};

}  // namespace audio_test
