/*
 * Keeps typed values in a sorted map behind one mutex and writes them out as a single JSON file.
 * The first access reads the file; setters then change memory only and mark the store dirty, and a
 * save joins the ready-made text of the entries. That text is written at once or, with
 * write-behind on, passed through a one-slot queue to a writer thread. LoadLocked, SaveLocked and
 * FlushLocked expect the caller to hold the mutex, which is not recursive, so code running under
 * it must not call the public functions.
 */
#include "engine/io/Prefs.h"

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The character is the tag written to the file and matched in ReadEntry; changing one makes
// entries already on disk count as malformed.
enum class Type : char { Int = 'i', Float = 'f', String = 's' };

// Each entry keeps its own serialised member (`"key":{"i":5}`), so a Save only concatenates: the store is
// written after every profile change and holds a few thousand keys.
struct Entry {
  // Tells which one of i, f and s holds the value; the other two keep their defaults.
  Type type = Type::Int;
  int i = 0;
  float f = 0;
  std::string s;
  std::string text;
};

struct Store {
  std::mutex mutex;
  bool loaded = false;
  bool blocked = false;  // the unreadable file could not be moved aside: never overwrite it
  bool dirty = false;
  // Number of live Batches across all threads; while it is above zero, a Save only sets
  // savePending.
  int batchDepth = 0;
  bool savePending = false;
  std::string path;
  std::map<std::string, Entry, std::less<>> entries;
  // Sum of the text sizes of all entries, kept in step by Put and DeleteKey; SaveLocked uses it to
  // reserve its buffer.
  size_t textBytes = 0;

  // Write-behind: the newest text waiting for the writer (an older one still waiting is simply replaced).
  bool writeBehind = false;
  std::optional<std::string> queued;
  std::string queuedPath;
  // True while the writer works without the lock. The queue is already empty by then, so a flush
  // has to check both.
  bool writing = false;
  // Starts true, so a Flush with nothing ever handed over succeeds.
  bool lastWriteOk = true;
  bool stopWriter = false;
  std::thread writer;
  std::condition_variable wake, idle;

  ~Store() {
    {
      // Set under the mutex, so the writer cannot miss it between testing its condition and going
      // to sleep. The lock is released before the join because the writer needs it to finish.
      std::lock_guard lock(mutex);
      stopWriter = true;
    }
    wake.notify_all();
    if (writer.joinable()) writer.join();  // what was handed over is written first
  }
};

Store& S() {
  static Store s;
  return s;
}

// Atomic, so writeCount can read it without the store's mutex.
std::atomic<int64_t> gWrites{0};

// Takes the sequence length from the lead byte, then adds six bits per continuation byte. For C3
// A9: 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives 0xE9, a valid two-byte character. Empty text is
// valid.
bool ValidUtf8(std::string_view t) {
  size_t i = 0, n = t.size();
  while (i < n) {
    auto c = static_cast<unsigned char>(t[i]);
    int len;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + len > n) return false;
    for (int k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(t[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Refuses values written longer than needed (C0 80 decodes to 0, below 0x80), values past the
    // Unicode range, and surrogates.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

// Plain runs go in with one append each; only characters that need an escape are handled one by one.
void AppendJsonString(std::string& out, std::string_view t) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  size_t run = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const char ch = t[i];
    const auto c = static_cast<unsigned char>(ch);
    // Compared as unsigned: with a signed char, UTF-8 bytes from 0x80 up would be negative and be
    // taken for control characters.
    if (c >= 0x20 && ch != '"' && ch != '\\') continue;
    // Copies the plain run before this character. For a"b it appends a here, then the escaped
    // quote; the append after the loop adds b.
    out.append(t.data() + run, i - run);
    run = i + 1;
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default: {
        const char esc[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
        out.append(esc, sizeof esc);
      }
    }
  }
  out.append(t.data() + run, t.size() - run);
  out += '"';
}

// Shortest text that reads back as the same float through a double; else the exact double.
std::string FloatText(float f) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  std::string t(buf, r.ptr);
  // ReadEntry parses a double and narrows it, which rounds twice and can land on a neighbouring
  // float. Such a value falls through to the double form, which narrows back exactly.
  if (static_cast<float>(std::strtod(t.c_str(), nullptr)) == f) return t;
  r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(f));
  return std::string(buf, r.ptr);
}

