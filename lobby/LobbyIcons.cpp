/*
 * Lays out the lobby's buttons and connects them in two ways. Plain icons call a method of the
 * popup host, found anew at each press. The roulette, video, chest and link buttons are made
 * without a press action, and a method of their own component is added afterwards. Positions are
 * fractions of the parent rect, so the layout follows the canvas size.
 */
#include "lobby/LobbyIcons.h"

#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "lobby/LinkCoin.h"
#include "lobby/LobbyUi.h"
#include "lobby/RewardAdsButton.h"
#include "lobby/RouletteStatus.h"
#include "lobby/StarChestStatus.h"
#include "play/PopupManager.h"

namespace {
using engine::GameObject;
using engine::Vector2;

// A round icon button; `press` runs on the scene's popup host.
engine::ui::Button& Icon(const char* name, GameObject& parent, const char* sprite, Vector2 lo, Vector2 hi,
                         void (*press)(PopupManager&)) {
  // Looking the host up at press time lets the icons be built before it exists; with no host the
  // press does nothing. The lambda copies the function pointer, so nothing refers to this call's
  // arguments later.
  auto& button = lobbyui::MakeButton(name, parent, "UI/Button_Round", lo, hi, "", [press] {
    if (PopupManager* host = PopupManager::Find()) press(*host);
  });
  lobbyui::MakeImage("Icon", button.gameObject(), sprite, {0.18f, 0.18f}, {0.82f, 0.82f});
  return button;
}

Vector2 Lo(float x, float y) { return {x, y}; }
// One size for the round buttons: on a 1080 by 1920 canvas 0.13 and 0.073 both come to about 140
// units, hence square. Lo(0.85, 0.91) pairs with (0.98, 0.983), so both calls must get the same
// corner.
Vector2 Hi(float x, float y) { return {x + 0.13f, y + 0.073f}; }
}  // namespace

void BuildLobbyIcons(GameObject& canvas) {
  lobbyui::PopupUnits units;
  GameObject& root = lobbyui::MakeRect("LobbyIcons", canvas, {0, 0}, {1, 1});
  // Top row.
  Icon("Button_Settings", root, "UI/Icon_Settings", Lo(0.85f, 0.91f), Hi(0.85f, 0.91f),
       [](PopupManager& h) { h.OnClickSetup(); });
  // Each neighbour in this row lies 0.14 further left, 0.01 more than a button's width.
  Icon("Button_Shop", root, "UI/Icon_Shop", Lo(0.71f, 0.91f), Hi(0.71f, 0.91f),
       [](PopupManager& h) { h.OnClickShopMainButton(false); });
  Icon("Button_Achievement", root, "UI/Icon_Achievement", Lo(0.57f, 0.91f), Hi(0.57f, 0.91f),
       [](PopupManager& h) { h.OpenAchievement(); });
  // Left column: the day's rewards.
  Icon("Button_DailyBonus", root, "UI/Icon_Gift", Lo(0.02f, 0.76f), Hi(0.02f, 0.76f),
       [](PopupManager& h) { h.OnClickDailyBonus(); });
  auto& roulette = lobbyui::MakeButton("Button_Roulette", root, "UI/Button_Round", Lo(0.02f, 0.67f), Hi(0.02f, 0.67f),
                                       "", nullptr);
  lobbyui::MakeImage("Icon", roulette.gameObject(), "UI/Roulette_Wheel", {0.12f, 0.12f}, {0.88f, 0.88f});
  auto& status = roulette.gameObject().AddComponent<RouletteStatus>();
  roulette.onClick.Add(status, &RouletteStatus::OnClickButton);
  Icon("Button_SavingBox", root, "UI/SavingBox_Empty", Lo(0.02f, 0.58f), Hi(0.02f, 0.58f),
       [](PopupManager& h) { h.OnClickSavingBox(); });
  auto& video = lobbyui::MakeButton("Button_LobbyVideo", root, "UI/Button_Round", Lo(0.02f, 0.49f),
                                    Hi(0.02f, 0.49f), "", nullptr);
  lobbyui::MakeImage("Icon", video.gameObject(), "UI/Icon_Video", {0.18f, 0.18f}, {0.82f, 0.82f});
  auto& ads = video.gameObject().AddComponent<RewardAdsButton>();
  ads.RewardType = ERewardType::MAIN;
  video.onClick.Add(ads, &RewardAdsButton::ShowAds);
  // Right column: the star chest gauge and the two links with their daily gold.
  GameObject& chest = lobbyui::MakeRect("StarChest", root, {0.83f, 0.74f}, {0.98f, 0.84f});
  auto& gauge = chest.AddComponent<StarChestStatus>();
  auto& chestButton = lobbyui::MakeButton("Button_StarChest", chest, "UI/Chest_Closed", {0.15f, 0.3f}, {0.85f, 1}, "",
                                          nullptr);
  chestButton.onClick.Add(gauge, &StarChestStatus::OpenStarChest);
  // The gauge sits on the chest's root, not on the button, so it is handed the button, the fill
  // picture and the text one by one.
  gauge.chestButton = &chestButton;
  lobbyui::MakeImage("GaugeBack", chest, "UI/LoadingBar_Frame", {0, 0.05f}, {1, 0.3f});
  auto& fill = lobbyui::MakeImage("Gauge", chest, "UI/LoadingBar_Fill", {0, 0.05f}, {1, 0.3f});
  fill.SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  gauge.StarGauge = &fill;
  gauge.StarText = &lobbyui::MakeText("StarText", chest, {0, 0.05f}, {1, 0.3f}, 18);
  // The null pointer passed as component is never read: it carries only the type, from which
  // decltype picks the class to add. The pair goes back because the press method has another name
  // in each class. The coin's PopupManager stays unset, so its host is found by search.
  auto link = [&](const char* name, const char* sprite, float y, auto* component) {
    auto& button = lobbyui::MakeButton(name, root, "UI/Button_Round", Lo(0.85f, y), Hi(0.85f, y), "", nullptr);
    lobbyui::MakeImage("Icon", button.gameObject(), sprite, {0.18f, 0.18f}, {0.82f, 0.82f});
    auto& coin = button.gameObject().AddComponent<std::remove_pointer_t<decltype(component)>>();
    // Whether the badge shows is settled by the component's own Start.
    coin.CoinImage = &lobbyui::MakeImage("CoinBadge", button.gameObject(), "UI/Icon_CoinBonus", {0.55f, 0.55f}, {1, 1})
                          .gameObject();
    return std::pair<engine::ui::Button*, decltype(&coin)>{&button, &coin};
  };
  auto [more, moreCoin] = link("Button_MoreGame", "UI/Icon_Link", 0.64f, static_cast<MoreGameCoin*>(nullptr));
  more->onClick.Add(*moreCoin, &MoreGameCoin::OnClickMoreGameButton);
  auto [channel, channelCoin] = link("Button_Channel", "UI/Icon_Play", 0.55f, static_cast<FaceBookCoin*>(nullptr));
  channel->onClick.Add(*channelCoin, &FaceBookCoin::OnClickFaceBookButton);
}
