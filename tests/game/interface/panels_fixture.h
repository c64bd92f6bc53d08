#pragma once
// The interface as the game builds it, without the buildings: the controller,
// the in-level controls, the physics and options panels, the counter and the
// joystick, over a camera with the shot and orbit controllers, a pool with the
// sphere and rocket and a wall block to shoot at. A stand-in menu holds the
// options button. The phrases are the shipped ones; the data directory is fresh.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/camera.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/assets_dir.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/quality.h"
#include "engine/platform/web_address.h"
#include "engine/text/localization.h"
#include "engine/text/settings_file.h"
#include "engine/ui/build.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "game/buildings/vocabulary.h"
#include "game/camera/camera_controller.h"
#include "game/interface/ui_controller.h"
#include "game/scene/control_panel.h"
#include "game/scene/hud.h"
#include "game/scene/options_panel.h"
#include "game/scene/physics_panel.h"
#include "game/scene/weapon_templates.h"
#include "game/state/game_data.h"
#include "game/weapons/pool_go.h"
#include "game/weapons/shot_controller.h"
#include "tests_support/temp_dir.h"

namespace bf::test {

inline ClipPtr silentClip(const char* name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.assign(44100, 0);  // a second, so it is still sounding when looked at
    return c;
}

struct PanelsScene {
    static constexpr Vec2 kScreen{1920, 1080};
    TempDir dir;
    Scene scene;
    ScriptedInput* script = nullptr;
    ui::EventSystem* events = nullptr;
    Audio* audio = nullptr;
    text::Localization* loc = nullptr;
    platform::Quality* quality = nullptr;
    WeaponTemplates weapons = makeWeaponTemplates();
    GameObject levelTemplate{"level"};
    MainScene main;
    UiController* ui = nullptr;
    ShotController* shot = nullptr;
    CameraController* orbit = nullptr;
    ClipPtr ok = silentClip("ok"), close = silentClip("close");
    ui::UiLayout layout;

