/*
 * Checks scene switching, object survival and template creation by running frames by hand. A
 * registered scene is a function that builds its objects, so searching for those objects tells
 * which scene was built. LoadSceneImmediate switches within the call, while LoadScene and
 * LoadSceneAsync leave the switch to the end of a frame, which is why tests look both before and
 * after App::RunFrame.
 */
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Manager : Component {
  std::string scene;
};
struct Keeper : Component {
  int destroyed = 0;
};

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The builder runs when the scene is loaded, not here; the scene field then tells which one
    // made the Manager.
    SceneManager::Register("SceneA", [] { CreateObject("ManagerA").AddComponent<Manager>().scene = "A"; });
    SceneManager::Register("SceneB", [] { CreateObject("ManagerB").AddComponent<Manager>().scene = "B"; });
    SceneManager::Register("SceneEmpty", [] { CreateObject("Nothing"); });
  }
};

TEST_F(SceneTest, FindObjectOfTypeAcrossASceneSwitch) {
  SceneManager::LoadSceneImmediate("SceneEmpty");
  EXPECT_EQ(FindObjectOfType<Manager>(), nullptr);
  SceneManager::LoadSceneImmediate("SceneA");
  Manager* a = FindObjectOfType<Manager>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->scene, "A");
  // A destroyed object drops out of searches at once, with no frame in between, so the next search
  // finds nothing before SceneB is even requested.
  Destroy(a->gameObject());
  EXPECT_EQ(FindObjectOfType<Manager>(), nullptr);
  SceneManager::LoadScene("SceneB");
  EXPECT_EQ(FindObjectOfType<Manager>(), nullptr);  // switch waits for the end of the frame
  App::RunFrame();
  Manager* b = FindObjectOfType<Manager>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->scene, "B");
  EXPECT_EQ(SceneManager::activeSceneName(), "SceneB");
}

TEST_F(SceneTest, LastRequestOfAFrameWinsAndIsLogged) {
  SceneManager::LoadSceneImmediate("SceneEmpty");
  Log::Capture cap;
  SceneManager::LoadScene("SceneA");
  SceneManager::LoadScene("SceneB");
  EXPECT_TRUE(cap.Contains("replaces the pending \"SceneA\""));
  App::RunFrame();
  EXPECT_EQ(SceneManager::activeSceneName(), "SceneB");
  // SceneA was replaced before the frame ended, so its builder did not run. Nothing went away with
  // the scene that held it.
  EXPECT_EQ(GameObject::Find("ManagerA"), nullptr);
  EXPECT_EQ(GameObject::Find("Nothing"), nullptr);
  // An unknown name is logged at the request and leaves nothing pending, so SceneB stays active.
  SceneManager::LoadScene("NoSuchScene");
  EXPECT_TRUE(cap.Contains("unknown scene \"NoSuchScene\""));
  App::RunFrame();
  EXPECT_EQ(SceneManager::activeSceneName(), "SceneB");
}

TEST_F(SceneTest, HeldAsyncLoadWaitsAtNinetyPercentAndKeepAliveSurvives) {
  SceneManager::LoadSceneImmediate("SceneA");
  GameObject& kept = CreateObject("Kept");
  GameObject& keptChild = CreateObject("KeptChild", &kept.transform());
  DontDestroyOnLoad(keptChild);  // keeps its whole root
  // A Ref turns empty when its target is destroyed, so it can be tested after the switch, where a
  // plain reference would dangle.
  Ref<GameObject> keptRef(kept), childRef(keptChild), plain(GameObject::Find("ManagerA"));
  AsyncLoad load = SceneManager::LoadSceneAsync("SceneB");
  load.SetAllowSceneActivation(false);
  // With activation held back, five frames are not enough to finish: progress stops at 0.9 and
  // SceneA stays active.
  App::RunFrames(5);
  EXPECT_FLOAT_EQ(load.progress(), 0.9f);
  EXPECT_FALSE(load.isDone());
  EXPECT_EQ(SceneManager::activeSceneName(), "SceneA");
  EXPECT_TRUE(plain);
  load.SetAllowSceneActivation(true);
  App::RunFrame();
  EXPECT_TRUE(load.isDone());
  EXPECT_FLOAT_EQ(load.progress(), 1.f);
  EXPECT_EQ(SceneManager::activeSceneName(), "SceneB");
  EXPECT_FALSE(plain);
  EXPECT_TRUE(keptRef);
  EXPECT_TRUE(childRef);
  EXPECT_NE(GameObject::Find("ManagerB"), nullptr);
}

TEST_F(SceneTest, NewSceneStartsInTheNextFrame) {
  struct Starter : Component {
    int64_t startedAt = -1;
    void Start() override { startedAt = Time::frameCount(); }
  };
  SceneManager::Register("SceneStarter", [] { CreateObject("s").AddComponent<Starter>(); });
  App::RunFrames(2);
  SceneManager::LoadScene("SceneStarter");
  App::RunFrame();  // switch at the end of frame 3
  Starter* s = FindObjectOfType<Starter>();
  ASSERT_NE(s, nullptr);
  // -1 means that Start has not run: the object made at the end of frame 3 gets its Start in frame
  // 4.
  EXPECT_EQ(s->startedAt, -1);
  App::RunFrame();
  EXPECT_EQ(s->startedAt, 4);
}

TEST_F(SceneTest, UnknownTemplateIsNullAndLoggedOnce) {
  Log::Capture cap;
  EXPECT_EQ(Instantiate("Nope"), nullptr);
  EXPECT_EQ(Instantiate("Nope"), nullptr);
  EXPECT_EQ(cap.Count("unknown template \"Nope\""), 1);
}

TEST_F(SceneTest, InstantiateKeepsLocalValuesUnderTheParent) {
  Templates::Register("Moved", [](GameObject& root) { root.transform().SetLocalPosition({1, 1, 0}); });
  GameObject& parent = CreateObject("parent");
  parent.transform().SetLocalPosition({5, 0, 0});
  GameObject* go = Instantiate(TemplateRef{"Moved"}, &parent.transform());
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(go->transform().localPosition(), Vector3(1, 1, 0));
  // The template's position counts as local: parent (5, 0, 0) plus (1, 1, 0) gives (6, 1, 0).
  EXPECT_EQ(go->transform().position(), Vector3(6, 1, 0));
}

}  // namespace
