#pragma once
// A temporary asset root for one test: files written into it, the previous root restored
// (and the folder removed) when it goes.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data/Resources.h"

class TemporaryAssetRoot {
public:
    explicit TemporaryAssetRoot(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / ("nc_" + name + "_" + std::to_string(::getpid()))),
          previous_(engine::resources::Root()) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        engine::resources::SetRoot(root_);
    }
    ~TemporaryAssetRoot() {
        engine::resources::SetRoot(previous_);
        std::filesystem::remove_all(root_);
    }
    TemporaryAssetRoot(const TemporaryAssetRoot&) = delete;
    TemporaryAssetRoot& operator=(const TemporaryAssetRoot&) = delete;

    void Write(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Copies a file of the game's own assets.
    void CopyFromGame(const std::string& path) const {
        const std::filesystem::path file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(previous_ / path, file, std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};
