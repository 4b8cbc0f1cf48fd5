/*
 * Animates a displayed gold number without changing the profile's balance. GetRewardGold and
 * SetRewardGold move the shown number away from the balance; Goldsynchronization then lets
 * ProductionEvent close the gap.
 */
#include "lobby/UserGold.h"

#include <algorithm>
#include <string>

#include "core/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void UserGold::Start() {
  if (PlayerData* pd = PlayerData::GetInstance()) {
    MyGold = pd->Gold();
    Show();
  }
}

void UserGold::Show() {
  if (UserGoldText) UserGoldText->SetText(std::to_string(MyGold));
}

void UserGold::Goldsynchronization() {
  if (!PlayerData::GetInstance() || !gameObject().activeInHierarchy()) return;
  // Two counts at once would both add to MyGold, so the running one stops first.
  StopCount();
  counting_ = true;
  count_ = StartSequence(ProductionEvent(0.8f));
}

void UserGold::StopCount() {
  if (counting_) StopSequence(count_);
  counting_ = false;
}

void UserGold::GoldFixed() {
  if (PlayerData* pd = PlayerData::GetInstance()) {
    MyGold = pd->Gold();
    Show();
  }
}

void UserGold::GetRewardGold(int num) {
  MyGold -= num;
  Show();
}

void UserGold::SetRewardGold(int num) {
  MyGold = num;
  Show();
}

engine::Sequence UserGold::ProductionEvent(float time) {
  PlayerData* pd = PlayerData::GetInstance();
  const int d = pd ? pd->Gold() - MyGold : 0;
  const bool up = d >= 0;
  int left = d;
  while (true) {
    int s = static_cast<int>(static_cast<float>(d) * engine::Time::deltaTime() / time);
    // The step is at least 1: a gap of 100 at 0.02 s per frame gives 2.5, cut to 2; a gap of 5
    // gives 0, raised to 1.
    s = up ? std::max(s, 1) : std::min(s, -1);
    MyGold += s;
    left -= s;
    // Reaching exactly 0 left does not end the count; the next step passes the target and snaps to
    // the balance.
    if ((up && left < 0) || (!up && left > 0)) {
      // Past the target: show the balance as it is now, never a value beyond it.
      if (PlayerData* now = PlayerData::GetInstance()) MyGold = now->Gold();
      Show();
      co_await engine::NextFrame{};
      break;
    }
    Show();
    co_await engine::EndOfFrame{};
  }
  counting_ = false;
}
