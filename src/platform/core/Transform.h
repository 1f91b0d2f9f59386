#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// World values are cached: a change marks the transform and its subtree stale, and the next
// read of a world value brings the chain up to date (each transform once per change).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Hierarchy. SetParent keeps the world position, rotation and scale when worldPositionStays.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    // Detaches from the parent and keeps the world position.
    void DetachFromParent() { SetParent(nullptr, true); }
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Room for `count` children without the list growing: for what pooled effects are hung
    // on during play (a character's stun stars, a hook's chain).
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    // Child by path of names separated by '/', such as "Datas/BG"; nullptr when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Moves to that place among the siblings (clamped to the ends).
    void SetSiblingIndex(int index);

    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        MarkStale();
    }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        MarkStale();
    }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        MarkStale();
    }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    // World values.
    // Inline: most reads find the cached values up to date (a few instructions).
    Vector3 position() const {
        UpdateWorld();
        return worldPosition_;
    }
    Quaternion rotation() const {
        UpdateWorld();
        return worldRotation_;
    }
    Vector3 lossyScale() const {
        UpdateWorld();
        return worldScale_;
    }
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    // Goes up each time the world values are brought up to date after a change (of this
    // transform or a parent): equal counts mean the same world position, rotation and scale.
    std::uint64_t worldVersion() const {
        UpdateWorld();
        return worldVersion_;
    }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }

    void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

private:
    friend class World;
    void RemoveChild(Transform* child);
    // A stale transform's subtree is stale too, so marking stops at one already stale.
    void MarkStale() {
        if (stale_) return;
        stale_ = true;
        for (Transform* c : children_) c->MarkStale();
    }
    void UpdateWorld() const {
        if (stale_) RefreshWorld();
    }
    void RefreshWorld() const;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    mutable bool stale_ = true;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::One();
    mutable std::uint64_t worldVersion_ = 0;
};

}  // namespace engine
