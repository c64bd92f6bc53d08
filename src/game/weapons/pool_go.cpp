/*
 * Keeps reusable scene objects in one queue per tag, filled from templates when the component is
 * created. Spawning takes the front object and puts it straight back at the end, so a queue holds
 * objects in use as well as idle ones and keeps its length. Fragment pools can be enlarged later
 * from the block count and the shares in the game record. Returning everything deactivates the
 * active objects without changing the queue order.
 */
#include "game/weapons/pool_go.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/scene.h"
#include "game/buildings/vocabulary.h"
#include "game/state/usable_values.h"
#include "game/weapons/rocket_controller.h"
#include "game/weapons/sphera_status.h"

namespace bf {

void PoolGO::onCreate() {
    data = GameData::Load();
    PoolData = this;
    // BuildPools throws on a tag that is already registered, so old queues have to go first.
    poolQueues->clear();
    BuildPools();
}

void PoolGO::onDestroy() {
    // A newer instance may have registered itself since; its pointer must survive this one's
    // destruction.
    if (PoolData == this) PoolData = nullptr;
}

// The copy is inactive from the start, so it takes no part in the scene until it is spawned and
// activated.
GameObject& PoolGO::copyOf(const PoolClass& def) {
    if (!def.go) throw std::invalid_argument("pool '" + def.tag + "' has no template");
    GameObject& copy = scene()->instantiate(*def.go, def.go->localPosition(), def.go->localRotation());
    copy.setActive(false);
    return copy;
}

void PoolGO::BuildPools() {
    for (auto& def : allPools) {
        if (poolQueues->count(def.tag))
            throw std::invalid_argument("pool tag '" + def.tag + "' is defined twice");
        std::deque<Ref<GameObject>> q;
        for (int32_t i = 0; i < def.minCount; ++i) q.emplace_back(copyOf(def));
        (*poolQueues)[def.tag] = std::move(q);
    }
}

// GrowFragmentPools reads its shares from this record, so reload before growing if they have
// changed.
void PoolGO::ReloadData() { data = GameData::Load(); }

// With 100 blocks and a share of 30, 3000 / 130 gives 23; a pool of 20 then gets 3 more copies and
// a minCount of 23. Pools only grow: a smaller need changes nothing, and repeating the call with
// the same values adds nothing.
void PoolGO::GrowFragmentPools(int32_t blocksCount, const std::string& tagOne,
                               const std::string& tagTwo, const std::string& tagThree) {
    // A count from a damaged catalogue, or shares from an edited save, must not grow the pools
    // past what any building can use.
    blocksCount = std::clamp(blocksCount, 0, vocab::kMaxBuildingBlocks);
    const std::pair<const std::string*, int32_t> checks[] = {
        {&tagOne, usable<&GameData::PartsLvlOne>(*data)},
        {&tagTwo, usable<&GameData::PartsLvlTwo>(*data)},
        {&tagThree, usable<&GameData::PartsLvlThree>(*data)}};
    for (size_t i = 0; i < allPools.size(); ++i) {
        PoolClass& def = allPools[i];
        for (auto& [tag, share] : checks) {
            if (def.tag != *tag) continue;
            // Integer division first, then taken as a floating-point count.
            float needed = float(int64_t(blocksCount) * share / 130);
            if (needed > float(def.minCount)) {
                float extra = needed - float(def.minCount);
                def.minCount = int32_t(std::ceil(needed));
                if (extra > 0) AddObjects(int32_t(i), int32_t(std::ceil(extra)), *tag);
            }
        }
    }
}

// Leaves minCount alone; the caller has to raise it, or the next growth would count these copies
// as still needed.
void PoolGO::AddObjects(int32_t poolIndex, int32_t count, const std::string& tag) {
    auto& q = poolQueues->at(tag);
    const PoolClass& def = allPools.at(size_t(poolIndex));
    for (int32_t i = 0; i < count; ++i) q.emplace_back(copyOf(def));
}

GameObject& PoolGO::Spawn(const std::string& tag, Vec3 position, Quat rotation) {
    auto it = poolQueues->find(tag);
    if (it == poolQueues->end()) throw std::out_of_range("no pool named '" + tag + "'");
    auto& q = it->second;
    // Pooled objects are never destroyed, but a scene teardown might have taken some.
    while (!q.empty() && !q.front()) q.pop_front();
    if (q.empty()) throw std::out_of_range("pool '" + tag + "' is empty");
    // The reference is copied before pop_front destroys the queue's own. Because the object goes
    // to the back at once, a pool of three hands out its first object again on the fourth call,
    // even if that one is still in use.
    Ref<GameObject> ref = q.front();
    q.pop_front();
    q.push_back(ref);
    GameObject& obj = *ref;
    obj.setPositionAndRotation(position, rotation);
    if (obj.childCount() > 0) obj.setActive(false);
    return obj;
}

void PoolGO::ReturnAll() {
    for (auto& [tag, q] : *poolQueues)
        for (auto& ref : q) {
            GameObject* obj = ref.get();
            if (!obj || !obj->activeSelf()) continue;
            if (tag == vocab::kTagRocket) {
                // A rocket may be in the middle of its blast, so it restores its own parts and
                // counters instead of just being switched off.
                if (auto* r = obj->get<RocketController>()) r->ResetToPool();
                else obj->setActive(false);
            } else if (tag == vocab::kTagSphere) {
                // Launch adds a force to whatever velocity the sphere has, so leftover motion
                // would bend the next shot.
                if (auto* s = obj->get<SpheraStatus>()) s->StopMotion();
                obj->setActive(false);
            } else {
                obj->setActive(false);
            }
        }
}

const std::deque<Ref<GameObject>>& PoolGO::queue(const std::string& tag) const {
    return poolQueues->at(tag);
}

}  // namespace bf
