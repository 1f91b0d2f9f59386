/*
 * Turns a checked level definition into scene text: a JSON tree of named objects that carry
 * components, children or the path of a template. SceneWriter builds the top-level objects one
 * after another, leaves out the optional ones the level has no use for, and prints the tree at the
 * end. Cells become world positions through CellPosition, and floor and wall cells are merged into
 * larger boxes by MergeCells. Objects refer to one another by name or path, such as "AIs/AI1" or
 * "Switches_a/Switches_a1", so a name written by one method has to agree with the paths written by
 * others. A separate function writes the list of scenes.
 */
#include "progression/levels/LevelMapSceneBuilder.h"

#include <cmath>
#include <functional>

#include "progression/levels/LevelMapJson.h"

namespace levelmap {

// Gives the centre of a cell at ground height, with the map's middle on the origin. With 5 rows,
// row 0 lies at x -2 and row 4 at x 2; with 4 rows they run from -1.5 to 1.5. Nothing is clamped,
// so cells outside the map, such as row -1, simply continue the grid; the floor in front of the
// doors relies on that.
engine::Vector3 CellPosition(const LevelMapDefinition& def, LevelCell cell) {
    // The camera looks along -x: the top row is the far end; columns run along +z.
    return {static_cast<float>(cell.row) - (static_cast<float>(def.rows) - 1) * 0.5f, 0,
            static_cast<float>(cell.column) - (static_cast<float>(def.columns) - 1) * 0.5f};
}

}  // namespace levelmap

namespace {

using levelmap::CellPosition;

// Characters face the far end of the level when they start (yaw 270 looks along -x).
constexpr float kStartYaw = 270;
// The follow camera's offset and angle (the view of a survivor player).
const engine::Vector3 kCameraOffset{4, 7, 0};
// Shallower than the line from the camera back to the player, which drops at about 60 degrees (7
// up, 4 back), so the view centre falls beyond the player, towards the far end.
constexpr float kCameraPitch = 50;
// A door's trigger reaches this far into the level behind the door cells, so that a
// survivor kept off the closed doorway still walks into it.
constexpr float kDoorReach = 1.2f;
// The switch arrows hover this high (they bob up to kBobHeight above it).
constexpr float kGuideArrowHeight = 1.1f;
// The door object is this tall (its panel lowers by 1.1 × this height when it opens).
constexpr float kDoorHeight = 2;
// How far exposed wall faces are drawn back into their cells (see WallsObject).
constexpr float kFaceInset = 0.01f;

LevelJson Vec(engine::Vector3 v) { return LevelJson::Vec(v.x, v.y, v.z); }

// Set returns a reference to the temporary object, and returning by value copies the tree before
// that temporary dies. Returning a reference here, or in the helpers below, would leave it
// dangling.
LevelJson Component(const char* type) { return LevelJson::Object().Set("type", type); }

LevelJson Node(const std::string& name) { return LevelJson::Object().Set("name", name); }

// The level's scenery: what the developer's plain background hides (the characters, switches
// and doors stay in view).
LevelJson Scenery(const std::string& name) {
    return Node(name).Set("components", LevelJson::Array().Add(Component("EnvirmentDebug")));
}

// The name given here is what paths elsewhere in the scene look up. Callers chain further Set
// calls for rotation or scale, which land after the position because members keep their insertion
// order.
LevelJson Instance(const char* templatePath, const std::string& name, engine::Vector3 position) {
    return LevelJson::Object().Set("template", templatePath).Set("name", name).Set("position", Vec(position));
}

// Both corners are inclusive: a single cell has r0 == r1 and c0 == c1, and the number of rows is
// r1 - r0 + 1.
struct Rect {
    int r0, c0, r1, c1;
};

// Covers the marked cells of a grid with few rectangles (greedy: widest run, then as many
// rows as fit).
std::vector<Rect> MergeCells(int rows, int columns, const std::function<bool(int, int)>& marked) {
    // One flag per cell, row by row, set once a rectangle covers the cell.
    std::vector<char> used(static_cast<std::size_t>(rows * columns), 0);
    // Does no bounds check of its own, so the loops below test the row and column limits before
    // they call it.
    auto free = [&](int r, int c) { return marked(r, c) && !used[static_cast<std::size_t>(r * columns + c)]; };
    std::vector<Rect> rects;
    // Reading order fixes the order of the rectangles, so the numbered object names stay the same
    // when an unchanged map is written again. For the rows "##." and "###" the first rectangle
    // covers columns 0 to 1 of both rows, and the leftover cell at row 1, column 2 becomes a
    // second one.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (!free(r, c)) continue;
            int c1 = c;
            while (c1 + 1 < columns && free(r, c1 + 1)) ++c1;
            // Grows downwards with the width held fixed: a row is taken only if its cells from c
            // to c1 are all free, and the first row that fails ends the growth.
            int r1 = r;
            for (bool grow = true; grow && r1 + 1 < rows;) {
                for (int k = c; k <= c1; ++k) grow = grow && free(r1 + 1, k);
                if (grow) ++r1;
            }
            // Marking the whole rectangle keeps later ones from overlapping it and lets the scan
            // pass over its remaining cells.
            for (int rr = r; rr <= r1; ++rr)
                for (int cc = c; cc <= c1; ++cc) used[static_cast<std::size_t>(rr * columns + cc)] = 1;
            rects.push_back({r, c, r1, c1});
        }
    return rects;
}

