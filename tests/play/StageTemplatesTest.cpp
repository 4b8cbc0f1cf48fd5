// Every object template the game code asks for in a stage is registered by the stage scene: a name the
// pool does not list shows nothing in play (a hole, a missing effect), so the names are gathered from the
// code itself and from the tables the code exposes, and checked against the real scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "blocks/BlockManager.h"
#include "blocks/SpecialOverlay.h"
#include "core/DynamicObjectPool.h"
#include "core/EBlockKind.h"
#include "effects/EffectTemplates.h"
#include "effects/ParticleManager.h"
#include "engine/core/App.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Screen.h"
#include "play/GameScene.h"
#include "play/StageManager.h"

namespace fs = std::filesystem;

namespace {
struct Asked {
  std::map<std::string, std::string> pool;         // name -> where it is asked for
  std::map<std::string, std::string> instantiate;  // made without the pool
  std::map<std::string, std::string> prefixes;     // names built from a literal and a number
};

// The text of a call's arguments: from `open` to its matching bracket.
std::string Arguments(const std::string& text, size_t open) {
  char o = text[open], c = o == '(' ? ')' : '}';
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == o) ++depth;
    if (text[i] == c && --depth == 0) return text.substr(open + 1, i - open - 1);
  }
  return {};
}

// String literals passed to the pool, the effect pool, the board build's spawner, the bolt runs, and to
// Instantiate or a template reference, in the game folders the stage scene runs.
Asked GatherFromCode() {
  Asked asked;
  const fs::path root = fs::path(LUMORIA_TEST_FIXTURES).parent_path().parent_path();
  const std::regex call(R"((GetObjectForType|EffectPool::Take|\bSpawn|RainbowBolts\s+\w+|\bInstantiate)\s*\(|TemplateRef\s*\{)");
  const std::regex literal(R"re("([A-Za-z][A-Za-z0-9_]*)"(\s*\+)?)re");
  for (const char* folder : {"blocks", "board", "effects", "play"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (entry.path().extension() != ".cpp") continue;
      std::ifstream in(entry.path());
      std::stringstream buf;
      buf << in.rdbuf();
      const std::string text = buf.str();
      for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
        const std::string what = (*it)[0];
        const bool pooled = what.find("Instantiate") == std::string::npos && what.find("TemplateRef") == std::string::npos;
        const std::string args = Arguments(text, static_cast<size_t>(it->position() + it->length() - 1));
        const std::string where = entry.path().filename().string();
        for (auto l = std::sregex_iterator(args.begin(), args.end(), literal); l != std::sregex_iterator(); ++l) {
          const std::string name = (*l)[1];
          if ((*l)[2].matched) asked.prefixes.emplace(name, where);
          else (pooled ? asked.pool : asked.instantiate).emplace(name, where);
        }
      }
    }
  }
  return asked;
}

class StageTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::Reset();
    engine::Screen::SetSize(540, 960);
    RegisterGameScene();
    StageManager::StageNumber = 1;
    engine::SceneManager::LoadSceneImmediate(kGameScene);
    engine::App::RunFrames(2);   // the play manager's start fills the pool
  }
  void TearDown() override {
    engine::App::Reset();
    StageManager::StageNumber = 0;
  }
  static bool Listed(const DynamicObjectPool& pool, const std::string& name) {
    for (const auto& n : pool._objectPrefabs)
      if (n == name) return true;
    return false;
  }
};
}  // namespace

TEST_F(StageTemplatesTest, EveryNameTheCodeAsksForIsInTheStageScenesPool) {
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  ASSERT_NE(pool, nullptr);
  Asked asked = GatherFromCode();
  // A scanner that finds next to nothing would pass anything.
  ASSERT_GE(asked.pool.size(), 20u);
  ASSERT_TRUE(asked.pool.count("Particle_JewelMove") && asked.pool.count("Rainbow_LineRenderer_LM"));

  // Names the code builds from its own tables rather than from literals.
  for (const std::string& n : EffectTemplates::Names()) asked.pool.emplace(n, "EffectTemplates");
  for (EID id : kAllEIDs)
    if (id != EID::NONE) asked.pool.emplace(std::string(BlockManager::PoolObjectFor(id).first), "block factory");
  for (const auto& big : kBigObjects) asked.pool.emplace(std::string(big.templateName), "big objects");
  asked.pool.emplace(std::string(kTabletTemplateName), "big objects");
  for (EID id : {EID::RHOMBUS, EID::COLOR_BOMB}) asked.pool.emplace(SpecialOverlay::TemplateFor(id), "overlays");

  for (const auto& [name, where] : asked.pool) {
    EXPECT_TRUE(Listed(*pool, name)) << "\"" << name << "\" (" << where << ") is not in the stage scene's pool";
    EXPECT_TRUE(engine::Templates::Has(name)) << "\"" << name << "\" (" << where << ") has no template";
  }
  for (const auto& [name, where] : asked.instantiate)
    EXPECT_TRUE(engine::Templates::Has(name)) << "\"" << name << "\" (" << where << ") has no template";
  for (const auto& [prefix, where] : asked.prefixes) {
    bool any = false;
    for (const auto& n : pool->_objectPrefabs) any = any || n.rfind(prefix, 0) == 0;
    EXPECT_TRUE(any || engine::Templates::Has(prefix)) << "no template starts with \"" << prefix << "\" (" << where << ")";
  }
}

TEST_F(StageTemplatesTest, TheParticleManagersBurstsAndMarkersAreAllRegistered) {
  ParticleManager* pm = ParticleManager::GetInstance();
  ASSERT_NE(pm, nullptr);
  ASSERT_TRUE(pm->particles);
  ASSERT_TRUE(pm->particleTransform);
  std::set<EID> rows;
  for (const ParticlePrefab& row : *pm->particles) {
    rows.insert(row.id);
    for (const ParticleColorMatrix& entry : row.particleColors)
      for (const engine::TemplateRef& t : entry.particleObj)
        EXPECT_TRUE(engine::Templates::Has(t.name)) << EIDName(row.id) << ": \"" << t.name << "\"";
  }
  // The kinds whose hits the game shows with a burst.
  for (EID id : {EID::HORIZONTAL, EID::RHOMBUS, EID::COLOR_BOMB, EID::BOX, EID::ICE, EID::CHAMELEON, EID::BIG_SIDE,
                 EID::CONNECTION, EID::FIZZ})
    EXPECT_TRUE(rows.count(id)) << EIDName(id);
  for (const engine::TemplateRef* t : {&pm->hintParticle, &pm->scoreStarParticle, &pm->activeTimeBombIce, &pm->activeTimeBombLava})
    EXPECT_TRUE(!t->name.empty() && engine::Templates::Has(t->name)) << "\"" << t->name << "\"";
  // An obstacle's hit in play leaves a burst at the piece.
  engine::GameObject* burst = pm->ShowParticle(EID::BOX, EColor::NONE, 1, {1, 2, 0});
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->transform().position().x, 1);
  EXPECT_EQ(burst->transform().parent(), pm->particleTransform.get());
}
