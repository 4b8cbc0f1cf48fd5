#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/DynamicObjectPool.h"
#include "engine/core/Templates.h"

using namespace engine;

namespace {

int g_awakes = 0;
struct Piece : Component {
  void Awake() override { ++g_awakes; }
};

class PoolTest : public CoreTest {
 protected:
  DynamicObjectPool* pool = nullptr;
  GameObject* blocks = nullptr;
  GameObject* effects = nullptr;

  void SetUp() override {
    CoreTest::SetUp();
    g_awakes = 0;
    Templates::Register("PoolBlock", [](GameObject& root) {
      root.AddComponent<Piece>();
      root.transform().SetLocalScale({0.5f, 0.5f, 1});
    });
    Templates::Register("PoolFx", [](GameObject& root) { root.AddComponent<Piece>(); });
    Templates::Register("PoolOrphan", [](GameObject&) {});
    blocks = &CreateObject("Blocks");
    effects = &CreateObject("Effects");
    pool = &CreateObject("Pool").AddComponent<DynamicObjectPool>();
    pool->_objectPrefabs = {"PoolBlock", "PoolFx", "PoolBlock"};
    pool->_objectParents = {Ref<Transform>(blocks->transform()), Ref<Transform>(effects->transform()),
                            Ref<Transform>(effects->transform())};
  }
  size_t Idle(int i) const { return pool->_pooledObjects[i].size(); }
};

TEST_F(PoolTest, InitMakesInactiveCopiesAheadWithoutWakingThem) {
  pool->_amountToBuffer = {2};  // PoolFx and the second PoolBlock fall back to 3
  pool->Init();
  // The second "PoolBlock" entry makes its 3 copies, but by name they belong to the first entry's list.
  EXPECT_EQ(Idle(0), 5u);
  EXPECT_EQ(Idle(1), 3u);
  EXPECT_EQ(Idle(2), 0u);
  EXPECT_EQ(g_awakes, 0);
  EXPECT_EQ(blocks->transform().childCount(), 2);
  GameObject* copy = pool->_pooledObjects[0].front().get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "PoolBlock");
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->transform().localScale(), Vector3(1, 1, 1));

  App::Reset();
  SetUp();
  pool->_amountToBuffer = {0, 0, 0};
  pool->Init();
  EXPECT_EQ(Idle(0) + Idle(1) + Idle(2), 0u);
}

// The stage scene's board set-up and its play manager both call Init; the second call used to throw the
// first call's copies away while they stayed in the scene, idle for good.
TEST_F(PoolTest, ASecondInitKeepsTheCopiesMadeAndBuffersOnlyNewTemplates) {
  pool->_objectPrefabs = {"PoolBlock"};
  pool->_objectParents = {Ref<Transform>(blocks->transform())};
  pool->_amountToBuffer = {2, 3};
  pool->Init();
  std::vector<GameObject*> first;
  for (auto& r : pool->_pooledObjects[0]) first.push_back(r.get());
  pool->_objectPrefabs.push_back("PoolFx");
  pool->_objectParents.emplace_back(effects->transform());
  pool->Init();
  EXPECT_EQ(blocks->transform().childCount(), 2) << "no second batch of copies";
  EXPECT_EQ(Idle(0), 2u);
  EXPECT_EQ(Idle(1), 3u) << "the template listed since the first call is buffered";
  EXPECT_EQ(pool->GetObjectForType("PoolBlock", true), first[0]);
  EXPECT_EQ(pool->GetObjectForType("PoolBlock", true), first[1]);
}

