// Scenes and templates from data files: building, references, persistence across loads, and
// the clear error each kind of bad data gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/World.h"
#include "platform/data/ComponentTypes.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneBuilder.h"

using namespace engine;

namespace {

// Loads small scenes and templates into a World and checks the objects they make, the error texts,
// and that a failed load leaves nothing behind. The fixture registers the component types Door and
// Lamp, points the asset root at a temporary folder and clears the data cache. Tests then either
// hand text straight to BuildText, often through BuildError, or write files and go through
// LoadSceneNow, LoadScene or Instantiate. Static members of Lamp and Ticker record handler calls;
// they outlive the worlds, so they are set back before a test counts on them.
enum class Side { Human = 1, Zombie = 2 };

// Has a member for each of several kinds of value that data can set: float, whole number, flag,
// string, vector, enum, reference and list of references. The bad-data cases aim at these members
// by name, so renaming or retyping one changes the expected messages.
class Door : public Component {
public:
    float openTime = 0;
    int presses = 0;
    bool locked = false;
    std::string label;
    Vector3 offset;
    // Data gives the number, not the name: "side": 2 loads as Zombie.
    Side side = Side::Human;
    // Filled from a path that starts at a root object of the scene, such as "Door/ExitPoint", even
    // when the target is the object's own child.
    Handle<GameObject> exit;
    std::vector<Handle<GameObject>> switches;
};

class Lamp : public Component {
public:
    // Refers to a component through the path of its object; the load fails if that object has no
    // Door.
    Handle<Door> door;
    Color color;
    TemplateRef spark;
    // Static, so a test can read it without finding the Lamp, and so it must be zeroed between
    // tests.
    static inline int awakeCount = 0;
    static inline bool sawDoorInAwake = false;
    void Awake() override {
        ++awakeCount;
        // openTime is 0 by default, so this is true only if the reference was resolved and the
        // Door's own fields were filled before this call.
        sawDoorInAwake = door && door->openTime > 0;
    }
};

// Swaps the asset root, which the whole process shares, for a temporary folder while one test
// runs. SetUp and TearDown have to stay mirror images, or later tests would read from a deleted
// folder.
class SceneData : public ::testing::Test {
protected:
    void SetUp() override {
        // This runs before each test of the fixture, so registering the same name again has to
        // work.
        ComponentTypes::Get()
            .Register<Door>("Door")
            .Field("openTime", &Door::openTime)
            .Field("presses", &Door::presses)
            .Field("locked", &Door::locked)
            .Field("label", &Door::label)
            .Field("offset", &Door::offset)
            .Field("side", &Door::side)
            .Field("exit", &Door::exit)
            .Field("switches", &Door::switches);
        ComponentTypes::Get()
            .Register<Lamp>("Lamp")
            .Field("door", &Lamp::door)
            .Field("color", &Lamp::color)
            .Field("spark", &Lamp::spark);
        dir_ = std::filesystem::temp_directory_path() / ("nc_scene_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "Templates");
        // The old root must be read before SetRoot replaces it, or TearDown would have nothing to
        // go back to.
        oldRoot_ = resources::Root();
        resources::SetRoot(dir_);
        // Several tests write different text to the same path, such as scenes/scenes.json, so data
        // cached by an earlier test must not be served here.
        data::ClearCache();
        Lamp::awakeCount = 0;
        Lamp::sawDoorInAwake = false;
    }
    void TearDown() override {
        // The root is put back before the folder is deleted, so it does not point at a folder that
        // is gone.
        resources::SetRoot(oldRoot_);
        data::ClearCache();
        std::filesystem::remove_all(dir_);
    }
    // The folder of rel must exist already; SetUp makes only scenes and Templates. The unnamed
    // stream closes at the end of the statement, so the text is on disk when this returns.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(dir_ / rel) << text;
    }
    // Loads the text into a World of its own and gives back the error, or an empty string if there
    // was none. Meant for texts that fail: one that loads and makes objects breaks the check for
    // an empty world.
    std::string BuildError(const std::string& text) {
        World world;
        std::vector<GameObject*> roots;
        // "bad.json" is just the name put in front of messages; the content comes from text.
        auto err = data::BuildText(world, "bad.json", text, 0, nullptr, roots);
        EXPECT_TRUE(world.objects().empty()) << "a failed load must leave nothing behind";
        return err ? err->ToString() : "";
    }

