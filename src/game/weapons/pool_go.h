#pragma once
// The object pool: named first-in-first-out queues of reusable scene objects
// (spheres, rockets, fragment sets). Everything is copied up front; during
// play objects only rotate through their queue.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/state/game_data.h"

namespace bf {

struct PoolClass {
    std::string tag;
    Ref<GameObject> go;      // the template that is copied
    int32_t minCount = 0;    // copies made; grows with GrowFragmentPools
};

class PoolGO : public Behaviour<PoolGO> {
public:
    static inline PoolGO* PoolData = nullptr;  // the single instance

    std::vector<PoolClass> allPools;
    std::shared_ptr<GameData> data;

    void onCreate() override;
    void onDestroy() override;

    void BuildPools();
    void ReloadData();
    void GrowFragmentPools(int32_t blocksCount, const std::string& tagOne, const std::string& tagTwo,
                           const std::string& tagThree);
    void AddObjects(int32_t poolIndex, int32_t count, const std::string& tag);
    // The oldest object of the tag, moved to the back of its queue and placed.
    // Objects with children come back deactivated; the caller activates.
    // Throws std::out_of_range for an unknown or empty pool.
    GameObject& Spawn(const std::string& tag, Vec3 position, Quat rotation);
    void ReturnAll();

    const std::deque<Ref<GameObject>>& queue(const std::string& tag) const;
    bool hasPool(const std::string& tag) const { return poolQueues->count(tag) > 0; }

private:
    GameObject& copyOf(const PoolClass& def);
    // Registered under each definition's tag.
    Transient<std::map<std::string, std::deque<Ref<GameObject>>>> poolQueues;
};

}  // namespace bf
