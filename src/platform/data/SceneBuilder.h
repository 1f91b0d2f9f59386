#pragma once
// Builds scene objects from data files. A scene file is {"objects": [object, ...]}; a
// template file is one object. An object:
//   { "name": "Door", "tag": "Exit", "layer": "Wall", "active": true, "persistent": false,
//     "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "Door", "openTime": 1.5, "exit": "Door/ExitPoint" } ],
//     "children": [ ... ] }
// or an instance of a template: { "template": "Templates/Coin", "name": ..., "position": ... }.
// Any unknown key, type or field, a value of the wrong type, or a path that names no object
// stops the load with an error naming the file, the object path and the field; nothing of the
// file is left behind. Built objects are not live yet: World::BringLive starts them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace engine::data {

struct LoadError {
    std::string file;
    std::string objectPath;  // "Canvas/Panel/Button"; empty at file level
    std::string field;       // "components[0].openTime"; empty when not about a field
    std::string message;
    std::string ToString() const;
};

// Builds the objects of the resource `path` (a scene or a template) into `world`, in scene
// `scene`, under `parent` when given. On success `roots` holds the top-level objects.
std::optional<LoadError> BuildFile(World& world, const std::string& path, int scene,
                                   Transform* parent, std::vector<GameObject*>& roots);
// The same from text in memory; `fileName` is used in messages.
std::optional<LoadError> BuildText(World& world, std::string_view fileName, std::string_view text,
                                   int scene, Transform* parent, std::vector<GameObject*>& roots);

// Scene paths by index, from "scenes/scenes.json" ({"scenes": ["scenes/start", ...]}).
std::vector<std::string> ReadSceneList();
// Forgets parsed files and the template paths found (after assets changed on disk).
void ClearCache();

}  // namespace engine::data