    std::filesystem::path dir_, oldRoot_;
};

// Door refers to Switches, which stands further down, so the loader has to cope with targets that
// come later in the text. Two tests use this scene, one as text and one as a file.
const char* kLevel = R"({
  "objects": [
    {"name": "Door", "tag": "Exit", "layer": "Wall", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"type": "Door", "openTime": 1.5, "presses": 3, "locked": true, "label": "出口",
                     "offset": [0, 1, 0], "side": 2, "exit": "Door/ExitPoint",
                     "switches": ["Switches/A", "Switches/B"]}],
     "children": [{"name": "ExitPoint", "position": [0, 0, 2]}]},
    {"name": "Switches", "children": [{"name": "A"}, {"name": "B", "active": false}]},
    {"name": "Lamp", "components": [{"type": "Lamp", "door": "Door", "color": [1, 0, 0]}]}
  ]
})";

}  // namespace

TEST_F(SceneData, BuildsObjectsFieldsAndReferences) {
    World world;
    std::vector<GameObject*> roots;
    auto err = data::BuildText(world, "level.json", kLevel, 0, nullptr, roots);
    // The part after << runs only when the check fails, so err is known to hold an error there.
    ASSERT_FALSE(err) << err->ToString();
    // BuildText has already made the whole scene at this point, so the first handler to run finds
    // the later roots in place too.
    for (auto* r : roots) world.BringLive(*r);
    ASSERT_EQ(roots.size(), 3u);
    Door* door = roots[0]->GetComponent<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(roots[0]->tag, "Exit");
    // Data names the layer and the object stores its number: "Wall" is 9.
    EXPECT_EQ(roots[0]->layer, 9);
    // 1.5 has an exact binary form, so comparing with == is sound here.
    EXPECT_EQ(door->openTime, 1.5f);
    EXPECT_EQ(door->presses, 3);
    EXPECT_TRUE(door->locked);
    EXPECT_EQ(door->label, "出口");
    EXPECT_EQ(door->side, Side::Zombie);
    EXPECT_EQ(door->exit.Get(), &roots[0]->transform().Find("ExitPoint")->gameObject());
    ASSERT_EQ(door->switches.size(), 2u);
    EXPECT_EQ(door->switches[1]->name, "B");
    // A reference to an inactive object is still resolved, although World::Find passes over
    // inactive ones.
    EXPECT_FALSE(door->switches[1]->activeSelf());
    Lamp* lamp = roots[2]->GetComponent<Lamp>();
    EXPECT_EQ(lamp->door.Get(), door);
    // Data gave three parts, [1, 0, 0]; the missing alpha becomes 1.
    EXPECT_EQ(lamp->color, Color(1, 0, 0, 1));
    // References and fields are in place before the first handler runs.
    EXPECT_TRUE(Lamp::sawDoorInAwake);
}

// The texts are compared whole: file, path of the object from its root, such as 'A/B', then the
// field with the index of its component. Changing the wording of a message in the loader means
// changing it here.
TEST_F(SceneData, EachKindOfBadDataNamesFileObjectAndField) {
    struct Case {
        const char* what;
        const char* json;
        const char* expected;
    };
    // Two cases are easy to miss: field names are case-sensitive, so "opentime" is not openTime,
    // and 1.5 for an int is refused rather than cut to 1.
    const Case cases[] = {
        {"unknown type", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
         "bad.json: object 'A': field 'components[0].type': unknown component type 'Nope'"},
        {"unknown field", R"({"objects":[{"name":"A","components":[{"type":"Door","opentime":1}]}]})",
         "bad.json: object 'A': field 'components[0].opentime': unknown field of Door"},
        {"wrong type", R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Door","presses":"three"}]}]}]})",
         "bad.json: object 'A/B': field 'components[0].presses': expected a whole number, got a string"},
        {"fraction for an int", R"({"objects":[{"name":"A","components":[{"type":"Door","presses":1.5}]}]})",
         "bad.json: object 'A': field 'components[0].presses': expected a whole number, got a number with a fraction"},
        {"dangling reference", R"({"objects":[{"name":"A","components":[{"type":"Door","exit":"A/Missing"}]}]})",
         "bad.json: object 'A': field 'components[0].exit': dangling reference: no object at 'A/Missing'"},
        {"reference to the wrong kind", R"({"objects":[{"name":"A"},{"name":"L","components":[{"type":"Lamp","door":"A"}]}]})",
         "bad.json: object 'L': field 'components[0].door': object 'A' has no Door"},
        {"bad vector", R"({"objects":[{"name":"A","position":[1,2]}]})",
         "bad.json: object 'A': field 'position': expected [x, y, z], got an array of 2"},
        {"unknown object key", R"({"objects":[{"name":"A","colour":[1,2,3]}]})",
         "bad.json: object 'A': field 'colour': unknown key"},
        {"unknown layer", R"({"objects":[{"name":"A","layer":"Lava"}]})",
         "bad.json: object 'A': field 'layer': unknown layer \"Lava\""},
        {"missing template", R"({"objects":[{"name":"A","components":[{"type":"Lamp","spark":"Templates/None"}]}]})",
         "bad.json: object 'A': field 'components[0].spark': template 'Templates/None' does not exist"},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildError(c.json), c.expected) << c.what;
    // Only the start is checked, because the rest of the message is left open here.
    EXPECT_NE(BuildError("{ not json").find("bad.json: not valid JSON"), std::string::npos);
}

