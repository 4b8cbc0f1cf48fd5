/*
 * Assembles a board from code: templates that build each kind of object, the managers that serve
 * them, and calls that place cells and pieces by hand. Create registers the templates, adds the
 * managers and sprites, hands the template names to the pool and only then starts the pool and the
 * board managers. After that, AddTile takes cells from the pool and enters them in the tile
 * manager's dictionary, and ConnectAndLine links them once all are placed. AddPiece gets a piece
 * from the block manager and sets it on a cell. The sprite container, pool and data table are
 * shared through the scene's managers rather than held in the struct.
 */
#include "board/BoardScene.h"

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/NormalBlock.h"
#include "blocks/Actiniaria.h"
#include "blocks/BombTimer.h"
#include "effects/TextOutline.h"
#include "blocks/ChameleonBlock.h"
#include "blocks/Clam.h"
#include "blocks/Cloud.h"
#include "blocks/Dice.h"
#include "blocks/DuckPond.h"
#include "blocks/GiftBox.h"
#include "blocks/DoubleBlock.h"
#include "blocks/Fizz.h"
#include "blocks/GearCore.h"
#include "blocks/ObBombCreator.h"
#include "blocks/ObConnection.h"
#include "blocks/ObLavaCreator.h"
#include "blocks/ObstacleBlock.h"
#include "blocks/TurnBox.h"
#include "blocks/PieceAnimation.h"
#include "blocks/SpriteContainer.h"
#include "board/Directions.h"
#include "board/GameTile.h"
#include "board/Highlight.h"
#include "board/TileManager.h"
#include "core/DataContainer.h"
#include "core/DynamicObjectPool.h"
#include "core/SoundManager.h"
#include "effects/AnimationManager.h"
#include "effects/EffectTemplates.h"
#include "effects/ParticleManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/Collider.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector2Int;
using engine::Vector3;

namespace {
// The names handed to the pool in Create. Each needs a template of the same name in
// RegisterTemplates, so a new kind of piece has to be added in both places.
constexpr const char* kTemplates[] = {"GameTile", "NormalBlock", "ObstacleBlock", "TimeBombText", "ObBombCreator",
                                      "ObLavaCreator", "Fizz", "ChameleonBlock", "Clam", "DoubleBlock", "Actiniaria",
                                      "TurnBox", "GearCore", "ObConnection", "Cloud", "GiftBox", "DuckPond", "Dice"};
constexpr int kFloorOrder = 100;   // under every piece layer

// The art is drawn at 100 px to the unit, a cell is 0.8 units wide: pictures sit on a child scaled to the cell.
constexpr float kArtScale = 0.8f;

// Builds the parts shared by the pieces: a scaled picture child, a collider the size of a cell on
// the unscaled root, and the piece component that refers to both. The animation is attached last
// because it is given the finished piece. Kinds with extra parts call this first and then add
// their own.
template <class Piece>
void PieceTemplate(GameObject& root, const std::string& name) {
  GameObject& picture = engine::CreateObject(PieceAnimation::kPicture, &root.transform());
  picture.transform().SetLocalScale(Vector3(kArtScale, kArtScale, 1));
  auto& renderer = picture.AddComponent<engine::SpriteRenderer>();
  renderer.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
  auto& collider = root.AddComponent<engine::BoxCollider2D>();
  collider.SetSize({0.8f, 0.8f});
  auto& piece = root.AddComponent<Piece>();
  piece.collider = Ref<engine::BoxCollider2D>(&collider);
  piece.SetBlockRenderer(&renderer);
  PieceAnimation::Attach(root, piece, name);
}

template <class Piece>
void RegisterPiece(const char* name) {
  // The lambda keeps its own string, because it runs later, when a copy is built, and must not
  // depend on the caller's pointer.
  engine::Templates::Register(name, [n = std::string(name)](GameObject& root) { PieceTemplate<Piece>(root, n); });
}

// A second picture on a piece, drawn at its own order inside the board's mask. One riding on the main
// picture shakes and swells with it.
engine::SpriteRenderer& Overlay(GameObject& root, const char* sprite, int order, const char* name = "Overlay",
                                bool onPicture = false) {
  // A child of the picture already inherits its 0.8 scale, so the scale is set only on a child of
  // the root; setting it twice would shrink the overlay to 0.64. If the picture is not found, the
  // overlay falls back to the root.
  engine::Transform* main = onPicture ? root.transform().Find(PieceAnimation::kPicture) : nullptr;
  GameObject& picture = engine::CreateObject(name, main ? main : &root.transform());
  if (!main) picture.transform().SetLocalScale(Vector3(kArtScale, kArtScale, 1));
  auto& r = picture.AddComponent<engine::SpriteRenderer>();
  if (sprite) r.SetSprite(engine::Resources::LoadSprite(sprite));
  r.SetSortingOrder(order);
  r.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
  return r;
}

// Unlike a piece, a tile draws with a renderer on its root and has no scaled picture child and no
// collider.
void TileTemplate(GameObject& root) {
  auto& renderer = root.AddComponent<engine::SpriteRenderer>();
  renderer.SetSortingOrder(kFloorOrder);
  auto& tile = root.AddComponent<GameTile>();
  tile._renderer = Ref<engine::SpriteRenderer>(&renderer);
}
}  // namespace