TEST_F(PoolTest, ServesTheOldestIdleCopyFirst) {
  pool->_amountToBuffer = {0, 0, 0};
  pool->Init();
  GameObject* a = pool->GetObjectForType("PoolBlock", true);  // empty list: new copy
  GameObject* b = pool->GetObjectForType("PoolBlock", true);
  ASSERT_TRUE(a && b && a != b);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(g_awakes, 2);  // "created" = first activation
  a->transform().SetLocalPosition({3, 4, 0});
  EXPECT_TRUE(pool->PoolObject(*a, true));
  EXPECT_TRUE(pool->PoolObject(*b, true));
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform().localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(pool->GetObjectForType("PoolBlock", true), a);
  EXPECT_EQ(pool->GetObjectForType("PoolBlock", true), b);
  EXPECT_EQ(a->transform().parent(), &blocks->transform());
}

TEST_F(PoolTest, NotOnlyPooledAlwaysMakesANewCopy) {
  pool->Init();
  GameObject* fresh = pool->GetObjectForType("PoolFx", false);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(Idle(1), 3u);
  for (auto& idle : pool->_pooledObjects[1]) EXPECT_NE(idle.get(), fresh);
  EXPECT_EQ(fresh->transform().parent(), &effects->transform());
  Log::Capture cap;
  EXPECT_EQ(pool->GetObjectForType("NoSuchTemplate", true), nullptr);
  EXPECT_EQ(pool->GetObjectForType("NoSuchTemplate", false), nullptr);
  EXPECT_EQ(cap.Count("DynamicObjectPool: no pool copy of \"NoSuchTemplate\""), 1) << "named, once";
}

TEST_F(PoolTest, HandBackRules) {
  pool->Init();
  Log::Capture cap;
  // Renamed copy: refused, left alone.
  GameObject* renamed = pool->GetObjectForType("PoolFx", true);
  renamed->SetName("PoolFx (1)");
  EXPECT_FALSE(pool->PoolObject(*renamed, true));
  EXPECT_TRUE(renamed->activeSelf());
  EXPECT_FALSE(renamed->isPendingDestroy());
  // To destruction.
  GameObject* gone = pool->GetObjectForType("PoolFx", true);
  Ref<GameObject> goneRef(gone);
  EXPECT_TRUE(pool->PoolObject(*gone, false));
  App::RunFrame();
  EXPECT_FALSE(goneRef);
  // Twice: listed once, logged.
  GameObject* twice = pool->GetObjectForType("PoolFx", true);
  size_t before = Idle(1);
  EXPECT_TRUE(pool->PoolObject(*twice, true));
  EXPECT_TRUE(pool->PoolObject(*twice, true));
  EXPECT_EQ(Idle(1), before + 1);
  EXPECT_TRUE(cap.Contains("handed back twice"));
  EXPECT_TRUE(cap.lines().size() == 1);
}

TEST_F(PoolTest, DeadIdleCopiesAreSkipped) {
  pool->_amountToBuffer = {2};
  pool->Init();
  Ref<GameObject> first = pool->_pooledObjects[0][0];
  Ref<GameObject> second = pool->_pooledObjects[0][1];
  Destroy(*first);
  GameObject* got = pool->GetObjectForType("PoolBlock", true);  // pending copies are skipped too
  EXPECT_EQ(got, second.get());
  Destroy(*blocks);  // the parent goes, and the idle copies with it
  App::RunFrame();
  GameObject* fresh = pool->GetObjectForType("PoolBlock", true);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeInHierarchy());
  EXPECT_FALSE(fresh->isPendingDestroy());
}

