/*
 * Leads the player from the start screen into the lobby: language and terms, the opening
 * animation, then after Play an interstitial and the weekly bonus. The static _isGameStart decides
 * the path of Start; once it is cleared, a later Start goes straight to the lobby. Update holds
 * the opening back while consent is pending, and FrontBannerShow spreads the steps after Play over
 * several frames.
 */
#include "lobby/IntroController.h"

#include <string>
#include <utility>

#include "core/AdsManager.h"
#include "core/LoadingImageManager.h"
#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/io/Log.h"
#include "engine/sdk/Application.h"
#include "lobby/DailyCalendar.h"
#include "lobby/Network.h"
#include "play/LoadingPopup.h"
#include "play/PopupList.h"
#include "play/PopupManager.h"

using engine::Log;

namespace {
constexpr int kKorean = 9;

void LobbyMusic() {
  if (SoundManager* sound = SoundManager::GetInstance()) sound->PlayBGM(0);
}

void Remove(engine::Ref<engine::GameObject>& popup) {
  if (engine::GameObject* go = popup.get()) engine::Destroy(*go);
  popup = nullptr;
}

// A front interstitial that does not exist counts as not loaded.
bool FrontLoaded(const AdsManager& ads) { return ads.frontInterstitial && ads.frontInterstitial->IsLoaded(); }

// A spinner already marked for destruction counts as closed, which lets the wait in
// FrontBannerShow end.
bool LoadingPopupAmong(PopupManager* host) {
  if (!host) return false;
  for (engine::GameObject* child : host->gameObject().children())
    if (!child->isPendingDestroy() && child->GetComponent<LoadingPopup>()) return true;
  return false;
}
}  // namespace

IntroController::IntroController() { BindEvent("OffActive", &IntroController::OffActive); }

// Returns 0 for a name outside the table. Korean is one of those, because Start handles it
// separately along with its terms; for the others Start stores nothing.
int IntroController::LanguageForSystem(const std::string& systemLanguage) {
  static const std::pair<const char*, int> kTable[] = {
      {"Japanese", 10}, {"ChineseSimplified", 11}, {"ChineseTraditional", 12}, {"French", 2},   {"German", 3},
      {"Spanish", 4},   {"Italian", 5},            {"Russian", 6},             {"Portuguese", 7}, {"Turkish", 8},
      {"Indonesian", 13}, {"Thai", 15},            {"English", 1}};
  for (const auto& [name, number] : kTable)
    if (systemLanguage == name) return number;
  return 0;
}

void IntroController::Trigger(const char* name) {
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger(name);
  Log::Info(std::string("intro ") + name);
}

void IntroController::Start() {
  if (!LoadingImageManager::_isGameStart) {
    LobbyMusic();
    Remove(_weeklyPop);
    if (engine::GameObject* intro = _activeParnetObject.get()) intro->SetActive(false);
    return;
  }
  PlayerData* profile = PlayerData::GetInstance();
  if (!profile) return;
  const int language = profile->NumLanguage();
  // The policy popup only opens here; _isFirst then makes Update wait for the acceptance.
  if (language == kKorean && !profile->IsTermsOfUse_KR()) {
    if (PopupManager* host = _popupManager.get()) host->OnClickPrivacyPolicy_KR();
    _isFirst = true;
    return;
  }
  // Any number but 0 is a language already stored, and it is kept.
  if (language != 0) return;
  const std::string system = engine::sdk::Application::systemLanguage();
  if (system == "Korean") {
    if (!profile->IsTermsOfUse_KR() && PopupList::GetInstance()) {
      if (PopupManager* host = _popupManager.get()) host->OnClickPrivacyPolicy_KR();
      _isFirst = true;
      // Update waits for this number as well as for the accepted terms, so leaving it unset would
      // hold the opening back.
      profile->SetNumLanguage(kKorean);
    }
    return;
  }
  if (int number = LanguageForSystem(system)) profile->SetNumLanguage(number);
}

