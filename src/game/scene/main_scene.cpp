/*
 * Assembles the game's scene and feeds the interface controller its levels. buildMainScene creates
 * the controller first, because the panel builders and the camera objects need it, then the pool,
 * the ground, the camera rig and the panels. fillCatalogue and addToCatalogue come after it, since
 * their previews use the selection camera and the name text made there. During play one behaviour
 * watches the controller's current level and aims the rig again when it changes; another can start
 * a level without a player's input.
 */
#include "game/scene/main_scene.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/camera.h"
#include "engine/core/mesh.h"
#include "engine/physics/physics.h"
#include "game/buildings/vocabulary.h"
#include "game/camera/camera_controller.h"
#include "game/interface/back_key.h"
#include "game/interface/play_keys.h"
#include "game/interface/ui_controller.h"
#include "game/scene/age_gate_panel.h"
#include "game/scene/building_framing.h"
#include "game/scene/consent_panels.h"
#include "game/scene/control_panel.h"
#include "game/scene/ground.h"
#include "game/scene/help_panel.h"
#include "game/scene/hud.h"
#include "game/scene/level_panel.h"
#include "game/scene/level_previews.h"
#include "game/scene/main_menu.h"
#include "game/scene/mixer_groups.h"
#include "game/scene/options_panel.h"
#include "game/scene/physics_panel.h"
#include "game/scene/save_problem_panel.h"
#include "game/scene/sound_files.h"
#include "game/weapons/pool_go.h"
#include "game/weapons/shot_controller.h"

