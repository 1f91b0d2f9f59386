#pragma once
// A private copy of the game's assets that a test may break, laid out as an installed game:
// Binary() (a link to the game program) finds the copy beside itself, before the source tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class AssetCopy {
public:
    AssetCopy()
        : top_(std::filesystem::temp_directory_path() / ("nc_assets_" + std::to_string(::getpid()))),
          root_(top_ / "share" / "nightchase") {
        std::filesystem::remove_all(top_);
        std::filesystem::create_directories(top_ / "bin");
        std::filesystem::create_directories(root_.parent_path());
        std::filesystem::copy(NC_SOURCE_ASSET_DIR, root_, std::filesystem::copy_options::recursive);
        std::error_code ec;
        std::filesystem::create_hard_link(NC_GAME_BINARY, Binary(), ec);
        if (ec) std::filesystem::copy_file(NC_GAME_BINARY, Binary());
    }
    ~AssetCopy() {
        std::error_code ec;
        std::filesystem::remove_all(top_, ec);
    }
    std::string Binary() const { return (top_ / "bin" / "nightchase").string(); }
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
    std::filesystem::path top_, root_;
};