void BoardScene::RegisterTemplates() {
  // Guards against registering twice: the flag lasts for the whole run, so later boards reuse the
  // templates of the first call.
  static bool done = false;
  if (done) return;
  done = true;
  engine::Templates::Register("GameTile", TileTemplate);
  RegisterPiece<NormalBlock>("NormalBlock");
  RegisterPiece<ObstacleBlock>("ObstacleBlock");
  // Obstacle kinds with behaviour of their own; the others carry the plain obstacle.
  engine::Templates::Register("ObBombCreator", [](GameObject& root) {
    PieceTemplate<ObBombCreator>(root, "ObBombCreator");
    // The component can be dereferenced without a check, as PieceTemplate has just added it to
    // this root. The templates below rely on the same order.
    auto& c = *root.GetComponent<ObBombCreator>();
    c.mainRenderer = Ref<engine::SpriteRenderer>(c.Renderer());
    // Sparks on the cell behind the bomb; every creator shares them, so they run while any one fires.
    engine::SpriteRenderer& sparks = Overlay(root, "Obstacles/CREATOR_BOMB_Lightning", 399);
    sparks.SetSharedMaterial(engine::Material::Shared("CreatorLightning"));
    c.LightningMat.push_back(sparks.sharedMaterial());
    auto& lift = root.AddComponent<Highlight>();
    lift.depth = static_cast<EDepth>(0);
    lift.targetRenderers.emplace_back(&sparks);
    lift.Init();
    c.highlight = Ref<Highlight>(&lift);
  });
  RegisterPiece<ObLavaCreator>("ObLavaCreator");
  RegisterPiece<Fizz>("Fizz");
  engine::Templates::Register("ChameleonBlock", [](GameObject& root) {
    PieceTemplate<ChameleonBlock>(root, "ChameleonBlock");
    auto& c = *root.GetComponent<ChameleonBlock>();
    c.baseRenderer = Ref<engine::SpriteRenderer>(c.Renderer());
    c.chameleonBaseSprite = engine::Resources::LoadSprite("Obstacles/CHAMELEON_Base");
    c.chameleonAnimator = c.animator;
    // The colour it shows and the colour it turns to, on the picture so they shake with the base.
    engine::Transform& picture = *root.transform().Find(PieceAnimation::kPicture);
    GameObject& overlay = engine::CreateObject(PieceAnimation::kChameleonOverlay, &picture);
    // The names are told apart below by comparing pointers, which works because the loop runs over
    // the very constants it compares with. Both renderers share order 401, above the base picture.
    for (const char* name : {PieceAnimation::kChangeColour, PieceAnimation::kNextColour}) {
      GameObject& go = engine::CreateObject(name, &overlay.transform());
      auto& r = go.AddComponent<engine::SpriteRenderer>();
      r.SetSortingOrder(401);
      r.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
      (name == PieceAnimation::kChangeColour ? c.ChangeColorSprite : c.nextColorSprite) = Ref<engine::SpriteRenderer>(&r);
    }
    // The next colour starts at alpha 0: the renderer is in place but shows nothing yet.
    c.nextColorSprite->SetColor({1, 1, 1, 0});
  });
  engine::Templates::Register("Clam", [](GameObject& root) {
    PieceTemplate<Clam>(root, "Clam");
    auto& c = *root.GetComponent<Clam>();
    c.leafRender = Ref<engine::SpriteRenderer>(c.Renderer());
    // The clam's extra pictures stack by order: shine 401, frond 402, bubbles 403. All three hang
    // on the main picture and so move with it.
    c.clamRender = Ref<engine::SpriteRenderer>(&Overlay(root, "Obstacles/CLAM_Shine", 401, "Shine", true));
    // A frond in front of the shut shell, dropping behind it once the clam opens; bubbles above all.
    engine::SpriteRenderer& frond = Overlay(root, "Obstacles/CLAM_Frond", 402, "Frond", true);
    engine::SpriteRenderer& bubbles = Overlay(root, "Obstacles/CLAM_Bubbles", 403, "Bubbles", true);
    c.renderers = {Ref<engine::SpriteRenderer>(&frond), Ref<engine::SpriteRenderer>(&bubbles)};
    // The same frond is also the first entry of renderers, so a change made through either field
    // shows on one picture.
    c.Image_Top = Ref<engine::SpriteRenderer>(&frond);
  });
  engine::Templates::Register("DoubleBlock", [](GameObject& root) {
    PieceTemplate<DoubleBlock>(root, "DoubleBlock");
    auto& d = *root.GetComponent<DoubleBlock>();
    d.doubleRenderer = Ref<engine::SpriteRenderer>(d.Renderer());
    d.hitSound = engine::Resources::LoadClip("DoubleHit");
    d.destroyObjSound = engine::Resources::LoadClip("DoubleDestroy");
    d.recoverySound = engine::Resources::LoadClip("DoubleRecovery");
  });
  RegisterPiece<Actiniaria>("Actiniaria");
  RegisterPiece<TurnBox>("TurnBox");
  RegisterPiece<GearCore>("GearCore");
  engine::Templates::Register("ObConnection", [](GameObject& root) {
    PieceTemplate<ObConnection>(root, "ObConnection");
    auto& c = *root.GetComponent<ObConnection>();
    // A rope piece reaches from the knot to the cell's edge on its side, over the pieces' layer.
    struct Side {
      // A pointer to member lets one loop fill the four separate rope fields.
      engine::Ref<GameObject> ObConnection::*field;
      Vector3 at;
      float turn;
    };
    // The knot's picture is reused for the ropes, squeezed to 0.9 by 0.45 and tinted brown. Left
    // and right ropes lie flat, while the up and down ones are turned by 90 degrees. The offset of
    // 0.28 keeps each centre within the cell, whose edge is 0.4 from the middle.
    for (Side s : {Side{&ObConnection::upRope, {0, 0.28f, 0}, 90}, Side{&ObConnection::leftRope, {-0.28f, 0, 0}, 0},
                   Side{&ObConnection::rightRope, {0.28f, 0, 0}, 0}, Side{&ObConnection::downRope, {0, -0.28f, 0}, 90}}) {
      engine::SpriteRenderer& r = Overlay(root, "Obstacles/CONNECTION_Knot", 401);
      r.transform().SetLocalPosition(s.at);
      r.transform().SetLocalEulerAngles({0, 0, s.turn});
      r.transform().SetLocalScale({0.9f, 0.45f, 1});
      r.SetColor({0.55f, 0.35f, 0.2f, 1});
      (c.*s.field) = Ref<GameObject>(&r.gameObject());
      // Ropes start switched off, so a fresh piece shows no links until a side is activated.
      r.gameObject().SetActive(false);
    }
    c.destroySound = engine::Resources::LoadClip("RopeHit");
    c.connectionRenderer = Ref<engine::SpriteRenderer>(c.Renderer());
    // The wear: one strand more for every layer lost, each in its own corner of the knot.
    auto& lift = root.AddComponent<Highlight>();
    lift.depth = static_cast<EDepth>(0);
    // Levels 1 to 4 fill slots 0 to 3. The renderers are made without a sprite and the picture is
    // stored beside them, so no wear is visible on a new piece.
    for (int level = 1; level <= 4; ++level) {
      engine::SpriteRenderer& r = Overlay(root, nullptr, 401);
      c.connectionHpSettings[level - 1] = {Ref<engine::SpriteRenderer>(&r),
                                           engine::Resources::LoadSprite("Obstacles/CONNECTION_Level_" + std::to_string(level))};
      lift.targetRenderers.emplace_back(&r);
    }
    // The ropes join the four strands as targets, eight renderers in all, so the highlight covers
    // the whole connection. Inactive ropes are listed too, since they may be switched on later.
    for (auto* rope : {&c.upRope, &c.leftRope, &c.rightRope, &c.downRope})
      if (GameObject* go = rope->get()) lift.targetRenderers.emplace_back(go->GetComponent<engine::SpriteRenderer>());
    c.highlight = Ref<Highlight>(&lift);
  });
  engine::Templates::Register("Cloud", [](GameObject& root) {
    PieceTemplate<Cloud>(root, "Cloud");
    auto& c = *root.GetComponent<Cloud>();
    c.cloudRender = Ref<engine::SpriteRenderer>(c.Renderer());
  });
  engine::Templates::Register("Dice", [](GameObject& root) {
    PieceTemplate<Dice>(root, "Dice");
    auto& d = *root.GetComponent<Dice>();
    d.diceRender = Ref<engine::SpriteRenderer>(d.Renderer());
  });
  engine::Templates::Register("GiftBox", [](GameObject& root) {
    PieceTemplate<GiftBox>(root, "GiftBox");
    auto& g = *root.GetComponent<GiftBox>();
    g.giftRenderer = Ref<engine::SpriteRenderer>(g.Renderer());
    g.giftTagRenderer = Ref<engine::SpriteRenderer>(&Overlay(root, "Obstacles/GIFTBOX_Tag", 401));
  });
  engine::Templates::Register("DuckPond", [](GameObject& root) {
    PieceTemplate<DuckPond>(root, "DuckPond");
    auto& d = *root.GetComponent<DuckPond>();
    // The duck at 399 lies under the piece layer at 400 and the cover at 402 lies over it. The
    // cover has no sprite yet and draws nothing until it is given one.
    d.duckRender = Ref<engine::SpriteRenderer>(&Overlay(root, "Obstacles/RELIC_IN_INVISIBLE_BOX_Duck", 399));
    d.coverRender = Ref<engine::SpriteRenderer>(&Overlay(root, nullptr, 402));
  });
  // The turns left, drawn over the time bomb (pieces sit at 400) with a dark outline.
  engine::Templates::Register("TimeBombText", [](GameObject& root) {
    auto& text = root.AddComponent<engine::WorldText>();
    text.SetFontSize(40);
    text.SetCharacterSize(0.1f);
    text.SetSortingOrder(402);
    text.SetColor({1, 1, 1, 1});
    root.transform().SetLocalPosition({0, -0.12f, 0});
    auto& outline = root.AddComponent<TextOutline>();
    outline.outlineColor = {0.25f, 0.05f, 0.05f, 1};
    auto& timer = root.AddComponent<BombTimer>();
    timer.TurnText = Ref<engine::WorldText>(&text);
    // Both fields refer to the one text component, so a change through either shows on the same
    // number.
    timer.meshRenderer = timer.TurnText;
    timer.Outline = Ref<TextOutline>(&outline);
  });
}

