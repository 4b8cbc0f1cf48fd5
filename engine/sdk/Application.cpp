/*
 * Answers questions about the language, network and device, and opens links, from settings that
 * can be overridden at run time. They share one State behind a mutex that is not recursive, so
 * helpers called under the lock must not take it. Language comes from the override if there is
 * one, otherwise from the environment at each call. A link is checked, recorded and logged, and
 * then, unless the opener is LogOnly, passed to a separate program that a worker waits for.
 */
#include "engine/sdk/Application.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/App.h"
#include "engine/io/Log.h"
#include "engine/sdk/Workers.h"

// POSIX leaves this declaration to the program; it is passed on so the opener inherits the
// environment.
extern char** environ;

namespace engine::sdk {

namespace {

struct State {
  std::mutex mutex;
  // No value means that the language follows the environment.
  std::optional<std::string> language;
  bool offline = false;
  UrlOpener opener = UrlOpener::LogOnly;
  std::string program = "xdg-open";
  std::vector<std::string> opened;
  int targetFrameRate = -1;
  int vSyncCount = 1;
  std::string version = "1.0.0";
};

State& S() {
  static State s;
  return s;
}

std::string Lower(std::string_view t) {
  std::string out(t);
  // The cast to unsigned char matters because tolower is undefined for negative values other than
  // EOF, which bytes above 127 become where char is signed.
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

constexpr std::pair<const char*, const char*> kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},    {"eu", "Basque"},      {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},     {"da", "Danish"},      {"nl", "Dutch"},      {"en", "English"},
    {"et", "Estonian"},   {"fo", "Faroese"},   {"fi", "Finnish"},     {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},      {"he", "Hebrew"},    {"hu", "Hungarian"},   {"is", "Icelandic"},  {"id", "Indonesian"},
    {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},      {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"nb", "Norwegian"},  {"nn", "Norwegian"}, {"no", "Norwegian"},   {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},   {"hr", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"}, {"es", "Spanish"},     {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},  {"hi", "Hindi"},      {"ms", "Malay"},
};

// Matches a name in any letter case and returns the listed spelling, so "german" gives "German".
// The second list adds names that kLanguages does not hold.
std::optional<std::string> KnownName(std::string_view name) {
  std::string l = Lower(name);
  for (const auto& [code, n] : kLanguages)
    if (Lower(n) == l) return std::string(n);
  for (const char* n : {"ChineseSimplified", "ChineseTraditional", "Chinese", "Unknown"})
    if (Lower(n) == l) return std::string(n);
  return std::nullopt;
}

std::string LocaleFromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // A variable set to empty text counts as unset, and the first one with a value wins, so LC_ALL
    // overrides LANG.
    if (v && *v) return v;
  }
  return {};
}

}  // namespace