// Template paths found are remembered; one not found is looked for again, so a template
// written since is found.
TEST_F(SceneData, ATemplateWrittenAfterItWasMissingIsFound) {
    const char* scene = R"({"objects":[{"name":"A","components":[{"type":"Lamp","spark":"Templates/Late"}]}]})";
    // This failing load must come before the file is written: it is what could leave a wrong
    // "missing" answer behind.
    EXPECT_NE(BuildError(scene), "");
    Write("Templates/Late.json", R"({"name": "Spark"})");
    // The first load has to find the new file, the second goes through whatever the first one
    // remembered.
    for (int load = 0; load < 2; ++load) {
        World world;
        std::vector<GameObject*> roots;
        auto error = data::BuildText(world, "late.json", scene, 0, nullptr, roots);
        EXPECT_FALSE(error) << error->ToString();
    }
}

TEST_F(SceneData, NumbersOutOfRangeAreBadDataNotACrash) {
    struct Case {
        const char* what;
        const char* json;
        const char* expected;
    };
    // Each number fits what the reader can hold but not the field: 1e300 and -1e39 are valid
    // doubles beyond a float's roughly 3.4e38, and 18446744073709551615 fits 64 unsigned bits but
    // not an int.
    const Case cases[] = {
        {"past a float", R"({"objects":[{"name":"A","position":[1e300,0,0]}]})",
         "bad.json: object 'A': field 'position': expected [x, y, z], element 0 is out of range"},
        {"float field past a float", R"({"objects":[{"name":"A","components":[{"type":"Door","openTime":-1e39}]}]})",
         "bad.json: object 'A': field 'components[0].openTime': number out of range"},
        {"past the unsigned range of an int", R"({"objects":[{"name":"A","components":[{"type":"Door","presses":18446744073709551615}]}]})",
         "bad.json: object 'A': field 'components[0].presses': whole number out of range"},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildError(c.json), c.expected) << c.what;
    // Past a double: the reader itself refuses the number.
    EXPECT_NE(BuildError(R"({"objects":[{"name":"A","position":[1e400,0,0]}]})").find("bad.json: not valid JSON"),
              std::string::npos);
}

TEST_F(SceneData, DeeplyNestedChildrenStopTheLoadInsteadOfTheStack) {
    std::string text;
    constexpr int kLevels = 100000;
    // Each level adds an object and an array, so the text nests 200,000 brackets deep. The reader
    // has to get through that before the limit of 64 can be reported.
    for (int i = 0; i < kLevels; ++i) text += R"({"name":"n","children":[)";
    text += "{}";
    for (int i = 0; i < kLevels; ++i) text += "]}";
    const std::string error = BuildError(text);
    // Searched for rather than compared whole, since the path of nested names stands in front of
    // it.
    EXPECT_NE(error.find("field 'children': children nest deeper than 64 levels"), std::string::npos) << error;
}