class SceneWriter {
public:
    explicit SceneWriter(const LevelMapDefinition& def) : def_(def) {}

    // The conditions keep empty containers out of the scene. Where another object names a
    // container, the two have to appear together: the "AIs" object depends on the same aiCount()
    // test that RandomStartsObject uses for its reference.
    std::string Write() {
        LevelJson objects = LevelJson::Array();
        objects.Add(LevelObject());
        objects.Add(LightObject());
        objects.Add(CameraObject());
        objects.Add(RevealObject());
        objects.Add(FloorObject());
        objects.Add(WallsObject());
        if (!def_.windows.empty()) objects.Add(WindowsObject());
        objects.Add(PlayerObject());
        if (def_.aiCount() > 0) objects.Add(AisObject());
        for (const LevelSwitchGroup& g : def_.groups) objects.Add(GroupObject(g));
        // The position in the door list becomes the door's id in its NavDoor component, so ids run
        // from 0 without gaps.
        for (std::size_t i = 0; i < def_.doors.size(); ++i) objects.Add(DoorObject(def_.doors[i], static_cast<int>(i)));
        if (!def_.coins.empty()) objects.Add(CoinsObject());
        if (!def_.randomStarts.empty()) objects.Add(RandomStartsObject());
        if (HasCaughtAtStart()) objects.Add(CaughtAtStartObject());
        if (HasPoints()) objects.Add(PointsObject());
        if (!def_.scripts.empty()) objects.Add(ScriptsObject());
        if (!def_.guide.empty()) objects.Add(GuideObject());
        if (def_.guideArrowGroup != 0) objects.Add(GuideArrowsObject());
        // The root name matters: ScriptsObject passes "KillerHeadIcons" as the effectControl of a
        // hunting script.
        objects.Add(LevelJson::Object().Set("template", "Templates/KillerHeadIcons").Set("name", "KillerHeadIcons"));
        objects.Add(Node("InputManager").Set("components", LevelJson::Array().Add(Component("InputManager"))));
        objects.Add(ControllerObject());
        objects.Add(PropsObject());
        return LevelJson::Object().Set("name", def_.name).Set("objects", std::move(objects)).Print();
    }

private:
    // Replaces the height instead of adding to it; CellPosition gives 0 there anyway.
    engine::Vector3 At(LevelCell cell, float y = 0) const {
        engine::Vector3 p = CellPosition(def_, cell);
        p.y = y;
        return p;
    }

    // A box of cells (r0..r1, c0..c1), which may reach past the map for the door aprons.
    engine::Vector3 RectCentre(const Rect& r, float y) const {
        // The midpoint of the two corner cells is the middle of the whole box, for even sizes too:
        // columns 2 to 5 centre on 3.5, between two cells.
        engine::Vector3 a = CellPosition(def_, {r.r0, r.c0}), b = CellPosition(def_, {r.r1, r.c1});
        return {(a.x + b.x) * 0.5f, y, (a.z + b.z) * 0.5f};
    }

