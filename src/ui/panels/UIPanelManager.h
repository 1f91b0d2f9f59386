#pragma once
// The panel stack of the game's screens: the match pushes panel names (through IPanelStack),
// the manager spawns each panel from its template the first time its name is asked for,
// keeps it under the screen canvas for the rest of the run, and tells panels when they come
// on top, are covered, are uncovered and are removed.
//
// The catalogue "UIPanelTypeJson" (a resource) maps each panel name to its template path:
//   {"panelInfoList": [{"panelType": "GamePanel", "path": "UI/Panels/GamePanel"}, ...]}
// Each template carries a BasePanel at its root. A bad catalogue, an unknown name or a
// template without a BasePanel is logged with the file and the name, and the push is dropped.
//
// The manager lives for the run and serves the current world; a panel or canvas whose world
// has ended reads as gone and is made again on its next use. Pushes and pops allocate only
// when a panel is first spawned.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/panels/PanelStack.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class BasePanel;

struct UIPanelInfo {
    std::string panelType;
    std::string path;
};

struct UIPanelInfoList {
    std::vector<UIPanelInfo> panelInfoList;
};

class UIPanelManager final : public IPanelStack {
public:
    static constexpr const char* kCatalogue = "UIPanelTypeJson";
    static constexpr const char* kCanvasName = "Canvas";
    static constexpr const char* kCanvasTemplate = "ui/Canvas";

    // The one manager; its creation reads the catalogue.
    static UIPanelManager& Instance();
    // Makes the manager the stack the match pushes to (PanelStack::Get()).
    static void Install();

    // The screen canvas: the active object named "Canvas", made from "ui/Canvas" (and kept
    // across scene loads) when there is none.
    engine::Transform* CanvasTransform();

    void PushPanel(std::string_view panelType) override;
    void PopPanel() override;
    // The panel of that name, spawned on first use; nullptr (logged) when it cannot be made.
    BasePanel* GetPanel(std::string_view panelType);
    // (Re)reads the catalogue; false (logged) when it is missing or malformed.
    bool ParseUIPanelTypeJson();

    // ---- reading the stack ----
    std::size_t size() const { return stack_.size(); }
    // The name on top; empty when the stack is empty.
    std::string_view TopName() const;
    // The names from the bottom up.
    const std::vector<std::string_view>& names() const { return names_; }
    bool Contains(std::string_view panelType) const;
    const std::string* PathOf(std::string_view panelType) const;

private:
    UIPanelManager();
    BasePanel* Spawn(std::string_view panelType, const std::string& path);

    engine::Handle<engine::GameObject> canvas_;
    std::map<std::string, std::string, std::less<>> panelPathDict_;
    std::map<std::string, engine::Handle<BasePanel>, std::less<>> panelDict_;
    std::vector<engine::Handle<BasePanel>> stack_;
    std::vector<std::string_view> names_;  // views of panelPathDict_'s keys, parallel to stack_
};

// Reads a panel catalogue's text; false with `error` naming `fileName` and the field.
bool ParseUIPanelInfoList(std::string_view fileName, std::string_view text, UIPanelInfoList& out, std::string& error);
