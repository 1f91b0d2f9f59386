// The panel stack: the order of the four calls, self-pops, spawning once, and what a bad
// catalogue says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/ComponentTypes.h"
#include "platform/data/Resources.h"
#include "platform/ui/UiComponents.h"
#include "ui/panels/BasePanel.h"
#include "ui/panels/UIPanelManager.h"

namespace {

// Kept outside the fixture because the panels are created from templates by type name and have no
// way to reach the running test. It is shared by all of them, so it must be cleared before each
// sequence.
std::vector<std::string> calls;

// Writes down each call as "<object name>.<call>".
class RecordingPanel : public BasePanel {
public:
    void OnEnter() override { Note("enter"); }
    void OnPause() override { Note("pause"); }
    void OnResume() override { Note("resume"); }
    void OnExit() override { Note("exit"); }

private:
    // The object's name comes from its template, which is how two panels of the same class are
    // told apart in the record.
    void Note(const char* what) { calls.push_back(gameObject().name + "." + what); }
};

// Has nothing to offer: pops itself as soon as it is entered, like the gift popups.
class SelfPoppingPanel : public RecordingPanel {
public:
    // The entry is noted before the pop, so the record reads enter and then exit. The pop happens
    // while PushPanel() is still at work on this very panel, which is the case the stack must
    // survive.
    void OnEnter() override {
        RecordingPanel::OnEnter();
        UIPanelManager::Instance().PopPanel();
    }
};

// The stream is a temporary that closes at the end of its statement, so the text is complete on
// disk when the function returns and can be loaded straight away.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Name and type are pasted into the JSON without escaping, so they must be plain words with no
// quotes or backslashes.
std::string Template(const std::string& name, const std::string& type) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": ")" + type + R"("}]})";
}

class PanelStackTest : public ::testing::Test {
protected:
    // The order matters. The component types are registered before a template names them, the
    // files are written before the root points at them, and the root is switched before the
    // catalogue is parsed. The stack is emptied last but one, because the exits it causes may be
    // noted in calls, which is then cleared.
    void SetUp() override {
        engine::ui::RegisterUiComponents();
        auto& types = engine::ComponentTypes::Get();
        types.Register<RecordingPanel>("RecordingPanel");
        types.Register<SelfPoppingPanel>("SelfPoppingPanel");
        // The process id keeps test programs running at the same time out of each other's folders.
        root_ = std::filesystem::temp_directory_path() / ("nc_panels_" + std::to_string(::getpid()));
        Write(root_ / "ui/Canvas.json", R"({"name": "Canvas", "components": [{"type": "Canvas"}]})");
        Write(root_ / "panels/A.json", Template("A", "RecordingPanel"));
        Write(root_ / "panels/B.json", Template("B", "RecordingPanel"));
        Write(root_ / "panels/Gift.json", Template("Gift", "SelfPoppingPanel"));
        Write(root_ / "panels/Plain.json", R"({"name": "Plain", "components": [{"type": "RectTransform"}]})");
        WriteCatalogue(R"({"panelInfoList": [
            {"panelType": "A", "path": "panels/A"}, {"panelType": "B", "path": "panels/B"},
            {"panelType": "Gift", "path": "panels/Gift"}, {"panelType": "Plain", "path": "panels/Plain"}]})");
        previousRoot_ = engine::resources::Root();
        engine::resources::SetRoot(root_);
        ASSERT_TRUE(manager().ParseUIPanelTypeJson());
        EmptyStack();
        calls.clear();
    }
    // The manager is a singleton and outlives the fixture, so it has to be handed back as it was
    // found. The panels are popped while world_ still exists, the old root is restored before the
    // catalogue is parsed again, and only then are the temporary files deleted.
    void TearDown() override {
        EmptyStack();
        engine::resources::SetRoot(previousRoot_);
        manager().ParseUIPanelTypeJson();
        std::filesystem::remove_all(root_);
    }
    void WriteCatalogue(const std::string& text) { Write(root_ / "UIPanelTypeJson.json", text); }
    static UIPanelManager& manager() { return UIPanelManager::Instance(); }
    static void EmptyStack() {
        while (manager().size() > 0) manager().PopPanel();
    }
    std::vector<std::string> Names() const { return {manager().names().begin(), manager().names().end()}; }

    engine::World world_;
    std::filesystem::path root_, previousRoot_;
};