// Rebuilds the cached text from the current value, so it has to run after every change to an
// entry. Key hp with the integer 5 gives "hp":{"i":5}.
void Serialise(std::string_view key, Entry& e) {
  e.text.clear();
  AppendJsonString(e.text, key);
  e.text += ":{\"";
  e.text += static_cast<char>(e.type);
  e.text += "\":";
  switch (e.type) {
    case Type::Int: e.text += std::to_string(e.i); break;
    case Type::Float: e.text += FloatText(e.f); break;
    case Type::String: AppendJsonString(e.text, e.s); break;
  }
  e.text += '}';
}

// Inserts or replaces an entry of any type and refreshes its cached text. It leaves dirty alone:
// setters set it themselves, while loading uses Put without making the store look changed.
void Put(Store& s, std::string_view key, Entry&& e) {
  Serialise(key, e);
  auto it = s.entries.find(key);
  if (it == s.entries.end()) {
    s.textBytes += e.text.size();
    s.entries.emplace(std::string(key), std::move(e));
  } else {
    s.textBytes += e.text.size();
    s.textBytes -= it->second.text.size();
    it->second = std::move(e);
  }
}

std::string BadName(const std::string& path) {
  std::string base = path + ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string name = base;
  std::error_code ec;
  // Several bad files within one second get -1, -2 and so on. If the check itself fails, exists
  // returns false and the loop ends with the current name.
  for (int n = 1; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
  return name;
}

void MoveAside(Store& s, const std::string& why) {
  std::string bad = BadName(s.path);
  std::error_code ec;
  fs::rename(s.path, bad, ec);
  if (ec) {
    // From here on SaveLocked refuses to write, so the user's file stays in place.
    s.blocked = true;
    Log::Error("Prefs: " + s.path + " " + why + " and cannot be moved aside (" + ec.message() +
               "); starting from defaults, nothing will be saved this run");
  } else {
    Log::Error("Prefs: " + s.path + " " + why + "; moved aside to " + bad + ", starting from defaults");
  }
}

// A set-aside copy already holding exactly `text`, so one bad file is kept once however often it loads.
std::string SameCopy(const std::string& path, const std::string& text) {
  fs::path p(path);
  const std::string prefix = p.filename().string() + ".bad-";
  std::error_code ec;
  for (fs::directory_iterator it(p.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().rfind(prefix, 0) != 0) continue;
    // Has its own error code: an error in ec would end the loop, while a file that cannot be
    // measured is just passed over.
    std::error_code sizeEc;
    // The cheap size test avoids reading copies that cannot match.
    if (fs::file_size(it->path(), sizeEc) != text.size() || sizeEc) continue;
    if (auto other = Files::ReadAll(it->path().string()); other && *other == text) return it->path().string();
  }
  return {};
}

// Accepts an object with exactly one member, whose name is the type tag. Anything else returns
// false, and the caller counts it as skipped.
bool ReadEntry(const Json& v, Entry& e) {
  if (!v.is_object() || v.size() != 1) return false;
  auto it = v.begin();
  const std::string& tag = it.key();
  const Json& x = it.value();
  if (tag == "i") {
    if (!x.is_number_integer()) return false;
    // Unsigned values are tested first, since one above the int64_t range would turn negative when
    // read as signed. 2147483648 is refused here, not wrapped to a negative int.
    if (x.is_number_unsigned()) {
      if (x.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
    } else {
      int64_t n = x.get<int64_t>();
      if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    }
    e.type = Type::Int;
    e.i = static_cast<int>(x.get<int64_t>());
    return true;
  }
  if (tag == "f") {
    // Whole numbers are accepted too, because FloatText writes 5.0f as 5.
    if (!x.is_number()) return false;
    double d = x.get<double>();
    // Tested after narrowing: 1e39 is finite as a double but not as a float.
    if (!std::isfinite(static_cast<float>(d))) return false;
    e.type = Type::Float;
    e.f = static_cast<float>(d);
    return true;
  }
  if (tag == "s") {
    if (!x.is_string()) return false;
    e.type = Type::String;
    e.s = x.get<std::string>();
    return true;
  }
  return false;
}

void LoadLocked(Store& s) {
  if (s.loaded) return;
  // Set before reading, so a missing or bad file is not tried again on every access; the store
  // just stays empty until Reload.
  s.loaded = true;
  s.blocked = false;
  s.dirty = false;
  s.entries.clear();
  s.textBytes = 0;
  s.path = (fs::path(Paths::dataDir()) / "prefs.json").string();
  Files::RemoveStaleTemps(s.path);
  bool missing = false;
  auto text = Files::ReadAll(s.path, &missing);
  if (!text) {
    // A missing file is the normal first start and is not logged.
    if (!missing) MoveAside(s, "cannot be read");
    return;
  }
  auto j = Json::parse(text->begin(), text->end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) {
    MoveAside(s, "is not valid JSON");
    return;
  }
  auto format = j.find("format");
  auto entries = j.find("entries");
  if (format == j.end() || *format != 1 || entries == j.end() || !entries->is_object()) {
    MoveAside(s, "is not a preference file of format 1");
    return;
  }
  int skipped = 0;
  for (auto it = entries->begin(); it != entries->end(); ++it) {
    Entry e;
    // Entries are judged one by one, so a malformed one does not cost the others.
    if (ReadEntry(it.value(), e))
      Put(s, it.key(), std::move(e));
    else
      ++skipped;
  }
  if (skipped > 0) {
    // The rest is kept; a copy of the file as found stays beside it, since the next Save drops those entries.
    std::string copy = SameCopy(s.path, *text);
    std::error_code ec;
    if (copy.empty()) {
      copy = BadName(s.path);
      fs::copy_file(s.path, copy, ec);
    }
    Log::Warning("Prefs: " + std::to_string(skipped) + " malformed entries in " + s.path + " ignored; " +
                 (ec ? "no copy kept (" + ec.message() + ")" : "the file as found is kept as " + copy));
  }
}

// Runs on the writer thread and holds the mutex except while writing.
void WriterLoop(Store& s) {
  std::unique_lock lock(s.mutex);
  for (;;) {
    s.wake.wait(lock, [&] { return s.queued || s.stopWriter; });
    // Woken with nothing queued means stop. If both are set, the queued text is written first and
    // the next round ends the loop.
    if (!s.queued) return;
    std::string text = std::move(*s.queued);
    std::string path = std::move(s.queuedPath);
    s.queued.reset();
    s.writing = true;
    // Released during the disk write, so reads and changes on other threads do not wait for it.
    lock.unlock();
    const bool ok = Files::WriteAtomic(path, text);  // logs a failure
    lock.lock();
    s.writing = false;
    s.lastWriteOk = ok;
    if (ok)
      ++gWrites;
    else if (path == s.path)
      s.dirty = true;  // the next Save tries again
    // A newer text may have been queued during the write; waiters are told only once that is
    // written too.
    if (!s.queued) s.idle.notify_all();
  }
}

// The wait releases the mutex, so other threads may change the store meanwhile; callers must not
// carry iterators across this call. The result concerns the writer thread only, as direct writes
// do not touch lastWriteOk.
bool FlushLocked(Store& s, std::unique_lock<std::mutex>& lock) {
  s.idle.wait(lock, [&] { return !s.queued && !s.writing; });
  return s.lastWriteOk;
}

// True does not always mean written: inside a Batch the save is postponed, with write-behind it is
// only handed over, and with no changes there is nothing to do.
bool SaveLocked(Store& s) {
  LoadLocked(s);
  if (s.batchDepth > 0) {
    s.savePending = true;
    return true;
  }
  if (!s.dirty) return true;
  if (s.blocked) {
    Log::Once("prefs-blocked", LogLevel::Error, "Prefs: not saved; the unreadable " + s.path + " is still in place");
    return false;
  }
  std::string out;
  // Room for the entry texts, a comma for each and the 25 characters of the wrapper, so the
  // appends need no reallocation.
  out.reserve(s.textBytes + s.entries.size() + 32);
  out += "{\"format\":1,\"entries\":{";
  bool first = true;
  for (const auto& [key, e] : s.entries) {
    if (!first) out += ',';
    first = false;
    out += e.text;
  }
  out += "}}";
  std::error_code ec;
  fs::create_directories(fs::path(s.path).parent_path(), ec);
  if (s.writeBehind) {
    // Replacing a text still waiting loses nothing, since each one holds the whole store.
    s.queued = std::move(out);
    s.queuedPath = s.path;
    // Cleared at the hand-over, so a change made during the write marks the store again; the
    // writer sets it back if the write fails.
    s.dirty = false;
    // Started by the first write-behind save and reused afterwards. The new thread waits for the
    // mutex until this save lets go of it.
    if (!s.writer.joinable()) s.writer = std::thread([&s] { WriterLoop(s); });
    s.wake.notify_one();
    return true;
  }
  if (!Files::WriteAtomic(s.path, out)) return false;  // stays dirty: the next Save tries again
  s.dirty = false;
  ++gWrites;
  return true;
}

// Runs fn with the mutex held and the file loaded. The plain auto return type makes the result a
// copy, so no reference into the store outlives the lock.
template <class Fn>
auto Locked(Fn&& fn) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  return fn(s);
}

}  // namespace

