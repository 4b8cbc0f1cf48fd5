#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Event.h"

using namespace engine;

namespace {
struct Listener : Component {
  std::vector<int>* log = nullptr;
  void Hear(int v) { log->push_back(v); }
};
class UiEvent : public EngineTest {};
}  // namespace

TEST_F(UiEvent, InvokeCallsASnapshotAndSkipsDeadOwners) {
  Event<int> ev;
  std::vector<int> log;
  GameObject& go = CreateObject("L");
  auto& l = go.AddComponent<Listener>();
  l.log = &log;
  ev.Add(l, &Listener::Hear);
  int late = 0;
  int second = 0;
  second = ev.Add([&](int v) {
    log.push_back(v * 10);
    ev.Add([&](int) { ++late; });  // joins from the next call
    ev.Remove(second);             // leaves after this call
  });
  ev.Invoke(1);
  EXPECT_EQ(log, (std::vector<int>{1, 10}));
  EXPECT_EQ(late, 0);
  Destroy(go);
  App::RunFrame();
  ev.Invoke(2);  // the owner is gone: skipped, not called through a dangling pointer
  EXPECT_EQ(log, (std::vector<int>{1, 10}));
  EXPECT_EQ(late, 1);
}
