/*
 * Tracks whether the day's free and rewarded spins are used up, in copies of the profile's flags.
 * Start clears the profile's flags on a new day before copying them, so yesterday's values are not
 * taken over; Update can raise the copies but not clear them.
 */
#include "lobby/RouletteStatus.h"

#include "core/PlayerData.h"
#include "engine/core/GameObject.h"
#include "lobby/DailyCalendar.h"
#include "lobby/Network.h"
#include "play/PopupManager.h"

void RouletteStatus::Start() {
  PlayerData* p = PlayerData::GetInstance();
  if (!p) return;
  if (DailyCalendar::IsNewDay(p->RouletteYear(), p->RouletteMonth(), p->RouletteDay())) {
    const engine::LocalDateTime today = DailyCalendar::Today();
    p->SetRouletteYear(today.year);
    p->SetRouletteMonth(today.month);
    p->SetRouletteDay(today.day);
    p->SetIsDailyRoulette(false);
    p->SetIsAdsRoulette(false);
  }
  _isDailayRoulette = p->IsDailyRoulette();
  _isAdsRoulette = p->IsAdsRoulette();
}

void RouletteStatus::Update() {
  PlayerData* p = PlayerData::GetInstance();
  if (!p) return;
  if (p->IsDailyRoulette()) _isDailayRoulette = true;
  if (p->IsAdsRoulette()) _isAdsRoulette = true;
  // The second spin needs a video, so offline a used free spin is enough to hide the button.
  if ((_isDailayRoulette && _isAdsRoulette) || (_isDailayRoulette && !IsOnline())) gameObject().SetActive(false);
}

void RouletteStatus::OnClickButton() {
  if (PopupManager* host = PopupManager::Find()) host->OnClickRoulette(_isDailayRoulette);
}