    // The side becomes two flags: Player sets the first, AI the second, and Any leaves both false,
    // so they are never true together.
    LevelJson LevelObject() const {
        const LevelTuning& t = def_.tuning;
        LevelJson models = LevelJson::Array();
        for (int m : t.aiModels) models.Add(m);
        LevelJson settings = Component("LevelMapSettings")
                                 .Set("levelName", def_.name)
                                 .Set("palyerIsZombie", def_.side == LevelSide::Player)
                                 .Set("palyerIsNotZombie", def_.side == LevelSide::AI)
                                 .Set("aI_Datas", std::move(models))
                                 .Set("ZombieIndex", t.killerModel)
                                 .Set("BaseAttackDistance", t.attackDistance)
                                 .Set("BaseAttackDeltaTime", t.attackInterval)
                                 .Set("BaseAttackAngle", t.attackAngle)
                                 .Set("BaseViewAngle", t.viewAngle)
                                 .Set("BaseViewLength", t.viewLength)
                                 .Set("BaseMinViewLength", t.minViewLength);
        return Node("Level").Set("components", LevelJson::Array().Add(std::move(settings)).Add(Component("RenderSettings")));
    }

    // RevealObject refers to this light by its name, so the two strings have to change together.
    static LevelJson LightObject() {
        return Node("Directional Light")
            .Set("rotation", LevelJson::Vec(50, 300, 0))
            .Set("components", LevelJson::Array()
                                   .Add(Component("Light").Set("kind", "directional").Set("intensity", 1.0f))
                                   .Add(Component("FPSCountCheck")));
    }

    // Starts the camera at the follow offset from the player's cell: a player at (0, 0, 0) puts it
    // at (4, 7, 0). Needs at least one character, the player being the first.
    LevelJson CameraObject() const {
        const engine::Vector3 p = At(def_.characters.front().cell) + kCameraOffset;
        return Instance("Templates/CameraRig", "Main Camera", p)
            .Set("rotation", LevelJson::Vec(kCameraPitch, 270, 0));
    }

    // The killer flag is stored inverted: a level with "killer: no" writes IsNotZomble as true.
    LevelJson RevealObject() const {
        LevelJson reveal = Component("ZombieShowTimer")
                               .Set("mainLight", "Directional Light")
                               .Set("ShowTime", def_.showTime)
                               .Set("IsNotZomble", !def_.hasKiller)
                               .Set("ZombieEffects", LevelJson::Array().Add("Templates/MorphEffect"));
        LevelJson children = LevelJson::Array();
        children.Add(LevelJson::Object().Set("template", "Templates/VisionCone").Set("name", "VisualField"));
        // Written with intensity 0, so the light adds nothing until something raises it.
        children.Add(Node("pointLight").Set(
            "components", LevelJson::Array().Add(Component("Light").Set("kind", "point").Set("intensity", 0.0f).Set("range", 6.0f))));
        return Node("ZombieShowTimer")
            .Set("components", LevelJson::Array().Add(std::move(reveal)))
            .Set("children", std::move(children));
    }

    // Takes map coordinates, which may be negative or past the end because At gives ' ' out there.
    // Besides the cells of the map that carry floor, it accepts the apron, the cells straight
    // outwards from each door cell. For a door cell at row 0, column 4 that opens upwards, the
    // first apron cell is row -1, column 4.
    bool FloorAt(int r, int c) const {
        const char ch = def_.At(r, c);
        if (ch != ' ' && ch != '#') return true;  // floor, things on it, windows, doors
        for (const LevelDoor& d : def_.doors)
            for (const LevelCell& k : d.cells)
                for (int step = 1; step <= levelmap::kDoorApronCells; ++step)
                    if (r == k.row + d.outRow * step && c == k.column + d.outColumn * step) return true;
        return false;
    }

