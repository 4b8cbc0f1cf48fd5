// The play popups on their own: the mission guide's slots, the booster popups' pictures and the purchase.
#include <gtest/gtest.h>

#include "core/PlayerData.h"
#include "core/ProfileTestSupport.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/PlayPopups.h"
#include "play/StageManager.h"

using engine::GameObject;

namespace {
// Adds nothing to the profile fixture, which supplies NewProfile; it only gives these tests a
// suite name.
class PlayPopupsTest : public profile_test::ProfileTest {};
}  // namespace

TEST_F(PlayPopupsTest, MissionsBeyondTheGuidesSlotsFillOnlyTheSlotsThereAre) {
  auto& stage = engine::CreateObject("Stage").AddComponent<StageManager>();
  // Three missions meet two slots. The ice mission with count 9 has no slot and must be dropped,
  // not written past the end of the lists.
  stage.stageInfo.missions = {MissionKind(EID::NORMAL, EColor::RED, 5), MissionKind(EID::BOX, EColor::NONE, 7),
                              MissionKind(EID::ICE, EColor::NONE, 9)};
  GameObject& go = engine::CreateObject("Guide");
  auto& guide = go.AddComponent<PopupMissionGuid>();
  for (int i = 0; i < 2; ++i) {
    guide._mImages.emplace_back(&engine::CreateObject("Slot", &go.transform()).AddComponent<engine::ui::Image>());
    guide._mTexts.emplace_back(&engine::CreateObject("Count", &go.transform()).AddComponent<engine::ui::Text>());
  }
  guide.OnPopupSetting();
  EXPECT_EQ(guide._mTexts[0]->text(), "X 5");
  EXPECT_EQ(guide._mTexts[1]->text(), "X 7");
  EXPECT_TRUE(guide._mImages[1]->gameObject().activeSelf());
}

TEST_F(PlayPopupsTest, TheHammerShowsNoShadowAndAnExactPriceBuysFour) {
  PlayerData& pd = NewProfile();
  pd.LoadData();
  // Exactly the price of item 0, so a comparison that wanted more gold than the price would refuse
  // the purchase.
  pd.SetGold(100);
  pd.SetItemHammer(0);
  GameObject& go = engine::CreateObject("Buy");
  auto& buy = go.AddComponent<BuyItemPopup>();
  buy._itemPrice = {100, 150, 150, 200};
  for (int i = 0; i < 4; ++i) {
    buy._itemList.emplace_back(&engine::CreateObject("Item", &go.transform()));
    buy._itemShadow.emplace_back(&engine::CreateObject("Shadow", &go.transform()));
  }
  // The order matters. Item 2 shows a picture and a shadow first, so switching to item 0 must hide
  // both again. Item 0 also stays selected for the purchase below.
  for (int item : {2, 0}) {
    buy.ItemSetting(item);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(buy._itemList[i]->activeSelf(), i == item) << item << " " << i;
      EXPECT_EQ(buy._itemShadow[i]->activeSelf(), item != 0 && i == item) << item << " " << i;
    }
  }
  // 100 gold less the price of 100 leaves 0, and the hammers go from 0 to 4. The second call then
  // has 0 gold against a price of 100.
  buy.BuyItem();
  EXPECT_EQ(pd.Gold(), 0);
  EXPECT_EQ(pd.ItemHammer(), 4);
  // Too little gold: nothing changes.
  buy.BuyItem();
  EXPECT_EQ(pd.Gold(), 0);
  EXPECT_EQ(pd.ItemHammer(), 4);
}
