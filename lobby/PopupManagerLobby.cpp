// The popup host's lobby openers and outbound links.
#include <string>

#include "core/GpgsManager.h"
#include "core/PlayerData.h"
#include "engine/io/Log.h"
#include "engine/sdk/Application.h"
#include "lobby/DailyCalendar.h"
#include "lobby/LobbyLinks.h"
#include "lobby/NotRewardedAdsPopup.h"
#include "lobby/RoulettePopup.h"
#include "lobby/GetCoinPopup.h"
#include "play/PopupList.h"
#include "play/PopupManager.h"

using engine::GameObject;

namespace {
// Logs a missing list once only, however often an opener is pressed, and leaves it to the caller
// to cope with null.
PopupList* List() {
  PopupList* list = PopupList::GetInstance();
  if (!list) engine::Log::Once("PopupManager.noList", engine::LogLevel::Warning, "PopupManager: no PopupList in this scene");
  return list;
}
}  // namespace

// Passes on the list's entry together with the field's own name as text. Gives null when the scene
// has no list, so the openers below must check the result before using it.
#define OPEN_FROM_LIST(field) (List() ? Open(List()->field, false, #field) : nullptr)

// Opens the weekly bonus at most once a day. The day difference is negative for a past date:
// yesterday is -1. Today or a date ahead gives 0 or more and opens nothing, while a stored date
// that yields no difference counts as never shown.
GameObject* PopupManager::CallWeeklyBonus() {
  PlayerData* p = PlayerData::GetInstance();
  if (!p) return nullptr;
  const engine::LocalDateTime today = DailyCalendar::Today();
  std::optional<int> d = DailyCalendar::DaysFromToday(p->DailyYear(), p->DailyMonth(), p->DailyDay());
  if (d) {
    if (*d >= 0) return nullptr;
    engine::Log::Info("weekly bonus: last shown " + std::to_string(*d) + " days from today");
  }
  // The date is stored before the popup opens, so a second call on the same day stops at the check
  // above.
  p->SetDailyYear(today.year);
  p->SetDailyMonth(today.month);
  p->SetDailyDay(today.day);
  // Yesterday's -1 carries the week on; -2 or less means a day was missed, and the count starts
  // again from 0.
  if (d && *d <= -2) p->SetWeeklyXDay(0);
  return OPEN_FROM_LIST(Popup_WeeklyBonus);
}

GameObject* PopupManager::OnClickDailyBonus() { return OPEN_FROM_LIST(Popup_DailyBonus); }
GameObject* PopupManager::OnClickSavingBox() { return OPEN_FROM_LIST(Popup_SavingBox); }
GameObject* PopupManager::OnClickLanguage() { return OPEN_FROM_LIST(Popup_Language); }
GameObject* PopupManager::OnClickLoadQuestion() { return OPEN_FROM_LIST(Popup_LoadQuestion); }

GameObject* PopupManager::OnClickShopMainButton(bool) {
  // The shop is not opened without a profile.
  if (!PlayerData::GetInstance()) return nullptr;
  return OPEN_FROM_LIST(Popup_Shop_Main);
}

GameObject* PopupManager::OnClickRoulette(bool isDailySpin) {
  GameObject* go = OPEN_FROM_LIST(Popup_Roulette);
  // The popup must exist before it can be told which kind of spin was asked for; if opening
  // failed, this step is skipped and null is returned.
  if (auto* roulette = go ? go->GetComponent<RoulettePopup>() : nullptr) roulette->CheckProgress(isDailySpin);
  return go;
}

GameObject* PopupManager::CallRewardLoadingPop(RewardAdsButton* button) {
  GameObject* go = OPEN_FROM_LIST(Popup_NotRewardedAds);
  // The popup keeps the button that asked, so that cancelling or closing can report back to it.
  if (auto* pop = go ? go->GetComponent<NotRewardedAdsPopup>() : nullptr) pop->SetRequestAdsButton(button);
  return go;
}

GameObject* PopupManager::CallRewardLoadingPop(RoulettePopup* roulette) {
  GameObject* go = OPEN_FROM_LIST(Popup_NotRewardedAds);
  // The same popup serves the roulette; the overload chosen by the argument's type records it in a
  // separate reference.
  if (auto* pop = go ? go->GetComponent<NotRewardedAdsPopup>() : nullptr) pop->SetRequestAdsButton(roulette);
  return go;
}

GameObject* PopupManager::ExceptionPopup() {
  // Opens only over an empty host, so this message never stacks on another popup.
  if (!gameObject().children().empty()) return nullptr;
  return OPEN_FROM_LIST(Pop_RewardExcption);
}

void PopupManager::OnClickPrivacyPolicy() { engine::sdk::Application::OpenURL(LobbyLinks::kPrivacyPage); }
void PopupManager::OnClickMoreGame() { engine::sdk::Application::OpenURL(LobbyLinks::kDeveloperPage); }
void PopupManager::FaceBookLike() { engine::sdk::Application::OpenURL(LobbyLinks::kVideoChannel); }

void PopupManager::OnClickServiceCenter() {
  const std::string subject = EscapeURL("Lumoria Cs Report");
  // Subject and body are escaped because they travel inside a link: line breaks and spaces are not
  // allowed there as they are, and an ampersand in a device name would end the body early.
  const std::string body = EscapeURL("_____\n\nDevice Model : " + engine::sdk::Application::deviceModel() +
                                     "\n\nDevice OS : " + engine::sdk::Application::operatingSystem() + "\n\n_____");
  engine::sdk::Application::OpenURL(std::string("mailto:") + LobbyLinks::kSupportMail + "?subject=" + subject +
                                    "&body=" + body);
}

void PopupManager::OpenAchievement() {
  if (GpgsManager* gs = GpgsManager::GetInstance()) gs->ShowAchievementUI();
}

GameObject* PopupManager::GetCoin(int value) {
  GameObject* go = OPEN_FROM_LIST(GetCoin);
  // The amount is handed over after opening, and that call starts the popup's animation.
  if (auto* coin = go ? go->GetComponent<GetCoinPopup>() : nullptr) coin->AnimationStart(value);
  return go;
}

GameObject* PopupManager::OnClickPrivacyPolicy_KR() { return OPEN_FROM_LIST(Popup_PrivacyPolicy_KR); }
