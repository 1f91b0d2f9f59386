/*
 * Test-builds the interface data and reports what does not load. The panel catalogue is checked
 * first, then the files under "ui", then those under "Skins", all built into one throwaway world.
 * The first catalogue or layout problem becomes the error and stops the layout checks; skin
 * problems are collected as warnings, even when there is already an error.
 */
#include "app/InterfaceDataCheck.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/World.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneBuilder.h"
#include "ui/panels/UIPanelManager.h"

namespace {

// The resource paths of the data files in one asset folder ("ui/panels/WinPanel"), sorted so
// that the first error named is the same on every machine.
std::vector<std::string> ResourcesUnder(const std::string& folder) {
    std::vector<std::string> paths;
    const std::filesystem::path root = engine::resources::Root();
    std::error_code ec;
    // With the error code, a folder that cannot be opened ends the loop and gives an empty list
    // instead of throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Made relative to the root and stripped of its extension, because resources are named
        // that way: root/ui/panels/WinPanel.json becomes "ui/panels/WinPanel".
        std::filesystem::path relative = it->path().lexically_relative(root);
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Builds `path` into `world` and takes it out again; the error, or "".
std::string BuildError(engine::World& world, const std::string& path) {
    std::vector<engine::GameObject*> roots;
    if (auto error = engine::data::BuildFile(world, path, world.currentSceneForNewObjects(), nullptr, roots))
        return error->ToString();
    // Taken out at once so that one file's objects are not left for the next; they really go only
    // at the Step that ends the check.
    for (engine::GameObject* root : roots) world.Destroy(root);
    return {};
}

std::string CatalogueError() {
    const std::optional<std::string> text = engine::resources::LoadText(UIPanelManager::kCatalogue);
    if (!text) return std::string(UIPanelManager::kCatalogue) + ".json: not found under the assets";
    UIPanelInfoList list;
    std::string error;
    if (!ParseUIPanelInfoList(UIPanelManager::kCatalogue, *text, list, error)) return error;
    // Only the presence of each row's layout is tested here; whether it builds is found out by the
    // pass over the "ui" files.
    for (const UIPanelInfo& row : list.panelInfoList)
        if (!engine::resources::Exists(row.path))
            return std::string(UIPanelManager::kCatalogue) + ".json: panel \"" + row.panelType + "\": its layout \"" +
                   row.path + "\" is not under the assets";
    return {};
}

}  // namespace

InterfaceDataCheck CheckInterfaceData() {
    InterfaceDataCheck check;
    check.error = CatalogueError();
    engine::World scratch(0);
    for (const std::string& layout : ResourcesUnder("ui")) {
        // Also skips every layout when the catalogue has already failed, so the first error is the
        // one kept.
        if (!check.error.empty()) break;
        check.error = BuildError(scratch, layout);
    }
    for (const std::string& skin : ResourcesUnder("Skins"))
        if (std::string error = BuildError(scratch, skin); !error.empty())
            check.warnings.push_back(error + "; the skin is drawn without its item");
    scratch.Step(0);  // the destroyed objects go
    return check;
}
