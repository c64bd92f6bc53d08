/*
 * Runs a tree of game objects: it creates or copies them, sends their components lifecycle calls,
 * steps each frame and removes what was destroyed. New trees pass through adopt(), which registers
 * every part before activating any, and onStart waits in a queue for the next flush. Components
 * with per-frame handlers sit in lists kept in creation order; removal leaves a null hole, so a
 * loop over a list stays valid while handlers change the scene. Destruction is queued and carried
 * out at the end of frame(), so pointers taken earlier in the frame stay usable.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace bf {

namespace {
// Objects without a tag are not indexed: there are tens of thousands of them.
const std::string kUntagged = "Untagged";
// Indexed by list number: 0 holds every component, 1 to 3 those with fixed, normal and late
// updates. frame() and runFixedSteps() use these numbers directly, so the order must not change.
constexpr uint8_t kListBits[4] = {kHandlesAll, kHandlesFixedUpdate, kHandlesUpdate,
                                  kHandlesLateUpdate};
// Start queue entries kept between frames: many more than a frame's spawns.
constexpr size_t kKeptStarts = 4096;
}  // namespace

// Needs promise().scene, which startSequence() sets before the first resume. Both limits must
// pass: waiting 0.5 seconds in frame 10 at time 2.0 resumes no earlier than frame 11 and time 2.5,
// and a wait of 0 still skips to the next frame.
void Wait::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    const Time& t = p.scene->time();
    p.resumeAt = t.time + double(seconds);
    p.minFrame = t.frameCount + 1;
}

Scene::Scene() {
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
}

Scene::~Scene() {
    tearingDown_ = true;
    // Objects go first, so that their components can still reach the services.
    for (auto& r : roots_)
        if (r->activeInHierarchy_) refreshActive(*r, false);
    // By now every active tree has had its onDisable calls, so no onDestroy runs while another
    // object is still active.
    for (auto& r : roots_) killTree(*r);
    // Coroutine frames go before the objects, since destroying a frame runs the destructors of its
    // locals, which may still refer to components.
    for (auto& s : sequences_)
        if (s.handle) s.handle.destroy();
    sequences_.clear();
    roots_.clear();
    systems_.clear();
    // Reverse order lets a service use, in its destructor, those listed ahead of it.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
}

void* Scene::findService(std::type_index key) const {
    auto it = services_.find(key);
    return it == services_.end() ? nullptr : it->second.get();
}

void Scene::removeSystem(void* service) {
    if (!service) return;
    std::erase_if(systems_, [&](SceneSystem* s) { return static_cast<void*>(s) == service; });
}

// When two layers share a name the lower index wins; an unknown name gives -1.
int Scene::layerByName(const std::string& name) const {
    for (int i = 0; i < kLayerCount; ++i)
        if (layerNames_[size_t(i)] == name) return i;
    return -1;
}

LayerMask Scene::maskOf(std::initializer_list<const char*> names) const {
    LayerMask m = 0;
    for (auto* n : names) {
        // Unknown names are skipped, so a list with no known name gives an empty mask.
        int l = layerByName(n);
        if (l >= 0) m |= layerBit(l);
    }
    return m;
}

// ---- creation -------------------------------------------------------------

GameObject& Scene::create(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    // Taken before the pointer is moved away; the object itself stays at its heap address.
    GameObject& ref = *obj;
    adopt(std::move(obj), parent);
    return ref;
}

namespace {
// Copies one object with its name and layer, not its subtree; instantiate() walks the children and
// fills in the rest.
std::unique_ptr<GameObject> cloneTree(const GameObject& src, CloneContext& ctx) {
    auto copy = std::make_unique<GameObject>(src.name);
    ctx.map(&src, copy.get());
    copy->layer = src.layer;
    return copy;
}
}  // namespace

GameObject& Scene::instantiate(const GameObject& original, GameObject* parent) {
    // The overload reads these values as world space when a parent is given, so the original's
    // local numbers become the copy's world pose.
    return instantiate(original, original.localPosition(), original.localRotation(), parent);
}

GameObject& Scene::instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               GameObject* parent) {
    // Must be alive while components are cloned: copying a Ref registers it with the current
    // context, and resolve() later re-points it.
    CloneContext ctx;
    // Objects first, so that references between parts of the copy can be mapped.
    struct Pair {
        const GameObject* src;
        GameObject* dst;
    };
    std::vector<Pair> pairs;
    std::unique_ptr<GameObject> root;
    {
        root = cloneTree(original, ctx);
        pairs.push_back({&original, root.get()});
        // The vector doubles as a breadth-first work list and grows inside the loop, hence the
        // index and the pointers copied out of the entry.
        for (size_t i = 0; i < pairs.size(); ++i) {
            const GameObject* s = pairs[i].src;
            GameObject* d = pairs[i].dst;
            d->tag_ = s->tag_;
            d->activeSelf_ = s->activeSelf_;
            d->localPosition_ = s->localPosition_;
            d->localRotation_ = s->localRotation_;
            d->localScale_ = s->localScale_;
            for (auto& ch : s->children_) {
                auto c = cloneTree(*ch, ctx);
                c->parent_ = d;
                pairs.push_back({ch.get(), c.get()});
                d->children_.push_back(std::move(c));
            }
        }
    }
    for (auto& p : pairs)
        for (auto& c : p.src->components_) {
            auto copy = c->clone();
            ctx.map(c.get(), copy.get());
            copy->owner_ = p.dst;
            // The copy starts its own life: with these flags cleared, adoption sends it onCreate,
            // onEnable and later onStart, whatever the original has been through.
            copy->created_ = copy->started_ = copy->enableSent_ = copy->startQueued_ = false;
            copy->destroyQueued_ = false;
            p.dst->components_.push_back(std::move(copy));
        }
    // Waits until all components are mapped, because a reference may point to one cloned after its
    // holder. Tracked references must stay at their addresses until this call.
    ctx.resolve();

    GameObject& ref = *root;
    root->localPosition_ = position;
    root->localRotation_ = rotation;
    root->parent_ = nullptr;
    if (parent) {
        // Place in world terms relative to the parent.
        root->parent_ = parent;
        root->setPosition(position);
        root->setRotation(rotation);
        // The parent was set only so that the world pose could be converted; adopt() makes the
        // real link.
        root->parent_ = nullptr;
    }
    adopt(std::move(root), parent);
    return ref;
}

void Scene::adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject& ref = *object;
    ref.parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(object));
    else
        roots_.push_back(std::move(object));
    // The whole tree is registered before anything is activated, so an onCreate handler can
    // already find any part of it through the scene.
    registerTree(ref);
    // onCreate and onEnable run inside this call, before create() or instantiate() returns. Under
    // an inactive parent nothing runs until that parent becomes active.
    refreshActive(ref, parent ? parent->activeInHierarchy_ : true);
}

void Scene::registerTree(GameObject& object) {
    object.scene_ = this;
    ++objectCount_;
    if (object.tag_ != kUntagged) byTag_[object.tag_].push_back(&object);
    // An object's components get their serials before those of its children, which makes handlers
    // run parent first.
    for (auto& c : object.components_) enlist(*c);
    for (auto& ch : object.children_) registerTree(*ch);
}

void Scene::registerComponent(Component& c) {
    enlist(c);
    // On an inactive object the component is only registered; its onCreate comes when the object
    // is activated.
    if (c.owner_->activeInHierarchy_) activateComponent(c);
}

void Scene::enlist(Component& c) {
    // Serials only grow, so appending keeps list 0 in creation order, and the stored index lets
    // delist() find the slot without a search.
    c.serial_ = nextSerial_++;
    c.listIndex_[0] = lists_[0].size();
    lists_[0].push_back(&c);
}

void Scene::delist(Component& c) {
    unlistHandlers(c);
    if (c.listIndex_[0] != Component::kNoIndex) {
        // A hole rather than an erase: erasing would shift later entries and make their stored
        // indexes wrong.
        lists_[0][c.listIndex_[0]] = nullptr;
        c.listIndex_[0] = Component::kNoIndex;
        ++holes_[0];
    }
}

// Into the handler lists while active and enabled, keeping creation order:
// a newer component goes to the end, an older one waits for a merge.
void Scene::listHandlers(Component& c) {
    for (int l = 1; l < Component::kLists; ++l) {
        if (!(c.handlers_ & kListBits[l]) || c.listIndex_[l] != Component::kNoIndex) continue;
        auto& list = lists_[size_t(l)];
        // If the last serial listed is 57, component 60 is appended but a re-enabled 40 goes to
        // pending_, since inserting it now would shift entries under a running loop.
        if (c.serial_ > lastSerial_[size_t(l)]) {
            c.listIndex_[l] = list.size();
            list.push_back(&c);
            lastSerial_[size_t(l)] = c.serial_;
        } else {
            c.listIndex_[l] = Component::kPending;
            pending_[size_t(l)].push_back(&c);
        }
    }
}

void Scene::unlistHandlers(Component& c) {
    for (int l = 1; l < Component::kLists; ++l) {
        size_t& at = c.listIndex_[l];
        if (at == Component::kPending) {
            // Handler loops do not walk the pending list, so here the entry can be erased
            // outright.
            std::erase(pending_[size_t(l)], &c);
        } else if (at != Component::kNoIndex) {
            lists_[size_t(l)][at] = nullptr;
            ++holes_[size_t(l)];
        }
        at = Component::kNoIndex;
    }
}

void Scene::mergePending(int l) {
    auto& pending = pending_[size_t(l)];
    if (pending.empty()) return;
    auto bySerial = [](const Component* a, const Component* b) { return a->serial_ < b->serial_; };
    std::sort(pending.begin(), pending.end(), bySerial);
    auto& list = lists_[size_t(l)];
    // Holes must go before the merge, because the comparison reads serial_ through each pointer.
    std::erase(list, nullptr);
    std::vector<Component*> merged;
    merged.reserve(list.size() + pending.size());
    std::merge(list.begin(), list.end(), pending.begin(), pending.end(), std::back_inserter(merged),
               bySerial);
    list = std::move(merged);
    pending.clear();
    holes_[size_t(l)] = 0;
    // Every slot may have moved, and merged components still carry kPending until they get their
    // index here.
    for (size_t i = 0; i < list.size(); ++i) list[i]->listIndex_[l] = i;
    lastSerial_[size_t(l)] = list.empty() ? 0 : list.back()->serial_;
}

void Scene::tagChanged(GameObject& object, const std::string& oldTag) {
    // Expects tag_ to hold the new tag already. The object joins the end of its new list, so
    // earlier holders are found first.
    if (oldTag != kUntagged) std::erase(byTag_[oldTag], &object);
    if (object.tag_ != kUntagged) byTag_[object.tag_].push_back(&object);
}

// ---- activation -----------------------------------------------------------

void Scene::refreshActive(GameObject& object, bool parentActive) {
    bool now = parentActive && object.activeSelf_ && !object.dead_;
    bool was = object.activeInHierarchy_;
    if (now == was) {
        // Children may still differ (a freshly adopted tree starts all false).
        if (now)
            for (auto& ch : object.children_) refreshActive(*ch, true);
        return;
    }
    // Set before the handlers run, so they see the new state and a nested call for the same state
    // does not repeat them.
    object.activeInHierarchy_ = now;
    if (now) {
        // Indexed because a handler may add components while this runs. One that was already
        // activated on registration is met again here, and its created_ and enableSent_ flags keep
        // the calls from repeating.
        for (size_t i = 0; i < object.components_.size(); ++i)
            activateComponent(*object.components_[i]);
        // The flag is read again for each child, since a handler may have deactivated this object
        // in the meantime.
        for (size_t i = 0; i < object.children_.size(); ++i)
            refreshActive(*object.children_[i], object.activeInHierarchy_);
    } else {
        for (size_t i = 0; i < object.components_.size(); ++i)
            deactivateComponent(*object.components_[i]);
        for (size_t i = 0; i < object.children_.size(); ++i)
            refreshActive(*object.children_[i], false);
    }
}

void Scene::activateComponent(Component& c) {
    if (!c.owner_->activeInHierarchy_) return;
    if (!c.created_) {
        // Set before the call so that a nested activation cannot send onCreate twice. A disabled
        // component on an active object still gets onCreate, but no onEnable or onStart.
        c.created_ = true;
        invoke(c, "onCreate", [&] { c.onCreate(); });
        if (!c.owner_->activeInHierarchy_) return;  // onCreate may deactivate its object
    }
    if (c.enabled_ && !c.enableSent_) {
        c.enableSent_ = true;
        // Listing it before onStart is harmless, as runHandlers() skips components that have not
        // started.
        listHandlers(c);
        invoke(c, "onEnable", [&] { c.onEnable(); });
        // Once started, a component is not queued again, so enabling it later sends only onEnable.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.emplace_back(&c);
        }
    }
}

void Scene::deactivateComponent(Component& c) {
    // onDisable goes only to a component that was sent onEnable, which keeps the two paired.
    if (c.enableSent_) {
        c.enableSent_ = false;
        unlistHandlers(c);
        invoke(c, "onDisable", [&] { c.onDisable(); });
    }
    // Disabling just the component leaves its sequences running; they stop when the object becomes
    // inactive.
    if (!c.owner_->activeInHierarchy_) stopSequences(c);
}

// ---- destruction ----------------------------------------------------------

void Scene::destroy(GameObject& object) {
    // A repeated request is ignored, as is an object of another scene. The object keeps working
    // until processDestroys() reaches it.
    if (object.scene_ != this || object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyObjects_.emplace_back(&object);
}

void Scene::destroy(Component& component) {
    if (component.scene() != this || component.destroyQueued_) return;
    component.destroyQueued_ = true;
    destroyComponents_.emplace_back(&component);
}

void Scene::killTree(GameObject& object) {
    // Children go first, so onDestroy runs from the leaves upwards. Objects are only marked dead
    // here; their memory is freed when the owning list drops them.
    for (auto& ch : object.children_) killTree(*ch);
    for (auto& c : object.components_) {
        stopSequences(*c);
        // A component that was never activated had no onCreate and so gets no onDestroy.
        if (c->created_) invoke(*c, "onDestroy", [&] { c->onDestroy(); });
        delist(*c);
    }
    // Lookups skip the dead; their tag lists are swept once the batch is done.
    if (!tearingDown_ && object.tag_ != kUntagged) {
        // The address is kept until the sweep in processDestroys(), so byTag_ must not move its
        // lists when other tags are added.
        auto* list = &byTag_[object.tag_];
        if (std::find(deadTags_.begin(), deadTags_.end(), list) == deadTags_.end())
            deadTags_.push_back(list);
    }
    object.dead_ = true;
    --objectCount_;
}

void Scene::processDestroys() {
    // Destroying may queue more destruction (onDestroy handlers); drain it all.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // The batch is moved out so that requests made by handlers go into a fresh queue and are
        // taken in the next round.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            GameObject& owner = *c->owner_;
            deactivateComponent(*c);
            // Needed besides deactivateComponent(), which leaves sequences running while the owner
            // is active.
            stopSequences(*c);
            if (c->created_) invoke(*c, "onDestroy", [&] { c->onDestroy(); });
            delist(*c);
            std::erase_if(owner.components_, [&](auto& p) { return p.get() == c; });
        }

        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        std::vector<GameObject*> parents;
        bool touchRoots = false;
        for (auto& r : objs) {
            GameObject* o = r.get();
            // A parent handled earlier in this batch has already killed its queued child, which
            // still exists but is marked dead.
            if (!o || o->dead_) continue;
            if (o->activeInHierarchy_) {
                // Deactivating first sends onDisable to the whole subtree before any onDestroy.
                o->activeSelf_ = false;
                refreshActive(*o, false);
            }
            killTree(*o);
            if (o->parent_)
                parents.push_back(o->parent_);
            else
                touchRoots = true;
        }
        // Must come before the erasures below, since the test reads dead_ through pointers to
        // objects they free.
        for (auto* list : deadTags_)
            std::erase_if(*list, [](const GameObject* g) { return g->dead_; });
        deadTags_.clear();
        auto isDead = [](const std::unique_ptr<GameObject>& p) { return p->dead_; };
        std::sort(parents.begin(), parents.end());
        parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
        for (auto* p : parents)
            if (!p->dead_) std::erase_if(p->children_, isDead);
        if (touchRoots) std::erase_if(roots_, isDead);
        // Dead parents take their subtrees with them when their own owner erases them.
    }
    compactOrder();
}

// The handler lists close up every frame. The list of every component is
// only searched, skipping holes, so it closes up once they are half of it:
// a collapse destroying a few joints a frame no longer renumbers all of them.
void Scene::compactOrder() {
    for (int l = 0; l < Component::kLists; ++l) {
        size_t& holes = holes_[size_t(l)];
        auto& list = lists_[size_t(l)];
        // With 10000 entries, list 0 is left alone until it has 5000 holes.
        if (!holes || (l == 0 && holes * 2 < list.size())) continue;
        // Entries ahead of the first hole keep their place, so only those after it are renumbered.
        auto from = std::find(list.begin(), list.end(), nullptr);
        const size_t first = size_t(from - list.begin());
        list.erase(std::remove(from, list.end(), nullptr), list.end());
        for (size_t i = first; i < list.size(); ++i) list[i]->listIndex_[l] = i;
        // If serials 3, 7 and 9 were listed and 9 left, the mark falls to 7 and a returning 8 can
        // be appended without a merge. List 0 does not use the mark.
        lastSerial_[size_t(l)] = l == 0 || list.empty() ? 0 : list.back()->serial_;
        holes = 0;
    }
}

void Scene::runHandlers(int list, const char* name, void (Component::*handler)()) {
    // Components made by a handler wait for the next frame.
    mergePending(list);
    const auto& items = lists_[size_t(list)];
    // Removal leaves holes, so the list cannot shrink during the loop, and components appended by
    // a handler lie beyond n.
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = items[i];
        if (c && c->started_ && c->isActiveAndEnabled()) invoke(*c, name, [&] { (c->*handler)(); });
    }
}

// ---- sequences ------------------------------------------------------------

void Scene::startSequence(Component& owner, Sequence sequence) {
    // The scene takes over the coroutine handle and destroys it later in resumeSequences() or the
    // destructor.
    auto h = sequence.release();
    if (!h) return;
    h.promise().scene = this;
    // Lets stopSequences() return without a scan for components that never started one.
    owner.hadSequences_ = true;
    sequences_.push_back({&owner, owner.life(), h});
    size_t index = sequences_.size() - 1;
    sequences_[index].running = true;
    // The body runs up to its first wait before this returns, and it may start further sequences,
    // which is why the entry is found by index.
    h.resume();
    Running& r = sequences_[index];  // the vector may have grown meanwhile
    r.running = false;
    if (auto err = h.promise().error) {
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& e) {
            logException(owner, "sequence", e.what());
        } catch (...) {
            logException(owner, "sequence", "unknown exception");
        }
        r.dead = true;
    }
    if (h.done()) r.dead = true;
}

void Scene::stopSequences(Component& owner) {
    if (!owner.hadSequences_) return;
    // Only marks them: a component may stop its sequences from inside one of them, and a coroutine
    // must not be destroyed while it runs.
    for (auto& r : sequences_)
        if (r.owner == &owner) r.dead = true;
}

void Scene::resumeSequences() {
    // Sequences started during this loop have already run to their first wait and are left for the
    // next frame.
    const size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        if (sequences_[i].dead) continue;
        if (sequences_[i].ownerLife.expired()) {
            sequences_[i].dead = true;
            continue;
        }
        // The handle is copied out because resuming may grow sequences_ and move its entries; the
        // promise lives in the coroutine frame and stays put.
        auto h = sequences_[i].handle;
        auto& p = h.promise();
        // The small tolerance keeps rounding in the summed time from delaying a wait by a whole
        // frame.
        if (time_.frameCount < p.minFrame || time_.time + 1e-9 < p.resumeAt) continue;
        Component* owner = sequences_[i].owner;
        sequences_[i].running = true;
        h.resume();
        sequences_[i].running = false;
        if (auto err = p.error) {
            p.error = nullptr;
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                logException(*owner, "sequence", e.what());
            } catch (...) {
                logException(*owner, "sequence", "unknown exception");
            }
            sequences_[i].dead = true;
        }
        if (h.done()) sequences_[i].dead = true;
    }
    // Finished entries are freed after the loop, so indexes stay valid while sequences are being
    // resumed.
    for (auto& r : sequences_)
        if (r.dead && !r.running && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(sequences_, [](const Running& r) { return !r.handle; });
}

// ---- the frame ------------------------------------------------------------

void Scene::flushStarts() {
    // The size is read on each round, so a component activated by an onStart handler is started in
    // the same flush.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (!c) continue;
        // Cleared before the checks, so a component skipped as disabled can be queued again when
        // it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled() || c->destroyQueued_) continue;
        c->started_ = true;
        invoke(*c, "onStart", [&] { c->onStart(); });
    }
    // A level start queues every component of its building at once; that
    // room is given back rather than held for the rest of the game.
    if (startQueue_.capacity() > kKeptStarts)
        startQueue_ = std::vector<Ref<Component>>();  // not `= {}`: that keeps the capacity
    else
        startQueue_.clear();
}

void Scene::runFixedSteps() {
    if (time_.timeScale <= 0) return;
    // Unused time carries over: with a 0.02 step, a 0.05 frame runs two steps and leaves 0.01 for
    // the next frame.
    accumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    float frameDelta = time_.deltaTime;
    while (accumulator_ + 1e-7 >= step) {
        accumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        // Handlers that read deltaTime during a step see the step length; the frame's own value is
        // restored after the systems have stepped.
        time_.deltaTime = time_.fixedDeltaTime;
        runHandlers(1, "onFixedUpdate", &Component::onFixedUpdate);
        for (auto* s : systems_) s->fixedStep(*this, time_.fixedDeltaTime);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
        // Components created in this step are started here, so they take part in the next step of
        // the same frame.
        flushStarts();
    }
}

void Scene::frame(float realSeconds) {
    // Written as a negation so that NaN becomes 0 as well as negative values.
    if (!(realSeconds >= 0)) realSeconds = 0;
    time_.frameCount++;
    time_.unscaledDeltaTime = realSeconds;
    time_.unscaledTime += realSeconds;
    // The cap applies after scaling and also bounds the number of fixed steps: with a maximum of
    // 0.1, a 0.5 second stall at scale 1 advances the game by 0.1, while unscaledTime gains the
    // full 0.5.
    time_.deltaTime = std::min(realSeconds * time_.timeScale, time_.maximumDeltaTime);
    time_.time += time_.deltaTime;

    for (auto* s : systems_) s->beginFrame(*this);
    // Starts come before the fixed steps, so a component queued since the last frame has had
    // onStart before its first fixed update.
    flushStarts();
    runFixedSteps();
    flushStarts();

    // Components made during onUpdate get no late update in this frame either.
    mergePending(3);
    const size_t lateCount = lists_[3].size();
    runHandlers(2, "onUpdate", &Component::onUpdate);
    // Sequences run between the two updates, so late updates see what they changed.
    resumeSequences();
    {
        const auto& items = lists_[3];
        for (size_t i = 0; i < lateCount && i < items.size(); ++i) {
            Component* c = items[i];
            if (c && c->started_ && c->isActiveAndEnabled())
                invoke(*c, "onLateUpdate", [&] { c->onLateUpdate(); });
        }
    }
    for (auto* s : systems_) s->render(*this);
    for (auto* s : systems_) s->endFrame(*this);
    // Comes last, so an object destroyed during an update stays in the tree through late update
    // and rendering.
    processDestroys();
}

// ---- lookups --------------------------------------------------------------

GameObject* Scene::findWithTag(const std::string& tag) const {
    // Untagged objects are not indexed, so asking for "Untagged" finds nothing. Inactive objects
    // stay in the lists and are filtered out below.
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (auto* o : it->second)
        if (o->activeInHierarchy_ && !o->dead_) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (auto* o : it->second)
        if (o->activeInHierarchy_ && !o->dead_) out.push_back(o);
    return out;
}

void Scene::logException(const Component& c, const char* handler, const char* what) const {
    // A failing onStart on an object named Door is logged as: onStart of 'Door' threw: followed by
    // the message.
    std::string objName = c.owner_ ? c.owner_->name : std::string("?");
    log::error(std::string(handler) + " of '" + objName + "' threw: " + what);
}

// ---- references in copies ---------------------------------------------------

namespace {
thread_local CloneContext* gClone = nullptr;
}

// Contexts nest like a stack: each remembers the one before it and restores it on destruction, so
// they must end in reverse order, which local variables do.
CloneContext::CloneContext() : previous_(gClone) { gClone = this; }
CloneContext::~CloneContext() { gClone = previous_; }
CloneContext* CloneContext::current() { return gClone; }

void CloneContext::resolve() {
    // Stop tracking first: re-pointing a reference copies nothing.
    CloneContext* self = gClone;
    gClone = previous_;
    for (RefBase* r : refs_) {
        // A dead target reads as null, which is never mapped, and a target outside the copied
        // subtree has no entry either; such references are left as they are.
        auto it = map_.find(r->object());
        if (it != map_.end()) r->set(it->second);
    }
    refs_.clear();
    gClone = self;
}

}  // namespace bf
