/*
 * Assembles a playable stage in code: it registers builders for the objects a stage map may call
 * for, sets up the scene with its managers, data and pool, and then lays out a stage. Create comes
 * first, since Build and AddCamera work on the scene and managers it stores. The builders share
 * small helpers that make a picture child and add the component that drives it. The name lists
 * also feed the pool, so a new kind of build object needs both a builder and a list entry.
 */
#include "board/StageBoard.h"

#include <memory>

#include "blocks/BigObject.h"
#include "blocks/BlockManager.h"
#include "blocks/BigObjectParts.h"
#include "blocks/Gear.h"
#include "blocks/SideBigObject.h"
#include "blocks/SideColorBigObject.h"
#include "blocks/SideDirectionBigObject.h"
#include "blocks/ObConnection.h"
#include "blocks/ObstacleBlock.h"
#include "blocks/PieceAnimation.h"
#include "blocks/Tablet.h"
#include "blocks/TabletContainer.h"
#include "board/Arrow.h"
#include "board/GravityArrow.h"
#include "board/Rail.h"
#include "board/TileManager.h"
#include "core/DataContainer.h"
#include "core/DynamicObjectPool.h"
#include "core/EBlockKind.h"
#include "core/SpecialTileItemList.h"
#include "core/StageMapData.h"
#include "effects/CameraShake.h"
#include "effects/DummyObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/Collider.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "play/CameraWork.h"
#include "play/StageManager.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {
// Applied to the picture child and not to the root, so colliders and components on the root keep
// their own scale.
constexpr float kArtScale = 0.8f;
constexpr int kMarkerOrder = 700;   // over every piece layer

// The build's own objects; "GameTile" and the plain pieces come with the board scene.
constexpr const char* kBuildTemplates[] = {"SpecialTile", "Arrow",  "BarricadeObj",    "TunnelEntrance", "TunnelExit",
                                           "Rail",        "ObConnection", "CircleBombDummy", "RainbowDummy",
                                           "BigSideObj",  "BigSideColorObj", "BigSideDirectionObj", "Gear", "Tablet22",
                                           "GravityObj"};
// Obstacle kinds the factory takes from objects of their own; until their behaviour exists they are plain
// obstacles, so that stage maps naming them still build.
constexpr const char* kPlainObstacleTemplates[] = {"Dice",  "Cloud", "GiftBox",     "DuckPond",     "GearCore",
                                                   "Actiniaria", "Clam", "TurnBox", "Fizz", "DoubleBlock",
                                                   "ObLavaCreator", "ChameleonBlock"};

// Makes a child object for the picture and returns its renderer for further wiring. A null sprite
// leaves the renderer empty, for kinds whose picture is chosen later.
engine::SpriteRenderer& Picture(GameObject& root, const char* sprite, int order) {
  GameObject& picture = engine::CreateObject("Picture", &root.transform());
  picture.transform().SetLocalScale(Vector3(kArtScale, kArtScale, 1));
  auto& r = picture.AddComponent<engine::SpriteRenderer>();
  if (sprite) r.SetSprite(engine::Resources::LoadSprite(sprite));
  r.SetSortingOrder(order);
  return r;
}

// Builds a one-cell piece: picture, collider, then the piece component with both handed to it. The
// animation is attached last because it receives the piece and should find it wired.
template <class Piece>
void PieceTemplate(GameObject& root, const std::string& name) {
  auto& r = Picture(root, nullptr, 0);
  r.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
  auto& collider = root.AddComponent<engine::BoxCollider2D>();
  collider.SetSize({0.8f, 0.8f});
  auto& piece = root.AddComponent<Piece>();
  piece.collider = Ref<engine::BoxCollider2D>(&collider);
  piece.SetBlockRenderer(&r);
  PieceAnimation::Attach(root, piece, name);
}

// The builder keeps its own copy of the name, so it does not depend on the caller's pointer
// staying valid.
template <class Piece>
std::function<void(GameObject&)> PieceBuilder(const char* name) {
  return [n = std::string(name)](GameObject& root) { PieceTemplate<Piece>(root, n); };
}

// A special's overlay picture, drawn inside the board's window like the pieces.
void Overlay(GameObject& root, const char* sprite) {
  auto& r = Picture(root, sprite, 400);
  r.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
  root.AddComponent<DummyObject>().dummyRenderer = Ref<engine::SpriteRenderer>(&r);
}

constexpr int kTabletOrder = 160;   // over the cell, under the floor pieces that hide it

