/*
 * Holds the behaviours on each block template against the block table: damage values, a sound with
 * some length, and one weld point child for each position computed from the block's size. The
 * first test looks at the finished templates, the second at the computed positions alone.
 */
#include "game/scene/block_behaviours.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "game/buildings/brick_check.h"
#include "game/buildings/fix_joints_generator.h"
#include "game/scene/block_templates.h"

using namespace bf;

namespace {

TEST(BlockBehaviours, EveryTemplateCarriesWeldPointsDamageAndSound) {
    BlockTemplates t = makeBlockTemplates();
    for (const auto& def : kBlockDefs) {
        const GameObject& g = t.of(def.kind);
        SCOPED_TRACE(g.name);
        const auto* check = g.get<BrickCheck>();
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->brickTag, vocab::names(def.kind).brickTag);
        EXPECT_EQ(check->minMagnitude, def.minMagnitude);
        const auto* sound = g.get<AudioSource>();
        ASSERT_NE(sound, nullptr);
        ASSERT_TRUE(sound->clip);
        EXPECT_GT(sound->clip->length(), 0.0);

        const auto at = weldPointPositions(def.size);
        // Stops here on a mismatch, because the loop below uses the child index to read the
        // positions. Children are compared by index, so the template has to add its weld points in
        // the order weldPointPositions returns them.
        ASSERT_EQ(g.childCount(), at.size());
        const Vec3 h = def.size * 0.5f;
        for (size_t i = 0; i < g.childCount(); ++i) {
            const GameObject& p = g.child(i);
            const auto* w = p.get<FixJointsGenerator>();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(p.localPosition(), at[i]);
            EXPECT_FLOAT_EQ(w->reach(), 0.2f);
            EXPECT_EQ(w->rbLayerMask, layerBit(vocab::kBricksLayer));
            EXPECT_EQ(w->breakForce, def.breakForce);
            EXPECT_EQ(w->breakTorque, def.breakTorque);
            // On the block's surface, the sphere half inside the block.
            const Vec3 q = at[i];
            // Taking the absolute value covers two opposite faces with one comparison: with a half
            // size of 1 along x, both x = 1 and x = -1 count as on the face.
            const bool onFace = std::fabs(std::fabs(q.x) - h.x) < 1e-6f || std::fabs(std::fabs(q.y) - h.y) < 1e-6f ||
                                std::fabs(std::fabs(q.z) - h.z) < 1e-6f;
            EXPECT_TRUE(onFace) << q.x << " " << q.y << " " << q.z;
        }
    }
}

// A turned block welds alike: the points map onto themselves under every
// half turn that keeps the box in place.
TEST(BlockBehaviours, WeldPointsAreSymmetric) {
    for (const auto& def : kBlockDefs) {
        const auto at = weldPointPositions(def.size);
        for (Quat flip : {Quat::euler(180, 0, 0), Quat::euler(0, 180, 0), Quat::euler(0, 0, 180)})
            for (Vec3 p : at) {
                // The turn is about the block's centre: a half turn around y takes (x, y, z) to
                // (-x, y, -z).
                Vec3 q = flip * p;
                bool found = false;
                // A turned point may land on any other point, so the whole list is searched, with
                // a tolerance for the rounding of the rotation.
                for (Vec3 o : at) found = found || distance(o, q) < 1e-5f;
                EXPECT_TRUE(found) << def.templateName;
            }
    }
}

}  // namespace
