#pragma once
// The level panel's previews: for each building, a still copy of its blocks as
// they are modelled (meshes only: no bodies, colliders, joints or generator),
// standing where the level will stand, and the level-selection camera that
// each preview aims at itself whenever it is shown.
#include <string>

#include "engine/core/scene.h"

namespace bf {

// The level-selection camera, inactive until the level panel opens.
GameObject& makeSelectionCamera(Scene& scene);

// A preview of `buildingTemplate` in the scene, inactive. Showing it puts
// `camera` where it sees the whole building.
GameObject& makeLevelPreview(Scene& scene, const GameObject& buildingTemplate, GameObject& camera);

// Whenever the preview is shown, `nameText` (a text of the level panel) shows
// the phrase `nameKey`, in the current language; with no key it is hidden.
void showNameWithPreview(GameObject& preview, GameObject* nameText, const std::string& nameKey);

}  // namespace bf