// Huge arrays stop the load with a clear error instead of loading for minutes.
TEST_F(SceneData, ArraysHaveBoundsAndABoundPassedNamesTheField) {
    // Joins n copies with commas and none in front of the first, so the result fits straight
    // between the brackets of an array.
    auto repeat = [](const std::string& item, int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += (i ? "," : "") + item;
        return text;
    };
    // One use makes 151 objects, the root and 150 children. The 200 uses below would make 30,200,
    // and the limit of 20,000 is passed in the 133rd (133 * 151 = 20,083), so the count has to run
    // across templates.
    Write("Templates/Many.json", R"({"name": "Many", "children": [)" + repeat(R"({"name": "c"})", 150) + "]}");
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"100,000 components", R"({"objects": [{"name": "T", "components": [)" + repeat(R"({"type": "Door"})", 100000) + "]}]}",
         "bad.json: object 'T': field 'components': 100000 components; at most 64"},
        {"a list field of 5000 entries",
         R"({"objects": [{"name": "D", "components": [{"type": "Door", "switches": [)" + repeat("null", 5000) + "]}]}]}",
         "bad.json: object 'D': field 'components[0].switches': a list of 5000 entries; at most 4096"},
        {"30,000 objects", R"({"objects": [{"name": "R", "children": [)" + repeat(R"({"name": "c"})", 30000) + "]}]}",
         "bad.json: object 'R/c': more than 20000 objects in one load"},
        {"templates that multiply", R"({"objects": [)" + repeat(R"({"template": "Templates/Many"})", 200) + "]}",
         "more than 20000 objects in one load"},
    };
    for (const Case& c : cases) {
        // BuildError also checks the world, so the thousands of objects made before a limit was
        // hit must be gone again.
        const std::string error = BuildError(c.text);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

namespace {
// Counts the frames it sees; the count is per instance, so a freed one reads garbage.
class Ticker : public Component {
public:
    // One total for all instances, so a leftover Ticker shows up in it as well as a live one.
    static inline int updates = 0;
    void Update() override { ++updates; }
};
}  // namespace

TEST_F(SceneData, ATemplateThatFailsMidMatchLeavesNoComponentInTheFrame) {
    ComponentTypes::Get().Register<Ticker>("Ticker");
    // The order matters: the first component is valid, so a Ticker has been read before the Door's
    // "x" stops the load.
    Write("Templates/Broken.json", R"({"name":"B","components":[{"type":"Ticker"},{"type":"Door","presses":"x"}],
                                      "children":[{"name":"C","components":[{"type":"Ticker"}]}]})");
    World world;
    // A live Ticker proves that frames do call Update; without it a count of 0 could also mean
    // that nothing ran.
    world.CreateObject("Live")->AddComponent<Ticker>();
    Ticker::updates = 0;
    // Failing and stepping in turn lets a leftover from one round be called in the next frame.
    // Three frames with one live Ticker make 3, and a leftover would raise that.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(world.Instantiate("Templates/Broken", nullptr, {}, {}), nullptr);
        world.Step(1 / 60.f);
    }
    EXPECT_EQ(Ticker::updates, 3) << "only the live ticker runs";
}

TEST_F(SceneData, SceneLoadReplacesSceneAndKeepsPersistentObjects) {
    // The position in this list is the scene's index: 0 is start, 1 is level.
    Write("scenes/scenes.json", R"({"scenes": ["scenes/start", "scenes/level"]})");
    Write("scenes/start.json", R"({"objects":[{"name":"Root","persistent":true},{"name":"Menu"}]})");
    Write("scenes/level.json", kLevel);
    World world;
    // LoadSceneNow has finished when it returns, so the two lookups below find their objects
    // without a Step.
    ASSERT_TRUE(world.LoadSceneNow(0)) << world.lastLoadError();
    Handle<GameObject> root(world.Find("Root")), menu(world.Find("Menu"));
    // Made by code rather than read from the scene file, yet it goes with the scene because it is
    // not persistent.
    GameObject* made = world.CreateObject("MadeInStart");
    Handle<GameObject> madeHandle(made);
    // This only asks for the change; it is carried out in the following Step.
    world.LoadScene(1);
    EXPECT_TRUE(world.Find("Menu"));  // not before the end of the frame
    world.Step(1 / 60.f);
    EXPECT_TRUE(root);
    EXPECT_TRUE(menu.IsEmpty());
    EXPECT_TRUE(madeHandle.IsEmpty());
    EXPECT_TRUE(world.Find("Door"));
    EXPECT_EQ(world.activeSceneIndex(), 1);
    // SetUp zeroed the count and only the level scene has a Lamp, so 1 means its Awake ran exactly
    // once.
    EXPECT_EQ(Lamp::awakeCount, 1);
}

TEST_F(SceneData, BadSceneReportsAndLeavesNothing) {
    Write("scenes/scenes.json", R"({"scenes": ["scenes/broken"]})");
    // Object A is valid and comes before the failing B, so the empty world below shows that
    // finished objects are removed too.
    Write("scenes/broken.json", R"({"objects":[{"name":"A"},{"name":"B","components":[{"type":"Door","presses":true}]}]})");
    World world;
    EXPECT_FALSE(world.LoadSceneNow(0));
    // For a scene from the list the message starts with its path as listed, without ".json".
    EXPECT_EQ(world.lastLoadError(),
              "scenes/broken: object 'B': field 'components[0].presses': expected a whole number, got a boolean");
    EXPECT_TRUE(world.objects().empty());
    // The list has one entry, so index 5 names no scene; the call reports failure instead of
    // reading past the end.
    EXPECT_FALSE(world.LoadSceneNow(5));
}

