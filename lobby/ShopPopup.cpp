/*
 * Runs the shop popup: fills the package cards, switches between the two tabs and credits what the
 * store reports as bought. RegisterTemplate builds the cards of both tabs in the same list area
 * and hands each Buy button its index. OnPopupSetting then sets up the cards and binds the tabs,
 * and ChangeShopList shows one set while hiding the other. Purchases finish in store callbacks
 * that hold plain numbers and not the popup, so a credit does not depend on the shop being open.
 */
#include "lobby/ShopPopup.h"

#include <string>

#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "engine/core/Templates.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/sdk/Store.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/LobbyUi.h"
#include "lobby/PackageSetting.h"
#include "lobby/RewardAdsButton.h"
#include "play/PopupManager.h"

namespace {
PopupManager* Host(engine::Component& c) {
  engine::Transform* parent = c.transform().parent();
  return parent ? parent->GetComponent<PopupManager>() : nullptr;
}
void PlayShop() {
  if (SoundManager* s = SoundManager::GetInstance()) s->Play(s->PopupShop);
}
// Gold per coin entry, by index. The card text, the stored PurchaserItem and the credit in
// BuyCoins all read this table, so the amount shown and the amount paid out stay equal.
constexpr int kCoinPacks[] = {1200, 3600, 10000};
constexpr engine::Color kInk{0.45f, 0.25f, 0.08f, 1};  // text on the cards' light paper
}  // namespace

void ShopPopup::OnPopupSetting() {
  if (PopupManager* host = Host(*this)) host->SetNotchHighlight(true);
  // The smaller of the two counts, so no card is initialised without contents behind it. With
  // three cards and two contents the count is 2, and ChangeShopList keeps the third card hidden.
  PackageListCount = std::min(int(packages.size()), int(PackageSetting::Contents().size()));
  for (int i = 0; i < int(packages.size()) && i < PackageListCount; ++i)
    if (packages[i]) packages[i]->Init(i);
  PlayShop();
  for (int i = 0; i < int(PurchaserItems.size()); ++i)
    if (auto& obj = PurchaserItems[i].object) {
      // Coin entries are ordered behind the counted packages: with three packages they take
      // sibling places 3, 4 and 5. They start inactive, so the shop opens on the packages.
      obj->transform().SetSiblingIndex(i + PackageListCount);
      obj->SetActive(false);
    }
  if (packageListButton && coinListButton) {
    engine::Ref<ShopPopup> self(this);
    // The tabs get their handlers here, as the template creates them with none.
    packageListButton->onClick.Add(*this, [self] { if (self) self->ChangeShopList(EShopKind::PACKAGE); });
    coinListButton->onClick.Add(*this, [self] { if (self) self->ChangeShopList(EShopKind::COIN); });
  }
}

void ShopPopup::OffPopupSetting() {
  // Takes back the highlight that OnPopupSetting switched on.
  if (PopupManager* host = Host(*this)) host->SetNotchHighlight(false);
  PlayShop();
  CloseWithAnimation();
}

// Both kinds of card are set on each call, so the result does not depend on which tab was open
// before. A value outside the two kinds plays the sound and changes nothing else.
void ShopPopup::ChangeShopList(EShopKind kind) {
  PlayShop();
  if (kind != EShopKind::PACKAGE && kind != EShopKind::COIN) return;
  const bool coins = kind == EShopKind::COIN;
  for (int i = 0; i < int(packages.size()); ++i)
    if (packages[i]) packages[i]->gameObject().SetActive(!coins && i < PackageListCount);
  for (auto& item : PurchaserItems)
    if (item.object) item.object->SetActive(coins);
  if (buttonSprites.size() >= 2) {
    auto look = [](engine::Ref<engine::ui::Button>& b, const std::shared_ptr<const engine::Sprite>& s) {
      if (b)
        if (auto* image = b->GetComponent<engine::ui::Image>()) image->SetSprite(s);
    };
    // The two tabs take opposite sprites. For COIN the package tab gets [1], unselected, and the
    // coin tab gets [0], selected.
    look(packageListButton, buttonSprites[coins ? 1 : 0]);
    look(coinListButton, buttonSprites[coins ? 0 : 1]);
  }
}

