// The popup host's lobby openers, links and gold registry.
#include <algorithm>
#include <optional>
#include <string>

#include "core/GpgsManager.h"
#include "core/PlayerData.h"
#include "engine/core/Clock.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/sdk/Application.h"
#include "play/GetCoinPopup.h"
#include "play/PopupList.h"
#include "play/PopupManager.h"
#include "play/PopupSetting.h"
#include "play/UserGold.h"

using engine::GameObject;

// An empty field means that link has no target: OpenLink and OnClickServiceCenter both do nothing
// on an empty string.
struct LobbyLinks {
  std::string developerPage, videoChannel, privacyPage, supportMail;
};
ENGINE_RECORD(LobbyLinks, developerPage, videoChannel, privacyPage, supportMail)

namespace {
// Outbound addresses: configuration in res/Config/Links.json, read once.
const LobbyLinks& Links() {
  // The lambda runs on the first call only, so its result, including a failed load, holds until
  // the process ends. A missing file and one that doesn't parse both end in the same four empty
  // strings.
  static const LobbyLinks links = [] {
    std::optional<std::string> text = engine::Resources::LoadText("Config/Links");
    std::optional<LobbyLinks> parsed = text ? engine::ParseRecord<LobbyLinks>(*text, "Config/Links") : std::nullopt;
    if (!parsed) engine::Log::Warning("PopupManager: no Config/Links; the link buttons open nothing");
    return parsed.value_or(LobbyLinks{});
  }();
  return links;
}

void OpenLink(const std::string& url) {
  if (!url.empty()) engine::sdk::Application::OpenURL(url);
}

PopupList* Templates() {
  PopupList* list = PopupList::GetInstance();
  // Logged once under this key, since each opener comes through here and would repeat it at every
  // press.
  if (!list) engine::Log::Once("PopupManager.noList", engine::LogLevel::Warning, "PopupManager: no PopupList in this scene");
  return list;
}

// The popup isn't in this game yet when its template is empty: say so and open nothing.
GameObject* OpenNamed(PopupManager& host, const engine::TemplateRef PopupList::*field, const char* what) {
  PopupList* list = Templates();
  if (!list) return nullptr;
  // The field arrives as a pointer to member, so the list is looked up and checked in one place
  // before the template is read from it.
  const engine::TemplateRef& templ = list->*field;
  if (templ.name.empty()) {
    engine::Log::Warning(std::string("PopupManager: no ") + what + " popup in this scene; nothing opened");
    return nullptr;
  }
  // Parented to the host, because the host's children are the popup stack.
  return engine::Instantiate(templ, &host.transform());
}
}  // namespace

// The argument is ignored. Without PlayerData the shop stays shut, even when its template exists.
GameObject* PopupManager::OnClickShopMainButton(bool) {
  if (!PlayerData::GetInstance()) return nullptr;
  return OpenNamed(*this, &PopupList::Popup_Shop_Main, "Popup_Shop_Main");
}

GameObject* PopupManager::OnClickLanguage() { return OpenNamed(*this, &PopupList::Popup_Language, "Popup_Language"); }

void PopupManager::OnClickPrivacyPolicy() { OpenLink(Links().privacyPage); }

GameObject* PopupManager::OnClickPrivacyPolicy_KR() {
  return OpenNamed(*this, &PopupList::Popup_PrivacyPolicy_KR, "Popup_PrivacyPolicy_KR");
}

GameObject* PopupManager::OnClickDailyBonus() {
  return OpenNamed(*this, &PopupList::Popup_DailyBonus, "Popup_DailyBonus");
}

// The mode travels as the event's integer, 1 for the daily spin and 0 otherwise, and is sent only
// once the popup exists.
GameObject* PopupManager::OnClickRoulette(bool isDailySpin) {
  GameObject* pop = OpenNamed(*this, &PopupList::Popup_Roulette, "Popup_Roulette");
  // The roulette reads its mode when it comes up.
  if (pop) pop->SendEvent("CheckProgress", engine::EventArg{{}, isDailySpin ? 1 : 0, 0});
  return pop;
}

GameObject* PopupManager::OnClickLoadQuestion() {
  return OpenNamed(*this, &PopupList::Popup_LoadQuestion, "Popup_LoadQuestion");
}

GameObject* PopupManager::OnClickSavingBox() {
  return OpenNamed(*this, &PopupList::Popup_SavingBox, "Popup_SavingBox");
}

