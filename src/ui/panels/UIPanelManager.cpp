/*
 * Turns panel names into live panels and keeps them on a stack. The catalogue text is checked and
 * becomes a map from name to template path; a push looks the name up, spawns the panel under the
 * shared canvas if no live one is cached, and then calls its OnEnter. stack_ and names_ change
 * together, and before the OnEnter or OnExit call that belongs to the change, so a panel may pop
 * or push from there. names_ holds views of the map's keys, so the catalogue must not be read
 * again while panels are on the stack.
 */
#include "ui/panels/UIPanelManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/DataDocument.h"
#include "platform/data/FieldReaders.h"
#include "platform/data/Resources.h"
#include "ui/panels/BasePanel.h"

namespace {
// Room reserved up front for stack_ and names_, not a limit: a deeper stack only makes the vectors
// grow.
constexpr std::size_t kStackCapacity = 16;

// Writes `out` only after both fields have passed. On failure `error` names the exact place, for
// example: UIPanelTypeJson: panelInfoList[2].path must be a non-empty string.
bool ReadRow(std::string_view fileName, const engine::DataValue& row, std::size_t i, UIPanelInfo& out,
             std::string& error) {
    const std::string where = std::string(fileName) + ": panelInfoList[" + std::to_string(i) + "]";
    if (!row.IsObject()) {
        error = where + " is " + row.Describe() + ", not an object";
        return false;
    }
    for (const char* field : {"panelType", "path"}) {
        if (!row.HasMember(field) || !row.Member(field).IsString() || row.Member(field).AsString().empty()) {
            error = where + "." + field + " must be a non-empty string";
            return false;
        }
    }
    out.panelType = row.Member("panelType").AsString();
    out.path = row.Member("path").AsString();
    return true;
}
}  // namespace

// Collects the rows in a local list and moves it to `out` at the very end, so a failure at any row
// leaves `out` as it was. One bad row rejects the whole catalogue.
bool ParseUIPanelInfoList(std::string_view fileName, std::string_view text, UIPanelInfoList& out,
                          std::string& error) {
    std::string parseError;
    std::optional<engine::DataDocument> doc = engine::DataDocument::Parse(text, parseError);
    if (!doc) {
        error = std::string(fileName) + ": " + parseError;
        return false;
    }
    const engine::DataValue root = doc->root();
    if (!root.IsObject() || !root.HasMember("panelInfoList") || !root.Member("panelInfoList").IsArray()) {
        error = std::string(fileName) + ": panelInfoList must be an array";
        return false;
    }
    const engine::DataValue rows = root.Member("panelInfoList");
    // Checked before any row is read, which also bounds the pairwise duplicate search below.
    if (rows.Size() > engine::kMaxListEntries) {
        error = std::string(fileName) + ": panelInfoList: " + std::to_string(rows.Size()) + " panels; at most " +
                std::to_string(engine::kMaxListEntries);
        return false;
    }
    UIPanelInfoList list;
    for (std::size_t i = 0; i < rows.Size(); ++i) {
        UIPanelInfo info;
        if (!ReadRow(fileName, rows.At(i), i, info, error)) return false;
        // Without this test a repeated name would go unnoticed: the map filled from this list uses
        // emplace, which keeps the first path and drops the second.
        const bool duplicate = std::any_of(list.panelInfoList.begin(), list.panelInfoList.end(),
                                           [&](const UIPanelInfo& o) { return o.panelType == info.panelType; });
        if (duplicate) {
            error = std::string(fileName) + ": panelInfoList[" + std::to_string(i) + "].panelType \"" +
                    info.panelType + "\" is listed twice";
            return false;
        }
        list.panelInfoList.push_back(std::move(info));
    }
    out = std::move(list);
    return true;
}

UIPanelManager& UIPanelManager::Instance() {
    static UIPanelManager manager;
    return manager;
}

void UIPanelManager::Install() { PanelStack::SetPanelStack(&Instance()); }

UIPanelManager::UIPanelManager() {
    stack_.reserve(kStackCapacity);
    names_.reserve(kStackCapacity);
    ParseUIPanelTypeJson();
}

// The old map is cleared first, so after a failed read it stays empty and no new panel can be
// spawned by name.
bool UIPanelManager::ParseUIPanelTypeJson() {
    panelPathDict_.clear();
    const std::optional<std::string> text = engine::resources::LoadText(kCatalogue);
    if (!text) {
        engine::log::Writef("panel catalogue %s not found under the assets", kCatalogue);
        return false;
    }
    UIPanelInfoList list;
    std::string error;
    if (!ParseUIPanelInfoList(kCatalogue, *text, list, error)) {
        engine::log::Write(error);
        return false;
    }
    for (UIPanelInfo& row : list.panelInfoList) panelPathDict_.emplace(std::move(row.panelType), std::move(row.path));
    return true;
}

