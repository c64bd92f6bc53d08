/*
 * Keeps an object's place in the tree, its transform and its components, and tells the scene about
 * changes when there is one. Only local transforms are stored: world values are worked out up the
 * parent chain on each call, and the world setters convert back to local ones. A null scene_ marks
 * a template, whose changes stay in its own fields. The component members at the end reach the
 * scene through their owner.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace bf {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // The old tag is kept aside because the scene is told after tag_ has changed and gets both.
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    if (scene_) scene_->tagChanged(*this, old);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent, so its own flag decides.
    if (scene_) scene_->refreshActive(*this, parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    bumpTransform();
}
void GameObject::setLocalRotation(Quat q) {
    localRotation_ = q;
    bumpTransform();
}
void GameObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    bumpTransform();
}

Mat4 GameObject::localToWorld() const {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 GameObject::position() const {
    // The local position is already in the parent's space, so this object's own rotation and scale
    // play no part.
    return parent_ ? parent_->localToWorld().transformPoint(localPosition_) : localPosition_;
}

Quat GameObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void GameObject::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->localToWorld().inverse().transformPoint(p) : p);
}

void GameObject::setRotation(Quat q) {
    setLocalRotation(parent_ ? (parent_->rotation().inverse() * q).normalized() : q);
}

void GameObject::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Vec3 GameObject::lossyScale() const {
    // Combines scales without looking at rotations, so it is only approximate for a turned child
    // of an unevenly scaled parent.
    return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
}

void GameObject::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angleAxis(degrees, axis);
    // The offset from the pivot is turned, then added back: (0, 0, 1) turned 90 degrees about +Y
    // around the origin lands on (1, 0, 0).
    Vec3 p = position();
    setPosition(point + q * (p - point));
    setRotation((q * rotation()).normalized());
}

GameObject* GameObject::findChild(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

GameObject& GameObject::createChild(std::string childName) {
    if (scene_) return scene_->create(std::move(childName), this);
    auto child = std::make_unique<GameObject>(std::move(childName));
    child->parent_ = this;
    GameObject& ref = *child;
    children_.push_back(std::move(child));
    return ref;
}

bool GameObject::isDescendantOf(const GameObject& other) const {
    for (auto* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

void GameObject::setParent(GameObject* newParent) {
    if (newParent == parent_) return;
    // Either case would make a loop in the tree, and the walks up through parent_ would never end.
    if (newParent && (newParent == this || newParent->isDescendantOf(*this))) {
        log::error("setParent: '" + name + "' cannot become a child of itself");
        return;
    }
    // Read before the move, since these are computed through parent_ and would afterwards describe
    // the pose under the new parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();

    // A template root is in no list. Its own children_ is searched instead, finds nothing, and the
    // call stops below with the object unchanged.
    auto& from = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    std::unique_ptr<GameObject> self;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == this) {
            self = std::move(*it);
            from.erase(it);
            break;
        }
    if (!self) {
        log::error("setParent: '" + name + "' is not owned by its parent or scene");
        return;
    }
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else if (scene_)
        scene_->roots_.push_back(std::move(self));
    else
        log::error("setParent: a template root cannot be detached");  // unreachable in practice

    // Must follow the change of parent_, because both setters convert into the current parent's
    // space.
    setPosition(worldPos);
    setRotation(worldRot);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3::one();
    // Divides the parent's scale out: world scale 6 under a parent of 2 gives 3. An axis the
    // parent flattens to 0 cannot be recovered and becomes 0.
    setLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                   ps.z != 0 ? worldScale.z / ps.z : 0});
    if (scene_) scene_->refreshActive(*this, newParent ? newParent->activeInHierarchy_ : true);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    // The owner is set and the component stored before the scene hears of it, so registration sees
    // a complete link.
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (scene_) scene_->registerComponent(ref);
}

// Component members that need the object and the scene.

Scene* Component::scene() const { return owner_ ? owner_->scene() : nullptr; }

// Needs an attached component: unlike scene(), it does not check the owner.
const std::string& Component::name() const { return owner_->name; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Scene* s = scene();
    // Under an inactive object or in a template only the flag changes.
    if (!s || !owner_->activeInHierarchy()) return;
    if (on)
        s->activateComponent(*this);
    else
        s->deactivateComponent(*this);
}

void Component::startSequence(Sequence sequence) {
    Scene* s = scene();
    if (!s || !owner_->activeInHierarchy()) {
        log::warning("sequence not started: '" + (owner_ ? owner_->name : std::string("?")) +
                     "' is inactive");
        return;
    }
    s->startSequence(*this, std::move(sequence));
}

void Component::stopAllSequences() {
    if (Scene* s = scene()) s->stopSequences(*this);
}

}  // namespace bf
