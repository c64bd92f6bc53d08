#pragma once
// Components live on scene objects. The scene calls their handlers; a
// behaviour overrides the ones it needs. `Behaviour<T>` gives a component its
// copy for templates from T's own copy constructor, so no behaviour writes
// cloning code; fields that must not be copied (engine handles, caches) are
// wrapped in `Transient<>`.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace bf {

class GameObject;
class Scene;
class Collider;
struct Contact;

// Which per-frame handlers a component overrides; the scene calls only those.
enum HandlerBits : uint8_t {
    kHandlesFixedUpdate = 1,
    kHandlesUpdate = 2,
    kHandlesLateUpdate = 4,
    kHandlesAll = 7,
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), handlers_(o.handlers_), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    // Null for components of templates, which live outside any scene.
    Scene* scene() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Runs the sequence to its first wait at once; it then belongs to this
    // component. Ignored (with a log line) on an inactive object.
    void startSequence(Sequence sequence);
    void stopAllSequences();

    virtual std::unique_ptr<Component> clone() const = 0;

    // Handlers, called by the scene.
    virtual void onCreate() {}  // once, when first active in the scene
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}  // once, before the first update or physics step
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onFixedUpdate() {}  // before each physics step
    virtual void onContactBegin(const Contact&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onJointBreak(float /*breakForce*/) {}  // a joint on this object broke
    virtual void onDestroy() {}

protected:
    uint8_t handlers_ = kHandlesAll;  // Behaviour<T> narrows it to what T overrides

private:
    friend class Scene;
    friend class GameObject;
    static constexpr size_t kNoIndex = std::numeric_limits<size_t>::max();
    static constexpr size_t kPending = kNoIndex - 1;  // waiting to be merged into a handler list
    // Places in the scene's lists: every component, then those with each handler.
    static constexpr int kLists = 4;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableSent_ = false;  // onEnable delivered and not yet undone
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool hadSequences_ = false;  // started one once: stopping needs a look
    size_t listIndex_[kLists] = {kNoIndex, kNoIndex, kNoIndex, kNoIndex};
    uint64_t serial_ = 0;  // creation order in its scene
};

template <class T>
constexpr uint8_t handlerMaskOf() {
    using Plain = void (Component::*)();
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::onFixedUpdate), Plain>) m |= kHandlesFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onUpdate), Plain>) m |= kHandlesUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), Plain>) m |= kHandlesLateUpdate;
    return m;
}

template <class Derived, class Base = Component>
class Behaviour : public Base {
public:
    using Base::Base;
    Behaviour() { this->handlers_ = handlerMaskOf<Derived>(); }
    Behaviour(const Behaviour& o) : Base(o) { this->handlers_ = handlerMaskOf<Derived>(); }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// A member that a copied component starts afresh instead of copying.
template <class T>
class Transient {
public:
    Transient() = default;
    Transient(const Transient&) : value_() {}
    Transient& operator=(const Transient&) { return *this; }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    T& get() { return value_; }
    const T& get() const { return value_; }

private:
    T value_{};
};

}  // namespace bf
