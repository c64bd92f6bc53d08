#include "game/buildings/brick_check.h"

#include <limits>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/buildings/vocabulary.h"
#include "game/state/usable_values.h"
#include "game/weapons/pool_go.h"

namespace bf {

namespace {

bool keepsUpright(const std::string& brickTag) {
    return brickTag == vocab::names(vocab::BlockKind::Beams).brickTag ||
           brickTag == vocab::names(vocab::BlockKind::Window).brickTag;
}

}  // namespace


int BrickCheck::draw(int lo, int hi) {
    if (drawOverride) return drawOverride(lo, hi);
    return random::between(lo, hi);
}

float breakThreshold(float m, const std::string& tag) {
    // Single precision throughout, as the thresholds were tuned.
    if (tag == vocab::kTagSphere) return m;
    if (tag == vocab::kTagBrick) return m * 0.6f;
    if (tag == vocab::kTagRocket) return m;
    if (tag == vocab::kTagBrickPart) return m * 1.6f;
    if (tag == vocab::kTagBase) return m * 1.4f;
    return std::numeric_limits<float>::infinity();
}

Quat fragmentFlip(const std::string& brickTag, int flipVariant) {
    if (keepsUpright(brickTag)) return flipVariant == 3 ? Quat::identity() : Quat::euler(0, 180, 0);
    switch (flipVariant) {
        case 1: return Quat::euler(180, 180, 0);
        case 2: return Quat::euler(0, 180, 0);
        default: return Quat::euler(180, 0, 0);
    }
}

int fragmentLevel(int r, int32_t z, int32_t o, int32_t t) {
    // Strict on both sides: a roll equal to a bound gives nothing.
    if (z < r && r < z + o) return 1;
    if (z + o < r && r < z + o + t) return 2;
    if (r > z + o + t) return 3;
    return 0;
}

void BrickCheck::onStart() {
    spent = false;
    GameObject* ui = scene()->findWithTag(vocab::kTagUiController);
    uiController = ui ? ui->get<UiController>() : nullptr;
    // No interface in the scene (a test, a tool): the record's defaults.
    const GameData defaults;
    const GameData& d = uiController && uiController->data ? *uiController->data : defaults;
    partsLvlZero = usable<&GameData::PartsLvlZero>(d);
    partsLvlOne = usable<&GameData::PartsLvlOne>(d);
    partsLvlTwo = usable<&GameData::PartsLvlTwo>(d);
    hitSound = gameObject().get<AudioSource>();
}

void BrickCheck::onContactBegin(const Contact& contact) {
    if (spent || !contact.other) return;
    impactSpeed = contact.relativeVelocity.length();
    if (impactSpeed >= breakThreshold(minMagnitude, contact.other->tag())) Break();
}

void BrickCheck::Break() {
    ++counts.breaks;
    fragmentPoolName = brickTag;
    breakRoll = draw(1, 100);
    flipVariant = draw(1, 3);
    if (breakRoll < partsLvlZero && hitSound) hitSound->play();
    const int level = fragmentLevel(breakRoll, partsLvlZero, partsLvlOne, partsLvlTwo);
    if (level > 0) {
        fragmentPoolName += vocab::kFragmentLevelDigits[size_t(level - 1)];
        GameObject& block = gameObject();
        GameObject* set = nullptr;
        if (PoolGO* pool = PoolGO::PoolData) {
            // Placed as the flip will leave the block, before the block is touched.
            const Quat turned = block.rotation() * fragmentFlip(brickTag, flipVariant);
            try {
                set = &pool->Spawn(fragmentPoolName, block.position(), turned);
            } catch (const std::out_of_range&) {
            }
        }
        if (!set) {
            // Without its fragment set the block stays as it is and live.
            if (!missingPoolReported)
                log::warning("block '" + block.name + "': no fragment set in pool '" +
                             fragmentPoolName + "'; it stays whole");
            missingPoolReported = true;
            return;
        }
        FlipForFragments();
        set->setActive(true);
        // The set fills the block's space from now on; the block only waits for the frame's end.
        for (Collider* c : block.getAll<Collider>()) c->setEnabled(false);
        scene()->destroy(block);
        ++counts.fragmented;
    }
    spent = true;
}

void BrickCheck::FlipForFragments() {
    GameObject& block = gameObject();
    block.setRotation(block.rotation() * fragmentFlip(brickTag, flipVariant));
}

}  // namespace bf
