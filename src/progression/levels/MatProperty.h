#pragma once
// The colours of the levels' walls and ground: a list of looks, one of which each level
// wears. The walls take a vertical gradient (down colour, top colour, the height where the
// top colour is reached), a metallic value and a smoothness; the ground takes one colour.
// Design data: the file "progression/MatProperty", a template whose object carries the
// ScensGroundColorManager with its list.
#include <string>
#include <vector>

#include "platform/data/FieldReaders.h"
#include "platform/math/Color.h"

struct MatProperty {
    struct Datas {
        engine::Color _GroundColor{0.36f, 0.4f, 0.34f, 1};
        engine::Color _DownColor{0.55f, 0.52f, 0.6f, 1};
        engine::Color _TopColor{0.55f, 0.52f, 0.6f, 1};
        float _TopY = 2;
        float Metallic = 0;
        float Smmthness = 0.3f;
    };

    std::vector<Datas> matList;
    int index = 0;
    std::string wallMat = "Wall";      // the shared material of every wall
    std::string groundMat = "Ground";  // the shared material of every floor

    // The look of a level: entry (level + 1) mod the list's length; nullptr for an empty list.
    const Datas* ForLevel(int level) const;
    // Applies `entry` to the two shared materials.
    void Apply(const Datas& entry) const;
    // Design-time tools: the materials' current values as a new entry, or over entry `index`
    // (clamped), and entry `index` applied.
    void AddMatProperty();
    void UpdateMatProperty();
    void UseMatProperty() const;

private:
    Datas Capture() const;
};

bool ReadField(const engine::DataValue& v, MatProperty::Datas& out, engine::LoadContext& ctx);
bool ReadField(const engine::DataValue& v, MatProperty& out, engine::LoadContext& ctx);
