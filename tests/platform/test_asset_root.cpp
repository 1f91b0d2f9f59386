// Where an installed, a developer's and a moved game find their assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data/Resources.h"

namespace fs = std::filesystem;
using engine::resources::FindRoot;

namespace {
// Builds throwaway install, source and environment folders under the temp directory and checks
// which one FindRoot picks. SetUp leaves only an empty prefix/bin, MakeAssets turns a folder into
// an asset root by writing one file into it, and TearDown deletes the whole tree. The tests pass
// the three places in directly, so the real environment and install play no part.
class AssetRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of one another's folders.
        base_ = fs::temp_directory_path() / ("nc_asset_root_" + std::to_string(::getpid()));
        fs::remove_all(base_);
        fs::create_directories(base_ / "prefix" / "bin");
    }
    void TearDown() override { fs::remove_all(base_); }

    fs::path MakeAssets(const fs::path& dir) {
        fs::create_directories(dir);
        std::ofstream(dir / "UIPanelTypeJson.json") << "[]";
        return dir;
    }
    fs::path Bin() const { return base_ / "prefix" / "bin"; }
    fs::path Installed() const { return base_ / "prefix" / "share" / "nightchase"; }

    fs::path base_;
};
}  // namespace

TEST_F(AssetRootTest, TakesTheFirstCandidateThatHoldsAssets) {
    const fs::path source = base_ / "source" / "assets";
    const fs::path moved = base_ / "moved";
    struct Case {
        const char* what;
        bool installed, sourceTree, environment;
        fs::path expected;
    };
    const Case cases[] = {
        {"installed beside the binary wins", true, true, true, Installed()},
        {"a developer's build uses the source tree", false, true, true, source},
        {"a moved game uses the environment", false, false, true, moved},
        {"nothing found names the source tree in errors", false, false, false, source},
    };
    for (const Case& c : cases) {
        // The folders of the previous case must go first: an installed copy left from the first
        // case would win the later ones too.
        fs::remove_all(base_ / "prefix" / "share");
        fs::remove_all(source);
        fs::remove_all(moved);
        if (c.installed) MakeAssets(Installed());
        if (c.sourceTree) MakeAssets(source);
        if (c.environment) MakeAssets(moved);
        EXPECT_EQ(FindRoot(Bin(), source, moved.c_str()), c.expected) << c.what;
    }
}

TEST_F(AssetRootTest, AnEmptyFolderOrNoEnvironmentIsNoRoot) {
    fs::create_directories(Installed());  // the folder without the game's files
    const fs::path source = MakeAssets(base_ / "source");
    // The install folder exists but is empty, so the search has to pass over it.
    EXPECT_EQ(FindRoot(Bin(), source, nullptr), source);
    EXPECT_EQ(FindRoot({}, source, ""), source);
}
