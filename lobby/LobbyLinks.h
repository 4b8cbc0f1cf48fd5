#pragma once
// The addresses the lobby hands to the platform's browser or mail program.
struct LobbyLinks {
  static constexpr const char* kStoreReview = "https://lumoria.example.org/store/review";
  static constexpr const char* kCrossPromotion = "https://lumoria.example.org/store/other-title";
  static constexpr const char* kDeveloperPage = "https://lumoria.example.org/store/developer";
  static constexpr const char* kVideoChannel = "https://lumoria.example.org/channel";
  static constexpr const char* kPrivacyPage = "https://lumoria.example.org/privacy";
  static constexpr const char* kSupportMail = "support@lumoria.example.org";
};