int Prefs::GetInt(std::string_view key, int def) {
  return Locked([&](Store& s) {
    auto it = s.entries.find(key);
    return it != s.entries.end() && it->second.type == Type::Int ? it->second.i : def;
  });
}

float Prefs::GetFloat(std::string_view key, float def) {
  return Locked([&](Store& s) {
    auto it = s.entries.find(key);
    return it != s.entries.end() && it->second.type == Type::Float ? it->second.f : def;
  });
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
  return Locked([&](Store& s) {
    auto it = s.entries.find(key);
    return it != s.entries.end() && it->second.type == Type::String ? it->second.s : std::string(def);
  });
}

// Unlike GetInt with its default, this tells a stored 0 from a missing key.
std::optional<int> Prefs::FindInt(std::string_view key) {
  return Locked([&](Store& s) -> std::optional<int> {
    auto it = s.entries.find(key);
    if (it == s.entries.end() || it->second.type != Type::Int) return std::nullopt;
    return it->second.i;
  });
}

std::optional<float> Prefs::FindFloat(std::string_view key) {
  return Locked([&](Store& s) -> std::optional<float> {
    auto it = s.entries.find(key);
    if (it == s.entries.end() || it->second.type != Type::Float) return std::nullopt;
    return it->second.f;
  });
}

