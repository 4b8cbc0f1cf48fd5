#include "engine/io/Resources.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool AllowedChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == '/' || c == ' ';
}

bool NameIsWellFormed(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!AllowedChar(c)) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view seg = name.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    start = end + 1;
  }
  return true;
}

bool IsWithin(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// A content root with its links resolved. The roots are the program's own folders, set at start-up: resolved
// once each (a stage load asks for some hundred files, and every resolution reads each folder of the path).
// A relative root follows the working folder, so it is resolved every time.
fs::path CanonicalRoot(const fs::path& root, std::error_code& ec) {
  if (!root.is_absolute()) return fs::canonical(root, ec);
  static std::mutex mutex;
  static std::unordered_map<std::string, fs::path> known;
  std::lock_guard lock(mutex);
  auto it = known.find(root.native());
  if (it != known.end()) return it->second;
  fs::path canon = fs::canonical(root, ec);
  if (ec) return {};  // not there (yet): asked again next time
  return known.emplace(root.native(), std::move(canon)).first->second;
}

// The file under `root` if it exists and, links resolved, is still inside `root`. Logs an escape.
std::optional<fs::path> Existing(const fs::path& root, const fs::path& file, std::string_view name) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  const fs::path canonRoot = CanonicalRoot(root, ec);
  fs::path canonFile = ec ? fs::path() : fs::canonical(file, ec);
  if (ec || !IsWithin(canonFile, canonRoot)) {
    Log::Warning("Resources: refused \"" + std::string(name) + "\": it leads outside " + root.string());
    return std::nullopt;
  }
  return file;
}

}  // namespace

bool Resources::IsSafeName(std::string_view name) {
  if (NameIsWellFormed(name)) return true;
  Log::Warning("Resources: refused name \"" + std::string(name) + "\"");
  return false;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  if (!IsSafeName(name)) return std::nullopt;
  fs::path root = Paths::resDir();
  auto file = Existing(root, root / (std::string(name) + ".json"), name);
  if (!file) return std::nullopt;
  auto text = Files::ReadAll(file->string());
  if (!text) Log::Warning("Resources: cannot read " + file->string());
  return text;
}

std::optional<std::string> Resources::FindAsset(std::string_view rel, std::initializer_list<std::string_view> exts) {
  if (!IsSafeName(rel)) return std::nullopt;
  for (const auto& r : Paths::assetRoots()) {
    fs::path root = r;
    for (std::string_view ext : exts) {
      if (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
      std::string leaf = std::string(rel) + "." + std::string(ext);
      if (auto file = Existing(root, root / leaf, rel)) return file->string();
    }
  }
  return std::nullopt;
}

}  // namespace engine