// The order of the steps matters: templates are registered before the pool starts, and the
// managers exist before they are wired together. The returned struct holds plain pointers to scene
// objects and does not own them.
BoardScene BoardScene::Create(const Options& options) {
  RegisterTemplates();
  BoardScene s;
  GameObject& managers = engine::CreateObject("Managers");
  // The start-up's data tables live on into every scene; a board made on its own loads its own.
  if (options.loadBlockData && !DataContainer::GetInstance()) managers.AddComponent<DataContainer>().LoadObstacleData();
  auto& animations = managers.AddComponent<AnimationManager>();
  auto& particles = managers.AddComponent<ParticleManager>();
  if (options.withSound) {
    auto& source = managers.AddComponent<engine::AudioSource>();
    auto& sound = managers.AddComponent<SoundManager>();
    sound.SFXSource.emplace_back(&source);
    // Only these two clips are loaded here. A name for which the sound manager has no field is
    // skipped.
    for (const char* clip : {"BlockDrop", "BlockDestroy"})
      if (SoundManager::Clip* field = sound.NamedClip(clip)) *field = engine::Resources::LoadClip(clip);
  }

  GameObject& sprites = engine::CreateObject("SpriteContainer");
  auto& container = sprites.AddComponent<SpriteContainer>();
  if (options.loadSprites) {
    // Without the table file the container's list stays empty, and a file that cannot be read is
    // passed on as empty text. Either way the rest of the board is still built.
    if (auto path = engine::Resources::FindAsset("sprites/pieces", {"json"}))
      container.LoadPieceTable(engine::Files::ReadAll(*path).value_or(""));
    for (const char* name : {"Board/Tile_0", "Board/Tile_1"}) container.tileSprites.push_back(engine::Resources::LoadSprite(name));
    // Mission icons: big objects and tablets have no piece picture to fall back on.
    // Which kinds have one is looked up once for the asset folders (sprites, once loaded, are kept too).
    static std::vector<std::string> roots;
    static std::vector<std::pair<EID, std::string>> found;
    static bool known = false;
    // The search is skipped while the asset folders are the same as last time and that search
    // logged nothing. Only kinds and names are cached; every new container still gets its own list
    // of sprites below.
    if (!known || roots != engine::Paths::assetRoots()) {
      engine::Log::Capture capture;  // a refused name is looked up, and reported, again next time
      roots = engine::Paths::assetRoots();
      found.clear();
      for (EID id : kAllEIDs) {
        std::string name = "Missions/" + std::string(EIDName(id));
        if (id != EID::NONE && engine::Resources::FindAsset("sprites/" + name, {"svg", "png"}))
          found.emplace_back(id, std::move(name));
      }
      // A single captured log line leaves this false, so the next Create searches all kinds again.
      known = capture.lines().empty();
    }
    for (const auto& [id, name] : found) container.MissionImages.push_back({id, engine::Resources::LoadSprite(name)});
  }

  s.root = &engine::CreateObject("Board");
  s.tileManager = &s.root->AddComponent<TileManager>();
  if (options.loadSprites) {
    // Cell-kind pictures by ETileKind; a hole shows nothing, a ladder its rungs.
    s.tileManager->tileSprites.assign(5, nullptr);
    s.tileManager->tileSprites[static_cast<int>(ETileKind::LADDER)] = engine::Resources::LoadSprite("Board/TileKind_LADDER");
  }
  // The side pictures below are pushed in the numeric order of EColor, so an entry's index is its
  // colour's value. Skipping a colour would shift all those after it.
  s.blockManager = &s.root->AddComponent<BlockManager>();
  if (options.loadSprites)
    for (int c = 0; c < kColorCount; ++c)
      s.blockManager->bigSideColorPartSprite.push_back(
          engine::Resources::LoadSprite("Big/BIG_SIDE_COLOR_Part_" + std::string(EColorName(static_cast<EColor>(c)))));
  auto& pool = managers.AddComponent<DynamicObjectPool>();
  // Three parallel lists: the same index must mean the same template in each, so they are extended
  // together. With 3 copies, the 18 names here ask for 54 objects made ahead.
  for (const char* name : kTemplates) {
    pool._objectPrefabs.push_back(name);
    pool._objectParents.emplace_back(&s.root->transform());
    pool._amountToBuffer.push_back(options.poolCopies);
  }
  // Rockets, blasts, bolts and bursts sit outside the board, which the camera shake moves.
  GameObject& effects = engine::CreateObject("Effects");
  EffectTemplates::AddToPool(pool, &effects.transform());
  animations.notShakingObj = Ref<engine::Transform>(&effects.transform());
  particles.particleTransform = Ref<engine::Transform>(&effects.transform());
  particles.particles = EffectTemplates::BurstTable();
  particles.hintParticle = engine::TemplateRef{EffectTemplates::kHintParticle};
  particles.scoreStarParticle = engine::TemplateRef{EffectTemplates::kScoreStarParticle};
  particles.activeTimeBombIce = engine::TemplateRef{EffectTemplates::kTimeBombIceParticle};
  particles.activeTimeBombLava = engine::TemplateRef{EffectTemplates::kTimeBombLavaParticle};
  // Started only after the board's and the effects' templates are both listed. The block and tile
  // managers follow, at a point where this board has no cells yet.
  pool.Init();
  s.blockManager->Init();
  s.tileManager->GameStart();
  return s;
}

