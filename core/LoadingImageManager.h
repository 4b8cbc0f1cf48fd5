#pragma once
// Scene-transition state that outlives scene loads (the loading popup and the start-up intro read it).
class LoadingImageManager {
 public:
  static inline bool CallLoadingPopup = false;
  static inline bool _isGameStart = false;
  static inline int LoadingImageNumber = 100;  // outside the popup's pictures: plain black fade
  static inline float SceneTransTime = 1.0f;
};
