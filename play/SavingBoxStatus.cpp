/*
 * Keeps the gauge at the stored coins plus addSavingCoin, an offset that goes below zero for coins
 * not yet shown. AddSavingCoin lowers the offset, SavingCoinCoroutine raises it again while
 * counting up, and CheckCoroutine redraws when the sum has changed and no count is running.
 */
#include "play/SavingBoxStatus.h"

#include <algorithm>
#include <string>

#include "core/PlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "lobby/SavingInfomation.h"

namespace {
int InBox() {
  PlayerData* p = PlayerData::GetInstance();
  return p ? p->SavingCoin() : 0;
}
}  // namespace

void SavingBoxStatus::Redraw(int value) {
  const int cap = SavingInfomation::isTotalSavingCoin;
  if (statusText) statusText->SetText(std::to_string(value) + " / " + std::to_string(cap));
  // Without the float casts the integer division would give 0 until the box is full.
  if (gaugeImage) gaugeImage->SetFillAmount(float(value) / float(cap));
}

void SavingBoxStatus::AddSavingCoin(int value) {
  addSavingCoin -= value;
  savingCoin = std::min(InBox() + addSavingCoin, SavingInfomation::isTotalSavingCoin);
  Redraw(savingCoin);
}

void SavingBoxStatus::ShowParticle() {
  if (!savingBoxImage) return;
  if (auto* anim = savingBoxImage->GetComponent<engine::Animator>()) anim->SetTrigger("On");
}

engine::Sequence SavingBoxStatus::CheckCoroutine() {
  while (true) {
    // While a count runs it owns the display; the watcher would jump it to the end value.
    if (!isAnimationCoroutine && savingCoin != InBox() + addSavingCoin) {
      savingCoin = std::min(InBox() + addSavingCoin, SavingInfomation::isTotalSavingCoin);
      Redraw(savingCoin);
    }
    co_await engine::NextFrame{};
  }
}

engine::Sequence SavingBoxStatus::SavingCoinCoroutine(int value) {
  const int cap = SavingInfomation::isTotalSavingCoin;
  int shown = std::min(InBox() + addSavingCoin, cap);
  isAnimationCoroutine = true;
  // The start is read before this line and the end after it: with 190 stored, 90 held back and a
  // value of 30, the count runs from 100 to 130.
  addSavingCoin += value;
  const int end = std::min(InBox() + addSavingCoin, cap);
  while (true) {
    // At least 1 per frame, or a small value at a high frame rate would round to 0 and the count
    // would not end.
    shown += std::max(1, int(engine::Time::deltaTime() * float(value) * 2));
    if (shown < end) {
      Redraw(shown);
      co_await engine::EndOfFrame{};
      continue;
    }
    savingCoin = end;
    Redraw(end);
    isAnimationCoroutine = false;
    co_await engine::NextFrame{};
    co_return;
  }
}
