#pragma once
// ScensGroundColorManager: gives each level the look of its entry in the level looks
// (MatProperty): entry (level number + 1) mod the number of entries, applied to the shared
// wall and ground materials when a level scene starts.
#include "platform/core/Component.h"
#include "progression/levels/MatProperty.h"

class ScensGroundColorManager : public engine::Component {
public:
    static constexpr const char* kLooksFile = "progression/MatProperty";

    // ---- editor values ----
    MatProperty matProperty;

    // The live manager (the looks file on first use).
    static ScensGroundColorManager* Instance();
    void Awake() override;
    // The look of `level` on the walls and the ground; nothing for an empty list.
    void ApplyForLevel(int level) const;
};
