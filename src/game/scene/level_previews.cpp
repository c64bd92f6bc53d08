#include "game/scene/level_previews.h"

#include <algorithm>

#include "engine/core/camera.h"
#include "engine/core/mesh.h"
#include "game/buildings/vocabulary.h"
#include "game/scene/block_table.h"
#include "game/scene/building_framing.h"

namespace bf {
namespace {

constexpr float kTilt = 18;   // degrees the camera looks down at a low building...
constexpr float kTallTilt = 6;  // ...and at a tower, so the ground's far edge stays out of view
constexpr float kTiltPerMetre = 0.25f;
constexpr float kTurn = -28;  // a little from the side, so the preview shows depth
// The level panel covers the top and the bottom of the screen: the camera
// stands where the building fills the band between them, and looks above the
// building's middle, which puts the building in that band.
constexpr float kPerMetreHigh = 2.6f;
constexpr float kPerMetreWide = 1.6f;
constexpr float kPreviewNearest = 34;
constexpr float kLookAbove = 0.06f;  // of the distance

// Puts the selection camera in front of its preview when the preview is shown.
class PreviewCameraSpot : public Behaviour<PreviewCameraSpot> {
public:
    Ref<GameObject> camera;
    Vec3 position;
    Quat rotation;
    void onEnable() override {
        if (GameObject* c = camera.get()) c->setPositionAndRotation(position, rotation);
    }
};

}  // namespace

GameObject& makeSelectionCamera(Scene& scene) {
    GameObject& cam = scene.create("selectLvlCamera");
    cam.add<Camera>();
    cam.setActive(false);
    return cam;
}

GameObject& makeLevelPreview(Scene& scene, const GameObject& buildingTemplate, GameObject& camera) {
    GameObject& preview = scene.create(buildingTemplate.name + " preview");
    preview.setActive(false);
    preview.setLocalPosition(buildingTemplate.localPosition());
    preview.setLocalRotation(buildingTemplate.localRotation());
    for (const auto& part : buildingTemplate.children()) {
        auto kind = vocab::blockKindOf(part->name);
        if (!kind) continue;  // the hull and helpers are not seen
        GameObject& block = preview.createChild(part->name);
        block.setLocalPosition(part->localPosition());
        block.setLocalRotation(part->localRotation());
        block.setLocalScale(part->localScale());
        // Baked models keep the turn in the vertices, so the placeholder's own mesh shows it right.
        const MeshFilter* mesh = part->get<MeshFilter>();
        block.add<MeshFilter>(mesh && mesh->mesh ? mesh->mesh : blockMesh(*kind));
        block.add<MeshRenderer>(blockDef(*kind).material);
    }
    BuildingFraming framing = frameOf(preview);
    auto& spot = preview.add<PreviewCameraSpot>();
    spot.camera = camera;
    const Vec3 size = framing.size;
    spot.rotation = Quat::euler(std::clamp(kTilt - size.y * kTiltPerMetre, kTallTilt, kTilt), kTurn, 0);
    const float distance =
        std::max({size.y * kPerMetreHigh, std::max(size.x, size.z) * kPerMetreWide, kPreviewNearest});
    spot.position = framing.centre + spot.rotation * Vec3{0, distance * kLookAbove, -distance};
    return preview;
}

}  // namespace bf
