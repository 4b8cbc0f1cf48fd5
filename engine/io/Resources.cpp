#include "engine/io/Resources.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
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

// Which file a path names, and which version of it: a file replaced or rewritten gets another stamp, except
// within the file system's time resolution, which LoadSharedText allows for.
struct Stamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  int64_t mtimeNs = 0;
  bool operator==(const Stamp&) const = default;
};

// The file's stamp, links followed; `*isLink` says whether the path's last part is itself a link.
bool StatRegular(const char* file, Stamp* out, bool* isLink) {
  struct stat st{};
  if (::lstat(file, &st) != 0) return false;
  *isLink = S_ISLNK(st.st_mode);
  if (*isLink && ::stat(file, &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) return false;
  *out = {st.st_dev, st.st_ino, st.st_size, static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
  return true;
}

bool SameFolder(const char* folder, dev_t dev, ino_t ino) {
  struct stat st{};
  return ::stat(folder, &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == dev && st.st_ino == ino;
}

struct Caches {
  std::mutex mutex;
  // Files found inside their root once: the same file (device and inode) under the same path and root is still
  // inside, so the links need not be resolved again.
  struct Inside {
    std::string root;
    dev_t dev;
    ino_t ino;
  };
  std::map<std::string, Inside, std::less<>> inside;
  // Folders found inside their root, the same way: a file that is no link, in the same folder (device and
  // inode) under the same path and root, is inside too. A folder has one place in the tree, so this spares
  // resolving every folder of the path for each new file of a folder already seen.
  std::map<std::string, Inside, std::less<>> folders;
  struct Text {
    Stamp stamp;
    int64_t readAtNs;
    std::shared_ptr<const std::string> text;
    uint64_t version;
  };
  std::map<std::string, Text, std::less<>> texts;
  uint64_t nextVersion = 1;
};
Caches& C() {
  static Caches c;
  return c;
}

int64_t WallNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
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

// `leaf` under `root`, as fs::path's operator/ joins them (a leaf is a safe relative name).
std::string Joined(std::string_view root, std::string_view leaf) {
  std::string out;
  out.reserve(root.size() + 1 + leaf.size());
  out += root;
  if (!root.empty() && root.back() != '/') out += '/';
  out += leaf;
  return out;
}

// The file `root`/`leaf` if it exists and, links resolved, is still inside `root`. Logs an escape. The kept
// answers are asked with plain strings: a stage load asks some hundred times, most of them for files seen.
std::optional<std::string> Existing(const std::string& root, std::string_view leaf, std::string_view name,
                                    Stamp* stamp = nullptr) {
  std::string file = Joined(root, leaf);
  Stamp st;
  bool isLink = false;
  if (!StatRegular(file.c_str(), &st, &isLink)) return std::nullopt;
  if (stamp) *stamp = st;
  const size_t slash = file.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash == 0 ? 1 : slash);
  {
    std::lock_guard lock(C().mutex);
    auto it = C().inside.find(file);
    if (it != C().inside.end() && it->second.dev == st.dev && it->second.ino == st.ino && it->second.root == root)
      return file;
    if (!isLink && !folder.empty()) {
      auto f = C().folders.find(folder);
      if (f != C().folders.end() && f->second.root == root && SameFolder(folder.c_str(), f->second.dev, f->second.ino)) {
        C().inside.insert_or_assign(file, Caches::Inside{root, st.dev, st.ino});
        return file;
      }
    }
  }
  std::error_code ec;
  const fs::path canonRoot = CanonicalRoot(root, ec);
  fs::path canonFile = ec ? fs::path() : fs::canonical(file, ec);
  if (ec || !IsWithin(canonFile, canonRoot)) {
    Log::Warning("Resources: refused \"" + std::string(name) + "\": it leads outside " + root);
    return std::nullopt;
  }
  // Not a link itself: its folder resolves to the file's resolved folder, inside the root too.
  struct stat fst{};
  const bool keepFolder = !isLink && !folder.empty() && ::stat(folder.c_str(), &fst) == 0 && S_ISDIR(fst.st_mode);
  std::lock_guard lock(C().mutex);
  C().inside.insert_or_assign(file, Caches::Inside{root, st.dev, st.ino});
  if (keepFolder) C().folders.insert_or_assign(folder, Caches::Inside{root, fst.st_dev, fst.st_ino});
  return file;
}

}  // namespace

bool Resources::IsSafeName(std::string_view name) {
  if (NameIsWellFormed(name)) return true;
  Log::Warning("Resources: refused name \"" + std::string(name) + "\"");
  return false;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  auto shared = LoadSharedText(name);
  if (!shared) return std::nullopt;
  return *shared->text;
}

std::optional<Resources::SharedText> Resources::LoadSharedText(std::string_view name) {
  if (!IsSafeName(name)) return std::nullopt;
  const std::string root = Paths::resDir();
  Stamp stamp;
  auto file = Existing(root, std::string(name) + ".json", name, &stamp);
  if (!file) return std::nullopt;
  const std::string& key = *file;
  // A file changed within the clock's resolution of the read may keep its stamp: such a recent one is read again.
  constexpr int64_t kRacyNs = 2'000'000'000;
  {
    std::lock_guard lock(C().mutex);
    auto it = C().texts.find(key);
    if (it != C().texts.end() && it->second.stamp == stamp && stamp.mtimeNs < it->second.readAtNs - kRacyNs)
      return SharedText{it->second.text, it->second.version};
  }
  const int64_t readAt = WallNs();
  auto text = Files::ReadAll(key);
  if (!text) {
    Log::Warning("Resources: cannot read " + key);
    return std::nullopt;
  }
  auto shared = std::make_shared<const std::string>(std::move(*text));
  std::lock_guard lock(C().mutex);
  const uint64_t version = C().nextVersion++;
  C().texts.insert_or_assign(key, Caches::Text{stamp, readAt, shared, version});
  return SharedText{shared, version};
}

std::optional<std::string> Resources::FindAsset(std::string_view rel, std::initializer_list<std::string_view> exts) {
  if (!IsSafeName(rel)) return std::nullopt;
  for (const auto& root : Paths::assetRoots()) {
    for (std::string_view ext : exts) {
      if (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
      std::string leaf = std::string(rel) + "." + std::string(ext);
      if (auto file = Existing(root, leaf, rel)) return file;
    }
  }
  return std::nullopt;
}

}  // namespace engine