namespace bf {
namespace {

constexpr float kCameraDistance = 60;
constexpr float kShotInterval = 0.5f;
constexpr int kLaunchPosDown = -2;
constexpr float kCameraSpeed = 40;     // degrees a second, and units a second when zooming
constexpr float kPinchSpeed = 1800;
constexpr float kStartTilt = 15;       // degrees the camera looks down at first
constexpr float kMinCameraZoom = 15;
constexpr float kMaxCameraZoom = 260;

void setUpLayers(Scene& scene) {
    vocab::nameBuildingLayers(scene);
    scene.setLayerName(vocab::kProbeLayer, "probe");
    if (auto* world = scene.service<PhysicsWorld>()) {
        // The loop also reaches the probe layer itself, so probes collide with nothing, not even
        // each other.
        for (int l = 0; l < kLayerCount; ++l) world->setLayerCollision(vocab::kProbeLayer, l, false);
        // Blocks stand inside the hull; only what comes from outside meets it.
        world->setLayerCollision(vocab::kBricksLayer, vocab::kBricksColliderLayer, false);
    }
}

// The mixer groups under Master, with the parameters the options panel sets.
void setUpMixer(Scene& scene) {
    auto* audio = scene.service<Audio>();
    if (!audio) return;
    AudioMixer& mixer = audio->mixer();
    mixer.exposeVolume("Music", mixer.addGroup(mixer::kMusicGroup));
    mixer.exposeVolume("SFX Sounds", mixer.addGroup(mixer::kEffectsGroup));
}

// Aims the orbit rig at each new copy of a level, from far enough to see it all.
class LevelFraming : public Behaviour<LevelFraming> {
public:
    Ref<UiController> ui;
    Ref<GameObject> orbitCentre;
    Ref<GameObject> camera;
    // Compares the controller's level with the one framed last, so the rig moves once per change
    // and the player's own camera movement is kept afterwards. A null level is remembered too, so
    // the next level counts as new.
    void onLateUpdate() override {
        GameObject* level = ui ? ui->currentLevelObject.get() : nullptr;
        if (level == framed_.get()) return;
        framed_ = level;
        if (!level) return;
        BuildingFraming f = frameOf(*level);
        if (GameObject* c = orbitCentre.get()) c->setPosition(f.centre);
        if (GameObject* cam = camera.get()) {
            // The distance is capped at 208 (260 * 0.8), which leaves room to zoom out: a building
            // that asks for 90 gets 90, one that asks for 250 gets 208.
            cam->setLocalPosition({0, 0, -std::min(f.distance, kMaxCameraZoom * 0.8f)});
            cam->setLocalRotation(Quat::identity());
        }
    }

private:
    Ref<GameObject> framed_;
};

// The pools are listed on a template outside the scene, so the instantiated copy arrives with them
// in place. The reference returned is to that copy; the template ends with this function.
PoolGO& makePool(Scene& scene, GameContent& content) {
    GameObject tmpl("pool");
    auto& pool = tmpl.add<PoolGO>();
    addWeaponPools(pool, content.weapons);
    addFragmentPools(pool, content.fragments);
    return *scene.instantiate(tmpl).get<PoolGO>();
}

}  // namespace

// The order matters: the shot controller and the menu scenery take the pool, and the scenery also
// reads the game camera's Camera component, so both must exist before them. The level panel sets
// m.levelName, which the catalogue functions use later.
MainScene buildMainScene(Scene& scene, GameContent& content) {
    setUpLayers(scene);
    setUpMixer(scene);
    MainScene m;

    GameObject& ui = scene.create("interface");
    ui.setTag(vocab::kTagUiController);
    m.ui = ui.add<UiController>();
    auto& clicks = ui.add<AudioSource>();
    clicks.outputGroup = mixer::kEffectsGroup;
    clicks.ignoreTimeScale = true;  // the interface clicks even while the game stands still
    m.ui->okClick = loadSound("ok_click.wav");
    m.ui->closeClick = loadSound("close_click.wav");
    if (auto* audio = scene.service<Audio>()) m.ui->audioMixerMain = &audio->mixer();
    ui.add<BackKey>();
    ui.add<PlayKeys>();

    m.pool = makePool(scene, content);
    m.ui->PoolGO = m.pool->gameObject();
    m.ground = makeGround(scene);

    // The orbit rig: centre, horizontal rig, vertical rig, camera facing the centre.
    GameObject& centre = scene.create("midlePoint");
    GameObject& horizontal = centre.createChild("cameraRotationHorizontal");
    GameObject& vertical = horizontal.createChild("cameraRotationVertical");
    vertical.setLocalRotation(Quat::euler(kStartTilt, 0, 0));
    GameObject& cam = vertical.createChild("gameCamera");
    cam.setTag(vocab::kTagMainCamera);
    // With the tilt of 15 degrees, a distance of 60 puts the camera about 15.5 above the centre
    // and 58 behind it. LevelFraming replaces the distance when a level appears.
    cam.setLocalPosition({0, 0, -kCameraDistance});
    cam.add<Camera>();
    cam.add<AudioListener>();
    auto& shot = cam.add<ShotController>();
    shot.pool = m.pool->gameObject();
    // A mask of both layers, the blocks' and the hull's, although the two do not collide with each
    // other.
    shot.brickLayer = layerBit(vocab::kBricksLayer) | layerBit(vocab::kBricksColliderLayer);
    shot.shotInterval = kShotInterval;
    shot.launchPosDown = kLaunchPosDown;
    shot.uiControllerScript = *m.ui;
    auto& cc = cam.add<CameraController>();
    cc.midlePoint = centre;
    cc.uiControllerGO = ui;
    cc.cameraRotationHorizontal = horizontal;
    cc.cameraRotationVertical = vertical;
    cc.speedRotation = kCameraSpeed;
    cc.speedZoom = kPinchSpeed;
    cc.minCameraZoom = kMinCameraZoom;
    cc.maxCameraZoom = kMaxCameraZoom;
    m.ui->mainCamera = cam;
    m.orbitCentre = centre;
    m.camera = cam;
    m.shot = shot;
    m.ui->selectLvlCameraGO = makeSelectionCamera(scene);
    auto& framing = ui.add<LevelFraming>();
    framing.ui = *m.ui;
    framing.orbitCentre = centre;
    framing.camera = cam;
    buildControlPanel(scene, m);
    buildMainMenu(scene, m);
    buildLevelPanel(scene, m);
    buildHelpPanel(scene, m);
    m.menu = buildMenuScenery(scene, content, m.pool->gameObject(), cam);
    m.ui->menuCamera = m.menu.camera;
    m.ui->MenuActionsScript = m.menu.showcase;
    buildPhysicsPanel(scene, m);
    buildOptionsPanel(scene, m);
    buildHud(scene, m);
    buildConsentPanels(scene, m);
    buildAgeGatePanel(scene, m);
    buildSaveProblemPanel(scene);
    return m;
}

// Each entry starts with its block count alone; loadLevel adds the preview and the building. Its
// index is used in content.levels too, so both lists must keep the same order from 0: call this
// before addToCatalogue, whose entries go behind.
void fillCatalogue(MainScene& main, GameContent& content) {
    // Buildings load when a level is first shown or started, so one bad model stops only its
    // own level.
    for (const auto& level : content.levels) {
        LvlConstructorElements entry;
        entry.BlocksCount = level.blocks;
        main.ui->LvlList.push_back(entry);
    }
    // The content is captured by reference and must outlive the callback. The controller and the
    // name text are captured as references of their own, so the MainScene passed in need not live
    // on, but its levelName must already be set.
    main.ui->loadLevel = [&content, ui = main.ui, nameText = main.levelName](size_t index,
                                                                             LvlConstructorElements& entry) {
        const GameObject* building = content.levelTemplate(index, entry.unavailable);
        // A level that cannot be loaded still shows its name, over an empty preview.
        GameObject& preview = building ? makeLevelPreview(*ui->scene(), *building, *ui->selectLvlCameraGO)
                                       : ui->scene()->create(content.levels[index].name + " preview");
        // makeLevelPreview returns its preview inactive, but the empty one is fresh from create.
        // It has to be off until shown, because enabling a preview writes its name into the panel.
        preview.setActive(false);
        showNameWithPreview(preview, nameText.get(), content.levels[index].nameKey);
        entry.TemplateLvl = preview;
        if (building) entry.GameLvl = const_cast<GameObject&>(*building);
    };
}

// Unlike fillCatalogue, this builds the preview at once, from a building already loaded. With 12
// entries in the list, the new one gets index 12.
int addToCatalogue(MainScene& main, const GameObject& buildingTemplate, int blocksCount,
                   const std::string& nameKey) {
    auto& list = main.ui->LvlList;
    LvlConstructorElements entry;
    entry.TemplateLvl = makeLevelPreview(*main.ui->scene(), buildingTemplate, *main.ui->selectLvlCameraGO);
    showNameWithPreview(*entry.TemplateLvl, main.levelName.get(), nameKey);
    entry.GameLvl = const_cast<GameObject&>(buildingTemplate);
    entry.BlocksCount = blocksCount;
    list.push_back(entry);
    return int(list.size()) - 1;
}

namespace {

// Starts a level once the interface controller has run its start-up, the way
// a player does: the level panel, then its start control.
class LevelStarter : public Behaviour<LevelStarter> {
public:
    MainScene* main = nullptr;
    int index = 0;
    void onUpdate() override {
        UiController* ui = main->ui.get();
        // A player answers the age gate before reaching the level panel.
        if (ui->AgePanel && ui->AgePanel->activeSelf()) return;
        // The preview that opening the panel brought up is hidden before selectedLevel is
        // overwritten, as afterwards the index may point at another entry.
        ui->OpenLevelSelection();
        ui->HideSelectedLevelPreview();
        ui->selectedLevel = index;
        ui->StartSelectedLevel();
        // The starter removes itself so that the level starts once; while the age gate is open it
        // returns earlier and tries again on the next update.
        scene()->destroy(gameObject());
    }
};

}  // namespace

// Only the address of `main` is kept, so it must stay valid and unmoved until the level has
// started, which may be many frames later if the age gate is showing. The index must belong to an
// entry in the catalogue by then.
void startLevelAtFirstFrame(Scene& scene, MainScene& main, int index) {
    auto& starter = scene.create("levelStarter").add<LevelStarter>();
    starter.main = &main;
    starter.index = index;
}

}  // namespace bf