    LevelJson FloorObject() const {
        const int pad = levelmap::kDoorApronCells;
        // The grid is wider than the map by the apron on every side, because a door in the outer
        // wall has its apron outside the map. Grid cell (pad, pad) is map cell (0, 0), hence the
        // subtraction in the test.
        const std::vector<Rect> rects = MergeCells(def_.rows + 2 * pad, def_.columns + 2 * pad,
                                                   [&](int r, int c) { return FloorAt(r - pad, c - pad); });
        LevelJson children = LevelJson::Array();
        int n = 0;
        for (Rect r : rects) {
            // Back from grid to map coordinates, which RectCentre expects; without this the floor
            // would sit shifted by the pad in both directions.
            r = {r.r0 - pad, r.c0 - pad, r.r1 - pad, r.c1 - pad};
            // Centred half a thickness below zero, so that the top of the slab lies at height 0,
            // where the characters and switches are placed.
            children.Add(Instance("Templates/Floor", "Floor" + std::to_string(++n), RectCentre(r, -levelmap::kFloorThickness * 0.5f))
                             .Set("scale", LevelJson::Vec(static_cast<float>(r.r1 - r.r0 + 1), levelmap::kFloorThickness,
                                                          static_cast<float>(r.c1 - r.c0 + 1))));
        }
        return Scenery("Floor").Set("children", std::move(children));
    }

    // A window counts as wall, so a wall face beside it is not drawn back and leaves no gap there.
    // Doors do not count, nor does anything outside the map, so the outer faces of the level are
    // exposed.
    bool SolidWallAt(int r, int c) const {
        const char ch = def_.At(r, c);
        return ch == '#' || ch == '=';
    }

    // A wall face that borders walkable ground is drawn back by kFaceInset, so that it falls
    // inside a cell of the walkable surface's grid rather than on a cell edge (a face on an
    // edge blocks the next cell too, and the surface would then stop out of reach of the
    // player's look-ahead for windows). Faces against other walls stay put: no cracks.
    LevelJson WallsObject() const {
        // Only '#' cells are merged; windows are left out because WindowsObject places a template
        // on each of them.
        const std::vector<Rect> rects =
            MergeCells(def_.rows, def_.columns, [&](int r, int c) { return def_.At(r, c) == '#'; });
        LevelJson children = LevelJson::Array();
        int n = 0;
        for (const Rect& r : rects) {
            // Looks at the cells just outside one side of the rectangle. For the top and bottom
            // sides alongRows is true and k runs over columns; for the left and right sides k runs
            // over rows. A single neighbour that is not wall is enough to draw the whole face
            // back.
            auto exposed = [&](int dr, int dc, bool alongRows) {
                const int from = alongRows ? r.c0 : r.r0, to = alongRows ? r.c1 : r.r1;
                for (int k = from; k <= to; ++k) {
                    const int row = alongRows ? (dr < 0 ? r.r0 - 1 : r.r1 + 1) : k;
                    const int column = alongRows ? k : (dc < 0 ? r.c0 - 1 : r.c1 + 1);
                    if (!SolidWallAt(row, column)) return true;
                }
                return false;
            };
            const float top = exposed(-1, 0, true) ? kFaceInset : 0, bottom = exposed(1, 0, true) ? kFaceInset : 0;
            const float left = exposed(0, -1, false) ? kFaceInset : 0, right = exposed(0, 1, false) ? kFaceInset : 0;
            engine::Vector3 centre = RectCentre(r, levelmap::kWallHeight * 0.5f);
            // Moves the centre by half the difference so that a face that was not drawn back keeps
            // its place. For a one-cell wall at x 0 with only its top exposed, the depth is 0.99
            // and the centre 0.005, so the faces lie at -0.49 and 0.5.
            centre.x += (top - bottom) * 0.5f;
            centre.z += (left - right) * 0.5f;
            const float depth = static_cast<float>(r.r1 - r.r0 + 1) - top - bottom;
            const float width = static_cast<float>(r.c1 - r.c0 + 1) - left - right;
            children.Add(Instance("Templates/Wall", "Wall" + std::to_string(++n), centre)
                             .Set("scale", LevelJson::Vec(depth, levelmap::kWallHeight, width)));
        }
        return Scenery("Walls").Set("children", std::move(children));
    }

    LevelJson WindowsObject() const {
        // The window template's jump runs along its local z: turn it when the floor lies
        // above and below (the jump then runs along x).
        LevelJson children = LevelJson::Array();
        int n = 0;
        for (const LevelWindow& w : def_.windows)
            children.Add(Instance("Templates/Window", "Window" + std::to_string(++n), At(w.cell))
                             .Set("rotation", LevelJson::Vec(0, w.crossesRows ? 90.0f : 0.0f, 0)));
        return Scenery("Windows").Set("children", std::move(children));
    }

