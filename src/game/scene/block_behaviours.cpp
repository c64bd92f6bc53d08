/*
 * Turns a bare block into one that welds, breaks and sounds, with the numbers from its row of the
 * block table. Each weld point is a child object with its own FixJointsGenerator; the BrickCheck
 * and the audio source sit on the block itself.
 */
#include "game/scene/block_behaviours.h"

#include <map>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/assets_dir.h"
#include "game/buildings/brick_check.h"
#include "game/buildings/fix_joints_generator.h"
#include "game/scene/mixer_groups.h"

namespace bf {
namespace {

// One clip per file for all templates; a missing file leaves the blocks mute.
ClipPtr hitClip(const char* file) {
    // A failed load is stored too, as a null clip, so a missing file is tried and logged once,
    // however many templates name it.
    static std::map<std::string, ClipPtr> clips;
    auto it = clips.find(file);
    if (it != clips.end()) return it->second;
    ClipLoad load = loadClip(platform::assetsDirectory() / "sounds" / file);
    if (!load.clip) log::warning("block hit sound '" + std::string(file) + "': " + load.error);
    return clips[file] = load.clip;
}

}  // namespace

std::vector<Vec3> weldPointPositions(Vec3 size) {
    // Half sizes lead from the pivot in the block's middle to its faces: a size of {4, 0.3, 2}
    // puts the points at x ±2, y ±0.15 and z ±1.
    const Vec3 h = size * 0.5f;
    return {{-h.x, 0, 0}, {h.x, 0, 0}, {0, -h.y, 0}, {0, h.y, 0}, {0, 0, -h.z}, {0, 0, h.z}};
}

void equipBlock(GameObject& block, const BlockDef& def) {
    for (Vec3 at : weldPointPositions(def.size)) {
        GameObject& point = block.createChild("weld_point");
        point.setLocalPosition(at);
        point.setLocalScale(Vec3::one() * kWeldPointScale);
        auto& weld = point.add<FixJointsGenerator>();
        weld.rbLayerMask = layerBit(vocab::kBricksLayer);
        weld.breakForce = def.breakForce;
        weld.breakTorque = def.breakTorque;
        weld.massScale = 1;
        weld.connectedMassScale = 1;
    }
    auto& check = block.add<BrickCheck>();
    check.brickTag = vocab::names(def.kind).brickTag;
    check.minMagnitude = def.minMagnitude;
    auto& sound = block.add<AudioSource>();
    sound.clip = hitClip(def.hitSound);
    sound.spatialBlend = 1;
    sound.minDistance = 10;
    sound.outputGroup = mixer::kEffectsGroup;
}

}  // namespace bf