std::string Application::LanguageFromLocale(std::string_view locale) {
  // "pt_BR.UTF-8" loses its encoding and becomes "pt_br", which splits into code "pt" and rest
  // "br" and gives Portuguese.
  std::string l = Lower(locale.substr(0, locale.find_first_of(".@")));
  std::string code = l.substr(0, l.find_first_of("_-"));
  std::string rest = code.size() < l.size() ? l.substr(code.size() + 1) : std::string();
  if (code == "zh") {
    // rfind from position 0 is a prefix test, so "zh_Hant_TW", with the rest "hant_tw", counts as
    // traditional. A bare "zh" falls to simplified.
    bool traditional = rest == "tw" || rest == "hk" || rest == "mo" || rest.rfind("hant", 0) == 0;
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  for (const auto& [c, n] : kLanguages)
    if (code == c) return n;
  return "Unknown";
}

std::string Application::systemLanguage() {
  {
    std::lock_guard lock(S().mutex);
    if (S().language) return *S().language;
  }
  return LanguageFromLocale(LocaleFromEnvironment());
}

void Application::SetSystemLanguage(std::string_view nameOrLocale) {
  std::lock_guard lock(S().mutex);
  if (nameOrLocale.empty()) {
    S().language.reset();
  } else if (auto known = KnownName(nameOrLocale)) {
    // Names are tried before locales because LanguageFromLocale would take "German" for an
    // unlisted code and return "Unknown".
    S().language = *known;
  } else {
    S().language = LanguageFromLocale(nameOrLocale);
  }
}

NetworkReachability Application::internetReachability() {
  std::lock_guard lock(S().mutex);
  return S().offline ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Application::SetOffline(bool offline) {
  std::lock_guard lock(S().mutex);
  S().offline = offline;
}

bool Application::IsOpenableUrl(std::string_view url) {
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;  // no spaces or control characters: links arrive escaped
  }
  std::string l = Lower(url.substr(0, 8));
  auto after = [&](std::string_view scheme) { return l.rfind(scheme, 0) == 0 && url.size() > scheme.size(); };
  return after("http://") || after("https://") || after("mailto:");
}

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("OpenURL: refused \"" + std::string(url) + "\"");
    return false;
  }
  UrlOpener opener;
  std::string program;
  {
    std::lock_guard lock(S().mutex);
    // Recorded before the opener is consulted, so openedUrls also lists links that were only
    // logged or whose program failed to start. The settings are copied here so that the lock is
    // not held during the spawn.
    S().opened.emplace_back(url);
    opener = S().opener;
    program = S().program;
  }
  Log::Info("OpenURL: " + std::string(url));
  if (opener == UrlOpener::LogOnly) return true;

  // The link is the opener's only argument and no shell is involved, so nothing in it is interpreted.
  std::string arg(url);
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp searches PATH for the program and returns the error number itself instead of
  // setting errno.
  int err = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    Log::Error("OpenURL: cannot start " + program + ": " + std::strerror(err));
    return false;
  }
  Workers::JoinAtQuit();
  Workers::Run([pid] {
    int status = 0;
    // Waiting reaps the finished child, which would otherwise stay a zombie, and the loop retries
    // when a signal interrupts the wait. A worker does this so the caller is not held up until the
    // opener exits.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  });
  return true;
}

void Application::SetUrlOpener(UrlOpener opener) {
  std::lock_guard lock(S().mutex);
  S().opener = opener;
}

void Application::SetOpenerProgram(std::string program) {
  std::lock_guard lock(S().mutex);
  S().program = std::move(program);
}

std::vector<std::string> Application::openedUrls() {
  std::lock_guard lock(S().mutex);
  return S().opened;
}

void Application::Quit() {
  Log::Info("Application: quit requested");
  App::RequestQuit();
}

void Application::SetTargetFrameRate(int fps) {
  std::lock_guard lock(S().mutex);
  S().targetFrameRate = fps;
}

int Application::targetFrameRate() {
  std::lock_guard lock(S().mutex);
  return S().targetFrameRate;
}

void Application::SetVSyncCount(int count) {
  std::lock_guard lock(S().mutex);
  S().vSyncCount = count;
}

int Application::vSyncCount() {
  std::lock_guard lock(S().mutex);
  return S().vSyncCount;
}

std::string Application::version() {
  std::lock_guard lock(S().mutex);
  return S().version;
}

void Application::SetVersion(std::string version) {
  std::lock_guard lock(S().mutex);
  S().version = std::move(version);
}

std::string Application::deviceModel() {
  struct utsname u {};
  if (::uname(&u) != 0) return "PC";
  return std::string("PC (") + u.machine + ")";
}

std::string Application::operatingSystem() {
  struct utsname u {};
  if (::uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

void Application::Reset() {
  std::lock_guard lock(S().mutex);
  auto& s = S();
  // These values repeat State's initialisers, so a changed default has to be changed in both
  // places.
  s.language.reset();
  s.offline = false;
  s.opener = UrlOpener::LogOnly;
  s.program = "xdg-open";
  s.opened.clear();
  s.targetFrameRate = -1;
  s.vSyncCount = 1;
  s.version = "1.0.0";
}

}  // namespace engine::sdk
