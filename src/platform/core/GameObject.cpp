/*
 * Keeps an object's cached active state in step with its own flag, its parent and its destruction,
 * and passes changes down to components and children. Before MarkLive has run, SetActive only
 * stores the flag and OnParentChanged does nothing; afterwards both go through RefreshHierarchy,
 * which may call handlers.
 */
#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

int GameObject::sceneIndex() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    // Only the root's scene_ is read; the value stored in a child has no effect while it has a
    // parent.
    return t->gameObject().scene_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!live_) return;
    const Transform* p = transform_.parent();
    RefreshHierarchy(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::RefreshHierarchy(bool parentActive) {
    // Set before the handlers run, so they see the new state. With activeSelf_ true under an
    // inactive parent this gives false, and the object comes back when the parent does.
    activeInHierarchy_ = parentActive && activeSelf_ && !IsDestroying();
    world_.NoteFindableChange();
    // Handlers may add components or children: index, and re-read the sizes.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshActive();
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().RefreshHierarchy(activeInHierarchy_);
}

void GameObject::MarkLive(bool parentActive) {
    live_ = true;
    activeInHierarchy_ = parentActive && activeSelf_ && !IsDestroying();
    world_.NoteFindableChange();
    for (Transform* child : transform_.children()) child->gameObject().MarkLive(activeInHierarchy_);
}

void GameObject::OnParentChanged() {
    if (!live_) return;
    const Transform* p = transform_.parent();
    RefreshHierarchy(p ? p->gameObject().activeInHierarchy_ : true);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t frameFlags) {
    Component* c = component.get();
    // Owner and flags must be in place first: on a live object RefreshActive can run Awake at
    // once.
    c->owner_ = this;
    c->frameFlags_ = frameFlags;
    components_.push_back(std::move(component));
    world_.NoteFindableChange();
    if (frameFlags != 0) world_.RegisterFrameComponent(c);
    if (live_) c->RefreshActive();
    return c;
}

}  // namespace engine