    // `stored` edits the record saved before the start-up; `language` is the stored choice.
    explicit PanelsScene(std::function<void(GameData&)> stored = {},
                         const char* language = "English", int qualityLevel = 3,
                         int qualityLevels = 6) {
        platform::setDataDirectoryOverride(dir.path());
        if (stored) {
            GameData r;
            stored(r);
            GameData::Save(r);
        }
        text::SettingsFile(text::gameSettingsFile()).set("language", language);
        script = &useScriptedInput(scene, kScreen);
        events = &scene.setService(std::make_unique<ui::EventSystem>());
        scene.setService(std::make_unique<PhysicsWorld>(scene));
        audio = &scene.setService(std::make_unique<Audio>());
        text::LocalizationSetup setup;
        setup.localeDirectory = platform::assetsDirectory() / "locale";
        setup.settingsFile = text::gameSettingsFile();
        loc = &scene.setService(std::make_unique<text::Localization>(setup));
        std::vector<platform::QualityLevel> levels(static_cast<size_t>(qualityLevels));
        quality = &scene.setService(std::make_unique<platform::Quality>(qualityLevel, levels));
        vocab::nameBuildingLayers(scene);
        AudioMixer& mixer = audio->mixer();
        mixer.exposeVolume("Music", mixer.addGroup("Music"));
        mixer.exposeVolume("SFX Sounds", mixer.addGroup("SFX"));

        GameObject& uiObj = scene.create("interface");
        uiObj.setTag(vocab::kTagUiController);
        ui = &uiObj.add<UiController>();
        uiObj.add<AudioSource>();
        ui->okClick = ok;
        ui->closeClick = close;
        ui->audioMixerMain = &mixer;
        main.ui = *ui;

        GameObject poolTmpl("pool");
        addWeaponPools(poolTmpl.add<PoolGO>(), weapons);
        GameObject& pool = scene.instantiate(poolTmpl);
        ui->PoolGO = pool;

        GameObject& wall = scene.create("wall_block_x_4_z_2 target");
        wall.setTag(vocab::kTagBrick);
        wall.layer = vocab::kBricksLayer;
        wall.setPosition({0, 10, 40});
        wall.add<BoxCollider>(Vec3{40, 40, 1});

        GameObject& centre = scene.create("midlePoint");
        centre.setPosition({0, 10, 40});
        GameObject& horizontal = centre.createChild("cameraRotationHorizontal");
        GameObject& vertical = horizontal.createChild("cameraRotationVertical");
        GameObject& cam = vertical.createChild("camera");
        cam.setTag(vocab::kTagMainCamera);
        cam.setLocalPosition({0, 0, -40});
        auto& c = cam.add<Camera>();
        c.pixelWidth = int(kScreen.x);
        c.pixelHeight = int(kScreen.y);
        shot = &cam.add<ShotController>();
        shot->pool = pool;
        shot->brickLayer = layerBit(vocab::kBricksLayer);
        shot->shotInterval = 0.5f;
        shot->launchPosDown = -2;
        shot->uiControllerScript = *ui;
        orbit = &cam.add<CameraController>();
        orbit->midlePoint = centre;
        orbit->uiControllerGO = uiObj;
        orbit->cameraRotationHorizontal = horizontal;
        orbit->cameraRotationVertical = vertical;
        ui->mainCamera = cam;
        main.camera = cam;

        // A stand-in for the main menu: only the options button.
        GameObject& menu = ui::createCanvas(scene, "MenuPanel").gameObject();
        ui->optionBtn = ui::createButton(
            menu, "optionBtn", ui::UiRect::anchored({0, 1}, {100, -300}, {500, 120}), "Options");
        ui->MenuPanel = menu;

        buildControlPanel(scene, main);
        buildPhysicsPanel(scene, main);
        buildOptionsPanel(scene, main);
        buildHud(scene, main);
        ui->LvlList.push_back({{}, levelTemplate, 0});
        frames(1);  // the controller's start-up
    }
    ~PanelsScene() { platform::setDataDirectoryOverride({}); }

    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) scene.frame(dt);
    }

    // What is on screen now (the event system's layout is the one its frame began with).
    const ui::UiElement* element(const std::string& name) {
        layout = ui::layoutUi(scene, kScreen);
        for (auto& e : layout.elements)
            if (e.object->name == name) return &e;
        return nullptr;
    }
    bool shown(const std::string& name) { return element(name) != nullptr; }
    // Scrolls the options (as a finger would) until the widget's middle is in view.
    const ui::UiElement* reveal(const std::string& name) {
        for (float at : {-1.0f, 1.0f, 0.0f, 0.5f}) {
            if (at >= 0 && ui->scrollRectOptions) {
                ui->scrollRectOptions->setVerticalNormalizedPosition(at);
                frames(1);
            }
            const ui::UiElement* e = element(name);
            if (e && intersect(e->rect, e->clip).contains(e->rect.center())) return e;
        }
        ADD_FAILURE() << name << " is not on screen";
        return nullptr;
    }
    // A press and release in the middle of the widget on screen.
    void tap(const std::string& name) {
        if (const ui::UiElement* e = reveal(name)) tapAt(e->rect.center());
    }
    void tapAt(Vec2 p) {
        script->down(1, p);
        frames(1);
        script->up(1, p);
        frames(1);
    }
    // Presses the slider where its handle shows `value` and lets go there.
    void dragSlider(const std::string& name, float value) {
        const ui::UiElement* e = reveal(name);
        if (!e) return;
        auto* s = e->parts.slider;
        ui::SliderTrack t = ui::sliderTrack(e->rect);
        float f = (value - s->minValue()) / (s->maxValue() - s->minValue());
        tapAt({t.x0 + (t.x1 - t.x0) * f, t.y});
    }
    // Opens the dropdown and presses its option `index`.
    void choose(const std::string& dropdown, int index) {
        tap(dropdown);
        element(dropdown);
        const auto& list = layout.openList;
        ASSERT_TRUE(list.has_value()) << dropdown << " did not open";
        ASSERT_LT(size_t(index), list->items.size());
        tapAt(list->items[size_t(index)].center());
    }
    // A level to play: the controls and the shot controller come on.
    void startLevel() {
        ui->StartSelectedLevel();
        frames(2);
    }
    void openOptions() { tap("optionBtn"); }

    // The clip of the click played last, or null.
    ClipPtr lastClick() const {
        ClipPtr last;
        for (auto& v : audio->voices())
            if (v.clip == ok || v.clip == close) last = v.clip;
        return last;
    }
    std::shared_ptr<GameData> stored() const { return GameData::Load(); }
};

}  // namespace bf::test
