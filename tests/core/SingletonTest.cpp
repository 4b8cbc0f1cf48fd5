/*
 * Checks that a singleton lookup follows the loaded scene and that a marked object outlives a
 * scene change. SetUp registers three small scenes by name, and the tests switch between them and
 * look up the instance after a frame has run.
 */
#include "core/CoreFixture.h"
#include "core/DontDestroy.h"
#include "core/LoadingImageManager.h"
#include "core/Singleton.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

// The text tells which scene's builder made the instance, since both objects are named "M".
struct TestManager : Singleton<TestManager> {
  std::string scene;
};

class SingletonTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    SceneManager::Register("SingletonEmpty", [] { CreateObject("Empty"); });
    SceneManager::Register("SingletonA", [] { CreateObject("M").AddComponent<TestManager>().scene = "A"; });
    SceneManager::Register("SingletonB", [] { CreateObject("M").AddComponent<TestManager>().scene = "B"; });
  }
};

TEST_F(SingletonTest, NullUntilLoadedThenFoundThenReplacedByTheNextScene) {
  SceneManager::LoadSceneImmediate("SingletonEmpty");
  EXPECT_EQ(TestManager::GetInstance(), nullptr);
  EXPECT_EQ(TestManager::GetInstance(), nullptr);  // searches again, still nothing
  // The tests run a frame after LoadScene before they look, while LoadSceneImmediate needs none.
  SceneManager::LoadScene("SingletonA");
  App::RunFrame();
  TestManager* a = TestManager::GetInstance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->scene, "A");
  SceneManager::LoadScene("SingletonB");
  App::RunFrame();
  TestManager* b = TestManager::GetInstance();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->scene, "B");
  Destroy(b->gameObject());
  App::RunFrame();
  // The lookup must return null again here, not a pointer to the destroyed component.
  EXPECT_EQ(TestManager::GetInstance(), nullptr);
}

TEST_F(SingletonTest, DontDestroyKeepsItsObjectFromItsFirstFrame) {
  SceneManager::LoadSceneImmediate("SingletonA");
  GameObject& keep = CreateObject("Keep");
  keep.AddComponent<DontDestroy>();
  // The Ref can be tested after the scene change, where a plain reference to a destroyed object
  // could not.
  Ref<GameObject> ref(keep);
  App::RunFrame();  // Start marks it
  SceneManager::LoadScene("SingletonB");
  App::RunFrame();
  EXPECT_TRUE(ref);
  EXPECT_EQ(TestManager::GetInstance()->scene, "B");
}

TEST_F(SingletonTest, LoadingImageManagerStartValues) {
  EXPECT_FALSE(LoadingImageManager::CallLoadingPopup);
  EXPECT_FALSE(LoadingImageManager::_isGameStart);
  EXPECT_EQ(LoadingImageManager::LoadingImageNumber, 100);
  EXPECT_EQ(LoadingImageManager::SceneTransTime, 1.0f);
}

}  // namespace