// "Handed back twice" must follow the very object: not a newer one in the slot an idle copy freed, and not the
// same object idling under a second template after a rename.
TEST_F(PoolTest, SecondHandBackIsToldByTheObjectItself) {
  pool->_amountToBuffer = {2, 1, 0};
  pool->Init();
  Log::Capture cap;
  Destroy(*pool->_pooledObjects[0].back());  // an idle copy dies, still listed; its slots go to the next objects
  App::RunFrame();
  GameObject* fresh = pool->GetObjectForType("PoolBlock", false);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(pool->PoolObject(*fresh, true));
  EXPECT_EQ(Idle(0), 3u);
  GameObject* oldest = pool->_pooledObjects[0].front().get();
  EXPECT_EQ(pool->GetObjectForType("PoolBlock", true), oldest);
  EXPECT_EQ(pool->GetObjectForType("PoolBlock", true), fresh) << "the dead one is skipped";
  EXPECT_TRUE(pool->PoolObject(*fresh, true));
  EXPECT_EQ(Idle(0), 1u);
  // Idle under PoolFx, renamed while idle and handed back under PoolBlock: listed under both, and a second
  // hand-back under either name is refused.
  GameObject* fx = pool->GetObjectForType("PoolFx", true);
  EXPECT_TRUE(pool->PoolObject(*fx, true));
  fx->SetName("PoolBlock");
  EXPECT_TRUE(pool->PoolObject(*fx, true));
  EXPECT_TRUE(pool->PoolObject(*fx, true));
  fx->SetName("PoolFx");
  EXPECT_TRUE(pool->PoolObject(*fx, true));
  EXPECT_EQ(Idle(0), 2u);
  EXPECT_EQ(Idle(1), 1u);
  EXPECT_EQ(cap.Count("handed back twice"), 2);
  // Taken out under one name it is idle only under the other; taken out under both, it can come back.
  EXPECT_EQ(pool->GetObjectForType("PoolFx", true), fx);
  EXPECT_TRUE(pool->PoolObject(*fx, true));
  EXPECT_EQ(Idle(1), 1u);
  fx->SetName("PoolBlock");
  EXPECT_EQ(pool->GetObjectForType("PoolBlock", true), fresh);
  EXPECT_EQ(pool->GetObjectForType("PoolBlock", true), fx);
  EXPECT_TRUE(pool->PoolObject(*fx, true));
  EXPECT_EQ(Idle(0), 1u);
  EXPECT_EQ(cap.Count("handed back twice"), 2);
}

// The pool looks each template's builder up once: a template registered again, or a list entry given another name,
// must be what the next copy is made from.
TEST_F(PoolTest, CopiesFollowATemplateRegisteredAgainOrRenamed) {
  struct Marker : Component {};
  pool->Init();
  GameObject* before = pool->GetObjectForType("PoolFx", false);
  ASSERT_NE(before, nullptr);
  EXPECT_NE(before->GetComponent<Piece>(), nullptr);
  Log::Capture cap;
  Templates::Register("PoolFx", [](GameObject& root) { root.AddComponent<Marker>(); });
  GameObject* after = pool->GetObjectForType("PoolFx", false);
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(after->GetComponent<Piece>(), nullptr);
  pool->_objectPrefabs[1] = "PoolOrphan";
  GameObject* renamed = pool->GetObjectForType("PoolOrphan", false);
  ASSERT_NE(renamed, nullptr);
  EXPECT_EQ(renamed->name(), "PoolOrphan");
  EXPECT_EQ(renamed->GetComponent<Marker>(), nullptr);
  pool->_objectPrefabs[1] = "PoolGone";
  EXPECT_EQ(pool->GetObjectForType("PoolGone", false), nullptr);
  EXPECT_EQ(cap.Count("Instantiate: unknown template \"PoolGone\""), 1);
}

TEST_F(PoolTest, TemplateWithoutParentGoesUnderTheSceneRootLoggedOnce) {
  pool->_objectPrefabs.push_back("PoolOrphan");
  Log::Capture cap;
  pool->Init();
  EXPECT_EQ(Idle(3), 3u);
  GameObject* orphan = pool->GetObjectForType("PoolOrphan", false);
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(orphan->transform().parent(), nullptr);
  EXPECT_EQ(cap.Count("no parent for \"PoolOrphan\""), 1);
}

TEST_F(PoolTest, FoundThroughTheSingleton) {
  EXPECT_EQ(DynamicObjectPool::GetInstance(), pool);
}

}  // namespace