// Takes a tile from the pool and returns null if there is no pool or it gives no tile; in that
// case nothing is registered.
GameTile* BoardScene::AddTile(Vector2Int matrix, ETileKind kind, EDirection dropDirection) {
  DynamicObjectPool* pool = Singleton<DynamicObjectPool>::GetInstance();
  GameObject* go = pool ? pool->GetObjectForType("GameTile", true) : nullptr;
  GameTile* tile = go ? go->GetComponent<GameTile>() : nullptr;
  if (!tile) return nullptr;
  TileManager& tm = *tileManager;
  // Columns grow to the right and rows downwards, hence the minus for y. With a cell size of 0.8,
  // cell (2, 3) lies 1.6 right of and 2.4 below the start position.
  go->transform().SetLocalPosition(Vector3(tm.tileStartPosition.x + tm.tileSize.x * matrix.x,
                                           tm.tileStartPosition.y - tm.tileSize.y * matrix.y, 0));
  tile->Setting(matrix, kind, dropDirection);
  tm.tileDictionary.insert_or_assign(matrix, Ref<GameTile>(tile));
  if (kind == ETileKind::START) tm.startTiles.emplace_back(tile);
  if (kind == ETileKind::END) tm.endTiles.emplace_back(tile);
  // One cell with another drop direction sets this for the whole board, and adding further cells
  // does not reset it.
  if (dropDirection != EDirection::DOWN) tm.isAnotherDirection = true;
  return tile;
}