// Tries the cached handle, then an object already named kCanvasName, and only then makes one from
// the template. The result is nullptr when there is no current world or the template cannot be
// made.
engine::Transform* UIPanelManager::CanvasTransform() {
    if (engine::GameObject* cached = canvas_.Get()) return &cached->transform();
    if (!engine::World::HasCurrent()) return nullptr;
    engine::World& world = engine::World::Current();
    engine::GameObject* canvas = world.Find(kCanvasName);
    if (!canvas) {
        canvas = world.Instantiate(kCanvasTemplate, nullptr, engine::Vector3::Zero(), engine::Quaternion::Identity());
        if (!canvas) return nullptr;
        // The new object takes the name that the search above looks for, so a later search can
        // find it instead of making a second canvas.
        canvas->name = kCanvasName;
        world.MarkPersistent(canvas);
    }
    canvas_ = canvas;
    return &canvas->transform();
}

BasePanel* UIPanelManager::GetPanel(std::string_view panelType) {
    // An entry may outlive its panel. Its handle then yields null, and the code goes on to spawn
    // the panel again.
    if (auto it = panelDict_.find(panelType); it != panelDict_.end())
        if (BasePanel* panel = it->second.Get()) return panel;
    auto path = panelPathDict_.find(panelType);
    if (path == panelPathDict_.end()) {
        engine::log::Writef("%s has no panel named \"%.*s\"", kCatalogue, static_cast<int>(panelType.size()),
                            panelType.data());
        return nullptr;
    }
    return Spawn(path->first, path->second);
}

BasePanel* UIPanelManager::Spawn(std::string_view panelType, const std::string& path) {
    engine::Transform* canvas = CanvasTransform();
    if (!canvas) {
        engine::log::Writef("no canvas to put the panel \"%s\" on", path.c_str());
        return nullptr;
    }
    engine::GameObject* object =
        engine::World::Current().Instantiate(path, canvas, engine::Vector3::Zero(), engine::Quaternion::Identity());
    if (!object) return nullptr;
    BasePanel* panel = object->GetComponent<BasePanel>();
    // The object was already made under the canvas, so it is destroyed here rather than left
    // behind with nothing to control it.
    if (!panel) {
        engine::log::Writef("the panel template %s has no panel component at its root", path.c_str());
        engine::World::Current().Destroy(object);
        return nullptr;
    }
    // A dead handle may still be stored under this name; insert_or_assign replaces it, where
    // emplace would keep it and force a new spawn at each request.
    panelDict_.insert_or_assign(std::string(panelType), engine::Handle<BasePanel>(panel));
    return panel;
}

// With GamePanel on top, pushing PausePanel calls OnPause on GamePanel and then OnEnter on
// PausePanel. The panel is fetched first, so a name that cannot be resolved leaves the stack and
// the current top undisturbed.
void UIPanelManager::PushPanel(std::string_view panelType) {
    BasePanel* panel = GetPanel(panelType);
    if (!panel) return;
    if (!stack_.empty())
        if (BasePanel* top = stack_.back().Get()) top->OnPause();
    stack_.emplace_back(panel);
    // The view is taken from the map's key, not from the argument, whose text may be gone after
    // the call.
    names_.push_back(panelPathDict_.find(panelType)->first);
    // The panel may pop itself from here: the stack is already in its pushed state.
    panel->OnEnter();
}

// The entry leaves the stack before OnExit runs, so code called from there already sees the panel
// below as the top. The panel resumed is the one on top once OnExit has returned; handles of
// vanished panels are skipped.
void UIPanelManager::PopPanel() {
    if (stack_.empty()) return;
    engine::Handle<BasePanel> top = stack_.back();
    stack_.pop_back();
    names_.pop_back();
    if (BasePanel* panel = top.Get()) panel->OnExit();
    if (!stack_.empty())
        if (BasePanel* below = stack_.back().Get()) below->OnResume();
}

std::string_view UIPanelManager::TopName() const { return names_.empty() ? std::string_view() : names_.back(); }

bool UIPanelManager::Contains(std::string_view panelType) const {
    return std::find(names_.begin(), names_.end(), panelType) != names_.end();
}

// The pointer leads into the catalogue map and is valid only until the catalogue is read again.
const std::string* UIPanelManager::PathOf(std::string_view panelType) const {
    auto it = panelPathDict_.find(panelType);
    return it == panelPathDict_.end() ? nullptr : &it->second;
}