// The extra objects and the frame of the button are always set to opposite states.
void ShopPopup::ViewMore(bool isbool) {
  for (auto& obj : viewMoreObject)
    if (obj) obj->SetActive(isbool);
  if (viewMoreButtonFrame) viewMoreButtonFrame->SetActive(!isbool);
}

// A number outside the list, negative ones included, gives null instead of reading past the end.
// In the template's order 0 is the coin and 1 to 4 are the boosters.
std::shared_ptr<const engine::Sprite> ShopPopup::GetSpriteOrNull(int num) const {
  return num >= 0 && num < int(EUseItemSprites.size()) ? EUseItemSprites[num] : nullptr;
}

// The number is checked against the package contents, not the cards. The callback keeps only that
// number, and the contents are credited solely when the result is Bought.
void ShopPopup::BuyPackage(int num) {
  if (num < 0 || num >= int(PackageSetting::Contents().size())) return;
  engine::sdk::Store::Purchase(PackageSetting::ProductId(num), [num](engine::sdk::PurchaseResult r) {
    // The player paid whether or not the shop is still open.
    if (r != engine::sdk::PurchaseResult::Bought) return;
    if (PackageSetting::CreditContents(num)) engine::Log::Info("shop: package " + std::to_string(num + 1) + " credited");
  });
}

void ShopPopup::BuyCoins(int num) {
  if (num < 0 || num >= int(std::size(kCoinPacks))) return;
  // Copied before the purchase starts, so the callback needs neither the table index nor the
  // popup.
  const int gold = kCoinPacks[num];
  // Product numbers count from 1 while entries count from 0, so entry 0 asks for the product
  // ending in 1.
  engine::sdk::Store::Purchase("lumoria.coins." + std::to_string(num + 1), [gold](engine::sdk::PurchaseResult r) {
    if (r != engine::sdk::PurchaseResult::Bought) return;
    PlayerData* p = PlayerData::GetInstance();
    if (!p) return;
    p->SetGold(p->Gold() + gold);
    engine::Log::Info("shop: " + std::to_string(gold) + " gold credited");
    // Looked up globally and not through Host, because this popup may be gone when the store
    // answers. The gold is already in PlayerData by then, so a missing manager does not lose it.
    if (PopupManager* host = PopupManager::Find()) host->GetCoin(gold);
  });
}