TEST_F(SceneData, TemplatesSpawnUnderParentAtPositionAndNest) {
    Write("Templates/Spark.json", R"({"name":"Spark","components":[{"type":"Door","openTime":2}]})");
    // The keys beside "template" override the template's own: the nested Spark ends up named Fx
    // and sits at [0, 1, 0] under the coin.
    Write("Templates/Coin.json", R"({"name":"Coin","children":[{"template":"Templates/Spark","name":"Fx","position":[0,1,0]}]})");
    World world;
    GameObject* parent = world.CreateObject("Parent");
    parent->transform().SetPosition({5, 0, 0});
    // The position is in world space even though a parent is given: with the parent at x = 5 and
    // the coin at x = 6, the local x is 1.
    GameObject* coin = world.Instantiate("Templates/Coin", &parent->transform(), {6, 0, 1}, Quaternion::Identity());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->transform().parent(), &parent->transform());
    EXPECT_NEAR(coin->transform().position().x, 6, 1e-5);
    EXPECT_NEAR(coin->transform().localPosition().x, 1, 1e-5);
    Transform* fx = coin->transform().Find("Fx");
    ASSERT_NE(fx, nullptr);
    // The value comes from Spark.json, so nesting keeps the components of the inner template.
    EXPECT_EQ(fx->gameObject().GetComponent<Door>()->openTime, 2);
    EXPECT_NEAR(fx->position().y, 1, 1e-5);
    EXPECT_EQ(world.Instantiate("Templates/Missing", nullptr, {}, {}), nullptr);
}

TEST_F(SceneData, SelfContainingTemplateStopsWithError) {
    // The template is its own child, so expanding it would never end; the load must give up and
    // remove what it made so far.
    Write("Templates/Loop.json", R"({"name":"L","children":[{"template":"Templates/Loop"}]})");
    World world;
    EXPECT_EQ(world.Instantiate("Templates/Loop", nullptr, {}, {}), nullptr);
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(SceneData, ResourcePathsStayInsideTheAssetRoot) {
    // A file that does exist shows that Exists can say yes, which gives the two refusals below
    // their meaning.
    Write("Templates/Spark.json", "{}");
    EXPECT_TRUE(resources::Exists("Templates/Spark"));
    EXPECT_FALSE(resources::Exists("../etc/passwd"));
    EXPECT_FALSE(resources::Exists("/etc/passwd"));
}

namespace {
// Looks its partner up by name when created, as set-up code does.
class Finder : public Component {
public:
    std::string partner;
    bool found = false;
    // Needs partner to be filled from data before this runs, and keeps the answer because a later
    // lookup could succeed where this one did not.
    void Awake() override { found = world().Find(partner) != nullptr; }
};
}  // namespace

TEST_F(SceneData, HandlersOfASceneSeeEveryObjectOfIt) {
    ComponentTypes::Get().Register<Finder>("Finder").Field("partner", &Finder::partner);
    Write("scenes/scenes.json", R"({"scenes": ["scenes/pair"]})");
    // The two look for each other, so whichever wakes first finds its partner only if both were
    // made before any handler ran.
    Write("scenes/pair.json", R"({"objects":[{"name":"First","components":[{"type":"Finder","partner":"Last"}]},
                                             {"name":"Last","components":[{"type":"Finder","partner":"First"}]}]})");
    World world;
    ASSERT_TRUE(world.LoadSceneNow(0)) << world.lastLoadError();
    EXPECT_TRUE(world.Find("First")->GetComponent<Finder>()->found);
    EXPECT_TRUE(world.Find("Last")->GetComponent<Finder>()->found);
}

TEST_F(SceneData, ATemplateWhoseNestedPartFailsLeavesNothingThatTicks) {
    ComponentTypes::Get().Register<Ticker>("Ticker");
    Write("Templates/BadPart.json", R"({"name":"Part","components":[{"type":"NoSuchType"}]})");
    // Here the outer template is valid and the failure comes from the nested file, so the error
    // has to undo the Rig's own Ticker as well.
    Write("Templates/Rig.json",
          R"({"name":"Rig","components":[{"type":"Ticker"}],"children":[{"template":"Templates/BadPart"}]})");
    World world;
    Ticker::updates = 0;
    EXPECT_EQ(world.Instantiate("Templates/Rig", nullptr, {}, Quaternion::Identity()), nullptr);
    world.Step(1.0f / 60);  // the half-built rig's component must not be called
    world.Step(1.0f / 60);
    // No live Ticker exists in this world, so even a single call would come from the failed Rig.
    EXPECT_EQ(Ticker::updates, 0);
    EXPECT_TRUE(world.objects().empty());
}
