// Soak: seeded moves over every shipped stage through the real stage scene. After each move the turn must
// come back to rest within a bounded number of frames, with the effect counters at 0 and no piece on two
// cells. Prints the moves made, the freezes and broken rules, and the seed and stage of any failure.
// Stages run in child processes, --jobs at a time.
//   SoakRun [--moves N] [--seed S] [--first A] [--last B] [--jobs J]
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>
#include <algorithm>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/HintInfo.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "effects/AnimationManager.h"
#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/render/Screen.h"
#include "play/GameScene.h"
#include "play/LogicManager.h"
#include "play/StageManager.h"

namespace {
constexpr int kRestFrames = 64 * 30;  // a turn longer than 30 s of game time counts as frozen

struct Totals {
  long moves = 0, counted = 0, freezes = 0, broken = 0;
};

bool AtRest(LogicManager& logic, BlockManager& bm, TileManager& tm) {
  return logic.GetStateName() == "WAITUSERINPUT" && bm.IsSwapAble && bm.SwapOkay() && !tm.ShuffleOn &&
         bm.SwapCount() == 0 && !bm.IsSwapEnd();
}

// Empty when the board keeps its rules, else what broke.
std::string Broken(TileManager& tm) {
  std::set<GameBlock*> seen;
  for (auto& [m, ref] : tm.tileDictionary) {
    GameTile* t = ref.get();
    if (!t) continue;
    for (auto& r : t->blocks) {
      GameBlock* b = r.get();
      if (!b) continue;
      if (!seen.insert(b).second) return "a piece on two cells";
      if (b->IsInPool()) return "a pooled piece on a cell";
      if (b->Tile() != t) return "a piece that thinks it is elsewhere";
    }
    if (t->bomingCount != 0) return "a bomb counter left above 0";
  }
  if (AnimationManager::RainbowCount.value() != 0 || AnimationManager::AnimCount.value() != 0)
    return "an effect counter left above 0";
  return {};
}

int ShippedStages() {
  int n = 0;
  while (std::filesystem::exists(engine::Paths::resDir() + "/MapData/" + std::string(4 - std::to_string(n + 1).size(), '0') +
                                 std::to_string(n + 1) + ".json"))
    ++n;
  return n;
}

// Plays `moves` moves on one stage; false when the run had to stop (freeze or broken rule).
bool SoakStage(int stage, int moves, uint64_t seed, Totals& totals) {
  engine::App::Reset();
  engine::Random::SeedAll(seed);
  engine::Screen::SetSize(540, 960);
  RegisterGameScene();
  StageManager::StageNumber = stage;
  engine::SceneManager::LoadSceneImmediate(kGameScene);
  LogicManager* logic = LogicManager::GetInstance();
  BlockManager* bm = BlockManager::GetInstance();
  TileManager* tm = TileManager::GetInstance();
  StageManager* sm = StageManager::GetInstance();
  if (!logic || !bm || !tm || !sm) {
    std::printf("stage %d: the stage scene lacks its managers\n", stage);
    ++totals.broken;
    return false;
  }
  auto waitForRest = [&] {
    for (int f = 0; f < kRestFrames; ++f) {
      if (AtRest(*logic, *bm, *tm)) return true;
      engine::App::RunFrame();
    }
    return AtRest(*logic, *bm, *tm);
  };
  auto fail = [&](const std::string& what, int move) {
    std::printf("FAIL stage %d seed %llu move %d: %s (state %s)\n", stage, static_cast<unsigned long long>(seed), move,
                what.c_str(), logic->GetStateName().value_or("none").c_str());
    return false;
  };
  if (!waitForRest()) return ++totals.freezes, fail("the opening never came to rest", 0);
  // The stage stays open for the whole run.
  for (MissionKind& m : sm->GetMissions()) m.count = 1000000;
  sm->PreMoveCount = 1000000;
  engine::RandomStream& bot = engine::Random::Bot();
  for (int i = 0; i < moves; ++i) {
    const int before = sm->PreMoveCount;
    GameTile* from = nullptr;
    EDirection dir = EDirection::RIGHT;
    // Mostly the suggested move, sometimes any neighbour (which may be taken back).
    if (auto hint = bm->HintCheck(); hint && hint->moveBlock && bot.Range(0, 4) != 0) {
      from = hint->moveBlock->Tile();
      dir = hint->moveBlockDirection;
    } else {
      auto it = tm->tileDictionary.begin();
      std::advance(it, bot.Range(0, static_cast<int>(tm->tileDictionary.size())));
      from = it->second.get();
      const EDirection dirs[] = {EDirection::UP, EDirection::DOWN, EDirection::LEFT, EDirection::RIGHT};
      dir = dirs[bot.Range(0, 4)];
    }
    if (!from) continue;
    from->Swap(dir);
    engine::App::RunFrame();
    ++totals.moves;
    if (!waitForRest()) return ++totals.freezes, fail("the turn never came back to rest", i);
    if (std::string why = Broken(*tm); !why.empty()) return ++totals.broken, fail(why, i);
    if (sm->PreMoveCount != before) ++totals.counted;
  }
  return true;
}

long Arg(int argc, char** argv, const char* name, long def) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == name) return std::strtol(argv[i + 1], nullptr, 10);
  return def;
}
}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEcho(false);
  const long total = Arg(argc, argv, "--moves", 100000);
  const uint64_t seed = static_cast<uint64_t>(Arg(argc, argv, "--seed", 20261227));
  const int first = static_cast<int>(Arg(argc, argv, "--first", 1));
  const int last = static_cast<int>(Arg(argc, argv, "--last", ShippedStages()));
  if (last < first) {
    std::printf("no stages to play (first %d, last %d)\n", first, last);
    return 2;
  }
  const int stages = last - first + 1;
  const int jobs = std::max(1, static_cast<int>(Arg(argc, argv, "--jobs", 1)));
  Totals totals;
  const auto start = std::chrono::steady_clock::now();
  struct Child {
    pid_t pid;
    int fd;
  };
  std::vector<Child> running;
  // A child sends its totals back as four numbers; one that dies says nothing and counts as broken.
  auto reap = [&](Child c) {
    Totals t;
    FILE* in = fdopen(c.fd, "r");
    if (!in || std::fscanf(in, "%ld %ld %ld %ld", &t.moves, &t.counted, &t.freezes, &t.broken) != 4) t.broken = 1;
    if (in) std::fclose(in);
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    if (!WIFEXITED(status)) std::printf("a stage's run died (status %d)\n", status), t.broken += 1;
    totals.moves += t.moves, totals.counted += t.counted, totals.freezes += t.freezes, totals.broken += t.broken;
  };
  for (int s = first; s <= last; ++s) {
    const long share = total / stages + ((s - first) < total % stages ? 1 : 0);
    if (jobs == 1) {
      SoakStage(s, static_cast<int>(share), seed + static_cast<uint64_t>(s), totals);
      continue;
    }
    if (static_cast<int>(running.size()) >= jobs) {
      reap(running.front());
      running.erase(running.begin());
    }
    int fds[2];
    if (::pipe(fds) != 0) return 2;
    std::fflush(stdout);
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      Totals t;
      SoakStage(s, static_cast<int>(share), seed + static_cast<uint64_t>(s), t);
      std::fflush(stdout);
      dprintf(fds[1], "%ld %ld %ld %ld\n", t.moves, t.counted, t.freezes, t.broken);
      ::_exit(0);
    }
    ::close(fds[1]);
    running.push_back({pid, fds[0]});
  }
  for (Child c : running) reap(c);
  engine::App::Reset();
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("soak: stages %d-%d, seed %llu: %ld moves (%ld counted), %ld freezes, %ld broken rules, %.1f s\n", first,
              last, static_cast<unsigned long long>(seed), totals.moves, totals.counted, totals.freezes, totals.broken,
              secs);
  return totals.freezes == 0 && totals.broken == 0 ? 0 : 1;
}
