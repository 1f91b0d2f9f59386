/*
 * Maintains the parent and child links and derives world position, rotation and scale from local
 * values. RefreshWorld brings the parent up to date before combining, so a refresh climbs as far
 * as needed. The world setters store nothing in world space: they convert to the parent's space
 * and set local values. Sibling order is the order of the parent's children_ list.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace engine {
namespace {
// A zero axis gives 0 rather than infinity: (2, 0, 4) becomes (0.5, 0, 0.25).
Vector3 SafeInverse(Vector3 s) {
    auto inv = [](float v) { return v == 0 ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // Read before relinking, since afterwards the same calls would work from the new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    stale_ = false;  // force the subtree stale whatever it was
    MarkStale();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::One();
        // World scale 2 under a parent of scale 4 gives local scale 0.5. On an axis where the
        // parent's scale is 0, the local scale becomes 0 too.
        SetLocalScale(Vector3::Scale(worldScale, SafeInverse(parentScale)));
    }
    // Comes last because it can run enable and disable handlers, which should find the links and
    // pose finished.
    owner_.OnParentChanged();
}

void Transform::RemoveChild(Transform* child) { std::erase(children_, child); }

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Descends one name per level: "Body/Arm" looks for Body among the children, then Arm among
// Body's. The first sibling with a matching name is taken without backtracking, so a second Body
// holding the Arm is not tried. An empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->owner_.name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    parent_->RemoveChild(this);
    parent_->children_.push_back(this);
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    parent_->RemoveChild(this);
    // The limit is the size after removal: among three siblings, index 5 becomes 2, the last
    // place.
    const int clamped = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + clamped, this);
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::RefreshWorld() const {
    if (parent_) {
        parent_->UpdateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        // The parent's scale applies first, then its rotation, then its position: local x 1 under
        // an unrotated parent at x 10 with scale 2 lands at 12.
        worldPosition_ =
            parent_->worldPosition_ + parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    ++worldVersion_;
    stale_ = false;
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

// World rotation is parent times local, so the parent's inverse must multiply from the left.
void Transform::SetRotation(Quaternion q) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q); }

Vector3 Transform::TransformPoint(Vector3 local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    UpdateWorld();
    // Undoes TransformPoint in reverse order: position, rotation, then scale. An axis with zero
    // scale comes back as 0.
    return Vector3::Scale(SafeInverse(worldScale_), worldRotation_.Inverse() * (world - worldPosition_));
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    Vector3 dir = worldTarget - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays
    // as it is.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, up));
}

}  // namespace engine
