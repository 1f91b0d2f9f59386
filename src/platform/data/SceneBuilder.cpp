/*
 * Turns JSON into objects in a World. BuildFile takes the parsed tree from a cache and BuildText
 * parses afresh; both hand it to a Builder, which walks it depth first: create an object, then
 * read its header values, components and children. A template instance runs another Builder over
 * the template's file, sharing the first one's object count. References between objects are only
 * noted on the way and resolved once the whole file stands. The Builder keeps the current object
 * path and field up to date, so a Fail from a field reader names the right place without being
 * told it.
 */
#include "platform/data/SceneBuilder.h"

#include <map>
#include <memory>
#include <set>
#include <nlohmann/json.hpp>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"
#include "platform/core/World.h"
#include "platform/data/ComponentTypes.h"
#include "platform/data/JsonText.h"
#include "platform/data/Resources.h"

namespace engine::data {
namespace {

using Json = nlohmann::json;

// Levels of "children" in one file. Our deepest layout has a handful; the limit keeps a
// broken or hostile file from overflowing the stack of the builder and of the hierarchy walks.
constexpr int kMaxNesting = 64;
// Objects one load may build, its templates' included, and components on one object. Our
// largest scene has a few hundred objects and our busiest object six components; the limits
// keep a broken or hostile file from loading for minutes.
constexpr int kMaxObjects = 20000;
constexpr std::size_t kMaxComponents = 64;

// Never destroyed: freeing every parsed file one node at a time when the process exits cost
// a command-line match more than a tenth of its level load. The memory goes with the process.
std::map<std::string, std::shared_ptr<const Json>, std::less<>>& Cache() {
    static auto* cache = new std::map<std::string, std::shared_ptr<const Json>, std::less<>>;
    return *cache;
}

std::shared_ptr<const Json> Parse(const std::string& fileName, std::string_view text,
                                  std::optional<LoadError>& error);

// Resources a template field named that were found. Every instance of a model names its
// skins, and each look-up was two file-system calls (160 of a level load's 390). Only found
// ones are kept, as a missing file may yet be written; ClearCache forgets them.
std::set<std::string, std::less<>>& KnownResources() {
    // The transparent comparison of std::less<> lets a string_view be looked up without making a
    // string of it.
    static std::set<std::string, std::less<>> known;
    return known;
}

// A path that was found is checked on disk once until ClearCache; a missing one is checked at each
// call.
bool KnownToExist(std::string_view path) {
    if (KnownResources().contains(path)) return true;
    if (!resources::Exists(path)) return false;
    KnownResources().emplace(path);
    return true;
}

// A file's parsed JSON, read and parsed once per path (templates spawn many times in a match).
std::shared_ptr<const Json> LoadParsed(const std::string& path, std::optional<LoadError>& error) {
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    auto text = resources::LoadText(path);
    if (!text) {
        error = LoadError{path, "", "", "file not found under " + resources::Root().string()};
        return nullptr;
    }
    auto json = Parse(path, *text, error);
    // Only a successful parse is stored, so a missing or broken file is read again at the next
    // request. The shared pointer keeps a tree alive for a build in progress even if ClearCache
    // empties the map.
    if (json) Cache().emplace(path, json);
    return json;
}

// An object named by a component field, kept until the file is built. objectPath and field tell
// where the name was written, so that a dangling one is reported there and not where the walk
// ended.
struct Reference {
    std::string path;
    std::string objectPath;
    std::string field;
    std::function<bool(GameObject&)> assign;
};

// Builds one file; holds the error and the references to resolve at the end.
class Builder final : public LoadContext {
public:
    // A top-level builder counts in its own ownCount_; one made for a template gets the outer
    // builder's counter, so the object limit covers the whole load. As the pointer may lead into
    // the builder itself, a copy would go on counting in the original.
    Builder(World& world, std::string file, int scene, int depth, int* objectsBuilt = nullptr)
        : world_(world), file_(std::move(file)), scene_(scene), depth_(depth),
          objectsBuilt_(objectsBuilt ? objectsBuilt : &ownCount_) {}

