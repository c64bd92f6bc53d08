#pragma once
// The scene: owns the running objects and drives the frame.
//
// One frame, in order:
//   1. systems' beginFrame (input is gathered);
//   2. pending first-run handlers; then, while a whole fixed step of game time
//      is due: every onFixedUpdate, the systems' fixedStep (the physics step
//      and its contact and trigger handlers), pending first-run handlers;
//   3. pending first-run handlers (also for objects made by them);
//   4. onUpdate, then due sequences, then onLateUpdate;
//   5. systems' render, systems' endFrame, then pending destructions.
// Handlers run in creation order. A handler that throws is logged with its
// object's name and the frame goes on.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/sequence.h"

namespace bf {

struct Time {
    double time = 0;  // game time at the start of this frame
    double unscaledTime = 0;
    float deltaTime = 0;  // real frame time x time scale; the step inside fixed steps
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.333f;  // cap of one frame's game time
    double fixedTime = 0;
    bool inFixedStep = false;
    uint64_t frameCount = 0;
};

// Engine services that take part in the frame (physics, input, rendering).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void beginFrame(Scene&) {}
    virtual void fixedStep(Scene&, float /*dt*/) {}
    virtual void render(Scene&) {}
    virtual void endFrame(Scene&) {}
};

constexpr int kLayerCount = 32;
using LayerMask = uint32_t;
inline constexpr LayerMask layerBit(int layer) { return LayerMask(1) << layer; }

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Objects.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // A deep copy of `original` with every component, at its own local pose.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    // A deep copy at a world position and rotation, optionally under a parent.
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    // Takes effect at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    size_t objectCount() const { return objectCount_; }

    // First active object with the tag, or null.
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    template <class T>
    T* findComponent() const {
        for (auto* c : lists_[0])
            if (c && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    // Layers.
    const std::string& layerName(int layer) const { return layerNames_[size_t(layer)]; }
    void setLayerName(int layer, std::string name) { layerNames_[size_t(layer)] = std::move(name); }
    // -1 when no layer has the name.
    int layerByName(const std::string& name) const;
    LayerMask maskOf(std::initializer_list<const char*> names) const;

    // Time.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // Negative stops time; a value that is not a number, or infinite, is taken as 1.
    void setTimeScale(float s) { time_.timeScale = !std::isfinite(s) ? 1 : s < 0 ? 0 : s; }

    // One frame of `realSeconds` of real time.
    void frame(float realSeconds);

    // Services, one per type; a service that is a SceneSystem joins the frame.
    template <class T>
    T& setService(std::unique_ptr<T> service) {
        T& ref = *service;
        auto key = std::type_index(typeid(T));
        removeSystem(findService(key));
        if constexpr (std::is_base_of_v<SceneSystem, T>) systems_.push_back(&ref);
        services_[key] = std::shared_ptr<void>(std::move(service));
        serviceOrder_.push_back(key);
        return ref;
    }
    template <class T>
    T* service() const {
        return static_cast<T*>(findService(std::type_index(typeid(T))));
    }

    // Called by the engine's own parts.
    void startSequence(Component& owner, Sequence sequence);
    void stopSequences(Component& owner);
    template <class F>
    void invoke(Component& c, const char* handler, F&& f);
    void logException(const Component& c, const char* handler, const char* what) const;

private:
    friend class GameObject;
    friend class Component;
    struct Running {
        Component* owner;
        std::weak_ptr<char> ownerLife;
        Sequence::Handle handle;
        bool dead = false;
        bool running = false;
    };

    void* findService(std::type_index key) const;
    void removeSystem(void* service);
    void adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    void registerTree(GameObject& object);
    void registerComponent(Component& c);
    void refreshActive(GameObject& object, bool parentActive);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void tagChanged(GameObject& object, const std::string& oldTag);
    void flushStarts();
    void runFixedSteps();
    void resumeSequences();
    void processDestroys();
    void compactOrder();
    void enlist(Component& c);
    void delist(Component& c);
    void listHandlers(Component& c);
    void unlistHandlers(Component& c);
    void mergePending(int list);
    void runHandlers(int list, const char* name, void (Component::*handler)());
    void killTree(GameObject& object);

    std::vector<std::unique_ptr<GameObject>> roots_;
    // Creation order: every component, then the active and enabled ones that
    // have a fixed, frame or late handler (so pooled objects lying inactive
    // cost a frame nothing); null where removed until the end of the frame.
    std::array<std::vector<Component*>, 4> lists_;
    // Handler lists' components that came back with an older place in the
    // order, merged in before the list's next pass.
    std::array<std::vector<Component*>, 4> pending_;
    std::array<uint64_t, 4> lastSerial_{};
    uint64_t nextSerial_ = 1;
    std::array<size_t, 4> holes_{};  // null places in each of lists_
    std::vector<Ref<Component>> startQueue_;
    std::vector<Running> sequences_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::unordered_map<std::string, std::vector<GameObject*>> byTag_;
    std::vector<std::vector<GameObject*>*> deadTags_;  // tag lists holding destroyed objects
    std::array<std::string, kLayerCount> layerNames_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::type_index> serviceOrder_;
    std::vector<SceneSystem*> systems_;
    Time time_;
    double accumulator_ = 0;
    size_t objectCount_ = 0;
    bool tearingDown_ = false;
};

template <class F>
void Scene::invoke(Component& c, const char* handler, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        logException(c, handler, e.what());
    } catch (...) {
        logException(c, handler, "unknown exception");
    }
}

}  // namespace bf