void IntroController::Update() {
  // _openStart lets the opening trigger fire a single time although Update keeps running.
  if (_openStart || !LoadingImageManager::_isGameStart) return;
  PlayerData* profile = PlayerData::GetInstance();
  if (!profile) return;
  if (!_isFirst) {
    Trigger("Open");
  } else {
    if (profile->NumLanguage() != kKorean || !profile->IsTermsOfUse_KR()) return;
    Trigger("First");
  }
  _openStart = true;
}

void IntroController::OnClickPlay() {
  // A second tap would start a second sequence, and with it another ad and another bonus popup.
  if (_onClickButton) return;
  _onClickButton = true;
  StartSequence(FrontBannerShow());
}

// Offline the ad part is skipped. Whatever happens with the ad, the sequence goes on to close the
// intro, so a failed load cannot keep the player out of the lobby.
engine::Sequence IntroController::FrontBannerShow() {
  co_await engine::WaitSeconds{0.1f};
  if (IsOnline()) {
    if (AdsManager* ads = AdsManager::GetInstance()) {
      if (FrontLoaded(*ads)) {
        ads->ShowInterstitialAds(ads->frontInterstitial.get());
        co_await engine::EndOfFrame{};
      } else {
        if (PopupManager* host = _popupManager.get()) host->CallLoadingPop();
        ads->InitInterstitial();
        // Until the interstitial is ready or the spinner gives up (it closes itself after 5 s).
        while (true) {
          // Fetched anew each round, since frames have passed and the earlier pointer may be out
          // of date.
          AdsManager* now = AdsManager::GetInstance();
          if (now && FrontLoaded(*now) && IsOnline()) {
            if (PopupManager* host = _popupManager.get())
              for (engine::GameObject* child : host->gameObject().children())
                if (auto* spinner = child->GetComponent<LoadingPopup>(); spinner && !child->isPendingDestroy())
                  spinner->OffPopupSetting();
            now->ShowInterstitialAds(now->frontInterstitial.get());
            co_await engine::EndOfFrame{};
            break;
          }
          co_await engine::EndOfFrame{};
          // With no popup host no spinner is found either, so the wait ends after one frame.
          if (!LoadingPopupAmong(_popupManager.get())) break;
        }
      }
    } else {
      co_await engine::EndOfFrame{};
    }
  }
  LoadingImageManager::_isGameStart = false;
  Trigger("Close");
  if (PopupManager* host = _popupManager.get()) {
    engine::GameObject* weekly = host->CallWeeklyBonus();
    if (!weekly) Log::Info("intro: no weekly bonus today");
    _weeklyPop = weekly;
    weeklyFromPlay_ = weekly != nullptr;
  }
  LobbyMusic();
}

void IntroController::OffActive() {
  LobbyMusic();
  CheckWeelyBonus();
}

void IntroController::CheckWeelyBonus() {
  if (engine::GameObject* intro = _activeParnetObject.get()) intro->SetActive(false);
  LoadingImageManager::_isGameStart = false;
  PlayerData* profile = PlayerData::GetInstance();
  if (!profile) {
    Remove(_weeklyPop);
    return;
  }
  // Play has just made the daily check and opened this popup: a second check would find today's date
  // stored and take the bonus away unseen.
  if (weeklyFromPlay_ && _weeklyPop) return;
  // Past dates count negative: -1 is yesterday and 0 is today. From 0 up, the bonus was already
  // handled for today, so the popup goes.
  std::optional<int> d = DailyCalendar::DaysFromToday(profile->DailyYear(), profile->DailyMonth(), profile->DailyDay());
  if (d && *d >= 0) {
    Remove(_weeklyPop);
    return;
  }
  const engine::LocalDateTime today = DailyCalendar::Today();
  profile->SetDailyYear(today.year);
  profile->SetDailyMonth(today.month);
  profile->SetDailyDay(today.day);
  // A stored date of yesterday (-1) keeps the weekly count running, while one three days back (-3)
  // starts it over at 0. Without a usable result the count is left as it is.
  if (d && *d < -1) profile->SetWeeklyXDay(0);
  if (engine::GameObject* pop = _weeklyPop.get()) pop->SetActive(true);
}