    std::optional<LoadError> Build(const Json& root, Transform* parent, std::vector<GameObject*>& roots);

    // The first error wins; later calls change nothing. It returns false so that a reader can fail
    // and leave in one statement. A reader that returns false must have called it, because Build
    // returns error_ and an empty one means success.
    bool Fail(std::string message) override {
        if (!error_) error_ = LoadError{file_, objectPath_, field_, std::move(message)};
        return false;
    }
    void DeferObjectReference(std::string path, std::function<bool(GameObject&)> assign) override {
        references_.push_back({std::move(path), objectPath_, field_, std::move(assign)});
    }
    bool ResourceExists(std::string_view path) const override { return KnownToExist(path); }

private:
    GameObject* BuildObject(const Json& j, Transform* parent, const std::string& parentPath, int nesting);
    GameObject* BuildTemplateInstance(const Json& j, Transform* parent);
    bool ReadObjectHeader(const Json& j, GameObject& g);
    bool BuildComponent(const Json& j, GameObject& g, std::size_t index);
    bool ResolveReferences(const std::vector<GameObject*>& roots);
    GameObject* FindByPath(const std::vector<GameObject*>& roots, std::string_view path) const;

    World& world_;
    std::string file_;
    int scene_;
    int depth_;
    int ownCount_ = 0;
    int* objectsBuilt_;  // shared with the builders of the templates it instantiates
    // The place the walk has reached, for messages. A step has to set these before it does
    // anything that can fail.
    std::string objectPath_;
    std::string field_;
    std::optional<LoadError> error_;
    std::vector<Reference> references_;
    // Objects that asked to be persistent. They are marked only after the references resolve, so a
    // file whose build fails marks none of its own.
    std::vector<GameObject*> persistentRoots_;
};

// "template" is not in the list, because BuildObject has already gone to BuildTemplateInstance
// when it sees that key.
bool IsObjectKey(std::string_view k) {
    static const char* keys[] = {"name",  "tag",      "layer",      "active",   "persistent",
                                 "position", "rotation", "scale", "components", "children"};
    for (const char* key : keys)
        if (k == key) return true;
    return false;
}

// The "objects" key tells the two file forms apart: with it each entry becomes a top-level object,
// without it the file is itself one object. roots is filled only on success.
std::optional<LoadError> Builder::Build(const Json& root, Transform* parent,
                                        std::vector<GameObject*>& roots) {
    std::vector<GameObject*> built;
    // An object that fails has already been deleted in BuildObject, so only the finished ones
    // before it are left to delete here.
    auto cleanUp = [&] {
        for (GameObject* g : built) world_.DeleteUnbuilt(g);
        roots.clear();
    };
    if (!root.is_object()) {
        Fail("the file must hold an object");
        return error_;
    }
    if (root.contains("objects")) {
        // A "name" beside "objects" is accepted and ignored; any other key stops the load, so a
        // misspelt one is noticed.
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "objects" && it.key() != "name") {
                Fail("unknown key '" + it.key() + "' at the top of a scene file");
                return error_;
            }
        const Json& list = root["objects"];
        if (!list.is_array()) {
            field_ = "objects";
            Fail("expected an array of objects");
            return error_;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            GameObject* g = BuildObject(list[i], parent, "", 0);
            if (!g) {
                cleanUp();
                return error_;
            }
            built.push_back(g);
        }
    } else {
        GameObject* g = BuildObject(root, parent, "", 0);
        if (!g) return error_;
        built.push_back(g);
    }
    // This needs the complete list, because a path starts at a top-level name and may point to an
    // object later in the file.
    if (!ResolveReferences(built)) {
        cleanUp();
        return error_;
    }
    for (GameObject* g : persistentRoots_) world_.MarkPersistent(g);
    roots = built;
    return std::nullopt;
}

// Builds one object and everything below it, or returns null with the error set. A failure deep
// down travels back through each level of the recursion, and each level deletes the object it had
// made.
GameObject* Builder::BuildObject(const Json& j, Transform* parent, const std::string& parentPath,
                                  int nesting) {
    field_.clear();
    // The top-level object has nesting 0, so level 64 is still built and level 65 is refused. The
    // message names the parent, as the child has no path yet.
    if (nesting > kMaxNesting) {
        objectPath_ = parentPath;
        field_ = "children";
        Fail("children nest deeper than " + std::to_string(kMaxNesting) + " levels");
        return nullptr;
    }
    if (!j.is_object()) {
        objectPath_ = parentPath;
        Fail("expected an object, got " + std::string(j.type_name()));
        return nullptr;
    }
    // A name of the wrong type counts as empty here, so that a path can still be formed;
    // ReadObjectHeader reads the key again through ReadField.
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    objectPath_ = parentPath.empty() ? name : parentPath + "/" + name;
    // Counted before the template branch, so an instance takes one for itself and one for the
    // template's root: 100 instances of a one-object template use up 200 of the 20000.
    if (++*objectsBuilt_ > kMaxObjects) {
        Fail("more than " + std::to_string(kMaxObjects) + " objects in one load");
        return nullptr;
    }
    if (j.contains("template")) return BuildTemplateInstance(j, parent);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!IsObjectKey(it.key())) {
            field_ = it.key();
            Fail("unknown key");
            return nullptr;
        }
    auto owned = std::make_unique<GameObject>(world_, name);
    GameObject* g = owned.get();
    // The world owns the object from here on, so leaving early takes a DeleteUnbuilt and not just
    // a return.
    world_.AdoptObject(std::move(owned), scene_);
    // The parent has to be set before the header is read, because ReadObjectHeader looks at it to
    // refuse a persistent child.
    if (parent) g->transform().SetParent(parent, false);
    auto fail = [&]() -> GameObject* {
        world_.DeleteUnbuilt(g);
        return nullptr;
    };
    if (!ReadObjectHeader(j, *g)) return fail();
    if (j.contains("components")) {
        const Json& list = j["components"];
        if (!list.is_array()) {
            field_ = "components";
            Fail("expected an array of components");
            return fail();
        }
        if (list.size() > kMaxComponents) {
            field_ = "components";
            Fail(std::to_string(list.size()) + " components; at most " + std::to_string(kMaxComponents));
            return fail();
        }
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!BuildComponent(list[i], *g, i)) return fail();
    }
    if (j.contains("children")) {
        const Json& list = j["children"];
        field_ = "children";
        if (!list.is_array()) {
            Fail("expected an array of objects");
            return fail();
        }
        // A copy, because building a child overwrites objectPath_; it is put back after the loop.
        std::string myPath = objectPath_;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!BuildObject(list[i], &g->transform(), myPath, nesting + 1)) return fail();
        objectPath_ = myPath;
    }
    return g;
}

