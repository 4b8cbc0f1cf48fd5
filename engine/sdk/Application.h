#pragma once
// What the game asks of the platform: language, network, links, quitting, device facts.
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class UrlOpener { LogOnly, Desktop };  // headless runs only log; the desktop hands links to its opener

struct Application {
  // A language name: "English", "German", "ChineseSimplified", "ChineseTraditional", "Dutch", … or "Unknown".
  static std::string systemLanguage();  // from the setter, else LC_ALL / LC_MESSAGES / LANG
  static void SetSystemLanguage(std::string_view nameOrLocale);  // "German" or "de_DE.UTF-8"; empty: the locale
  static std::string LanguageFromLocale(std::string_view locale);

  static NetworkReachability internetReachability();  // never probed
  static void SetOffline(bool offline);

  // http, https and mailto only, without control characters or spaces; every call is logged. True when the link
  // was accepted (and, on the desktop, the opener started).
  static bool OpenURL(std::string_view url);
  static bool IsOpenableUrl(std::string_view url);
  static void SetUrlOpener(UrlOpener opener);
  static void SetOpenerProgram(std::string program);  // default "xdg-open"; run with the link as its only argument
  static std::vector<std::string> openedUrls();       // accepted links of this run (tests)

  static void Quit();  // the run ends after the current frame

  static void SetTargetFrameRate(int fps);
  static int targetFrameRate();  // -1: the platform default
  static void SetVSyncCount(int count);
  static int vSyncCount();

  static std::string version();
  static void SetVersion(std::string version);
  static std::string deviceModel();
  static std::string operatingSystem();

  static void Reset();  // tests
};

}  // namespace engine::sdk