// Big-object art is drawn at 80 px a cell, so its pictures take no cell scale.
template <class Big>
Big& BigTemplate(GameObject& root, const char* sprite, int order = kMarkerOrder - 50) {
  // The default order works out at 700 - 50 = 650, just under the markers. Callers pass a lower
  // one for objects that belong beneath the pieces.
  auto& r = Picture(root, sprite, order);
  // Undoes the 0.8 scale that Picture has just set.
  r.transform().SetLocalScale(Vector3(1, 1, 1));
  r.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
  return root.AddComponent<Big>();
}

// The side objects lift their base and every part under the tutorial's spotlight.
void LiftedPictures(GameObject& root) {
  // Needs the big object component to be on the root already, and must run after
  // AddBigObjectParts, or the parts' renderers would be missing from the list.
  BigObject& big = *root.GetComponent<BigObject>();
  for (auto* r : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) big.renderers.emplace_back(r);
}

// The first registration of a name wins. This lets other code supply its own builder beforehand,
// and lets RegisterTemplates run again with each Create.
void RegisterIfAbsent(const char* name, std::function<void(GameObject&)> build) {
  if (!engine::Templates::Has(name)) engine::Templates::Register(name, std::move(build));
}
}  // namespace

void StageBoard::RegisterTemplates() {
  // The scene's templates go in first, so a name registered there is kept over one from the list
  // below.
  BoardScene::RegisterTemplates();
  RegisterIfAbsent("SpecialTile", [](GameObject& root) { Picture(root, nullptr, kMarkerOrder); });
  RegisterIfAbsent("Arrow", [](GameObject& root) {
    auto& arrow = root.AddComponent<Arrow>();
    arrow.arrowRenderer = Ref<engine::SpriteRenderer>(&Picture(root, "Board/Arrow", kMarkerOrder));
  });
  RegisterIfAbsent("BarricadeObj", [](GameObject& root) { Picture(root, "Board/Barricade", kMarkerOrder); });
  RegisterIfAbsent("TunnelEntrance", [](GameObject& root) { Picture(root, "Board/TunnelEntrance", kMarkerOrder); });
  RegisterIfAbsent("TunnelExit", [](GameObject& root) { Picture(root, "Board/TunnelExit", kMarkerOrder); });
  // The picture starts empty because Rail::Setting picks the sprite by rail kind. Rail looks for
  // its renderer among its children, so the picture child is made before the component is added.
  RegisterIfAbsent("Rail", [](GameObject& root) {
    Picture(root, nullptr, 250);
    root.AddComponent<Rail>();
  });
  RegisterIfAbsent("ObConnection", PieceBuilder<ObConnection>("ObConnection"));
  // Has no sprite of its own, unlike the rainbow overlay; whoever shows it has to supply one
  // through the dummy's renderer.
  RegisterIfAbsent("CircleBombDummy", [](GameObject& root) { Overlay(root, nullptr); });
  RegisterIfAbsent("RainbowDummy", [](GameObject& root) { Overlay(root, "Blocks/COLOR_BOMB"); });
  RegisterIfAbsent("BigSideObj", [](GameObject& root) {
    BigTemplate<SideBigObject>(root, "Big/BIG_SIDE_Base");
    AddBigObjectParts(*root.GetComponent<BigObject>(), EID::BIG_SIDE);
    LiftedPictures(root);
  });
  // Shares its base picture with BigSideObj; the component and the parts chosen by the block id
  // make the difference.
  RegisterIfAbsent("BigSideColorObj", [](GameObject& root) {
    BigTemplate<SideColorBigObject>(root, "Big/BIG_SIDE_Base");
    AddBigObjectParts(*root.GetComponent<BigObject>(), EID::BIG_SIDE_COLOR);
    LiftedPictures(root);
  });
  RegisterIfAbsent("BigSideDirectionObj", [](GameObject& root) {
    BigTemplate<SideDirectionBigObject>(root, "Big/BIG_SIDE_DIRECTION_Base");
    AddBigObjectParts(*root.GetComponent<BigObject>(), EID::BIG_SIDE_DIRECTION);
  });
  // Order 200 puts it below the rails at 250. Both turning pictures are loaded here, so the gear
  // can change between them without a lookup.
  RegisterIfAbsent("Gear", [](GameObject& root) {
    Gear& gear = BigTemplate<Gear>(root, "Big/Gear", 200);
    gear.clockwise = engine::Resources::LoadSprite("Obstacles/GEAR_CORE_Clockwise");
    gear.counterClockwise = engine::Resources::LoadSprite("Obstacles/GEAR_CORE_CounterClockwise");
  });
  // Built without a sprite, since one template serves several footprints. The renderer is handed
  // to the tablet so that its picture can be set later.
  RegisterIfAbsent("Tablet22", [](GameObject& root) {
    Tablet& tablet = BigTemplate<Tablet>(root, nullptr, kTabletOrder);
    tablet.bigObjSprite = Ref<engine::SpriteRenderer>(root.GetComponentInChildren<engine::SpriteRenderer>());
  });
  // GravityArrow starts its countdown when enabled, so the object needs no further call to
  // disappear again.
  RegisterIfAbsent("GravityObj", [](GameObject& root) {
    Picture(root, "Board/GravityArrow", kMarkerOrder);
    root.AddComponent<GravityArrow>();
  });
  for (const char* name : kPlainObstacleTemplates) RegisterIfAbsent(name, PieceBuilder<ObstacleBlock>(name));
}