// Object keys that an instance of a template may override.
GameObject* Builder::BuildTemplateInstance(const Json& j, Transform* parent) {
    // "persistent", "components" and "children" are left out: an instance can rename, move or
    // relabel the template's root, but not change what it is made of.
    static const char* allowed[] = {"template", "name", "tag", "layer", "active", "position", "rotation", "scale"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) {
            field_ = it.key();
            Fail("unknown key for a template instance");
            return nullptr;
        }
    }
    field_ = "template";
    if (!j["template"].is_string()) {
        Fail("expected a template path");
        return nullptr;
    }
    // The file being loaded has depth 0, so a builder at depth 16 may still open a template and
    // the one at depth 17 may not. A template that names itself ends here instead of recursing
    // without end. Nesting restarts at 0 in each template, so this limit and kMaxNesting multiply.
    if (depth_ > 16) {
        Fail("templates nest too deeply (a template that contains itself?)");
        return nullptr;
    }
    std::vector<GameObject*> roots;
    auto templateError = [&]() -> std::optional<LoadError> {
        const std::string path = j["template"].get<std::string>();
        std::optional<LoadError> parseError;
        std::shared_ptr<const Json> parsed = LoadParsed(path, parseError);
        // A missing template is reported at the instance that names it, while a parse error keeps
        // the template's own file name.
        if (!parsed && !resources::Exists(path))
            return LoadError{file_, objectPath_, "template", "template '" + path + "' does not exist"};
        if (!parsed) return parseError;
        // The template's references are resolved inside its own file, before the instance is
        // renamed. A path "Door/ExitPoint" written in the template therefore still works for an
        // instance named "Door2".
        Builder inner(world_, path, scene_, depth_ + 1, objectsBuilt_);
        return inner.Build(*parsed, parent, roots);
    }();
    if (templateError) {
        // Assigned directly, because Fail would put this file's path and field in place of the
        // template's.
        error_ = std::move(templateError);
        return nullptr;
    }
    // A file in the scene form can serve as a template if its list has one entry; with none or
    // several there is no single root to return.
    if (roots.size() != 1) {
        for (GameObject* r : roots) world_.DeleteUnbuilt(r);
        Fail("a template must hold exactly one object");
        return nullptr;
    }
    GameObject* g = roots.front();
    if (j.contains("name") && j["name"].is_string()) g->name = j["name"].get<std::string>();
    if (!ReadObjectHeader(j, *g)) {
        world_.DeleteUnbuilt(g);
        return nullptr;
    }
    return g;
}

