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
#include "game/scene/control_panel.h"
#include "game/interface/ui_controller.h"
#include "game/scene/ground.h"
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
constexpr float kNearestFraming = 28;  // a small house still fills the view from here
constexpr float kMinCameraZoom = 15;
constexpr float kMaxCameraZoom = 260;

void setUpLayers(Scene& scene) {
    vocab::nameBuildingLayers(scene);
    scene.setLayerName(vocab::kProbeLayer, "probe");
    if (auto* world = scene.service<PhysicsWorld>()) {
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
    mixer.exposeVolume("Music", mixer.addGroup("Music"));
    mixer.exposeVolume("SFX Sounds", mixer.addGroup("SFX"));
}

PoolGO& makePool(Scene& scene, GameContent& content) {
    GameObject tmpl("pool");
    auto& pool = tmpl.add<PoolGO>();
    addWeaponPools(pool, content.weapons);
    addFragmentPools(pool, content.fragments);
    return *scene.instantiate(tmpl).get<PoolGO>();
}

}  // namespace

MainScene buildMainScene(Scene& scene, GameContent& content) {
    setUpLayers(scene);
    setUpMixer(scene);
    MainScene m;

    GameObject& ui = scene.create("interface");
    ui.setTag(vocab::kTagUiController);
    m.ui = ui.add<UiController>();
    ui.add<AudioSource>();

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
    cam.setLocalPosition({0, 0, -kCameraDistance});
    cam.add<Camera>();
    cam.add<AudioListener>();
    auto& shot = cam.add<ShotController>();
    shot.pool = m.pool->gameObject();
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
    buildControlPanel(scene, m);
    return m;
}

void fillCatalogue(MainScene& main, GameContent& content) {
    // Buildings load when a level is first started, so one bad model stops only its level.
    for (const auto& level : content.levels) {
        LvlConstructorElements entry;
        entry.BlocksCount = level.blocks;
        main.ui->LvlList.push_back(entry);
    }
    main.ui->loadLevel = [&content](size_t index, std::string& why) {
        return const_cast<GameObject*>(content.levelTemplate(index, why));
    };
}

int addToCatalogue(MainScene& main, const GameObject& buildingTemplate, int blocksCount) {
    auto& list = main.ui->LvlList;
    LvlConstructorElements entry;
    entry.GameLvl = const_cast<GameObject&>(buildingTemplate);
    entry.BlocksCount = blocksCount;
    list.push_back(entry);
    return int(list.size()) - 1;
}

namespace {

// Aims the orbit rig at the middle of the building, from far enough to see it all.
void frameBuilding(MainScene& main, const GameObject& level) {
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    bool any = false;
    for (auto& child : level.children()) {
        if (!vocab::blockKindOf(child->name)) continue;  // hull, zones and helpers don't count
        any = true;
        Vec3 p = child->position();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    if (!any) lo = hi = Vec3::zero();
    Vec3 centre = (lo + hi) * 0.5f;
    float extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 10.0f});
    if (GameObject* c = main.orbitCentre.get()) c->setPosition(centre);
    if (GameObject* cam = main.camera.get()) {
        cam->setLocalPosition({0, 0, -std::clamp(extent * 2.2f, kNearestFraming, kMaxCameraZoom * 0.8f)});
        cam->setLocalRotation(Quat::identity());
    }
}

// Starts a level once the interface controller has run its start-up.
class LevelStarter : public Behaviour<LevelStarter> {
public:
    MainScene* main = nullptr;
    int index = 0;
    void onStart() override {
        UiController* ui = main->ui.get();
        ui->selectedLevel = index;
        ui->StartSelectedLevel();
        if (GameObject* level = ui->currentLevelObject.get()) {
            main->level = level;
            frameBuilding(*main, *level);
        }
        scene()->destroy(gameObject());
    }
};

}  // namespace

void startLevelAtFirstFrame(Scene& scene, MainScene& main, int index) {
    auto& starter = scene.create("levelStarter").add<LevelStarter>();
    starter.main = &main;
    starter.index = index;
}

}  // namespace bf