void ShopPopup::RegisterTemplate() {
  engine::Templates::Register("Popup_Shop_Main", [](engine::GameObject& root) {
    lobbyui::PopupUnits units;
    lobbyui::MakeRoot(root);
    auto& pop = root.AddComponent<ShopPopup>();
    engine::Ref<ShopPopup> self(&pop);
    for (const char* s : {"UI/Icon_Coin", "Boosters/HAMMER", "Boosters/CROSS", "Boosters/BOMB", "Boosters/COLOR"})
      pop.EUseItemSprites.push_back(engine::Resources::LoadSprite(s));
    pop.buttonSprites = {engine::Resources::LoadSprite("UI/Shop_Tab_On"), engine::Resources::LoadSprite("UI/Shop_Tab_Off")};
    auto& panel = lobbyui::MakeImage("Panel", root, "UI/Popup_Panel", {0.03f, 0.08f}, {0.97f, 0.92f}).gameObject();
    lobbyui::MakeTerm("Title", panel, {0.1f, 0.92f}, {0.9f, 0.99f}, 40, "Shop");
    auto tab = [&](const char* name, const char* term, float x0) -> engine::ui::Button& {
      auto& b = lobbyui::MakeButton(name, panel, "UI/Shop_Tab_Off", {x0, 0.84f}, {x0 + 0.4f, 0.91f}, "", nullptr);
      lobbyui::MakeTerm("Label", b.gameObject(), {0, 0}, {1, 1}, 26, term);
      return b;
    };
    pop.packageListButton = &tab("Tab_Package", "PackageTab", 0.08f);
    pop.coinListButton = &tab("Tab_Coin", "CoinTab", 0.52f);
    auto& list = lobbyui::MakeRect("List", panel, {0.04f, 0.16f}, {0.96f, 0.83f});
    for (int i = 0; i < 3; ++i) {
      // Each card is 0.31 of the list high and cards start 0.33 apart. For i = 1 that gives 0.36
      // to 0.67.
      const float y1 = 1.0f - i * 0.33f, y0 = y1 - 0.31f;
      const std::string name = "Package_" + std::to_string(i + 1);
      auto& card = lobbyui::MakeImage(name.c_str(), list, "UI/Shop_PackageCard", {0, y0}, {1, y1}).gameObject();
      auto& package = card.AddComponent<PackageSetting>();
      package.Shop = &pop;
      package._goldIsSpecial = true;
      lobbyui::MakeImage("GoldIcon", card, "UI/Icon_Coin", {0.03f, 0.55f}, {0.15f, 0.92f});
      package.TotalGoldText = &lobbyui::MakeText("TotalGold", card, {0.15f, 0.55f}, {0.45f, 0.92f}, 30);
      package.TotalGoldText->SetColor(kInk);
      for (int k = 0; k < 4; ++k) {
        // Slots begin at 0.03, 0.20, 0.37 and 0.54. The last ends at 0.70, just short of the Buy
        // button at 0.72.
        const float x = 0.03f + k * 0.17f;
        auto& slot = lobbyui::MakeRect(("Slot_" + std::to_string(k)).c_str(), card, {x, 0.08f}, {x + 0.16f, 0.5f});
        package.PackageItemImages.emplace_back(&lobbyui::MakeImage("Image", slot, nullptr, {0.1f, 0.3f}, {0.9f, 1}));
        package.PackageItemValues.emplace_back(&lobbyui::MakeText("Value", slot, {0, 0}, {1, 0.35f}, 20));
        package.PackageItemValues.back()->SetColor(kInk);
      }
      // The index captured here is the one OnPopupSetting passes to Init, so the order of packages
      // must match the order of the contents. The price label is computed from it too: 1.99, 4.99
      // and 7.99.
      lobbyui::MakeButton("Button_Buy", card, "UI/Button_Green", {0.72f, 0.25f}, {0.97f, 0.75f},
                          "$" + std::to_string(i * 3 + 1) + ".99", [self, i] {
                            if (self) { self->OnButtonClick(); self->BuyPackage(i); }
                          });
      pop.packages.emplace_back(&package);
    }
    // These entries use the same rectangles as the package cards, which works because
    // ChangeShopList shows only one set at a time.
    for (int i = 0; i < 3; ++i) {
      const float y1 = 1.0f - i * 0.33f, y0 = y1 - 0.31f;
      const std::string name = "Coins_" + std::to_string(i + 1);
      auto& entry = lobbyui::MakeImage(name.c_str(), list, "UI/Shop_PackageCard", {0, y0}, {1, y1}).gameObject();
      const std::string pack = "UI/Shop_CoinPack_" + std::to_string(i + 1);
      lobbyui::MakeImage("Pack", entry, pack.c_str(), {0.04f, 0.1f}, {0.3f, 0.9f});
      lobbyui::MakeText("Gold", entry, {0.3f, 0.2f}, {0.7f, 0.8f}, 34, std::to_string(kCoinPacks[i])).SetColor(kInk);
      lobbyui::MakeButton("Button_Buy", entry, "UI/Button_Green", {0.72f, 0.25f}, {0.97f, 0.75f},
                          "$" + std::to_string(i * 4 + 1) + ".99", [self, i] {
                            if (self) { self->OnButtonClick(); self->BuyCoins(i); }
                          });
      pop.PurchaserItems.push_back({engine::Ref<engine::GameObject>(&entry), kCoinPacks[i]});
    }
    auto& video = lobbyui::MakeButton("Button_ShopVideo", panel, "UI/Button_Blue", {0.25f, 0.03f}, {0.75f, 0.14f},
                                      "+100", nullptr);
    lobbyui::MakeImage("Icon", video.gameObject(), "UI/Icon_Video", {0.05f, 0.15f}, {0.25f, 0.85f});
    auto& ads = video.gameObject().AddComponent<RewardAdsButton>();
    ads.RewardType = ERewardType::SHOP;
    engine::Ref<RewardAdsButton> adsRef(&ads);
    // The press goes straight to the RewardAdsButton on this same object; the shop only keeps a
    // Ref to it.
    video.onClick.Add(ads, [adsRef] { if (adsRef) adsRef->ShowAds(); });
    pop.rewardAdsButton = adsRef;
    lobbyui::MakeButton("Button_Close", panel, "UI/Button_Close", {0.86f, 0.92f}, {0.98f, 0.99f}, "", [self] {
      if (self) { self->OnButtonClick(); self->OffPopupSetting(); }
    });
  });
}