bool Builder::ReadObjectHeader(const Json& j, GameObject& g) {
    auto read = [&](const char* key, auto& out) {
        if (!j.contains(key)) return true;
        // Set before the read, since ReadField gets this builder as its context and a Fail from
        // there takes the field name from here.
        field_ = key;
        return ReadField(DataValue(&j[key]), out, *this);
    };
    // Starts from the object's present values, so a key that is absent keeps them. If a template
    // sets its scale to 2 and the instance gives only a position, the scale stays 2.
    std::string name = g.name, tag = g.tag;
    bool active = g.activeSelf(), persistent = false;
    Vector3 position = g.transform().localPosition(), scale = g.transform().localScale();
    Quaternion rotation = g.transform().localRotation();
    if (!read("name", name) || !read("tag", tag) || !read("active", active) ||
        !read("persistent", persistent) || !read("position", position) ||
        !read("rotation", rotation) || !read("scale", scale))
        return false;
    if (j.contains("layer")) {
        field_ = "layer";
        const Json& l = j["layer"];
        // A layer is given by name or as a whole number from 0 to 31. A value of any other type
        // becomes -1 and fails the range check.
        int layer = l.is_string() ? LayerFromName(l.get<std::string>())
                                  : (l.is_number_integer() ? l.get<int>() : -1);
        if (layer < 0 || layer > 31) return Fail("unknown layer " + l.dump());
        g.layer = layer;
    }
    g.name = name;
    g.tag = tag;
    g.SetActive(active);
    g.transform().SetLocalPosition(position);
    g.transform().SetLocalRotation(rotation);
    g.transform().SetLocalScale(scale);
    if (persistent) {
        if (g.transform().parent()) return Fail("only top-level objects can be persistent");
        persistentRoots_.push_back(&g);
    }
    field_.clear();
    return true;
}

// Creates the component from its type name and lets the type's field table read the remaining
// keys. They come in alphabetical order, as nlohmann's default object is a sorted map, so a field
// reader can't count on the order in the file. A rule that spans several fields belongs in the
// type's check, which runs after all of them.
bool Builder::BuildComponent(const Json& j, GameObject& g, std::size_t index) {
    std::string prefix = "components[" + std::to_string(index) + "]";
    field_ = prefix;
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        return Fail("a component needs a \"type\"");
    std::string typeName = j["type"].get<std::string>();
    const ComponentType* type = ComponentTypes::Get().Find(typeName);
    field_ = prefix + ".type";
    if (!type) return Fail("unknown component type '" + typeName + "'");
    // Attached before its fields are read. The early returns below need no clean-up of their own,
    // because BuildObject deletes the whole object when this fails.
    Component* c = g.Attach(type->create(), type->frameFlags);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "type") continue;
        field_ = prefix + "." + it.key();
        const FieldInfo* f = type->FindField(it.key());
        if (!f) return Fail("unknown field of " + typeName);
        if (!f->read(*c, DataValue(&it.value()), *this)) return false;
    }
    field_ = prefix;
    if (type->check && !type->check(*c, *this)) return false;
    field_.clear();
    return true;
}

