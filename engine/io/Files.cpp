/*
 * Reads, replaces and appends to files through POSIX calls. The calls that take a relative path go
 * through Resolve, which checks it, creates its folders and yields a full path under the chosen
 * root. WriteAtomic and ReadAll work on full paths directly. Failures come back as false or
 * nullopt, and the write paths also log them.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/io/Log.h"
#include "engine/io/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

bool WriteFully(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  // write may take fewer bytes than asked: if 6 of 10 go out, the loop goes on with the last 4.
  // Empty input returns true without a call.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// True when `inner` is `outer` or below it (both canonical).
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // trailing separator
    // Whole components are compared, so /data/out2 does not count as inside /data/out, which a
    // text prefix test would accept.
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

}  // namespace

bool Files::IsSafeRelative(std::string_view rel) {
  if (rel.empty() || rel.front() == '/') return false;
  if (rel.find('\\') != std::string_view::npos || rel.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // The <= gives a trailing slash one more round: for "a/" start reaches 2, the size, and the
  // empty last segment is refused.
  while (start <= rel.size()) {
    size_t end = rel.find('/', start);
    if (end == std::string_view::npos) end = rel.size();
    std::string_view seg = rel.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> Files::Resolve(std::string_view rel, Root root) {
  std::string base = root == Root::Out    ? Paths::outDir()
                     : root == Root::Data ? Paths::dataDir()
                                          : Paths::resDir() + "/MapData";
  if (!IsSafeRelative(rel)) {
    Log::Error("Files: refused path \"" + std::string(rel) + "\"");
    return std::nullopt;
  }
  fs::path full = fs::path(base) / fs::path(rel);
  std::error_code ec;
  // canonical below fails on a path that does not exist, so the folders must be made first.
  // Folders already there are no error.
  fs::create_directories(full.parent_path(), ec);
  if (ec) {
    Log::Error("Files: cannot create the folder of " + full.string() + ": " + ec.message());
    return std::nullopt;
  }
  // A symbolic link on the way must not lead outside the root.
  fs::path canonBase = fs::canonical(base, ec);
  // If the base could not be resolved, ec must survive to the test below, so the second call is
  // skipped.
  fs::path canonParent = ec ? fs::path() : fs::canonical(full.parent_path(), ec);
  if (ec || !IsWithin(canonParent, canonBase)) {
    Log::Error("Files: path leaves its folder: " + full.string());
    return std::nullopt;
  }
  return full.string();
}

void Files::RemoveStaleTemps(const std::string& path) {
  fs::path target(path);
  const std::string prefix = target.filename().string() + ".tmp-";
  std::error_code ec;
  fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    std::string rest = name.substr(prefix.size());
    size_t dash = rest.find('-');
    // Only digits, a dash and digits count as a temp name: "123-4" passes, while "12x-4" and "-4"
    // are left alone.
    if (dash == 0 || dash == std::string::npos ||
        rest.find_first_not_of("0123456789") != dash || rest.find_first_not_of("0123456789", dash + 1) != std::string::npos)
      continue;
    long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
    // Signal 0 only asks whether the process exists. Any error but ESRCH, such as a lack of
    // permission, still means it may be running, so its file stays. Files of this process stay
    // too, as another thread may be writing one.
    if (pid == ::getpid() || (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH))) continue;
    std::error_code rm;
    fs::remove(it->path(), rm);
  }
}

bool Files::CanWriteIn(const std::string& dir) {
  std::string probe = (std::filesystem::path(dir) / (".write-probe-" + std::to_string(::getpid()))).string();
  // Making a real file tests more than permission bits do; a read-only mount fails here as well.
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

bool Files::WriteAtomic(const std::string& path, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  RemoveStaleTemps(path);
  // The pid separates processes and the atomic counter separates threads and calls. The temp file
  // sits beside its target because rename cannot cross file systems.
  std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Files: cannot write " + path + ": " + ErrnoText(errno));
    return false;
  }
  // Synced before the rename, so that after a crash the final name does not point at data that
  // never reached the disk.
  bool ok = WriteFully(fd, bytes) && ::fsync(fd) == 0;
  // Saved at once, because close and unlink may overwrite errno before it is logged. A close error
  // counts only if nothing failed earlier.
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    Log::Error("Files: cannot write " + path + ": " + ErrnoText(err) + "; the old file is kept");
  }
  return ok;
}

std::optional<std::string> Files::ReadAll(const std::string& path, bool* missing) {
  if (missing) *missing = false;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (missing) *missing = errno == ENOENT;
    return std::nullopt;
  }
  struct stat st {};
  // open also succeeds on a folder, so anything but a regular file is turned away here, with
  // `missing` left false.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  // The size is only a hint for the buffer; the loop reads until end of file, so a file that grew
  // meanwhile is still taken in.
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool Files::WriteTextAtomic(std::string_view rel, std::string_view text, Root root) {
  auto path = Resolve(rel, root);
  return path && WriteAtomic(*path, text);
}

bool Files::AppendLine(std::string_view rel, std::string_view line, Root root) {
  auto path = Resolve(rel, root);
  if (!path) return false;
  // O_NOFOLLOW: a link planted in place of the file must not redirect the append.
  int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    Log::Error("Files: cannot append to " + *path + ": " + ErrnoText(errno));
    return false;
  }
  // Joined first so that text and newline go out in one write call; with two calls another
  // appender could land between them.
  std::string data(line);
  data += '\n';
  bool ok = WriteFully(fd, data);
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) Log::Error("Files: cannot append to " + *path + ": " + ErrnoText(err));
  return ok;
}

}  // namespace engine