    LevelJson PlayerObject() const {
        return Instance("Templates/Player", "Player", At(def_.characters.front().cell))
            .Set("rotation", LevelJson::Vec(0, kStartYaw, 0));
    }

    // Starts at 1 because the player holds index 0 and has an object of its own. Each child keeps
    // its definition name, which CharacterPath turns into "AIs/AI1" and so on.
    LevelJson AisObject() const {
        LevelJson children = LevelJson::Array();
        for (std::size_t i = 1; i < def_.characters.size(); ++i) {
            const LevelCharacter& k = def_.characters[i];
            children.Add(Instance("Templates/AI", k.name, At(k.cell)).Set("rotation", LevelJson::Vec(0, kStartYaw, 0)));
        }
        return Node("AIs").Set("children", std::move(children));
    }

    // Shared by the group object, its switches, the doors that wait for the group and the guide
    // arrows; all of them must use this one spelling for the references to resolve.
    static std::string GroupName(char letter) { return std::string("Switches_") + letter; }

    // The tutorial overlay: its template holds the guide and the overlay it shows.
    LevelJson GuideObject() const {
        return LevelJson::Object().Set("template", "Templates/" + def_.guide).Set("name", "Guide");
    }

    // One arrow over each switch of the marked group, pointing at that switch.
    LevelJson GuideArrowsObject() const {
        // Numbers the switches from 1 in the order of g.switches, just as GroupObject does. The
        // second switch of group a is therefore "Switches_a/Switches_a2" in both; skipping or
        // sorting in one method alone would point arrows at the wrong switch.
        LevelJson children = LevelJson::Array();
        for (const LevelSwitchGroup& g : def_.groups) {
            if (g.letter != def_.guideArrowGroup) continue;
            int n = 0;
            for (LevelCell cell : g.switches) {
                const std::string target = GroupName(g.letter) + "/" + GroupName(g.letter) + std::to_string(++n);
                children.Add(Node("GuideArrow" + std::to_string(n))
                                 .Set("position", Vec(At(cell, kGuideArrowHeight)))
                                 .Set("components", LevelJson::Array().Add(Component("GuideArrow").Set("target", target)))
                                 .Set("children", LevelJson::Array().Add(
                                                      Instance("Templates/GuideArrowModel", "Model", {0, 0, 0}))));
            }
        }
        return Node("GuideArrows").Set("children", std::move(children));
    }

    LevelJson GroupObject(const LevelSwitchGroup& g) const {
        LevelJson children = LevelJson::Array();
        int n = 0;
        for (const LevelCell& cell : g.switches)
            children.Add(Instance("Templates/Switch", GroupName(g.letter) + std::to_string(++n), At(cell)));
        return Node(GroupName(g.letter))
            .Set("components", LevelJson::Array().Add(Component("ButtonGroup")))
            .Set("children", std::move(children));
    }