TEST_F(PanelStackTest, CallsArriveInStackOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;  // "+X" pushes X, "-" pops
        std::vector<std::string> calls;
        std::vector<std::string> stack;
    };
    // For "+A", "+Gift" the gift pops itself inside its own enter, so A is paused and resumed
    // within a single push. With ten pops on two panels, the last eight meet an empty stack. An
    // unknown name, or a template without a panel, must not even pause A, so the panel has to be
    // looked up before the top one is touched.
    const Case cases[] = {
        {"a push onto an empty stack pauses nothing", {"+A"}, {"A.enter"}, {"A"}},
        {"a second push pauses the first", {"+A", "+B"}, {"A.enter", "A.pause", "B.enter"}, {"A", "B"}},
        {"a pop resumes the panel below", {"+A", "+B", "-"}, {"A.enter", "A.pause", "B.enter", "B.exit", "A.resume"}, {"A"}},
        {"the last pop resumes nothing", {"+A", "-"}, {"A.enter", "A.exit"}, {}},
        {"the same name twice is the same panel twice", {"+A", "+A"}, {"A.enter", "A.pause", "A.enter"}, {"A", "A"}},
        {"a panel popping itself leaves the stack as it was", {"+A", "+Gift"},
         {"A.enter", "A.pause", "Gift.enter", "Gift.exit", "A.resume"}, {"A"}},
        {"ten pops on two panels exit both; the rest do nothing",
         {"+A", "+B", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"},
         {"A.enter", "A.pause", "B.enter", "B.exit", "A.resume", "A.exit"}, {}},
        {"an unknown name is not pushed", {"+A", "+Nobody"}, {"A.enter"}, {"A"}},
        {"a template without a panel is not pushed", {"+A", "+Plain"}, {"A.enter"}, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying comes before clearing; the other way round, the exits of the previous case
        // would open this one's record.
        EmptyStack();
        calls.clear();
        for (const std::string& step : c.steps) {
            if (step == "-")
                manager().PopPanel();
            else
                manager().PushPanel(step.substr(1));
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(Names(), c.stack);
    }
}

TEST_F(PanelStackTest, APanelIsSpawnedOnceUnderThePersistentCanvas) {
    // The first request creates the panel and later ones return that same object, which is why a
    // name pushed twice refers to one panel.
    BasePanel* first = manager().GetPanel("A");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager().GetPanel("A"), first);
    engine::Transform* canvas = manager().CanvasTransform();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(first->transform().parent(), canvas);
    // The next match's scene replaces the first one's: the canvas and its panels stay.
    world_.SetSceneList({"panels/A", "panels/B"});
    // Index 1 is panels/B, a panel template serving as a scene. What it contains doesn't matter
    // here, only that one scene takes the place of another.
    ASSERT_TRUE(world_.LoadSceneNow(1));
    EXPECT_EQ(manager().GetPanel("A"), first);
    EXPECT_EQ(manager().CanvasTransform(), canvas);
}

TEST_F(PanelStackTest, ABadCatalogueNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each row breaks at a deeper point than the last: JSON that can't be read, a missing array,
    // an entry of the wrong kind, a missing field, and a repeated name. Entries are counted from
    // 0, and for a repeat the later one is named, hence [1].
    const Case cases[] = {
        {"{", "UIPanelTypeJson: "},
        {R"({"panels": []})", "UIPanelTypeJson: panelInfoList must be an array"},
        {R"({"panelInfoList": [3]})", "UIPanelTypeJson: panelInfoList[0] is "},
        {R"({"panelInfoList": [{"panelType": "A"}]})", "UIPanelTypeJson: panelInfoList[0].path must be a non-empty string"},
        {R"({"panelInfoList": [{"panelType": "A", "path": "p"}, {"panelType": "A", "path": "q"}]})",
         "UIPanelTypeJson: panelInfoList[1].panelType \"A\" is listed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UIPanelInfoList list;
        std::string error;
        EXPECT_FALSE(ParseUIPanelInfoList("UIPanelTypeJson", c.text, list, error));
        // Only the beginning is compared, as the rest of a message may vary. rfind gives 0 when
        // the error starts with the expected text and npos when it doesn't.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

}  // namespace

// The game's own catalogue: every name the match pushes has a template with a panel on it.
TEST(PanelCatalogue, EveryPushedNameHasATemplate) {
    // This test has no fixture and reads from the current resource root, so it relies on the tests
    // above having put the game's own root back.
    const std::optional<std::string> text = engine::resources::LoadText(UIPanelManager::kCatalogue);
    ASSERT_TRUE(text);
    UIPanelInfoList list;
    std::string error;
    ASSERT_TRUE(ParseUIPanelInfoList(UIPanelManager::kCatalogue, *text, list, error)) << error;
    for (const char* name : {UIPanelType::GamePanel, UIPanelType::TapToPlay, UIPanelType::WinPanel,
                             UIPanelType::DefeatPanel, UIPanelType::FreePropPanel, UIPanelType::UnlockPropPanel}) {
        SCOPED_TRACE(name);
        const auto row = std::find_if(list.panelInfoList.begin(), list.panelInfoList.end(),
                                      [&](const UIPanelInfo& r) { return r.panelType == name; });
        // Must be fatal: row is dereferenced next, and the end of the list has no path to read.
        ASSERT_NE(row, list.panelInfoList.end());
        EXPECT_TRUE(engine::resources::Exists(row->path)) << row->path;
    }
}

TEST(PanelCatalogue, EveryTemplateSpawnsWithItsPanel) {
    // Templates refer to their components by type name, so the types are registered before the
    // first panel is asked for.
    RegisterAllComponents();
    engine::World world;
    UIPanelManager& manager = UIPanelManager::Instance();
    ASSERT_TRUE(manager.ParseUIPanelTypeJson());
    UIPanelInfoList list;
    std::string error;
    ASSERT_TRUE(ParseUIPanelInfoList(UIPanelManager::kCatalogue, *engine::resources::LoadText(UIPanelManager::kCatalogue),
                                     list, error));
    for (const UIPanelInfo& row : list.panelInfoList) {
        SCOPED_TRACE(row.panelType);
        // Goes further than the test above: it covers each row of the catalogue, not just the six
        // names the match pushes, and it builds the panel, where the other test only checks that
        // the template exists.
        EXPECT_NE(manager.GetPanel(row.panelType), nullptr);
    }
}
