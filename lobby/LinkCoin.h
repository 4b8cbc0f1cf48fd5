#pragma once
// What the developer-page and video-channel buttons share: a link that also pays 200 gold once per calendar day.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LinkCoin : public engine::Component {
 public:
  engine::Ref<engine::GameObject> PopupManager;  // the scene object carrying the popup host
  engine::Ref<engine::GameObject> CoinImage;     // the badge announcing the gold

  void DailyCoinCheck();
  void GetCoin() { StartSequence(Reward()); }

 protected:
  void Start() override { DailyCoinCheck(); }
  // Opens this button's link; when the badge is shown, the reward follows.
  void Press();
  virtual void OpenLink() = 0;
  virtual void StoredDate(int& y, int& m, int& d) const = 0;
  virtual void StoreDate(int y, int m, int d) = 0;

 private:
  engine::Sequence Reward();
  bool paying_ = false;
};

// The store developer page button.
class MoreGameCoin : public LinkCoin {
 public:
  void OnClickMoreGameButton() { Press(); }

 protected:
  void OpenLink() override;
  void StoredDate(int& y, int& m, int& d) const override;
  void StoreDate(int y, int m, int d) override;
};

// The video channel button.
class FaceBookCoin : public LinkCoin {
 public:
  void OnClickFaceBookButton() { Press(); }

 protected:
  void OpenLink() override;
  void StoredDate(int& y, int& m, int& d) const override;
  void StoreDate(int y, int m, int d) override;
};
