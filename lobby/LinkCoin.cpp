/*
 * Opens a link on each press and, while the badge is shown, pays 200 gold through a delayed
 * sequence. The badge is both display and gate: DailyCoinCheck sets it from the stored date, Press
 * reads it, and Reward stores today's date and runs the check again. The two subclasses differ
 * just in their link and in the date fields they use.
 */
#include "lobby/LinkCoin.h"

#include "core/PlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/io/Log.h"
#include "lobby/DailyCalendar.h"
#include "play/PopupManager.h"

namespace {
::PopupManager* HostOf(const engine::Ref<engine::GameObject>& go) {
  if (go)
    if (auto* host = go->GetComponent<::PopupManager>()) return host;
  // Reached when the scene object was never set or carries no host.
  return ::PopupManager::Find();
}
}  // namespace

void LinkCoin::DailyCoinCheck() {
  bool due = false;
  if (PlayerData::GetInstance()) {
    int y = 0, m = 0, d = 0;
    StoredDate(y, m, d);
    due = DailyCalendar::IsNewDay(y, m, d);
  }
  if (CoinImage) CoinImage->SetActive(due);
}

void LinkCoin::Press() {
  OpenLink();
  // A second press while the first reward is on its way pays nothing more.
  if (paying_ || !CoinImage || !CoinImage->activeSelf()) return;
  paying_ = true;
  GetCoin();
}

engine::Sequence LinkCoin::Reward() {
  co_await engine::WaitSeconds{0.1f};
  // Nothing waits between here and the badge update, so no press can slip in between. Without a
  // profile the badge stays up and a later press tries again.
  paying_ = false;
  PlayerData* p = PlayerData::GetInstance();
  if (!p) co_return;
  const engine::LocalDateTime today = DailyCalendar::Today();
  StoreDate(today.year, today.month, today.day);
  DailyCoinCheck();
  p->SetGold(p->Gold() + 200);
  engine::Log::Info("link reward: 200 gold");
  if (::PopupManager* host = HostOf(PopupManager))
    if (engine::GameObject* coin = host->GetCoin(200))
      if (auto* anim = coin->GetComponent<engine::Animator>()) anim->SetTrigger("Normal");
}

void MoreGameCoin::OpenLink() {
  if (::PopupManager* host = HostOf(PopupManager)) host->OnClickMoreGame();
}
// Needs a live PlayerData: DailyCoinCheck tests for one before calling, as Reward does before
// StoreDate.
void MoreGameCoin::StoredDate(int& y, int& m, int& d) const {
  PlayerData* p = PlayerData::GetInstance();
  y = p->MoreGameYear(), m = p->MoreGameMonth(), d = p->MoreGameDay();
}
void MoreGameCoin::StoreDate(int y, int m, int d) {
  PlayerData* p = PlayerData::GetInstance();
  p->SetMoreGameYear(y), p->SetMoreGameMonth(m), p->SetMoreGameDay(d);
}

void FaceBookCoin::OpenLink() {
  if (::PopupManager* host = HostOf(PopupManager)) host->FaceBookLike();
}
void FaceBookCoin::StoredDate(int& y, int& m, int& d) const {
  PlayerData* p = PlayerData::GetInstance();
  y = p->FaceBookYear(), m = p->FaceBookMonth(), d = p->FaceBookDay();
}
void FaceBookCoin::StoreDate(int y, int m, int d) {
  PlayerData* p = PlayerData::GetInstance();
  p->SetFaceBookYear(y), p->SetFaceBookMonth(m), p->SetFaceBookDay(d);
}