// Splits at the first slash: "Door/ExitPoint" looks for "ExitPoint" below each top-level object
// called "Door", and "Door" alone gives that object itself. Where several share the name, the
// first one that has the rest of the path wins.
GameObject* Builder::FindByPath(const std::vector<GameObject*>& roots, std::string_view path) const {
    std::string_view head = path.substr(0, path.find('/'));
    std::string_view rest = head.size() < path.size() ? path.substr(head.size() + 1) : std::string_view{};
    for (GameObject* r : roots) {
        if (r->name != head) continue;
        if (rest.empty()) return r;
        if (Transform* t = r->transform().Find(rest)) return &t->gameObject();
    }
    return nullptr;
}

bool Builder::ResolveReferences(const std::vector<GameObject*>& roots) {
    for (auto& ref : references_) {
        objectPath_ = ref.objectPath;
        field_ = ref.field;
        GameObject* target = FindByPath(roots, ref.path);
        if (!target) return Fail("dangling reference: no object at '" + ref.path + "'");
        if (!ref.assign(*target)) return false;
    }
    return true;
}

std::shared_ptr<const Json> Parse(const std::string& fileName, std::string_view text,
                                  std::optional<LoadError>& error) {
    // The library's exceptions end here and become a LoadError, so the callers deal with one kind
    // of failure. No object has been reached yet, so object path and field stay empty.
    try {
        return std::make_shared<const Json>(ParseJson(text));
    } catch (const Json::exception& e) {  // a syntax error or a number out of range (1e400)
        error = LoadError{fileName, "", "", std::string("not valid JSON: ") + e.what()};
        return nullptr;
    }
}

}  // namespace

// Empty parts are left out. File "a", object "Door" and field "layer" give "a: object 'Door':
// field 'layer': unknown layer 40"; an error at file level is just the file and the message.
std::string LoadError::ToString() const {
    std::string s = file;
    if (!objectPath.empty()) s += ": object '" + objectPath + "'";
    if (!field.empty()) s += ": field '" + field + "'";
    return PrintableText(s + ": " + message);  // names and values from the file, escaped
}

std::optional<LoadError> BuildFile(World& world, const std::string& path, int scene,
                                   Transform* parent, std::vector<GameObject*>& roots) {
    std::optional<LoadError> error;
    std::shared_ptr<const Json> json = LoadParsed(path, error);
    if (!json) return error;
    Builder builder(world, path, scene, 0);
    return builder.Build(*json, parent, roots);
}

// Goes round the cache: the text is parsed at each call and not stored under fileName. Templates
// it names still come from the cache.
std::optional<LoadError> BuildText(World& world, std::string_view fileName, std::string_view text,
                                   int scene, Transform* parent, std::vector<GameObject*>& roots) {
    std::optional<LoadError> error;
    auto json = Parse(std::string(fileName), text, error);
    if (!json) return error;
    Builder builder(world, std::string(fileName), scene, 0);
    return builder.Build(*json, parent, roots);
}

// Returns an empty list, with a line in the log, when the file is missing or has the wrong shape.
// Entries that are not strings are skipped silently, and the paths after them move down: ["a", 5,
// "b"] puts "b" at index 1.
std::vector<std::string> ReadSceneList() {
    std::vector<std::string> scenes;
    auto text = resources::LoadText("scenes/scenes.json");
    if (!text) {
        log::Write("scenes/scenes.json: file not found under " + resources::Root().string());
        return scenes;
    }
    Json j = ParseJsonOrDiscard(*text);
    if (j.is_discarded() || !j.contains("scenes") || !j["scenes"].is_array()) {
        log::Write("scenes/scenes.json: expected {\"scenes\": [paths]}");
        return scenes;
    }
    for (auto& s : j["scenes"])
        if (s.is_string()) scenes.push_back(s.get<std::string>());
    return scenes;
}

void ClearCache() {
    Cache().clear();
    KnownResources().clear();
}

}  // namespace engine::data
