#pragma once
// A private copy of the game's assets that a test may break, used by the game program it runs
// (NIGHTCHASE_ASSETS) while the copy lives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class AssetCopy {
public:
    AssetCopy() : root_(std::filesystem::temp_directory_path() / ("nc_assets_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        std::filesystem::copy(NC_SOURCE_ASSET_DIR, root_, std::filesystem::copy_options::recursive);
        setenv("NIGHTCHASE_ASSETS", root_.c_str(), 1);
    }
    ~AssetCopy() {
        unsetenv("NIGHTCHASE_ASSETS");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    AssetCopy(const AssetCopy&) = delete;
    AssetCopy& operator=(const AssetCopy&) = delete;

    std::string Read(const std::string& file) const {
        std::ifstream in(root_ / file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(root_ / file, std::ios::binary | std::ios::trunc) << text;
    }
    // Replaces the first `from` in `file` by `to`; fails the test when there is none.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = Read(file);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        Write(file, text.replace(at, from.size(), to));
    }

private:
    std::filesystem::path root_;
};
