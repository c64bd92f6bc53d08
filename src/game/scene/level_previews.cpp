#include "game/scene/level_previews.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/mesh.h"
#include "engine/text/translated_text.h"
#include "game/buildings/vocabulary.h"
#include "game/scene/block_table.h"
#include "game/scene/building_framing.h"

namespace bf {
namespace {

constexpr float kTilt = 18;   // degrees the camera looks down at a low building...
constexpr float kTallTilt = 6;  // ...and at a tower
constexpr float kTiltPerMetre = 0.25f;
constexpr float kTurn = -28;  // a little from the side, so the preview shows depth
// The level panel covers the top and the bottom of the screen and the arrows
// its sides: the building is fitted, centred, into the view left between
// them (fractions of the window from its bottom left, at 16:9).
constexpr float kBandLeft = 0.15f, kBandRight = 0.85f;
constexpr float kBandBottom = 0.21f, kBandTop = 0.6f;
constexpr float kAspect = 16.0f / 9.0f;

// A band on one axis of the screen, -1 to 1 across it.
struct AxisFit {
    float lo, hi;  // the band, -1 to 1
    float scale;   // tangent of the half field of view on this axis
};

// Camera offsets (sideways, up, back) from the building's middle that put
// all of `points` (in the camera's turned frame, relative to the middle)
// inside the band, as near as that allows.
Vec3 fitInBand(const std::vector<Vec3>& points, AxisFit x, AxisFit y) {
    auto feasible = [&](float d, const AxisFit& a, bool useX, float& shift) {
        float lower = -1e30f, upper = 1e30f;
        for (Vec3 p : points) {
            const float v = useX ? p.x : p.y, depth = p.z + d;
            if (depth <= 0.5f) return false;
            lower = std::max(lower, v - a.hi * a.scale * depth);
            upper = std::min(upper, v - a.lo * a.scale * depth);
        }
        shift = 0.5f * (lower + upper);
        return lower <= upper;
    };
    float near = 1, far = 4000, sx = 0, sy = 0;
    for (int i = 0; i < 60; ++i) {
        const float d = 0.5f * (near + far);
        if (feasible(d, x, true, sx) && feasible(d, y, false, sy))
            far = d;
        else
            near = d;
    }
    feasible(far, x, true, sx);
    feasible(far, y, false, sy);
    return {sx, sy, far};
}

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

// Puts the level's name into the panel when the preview is shown.
class PreviewName : public Behaviour<PreviewName> {
public:
    Ref<GameObject> nameText;
    std::string nameKey;
    void onEnable() override {
        GameObject* text = nameText.get();
        if (!text) return;
        text->setActive(!nameKey.empty());
        if (auto* t = text->get<text::TranslatedText>(); t && !nameKey.empty()) {
            t->key = nameKey;
            t->refresh();
        }
    }
};

}  // namespace

void showNameWithPreview(GameObject& preview, GameObject* nameText, const std::string& nameKey) {
    auto& name = preview.add<PreviewName>();
    if (nameText) name.nameText = *nameText;
    name.nameKey = nameKey;
}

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
    spot.rotation = Quat::euler(std::clamp(kTilt - framing.size.y * kTiltPerMetre, kTallTilt, kTilt), kTurn, 0);
    // Every corner of every block, seen from the camera's turn.
    std::vector<Vec3> corners;
    const Quat toView = spot.rotation.inverse();
    for (const auto& block : preview.children())
        if (const MeshFilter* m = block->get<MeshFilter>(); m && m->mesh)
            for (Vec3 v : m->mesh->vertices) corners.push_back(toView * (block->localToWorld().transformPoint(v) - framing.centre));
    const Camera* cam = camera.get<Camera>();
    const float tanY = std::tan((cam ? cam->fieldOfView : 60.0f) * 3.14159265f / 360.0f);
    const Vec3 offset = fitInBand(corners, {2 * kBandLeft - 1, 2 * kBandRight - 1, tanY * kAspect},
                                  {2 * kBandBottom - 1, 2 * kBandTop - 1, tanY});
    spot.position = framing.centre + spot.rotation * Vec3{offset.x, offset.y, -offset.z};
    return preview;
}

}  // namespace bf
