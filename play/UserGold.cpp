/*
 * Shows a gold amount kept apart from the player's balance, and either sets it at once or counts
 * it frame by frame toward the balance. Goldsynchronization stops a running count before it starts
 * another, so two never change MyGold together.
 */
#include "play/UserGold.h"

#include <algorithm>
#include <string>

#include "core/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

using namespace engine;

void UserGold::Start() {
  if (PlayerData* data = PlayerData::GetInstance()) {
    MyGold = data->Gold();
    Show();
  }
}

void UserGold::Show() {
  if (auto* text = UserGoldText.get()) text->SetText(std::to_string(MyGold));
}

void UserGold::StopCount() {
  if (count_.IsRunning()) StopSequence(count_);
  count_ = SequenceHandle();
}

void UserGold::Goldsynchronization() {
  if (!PlayerData::GetInstance() || !gameObject().activeInHierarchy()) return;
  StopCount();
  count_ = StartSequence(ProductionEvent(kCountTime));
}

void UserGold::GoldFixed() {
  if (PlayerData* data = PlayerData::GetInstance()) {
    MyGold = data->Gold();
    Show();
  }
}

// Lowers only the shown amount; the balance stays, so a later count can show the gold arriving.
void UserGold::GetRewardGold(int num) {
  MyGold -= num;
  Show();
}

void UserGold::SetRewardGold(int num) {
  MyGold = num;
  Show();
}

Sequence UserGold::ProductionEvent(float countTime) {
  time = countTime;
  PlayerData* data = PlayerData::GetInstance();
  const int d = (data ? data->Gold() : MyGold) - MyGold;
  tempGold = differenceGold = d;
  _isGoldAdd = d >= 0;
  while (true) {
    int s = int(float(d) * Time::deltaTime() / time);
    // At least 1 per frame, so the count ends: 100 gold at 0.02 s over 0.8 s steps by 2, while 10
    // would truncate to 0. Landing exactly on the balance takes one more step, which passes it.
    s = _isGoldAdd ? std::max(s, 1) : std::min(s, -1);
    MyGold += s;
    differenceGold -= s;
    if ((_isGoldAdd && differenceGold < 0) || (!_isGoldAdd && differenceGold > 0)) {
      // Past the balance: show the balance as it is now, which also takes in gold that changed meanwhile.
      data = PlayerData::GetInstance();
      if (data) MyGold = data->Gold();
      Show();
      co_await EndOfFrame{};
      co_return;
    }
    Show();
    co_await EndOfFrame{};
  }
}