std::optional<std::string> Prefs::FindString(std::string_view key) {
  return Locked([&](Store& s) -> std::optional<std::string> {
    auto it = s.entries.find(key);
    if (it == s.entries.end() || it->second.type != Type::String) return std::nullopt;
    return it->second.s;
  });
}

void Prefs::SetInt(std::string_view key, int value) {
  Locked([&](Store& s) {
    auto it = s.entries.find(key);
    // Setting the same value leaves the store clean, so a following Save writes nothing. A key of
    // another type is replaced.
    if (it != s.entries.end() && it->second.type == Type::Int && it->second.i == value) return;
    Entry e;
    e.type = Type::Int;
    e.i = value;
    Put(s, key, std::move(e));
    s.dirty = true;
  });
}

void Prefs::SetFloat(std::string_view key, float value) {
  // JSON has no form for NaN or infinities.
  if (!std::isfinite(value)) {
    Log::Warning("Prefs: refused a non-finite float for \"" + std::string(key) + "\"");
    return;
  }
  Locked([&](Store& s) {
    auto it = s.entries.find(key);
    // 0.0 and -0.0 compare equal, so the sign is compared as well; otherwise a change between them
    // would be lost.
    if (it != s.entries.end() && it->second.type == Type::Float && it->second.f == value &&
        std::signbit(it->second.f) == std::signbit(value))
      return;
    Entry e;
    e.type = Type::Float;
    e.f = value;
    Put(s, key, std::move(e));
    s.dirty = true;
  });
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  if (!ValidUtf8(key) || !ValidUtf8(value)) {
    // Written as it stands it would make the whole file unreadable on the next start.
    Log::Warning("Prefs: refused a value that is not UTF-8 for a key of " + std::to_string(key.size()) + " bytes");
    return;
  }
  Locked([&](Store& s) {
    auto it = s.entries.find(key);
    if (it != s.entries.end() && it->second.type == Type::String && it->second.s == value) return;
    Entry e;
    e.type = Type::String;
    e.s = std::string(value);
    Put(s, key, std::move(e));
    s.dirty = true;
  });
}