// Call this after the last AddTile, since a cell added later has no links until it runs again.
// Each cell links only its own side, and the neighbour's turn in the loop makes the link back. The
// lines are laid out in a second pass, when every link exists.
void BoardScene::ConnectAndLine() {
  TileManager& tm = *tileManager;
  for (auto& [m, ref] : tm.tileDictionary) {
    GameTile* t = ref.get();
    if (!t) continue;
    for (int d = 0; d < 8; ++d)
      if (GameTile* n = tm.GetTileOrNull(m + DirectionOffset(static_cast<EDirection>(d))))
        t->ConnectTile(n, static_cast<EDirection>(d));
  }
  for (auto& [m, ref] : tm.tileDictionary)
    if (GameTile* t = ref.get()) t->LineSetting();
}

GameBlock* BoardScene::AddPiece(GameTile& tile, EID id, EColor color, int hp, int etc) {
  GameBlock* b = blockManager->GetGameBlockOrNull(id);
  if (!b) return nullptr;
  b->Init();
  // Colour and id must be set before SetProperty, because a kind may read them there: the turn box
  // picks its hit flags by colour.
  b->Setting(color, id, hp, etc);
  DataContainer* data = Singleton<DataContainer>::GetInstance();
  std::shared_ptr<const BlockProperty> record = data ? data->GetObstacleDataOrNULL(id) : nullptr;
  // Receives null when there is no data table or no record for the id.
  b->SetProperty(record.get());
  b->SetTile(&tile);
  b->SetPosition(&tile);
  // Comes last, once colour, id, hit points and cell are all in place.
  b->ApplySprite();
  return b;
}