// Offers the bonus at most once per calendar day, by comparing the date stored in PlayerData with
// the local date. The popup is null both when nothing is due and when the scene can't open it.
GameObject* PopupManager::CallWeeklyBonus() {
  PlayerData* data = PlayerData::GetInstance();
  if (!data) return nullptr;
  const engine::LocalDateTime now = engine::Clock::LocalNow();
  // All three parts at zero mean no bonus date was ever stored; the comparison is then skipped and
  // today is stamped directly.
  const bool never = data->DailyYear() == 0 && data->DailyMonth() == 0 && data->DailyDay() == 0;
  if (!never) {
    std::optional<int64_t> stored = engine::Clock::CivilDay(data->DailyYear(), data->DailyMonth(), data->DailyDay());
    std::optional<int64_t> today = engine::Clock::CivilDay(now.year, now.month, now.day);
    // Whole calendar days, so an hour's clock shift cannot skip or repeat a day.
    int64_t d = stored && today ? *stored - *today : -1;
    if (!stored) engine::Log::Warning("CallWeeklyBonus: the stored date is no calendar date; offered again");
    // d is stored minus today: 0 when already offered today, positive when the device clock was
    // set back. Neither offers again or touches the stored date.
    if (d >= 0) return nullptr;
    engine::Log::Info("CallWeeklyBonus " + std::to_string(d));
    // A missed day restarts the weekly count: stored on the 10th and opened on the 11th gives -1
    // and keeps it, opened on the 12th gives -2 and resets it. An unreadable stored date counts as
    // -1, so it keeps the count too.
    if (d <= -2) data->SetWeeklyXDay(0);
  }
  data->SetDailyYear(now.year);
  data->SetDailyMonth(now.month);
  data->SetDailyDay(now.day);
  return OpenNamed(*this, &PopupList::Popup_WeeklyBonus, "Popup_WeeklyBonus");
}

// Subject and body are escaped separately, before they are joined, so that spaces, line breaks or
// an ampersand in the device strings cannot break up the query. The separators themselves must
// stay unescaped.
std::string PopupManager::ServiceCenterUrl() {
  const std::string subject = EscapeURL("Lumoria Cs Report");
  const std::string body = EscapeURL("_____\n\nDevice Model : " + engine::sdk::Application::deviceModel() +
                                     "\n\nDevice OS : " + engine::sdk::Application::operatingSystem() +
                                     "\n\n_____");
  return "mailto:" + Links().supportMail + "?subject=" + subject + "&body=" + body;
}

void PopupManager::OnClickServiceCenter() {
  // Needed besides the check in OpenLink: the built address starts with its scheme and is never
  // empty, so a mail without a recipient would open.
  if (Links().supportMail.empty()) return;
  OpenLink(ServiceCenterUrl());
}

void PopupManager::OnClickMoreGame() { OpenLink(Links().developerPage); }

void PopupManager::FaceBookLike() { OpenLink(Links().videoChannel); }

void PopupManager::OpenAchievement() {
  if (GpgsManager* services = GpgsManager::GetInstance()) services->ShowAchievementUI();
}

GameObject* PopupManager::ExceptionPopup() {
  // Opens only over an empty stack; a child of any kind holds it back.
  if (!gameObject().children().empty()) return nullptr;
  return OpenNamed(*this, &PopupList::Pop_RewardExcption, "Pop_RewardExcption");
}

// The amount goes to the popup after it is created. A template without a GetCoinPopup still opens
// and is returned, but no count is started.
GameObject* PopupManager::GetCoin(int value) {
  GameObject* pop = OpenNamed(*this, &PopupList::GetCoin, "GetCoin");
  if (auto* coin = pop ? pop->GetComponent<GetCoinPopup>() : nullptr) coin->AnimationStart(value);
  return pop;
}

void PopupManager::GoldAdd(UserGold* gold) {
  if (!gold) return;
  // A second entry for the same counter would make each refresh and fix run twice on it.
  for (auto& g : golds)
    if (g.get() == gold) return;
  golds.emplace_back(gold);
}

void PopupManager::GoldRemove(UserGold* gold) {
  auto it = std::find_if(golds.begin(), golds.end(), [gold](const engine::Ref<UserGold>& g) { return g.get() == gold; });
  if (it == golds.end()) return;
  // Stops the running count while the entry is still in the list; the erase drops only the host's
  // reference, not the counter.
  gold->StopCount();
  golds.erase(it);
}

void PopupManager::GoldRefresh() {
  for (auto& g : std::vector<engine::Ref<UserGold>>(golds))
    if (UserGold* gold = g.get()) gold->Goldsynchronization();
}

void PopupManager::GoldFix() {
  for (auto& g : std::vector<engine::Ref<UserGold>>(golds))
    if (UserGold* gold = g.get()) gold->GoldFixed();
}