    LevelJson DoorObject(const LevelDoor& d, int id) const {
        // The cells form a straight run in order, so the first and last are its ends and their
        // midpoint is the middle of the doorway. The list must not be empty.
        const engine::Vector3 a = At(d.cells.front()), b = At(d.cells.back());
        const engine::Vector3 centre{(a.x + b.x) * 0.5f, 0, (a.z + b.z) * 0.5f};
        const float width = static_cast<float>(d.cells.size());
        const engine::Vector3 out{static_cast<float>(d.outRow), 0, static_cast<float>(d.outColumn)};
        const bool outAlongX = d.outRow != 0;
        // Local sizes are divided by the door's height scale on y.
        auto size = [&](float across, float y) {
            // The door object is not rotated, so the box axes are swapped instead: `across` runs
            // in the direction out of the level, and the width follows the run of door cells.
            return outAlongX ? engine::Vector3{across, y, width} : engine::Vector3{width, y, across};
        };
        // The trigger is 2.2 deep and its centre lies 0.6 inwards from the door's. It thus reaches
        // from the outer edge of the door cells, 0.5 outwards, to 1.7 inwards, which is kDoorReach
        // past their inner edge.
        const float triggerDepth = 1 + kDoorReach;
        const engine::Vector3 triggerCentre = out * (0.5f - triggerDepth * 0.5f) + engine::Vector3{0, 0.5f, 0};
        // "dir" is turned so that its right points out of the level.
        const float dirYaw = std::atan2(-out.z, out.x) * 57.29578f;
        LevelJson components = LevelJson::Array();
        components.Add(Component("Door").Set("groups", GroupName(d.group)));
        components.Add(Component("BoxCollider")
                           .Set("isTrigger", true)
                           .Set("center", Vec(triggerCentre))
                           .Set("size", Vec(size(triggerDepth, 2))));
        // Covers just the door cells, one unit deep, without the trigger's reach into the level.
        // The local height of 1.5 comes to 3 units once the door's scale of 2 applies.
        components.Add(Component("NavDoor").Set("id", id).Set("center", LevelJson::Vec(0, 0.5f, 0)).Set("size", Vec(size(1, 1.5f))));
        // Local centre 0.5 and height 1 become 1 and 2 units under the door's scale, so the panel
        // stands on the floor and is as tall as the door. At 0.4 deep it is thinner than the cell
        // it closes.
        LevelJson panel = Node("Panel")
                              .Set("layer", "Wall")
                              .Set("position", LevelJson::Vec(0, 0.5f, 0))
                              .Set("scale", Vec(size(0.4f, 1)))
                              .Set("components", LevelJson::Array()
                                                     .Add(Component("MeshRenderer").Set("mesh", "box").Set("color", LevelJson::Numbers({0.55f, 0.35f, 0.2f, 1})))
                                                     .Add(Component("BoxCollider")));
        LevelJson children = LevelJson::Array();
        // The conversion to degrees in float can miss the quarter turn by a tiny fraction;
        // rounding writes a whole number.
        children.Add(Node("dir").Set("rotation", LevelJson::Vec(0, std::round(dirYaw), 0)));
        children.Add(LevelJson::Object().Set("template", "Templates/DoorEffects").Set("name", "Effects"));
        children.Add(std::move(panel));
        // Hangs 0.8 inwards from the door's centre, which is 0.3 inside the inner edge of the door
        // cells. The local height of 1.3 becomes 2.6 units, above the top of the panel.
        children.Add(Instance("Templates/ExitSign", std::string("ExitSign_") + d.letter,
                              out * -0.8f + engine::Vector3{0, 1.3f, 0}));
        return Node(std::string("Door_") + d.letter)
            .Set("position", Vec(centre))
            .Set("scale", LevelJson::Vec(1, kDoorHeight, 1))
            .Set("components", std::move(components))
            .Set("children", std::move(children));
    }

    LevelJson CoinsObject() const {
        LevelJson children = LevelJson::Array();
        int n = 0;
        for (const LevelCell& cell : def_.coins)
            children.Add(Instance("Templates/Coin", "Coin" + std::to_string(++n), At(cell)));
        return Node("Coins").Set("children", std::move(children));
    }

    LevelJson RandomStartsObject() const {
        LevelJson children = LevelJson::Array();
        int n = 0;
        for (const LevelCell& cell : def_.randomStarts)
            children.Add(Node("Start" + std::to_string(++n)).Set("position", Vec(At(cell))));
        // Only the player draws a start point when the level has no AI (and no "AIs" object).
        LevelJson draw = Component("PlayerRandomPos");
        // This is the name of the object made by AisObject, which Write adds under the same
        // condition.
        if (def_.aiCount() > 0) draw.Set("ais", "AIs");
        return Node("RandomStartPoints")
            .Set("components", LevelJson::Array().Add(std::move(draw)))
            .Set("children", std::move(children));
    }

    bool HasCaughtAtStart() const {
        for (const LevelCharacter& k : def_.characters)
            if (k.caughtAtStart) return true;
        return false;
    }

    // The path follows the scene's layout: the player is a top-level object, while the others are
    // children of "AIs", so "AI2" becomes "AIs/AI2".
    static std::string CharacterPath(const std::string& name) { return name == "Player" ? name : "AIs/" + name; }

