#pragma once
// Managers whose editor values are design data in a template file of their own (the level
// records, the rosters, the model and skin catalogues): the one T of the loaded scenes, else
// a copy of the template kept for the run. A template that does not load is logged with the
// engine's error (file, object path, field) and an empty T with its built-in values stands in,
// so the game goes on and the log says why.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

template <class T>
T* FindOrSpawnPersistent(std::string_view templatePath) {
    engine::World& world = engine::World::Current();
    if (T* found = world.FindObjectOfType<T>()) return found;
    engine::GameObject* made =
        world.Instantiate(templatePath, nullptr, engine::Vector3::Zero(), engine::Quaternion::Identity());
    T* spawned = made ? made->GetComponent<T>() : nullptr;
    if (made && !spawned) {
        engine::log::Write(std::string(templatePath) + ": the template's object lacks the component it is for");
        world.Destroy(made);
    }
    if (!spawned) {
        engine::log::Write(std::string(templatePath) + ": using the built-in values");
        made = world.CreateObject(std::string(templatePath));
        spawned = made->AddComponent<T>();
    }
    world.MarkPersistent(made);
    return spawned;
}