bool Prefs::HasKey(std::string_view key) {
  return Locked([&](Store& s) { return s.entries.find(key) != s.entries.end(); });
}

std::vector<std::string> Prefs::KeysStartingWith(std::string_view prefix) {
  return Locked([&](Store& s) {
    std::vector<std::string> keys;
    // Keys sharing a prefix stand together in the sorted map. For prefix b among a, b1, b2, c, it
    // starts at b1 and stops at c. An empty prefix gives every key.
    for (auto it = s.entries.lower_bound(prefix); it != s.entries.end() && it->first.starts_with(prefix); ++it)
      keys.push_back(it->first);
    return keys;
  });
}

void Prefs::DeleteKey(std::string_view key) {
  Locked([&](Store& s) {
    auto it = s.entries.find(key);
    // A missing key leaves the store clean.
    if (it == s.entries.end()) return;
    s.textBytes -= it->second.text.size();
    s.entries.erase(it);
    s.dirty = true;
  });
}

bool Prefs::Save() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  return SaveLocked(s);
}

void Prefs::SetWriteBehind(bool on) {
  auto& s = S();
  std::unique_lock lock(s.mutex);
  // Waits for the writer first; otherwise an older queued text could land on top of a later direct
  // Save.
  if (!on) FlushLocked(s, lock);
  s.writeBehind = on;
}

bool Prefs::Flush() {
  auto& s = S();
  std::unique_lock lock(s.mutex);
  return FlushLocked(s, lock);
}

void Prefs::Load() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
}

void Prefs::Reload() {
  auto& s = S();
  std::unique_lock lock(s.mutex);
  FlushLocked(s, lock);  // the file read back is the one last saved
  // Makes LoadLocked start over: it clears the entries and the dirty and blocked flags, and takes
  // the path from the current data folder.
  s.loaded = false;
  LoadLocked(s);
}

std::string Prefs::filePath() {
  // Goes through Locked because the path is only set by loading.
  return Locked([](Store& s) { return s.path; });
}

int64_t Prefs::writeCount() { return gWrites.load(); }

// The depth belongs to the store, so saves from other threads are held back too while this lives.
Prefs::Batch::Batch() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  ++s.batchDepth;
}

Prefs::Batch::~Batch() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  // With two nested Batches the inner one takes the depth from 2 to 1 and returns; the outer one
  // reaches 0 and saves, but only if a Save was asked for. Changes without a Save stay in memory.
  if (--s.batchDepth > 0 || !s.savePending) return;
  s.savePending = false;
  SaveLocked(s);
}

}  // namespace engine
