#include "app/Registration.h"

#include "platform/animation/AnimationComponents.h"

void RegisterAllComponents() {
    // Engine modules first: game templates build on their components.
    engine::RegisterAnimationComponents();
}
