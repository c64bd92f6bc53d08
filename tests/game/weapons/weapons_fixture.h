/*
 * Sets up everything a weapon test needs in one constructor: services first, then the objects,
 * then the references the shot controller holds to them, and last two frames before the test takes
 * over. A test then drives the scene with scripted pointer events, and the helpers here advance
 * time through frames(). Weapon changes go by way of the saved GameData, which lands in a
 * temporary data directory. That directory override is global, so the destructor clears it again.
 */
#pragma once
// A small game scene for the weapons: input, event system, physics, audio,
// the interface controller, the pool with the sphere and rocket, a camera
// with the shot controller looking at a wall block 40 m away.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/camera.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/quality.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphics.h"
#include "game/buildings/vocabulary.h"
#include "game/interface/ui_controller.h"
#include "game/scene/weapon_templates.h"
#include "game/state/game_data.h"
#include "game/weapons/pool_go.h"
#include "game/weapons/shot_controller.h"
#include "tests_support/temp_dir.h"

namespace bf::test {

// The raw pointers refer to things set up on the scene and own nothing. Members are destroyed in
// reverse order, so the temporary directory outlives the scene.
struct WeaponsScene {
    TempDir dir;
    Scene scene;
    ScriptedInput* script = nullptr;
    WeaponTemplates weapons = makeWeaponTemplates();
    UiController* ui = nullptr;
    PoolGO* pool = nullptr;
    ShotController* shot = nullptr;
    GameObject* cam = nullptr;
    GameObject* wall = nullptr;

    explicit WeaponsScene(int quality = 3) {
        platform::setDataDirectoryOverride(dir.path());
        script = &useScriptedInput(scene, {1000, 600});
        scene.setService(std::make_unique<ui::EventSystem>());
        scene.setService(std::make_unique<PhysicsWorld>(scene));
        scene.setService(std::make_unique<Audio>());
        scene.setService(std::make_unique<platform::Quality>(quality));
        vocab::nameBuildingLayers(scene);

        GameObject& uiObj = scene.create("interface");
        uiObj.setTag(vocab::kTagUiController);
        ui = &uiObj.add<UiController>();
        GameObject& count = scene.create("rocketCount");
        ui->WeaponTypeTMP = count.add<ui::Text>();

        // The template is a local and dies with the constructor, so the pointer kept must be the
        // one to the instance in the scene.
        GameObject poolTmpl("pool");
        addWeaponPools(poolTmpl.add<PoolGO>(), weapons);
        pool = scene.instantiate(poolTmpl).get<PoolGO>();

        wall = &scene.create("wall_block_x_4_z_2 target");
        wall->setTag(vocab::kTagBrick);
        wall->layer = vocab::kBricksLayer;
        wall->setPosition({0, 10, 40});
        wall->add<BoxCollider>(Vec3{20, 20, 1});

        cam = &scene.create("camera");
        cam->setTag(vocab::kTagMainCamera);
        cam->setPosition({0, 10, 0});
        auto& c = cam->add<Camera>();
        // Same size as the scripted input's screen, which puts tap()'s default of 500, 300 at the
        // centre.
        c.pixelWidth = 1000;
        c.pixelHeight = 600;
        shot = &cam->add<ShotController>();
        shot->pool = pool->gameObject();
        // A bit mask, while the wall's own layer field holds the plain layer index.
        shot->brickLayer = layerBit(vocab::kBricksLayer);
        shot->shotInterval = 0.5f;
        shot->launchPosDown = -2;
        shot->uiControllerScript = *ui;
        shot->shotRight = true;
        frames(2);
    }
    ~WeaponsScene() { platform::setDataDirectoryOverride({}); }

    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) scene.frame(dt);
    }
    // A finger down and up at the same spot: a tap in the middle of the view.
    void tap(Vec2 at = {500, 300}) {
        // Press and release are separated by a frame, so they do not reach the scene in the same
        // step.
        script->down(1, at);
        frames(1);
        script->up(1, at);
        frames(1);
    }
    void chooseWeapon(const char* w) {
        auto r = GameData::Load();
        // Loading first keeps the other saved fields as they were.
        r->WeaponType = w;
        GameData::Save(*r);
        shot->changeData = true;
    }
};

}  // namespace bf::test