// The order matters: templates before the scene, the scene before the tablet and pool set-up that
// uses its root and tile manager. With loadStages false no stage data is read, which suits callers
// that pass their own record to Build.
StageBoard StageBoard::Create(const BoardScene::Options& options, bool loadStages) {
  RegisterTemplates();
  StageBoard b;
  b.scene = BoardScene::Create(options);
  GameObject& managers = engine::CreateObject("StageManagers");
  b.stage = &managers.AddComponent<StageManager>();
  managers.AddComponent<SpecialTileItemList>().LoadTunables();
  // An existing container is reused together with the maps it holds; a new one is added only when
  // there is none.
  b.data = DataContainer::GetInstance();
  if (!b.data) b.data = &managers.AddComponent<DataContainer>();
  if (loadStages) b.data->InitData();
  // Tablet kinds by the map object's hit points: footprint in cells and picture.
  auto& tablets = b.scene.root->AddComponent<TabletContainer>();
  // Sizes and sprites are parallel lists under one index: kind 1 is the {2, 2} footprint with the
  // picture "Big/TABLET_1".
  tablets.sizes = {{1, 2}, {2, 2}, {2, 3}, {3, 3}};
  for (int k = 0; k < 4; ++k) tablets.sprites.push_back(engine::Resources::LoadSprite("Big/TABLET_" + std::to_string(k)));
  b.scene.tileManager->tabletContainer = Ref<TabletContainer>(&tablets);
  // The pool describes an object by the same index in three lists, so they must grow together. A
  // name already listed keeps its entry, which also keeps a second Create from adding duplicates
  // to the same pool.
  if (DynamicObjectPool* pool = DynamicObjectPool::GetInstance()) {
    auto add = [&](const char* name) {
      for (const auto& n : pool->_objectPrefabs)
        if (n == name) return;
      pool->_objectPrefabs.push_back(name);
      pool->_objectParents.emplace_back(&b.scene.root->transform());
      // A buffer of 0 asks for no objects in advance.
      pool->_amountToBuffer.push_back(0);
    };
    for (const char* name : kBuildTemplates) add(name);
    for (const char* name : kPlainObstacleTemplates) add(name);
  }
  return b;
}

bool StageBoard::Build(int stageNumber) {
  // Set before the calls below, so that they run with the new stage number. SettingTile fills the
  // board, and RelicException comes after it because it adjusts tiles that must already exist.
  StageManager::StageNumber = stageNumber;
  stage->GameStart();
  TileManager& tm = *scene.tileManager;
  tm.GameStart();
  tm.SettingTile();
  tm.RelicException();
  // A stage that produced no tiles counts as a failed build.
  return !tm.tileDictionary.empty();
}

// Stores a copy of the record, so later changes by the caller do not reach the stage. A map
// already held under this number is replaced, also for later builds of that number.
bool StageBoard::Build(const StageMapData& record, int stageNumber) {
  data->_mapData.insert_or_assign(stageNumber, std::make_shared<const StageMapData>(record));
  return Build(stageNumber);
}

// Create does not call this; a caller that wants a view adds it afterwards, because it needs the
// scene's root and tile manager. The returned component belongs to the camera object, so the
// caller must not delete it.
CameraWork* StageBoard::AddCamera() {
  GameObject& go = engine::CreateObject("Main Camera");
  go.SetTag("MainCamera");
  go.transform().SetPosition({0, 0, -10});
  auto& cam = go.AddComponent<engine::Camera>();
  cam.SetOrthographicSize(6.4f);
  cam.SetBackgroundColor({0.07f, 0.08f, 0.16f, 1});
  auto& work = go.AddComponent<CameraWork>();
  // The shake moves the board under a still camera: the camera's own moves between sub-maps stay its own.
  go.AddComponent<CameraShake>().ShakingObj = Ref<GameObject>(scene.root);
  // Gives the tile manager its link to the camera; without this call StageBoard leaves that
  // reference unset.
  scene.tileManager->mainCamera = Ref<CameraWork>(&work);
  return &work;
}