    LevelJson CaughtAtStartObject() const {
        LevelJson list = LevelJson::Array();
        for (const LevelCharacter& k : def_.characters)
            if (k.caughtAtStart) list.Add(CharacterPath(k.name));
        return Node("CaughtAtStart").Set(
            "components", LevelJson::Array().Add(Component("StartDeadTest").Set("beginSetDeadHumans", std::move(list))));
    }

    bool HasPoints() const {
        for (bool b : def_.hasPoint)
            if (b) return true;
        return false;
    }

    // The index is the digit on the map and slot 0 belongs to no digit. Names keep their digit: a
    // map with only '1' and '3' gives "Point1" and "Point3", so a script that names point 3 still
    // finds it.
    LevelJson PointsObject() const {
        LevelJson children = LevelJson::Array();
        for (int n = 1; n <= 9; ++n)
            if (def_.hasPoint[static_cast<std::size_t>(n)])
                children.Add(Node("Point" + std::to_string(n)).Set("position", Vec(At(def_.points[static_cast<std::size_t>(n)]))));
        return Node("Points").Set("children", std::move(children));
    }

    // A script's target is read according to its kind: "3" becomes "Points/Point3" for
    // AIMoveToTarget, while KillerMoveToTarget takes a character's name and turns it into a path.
    // The numbering of the script objects runs on across both kinds.
    LevelJson ScriptsObject() const {
        LevelJson children = LevelJson::Array();
        int n = 0;
        for (const LevelScript& s : def_.scripts) {
            LevelJson c;
            if (s.kind == LevelScript::Kind::AIMoveToTarget)
                c = Component("AIMoveToTarget").Set("targtHuman", CharacterPath(s.character)).Set("target", "Points/Point" + s.target);
            else
                c = Component("KillerMoveToTarget")
                        .Set("killer", CharacterPath(s.character))
                        .Set("target", CharacterPath(s.target))
                        .Set("effectControl", "KillerHeadIcons");
            children.Add(Node("Script" + std::to_string(++n)).Set("components", LevelJson::Array().Add(std::move(c))));
        }
        return Node("Scripts").Set("children", std::move(children));
    }

    // The props of the match: the manager and the AI's hand-outs; and the killer's weapon when
    // the level names one.
    LevelJson PropsObject() const {
        LevelJson components = LevelJson::Array()
                                   .Add(Component("PropsManager"))
                                   .Add(Component("PropAI").Set("levelFloor", def_.propLevel));
        // Left out when the header names no weapon, in which case the killer keeps the one of its
        // model.
        if (!def_.killerWeapon.empty())
            components.Add(Component("KillerWeaponSetting").Set("attackMethod", def_.killerWeapon));
        return Node("Props").Set("components", std::move(components));
    }

    static LevelJson ControllerObject() {
        LevelJson controller = Component("GameManager")
                                   .Set("helpReboneTemplate", "Templates/HelpRebone")
                                   .Set("bloodPool", "Templates/BloodPool")
                                   .Set("bloodSplatCritical", "Templates/BloodSplat")
                                   .Set("moneyCoinTemplate", "Templates/MoneyCoin")
                                   .Set("XuanYunTemplate", "Templates/XuanYun");
        return Node("GameManager").Set("components", LevelJson::Array().Add(std::move(controller)).Add(Component("MatchTimeline")));
    }

    // Held by reference and not copied, so the definition has to outlive the writer.
    const LevelMapDefinition& def_;
};

}  // namespace

// Expects a definition that was parsed without an error: the camera and the player read the first
// character without checking that there is one. The writer lives just for this expression, well
// within the life of `def`.
std::string BuildLevelSceneJson(const LevelMapDefinition& def) { return SceneWriter(def).Write(); }

// The start scene comes first, then the levels counted from 1: a count of 2 gives "scenes/start",
// "scenes/level1", "scenes/level2". With 0 or less only the start scene is listed.
std::string BuildSceneListJson(int levelCount) {
    LevelJson scenes = LevelJson::Array().Add("scenes/start");
    for (int n = 1; n <= levelCount; ++n) scenes.Add("scenes/level" + std::to_string(n));
    return LevelJson::Object().Set("scenes", std::move(scenes)).Print();
}
