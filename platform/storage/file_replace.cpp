#include "platform/storage/file_replace.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/storage/storage_result.h"

namespace mavo::platform {

namespace {

constexpr int kTempNameAttempts = 100;
constexpr int kMaxLinkHops = 40;
constexpr char kTempSuffix[] = ".tmp";

// "pid-n-n", as UniqueSuffix makes them; the pid, or 0 for another name.
pid_t PidOfSuffix(std::string_view s) {
  pid_t pid = 0;
  int parts = 0;
  bool digits = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      if (parts == 0) {
        if (pid > 100000000) return 0;
        pid = pid * 10 + (c - '0');
      }
      digits = true;
    } else if (c == '-' && digits && parts < 2) {
      ++parts;
      digits = false;
    } else {
      return 0;
    }
  }
  return parts == 2 && digits ? pid : 0;
}

bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 rng{std::random_device{}()};
  return std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rng() % 1000000);
}

struct FailureNote {
  std::mutex lock;
  FileWriteFailure last;
};

FailureNote& Note() {
  static FailureNote note;
  return note;
}

}  // namespace

void NoteFileWriteFailure(const std::filesystem::path& path, int error) {
  FailureNote& note = Note();
  std::lock_guard hold(note.lock);
  // A failure whose cause was lost on the way is still one: EIO says so.
  note.last = FileWriteFailure{path.string(), error != 0 ? error : EIO};
}

FileWriteFailure LastFileWriteFailure() {
  FailureNote& note = Note();
  std::lock_guard hold(note.lock);
  return note.last;
}

void ClearFileWriteFailure() {
  FailureNote& note = Note();
  std::lock_guard hold(note.lock);
  note.last = {};
}

HRESULT WriteErrorFromErrno(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return STG_E_MEDIUMFULL;
    case EACCES:
    case EPERM:
    case EROFS: return STG_E_ACCESSDENIED;
    case ENOENT:
    case ENOTDIR: return STG_E_PATHNOTFOUND;
    case EMFILE:
    case ENFILE: return STG_E_TOOMANYOPENFILES;
    case ENOMEM: return STG_E_INSUFFICIENTMEMORY;
    default: return STG_E_WRITEFAULT;
  }
}

HRESULT ReadErrorFromErrno(int err, const std::filesystem::path& path) {
  switch (err) {
    case ENOENT: {
      std::error_code ec;
      std::filesystem::path dir = path.parent_path();
      if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) return STG_E_PATHNOTFOUND;
      return STG_E_FILENOTFOUND;
    }
    case ENOTDIR: return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return STG_E_ACCESSDENIED;
    case EMFILE:
    case ENFILE: return STG_E_TOOMANYOPENFILES;
    case ENOMEM: return STG_E_INSUFFICIENTMEMORY;
    default: return STG_E_READFAULT;
  }
}

// Creates a new file that did not exist; the descriptor is the caller's.
int CreateFreshFile(const std::filesystem::path& dir, const std::string& prefix, const std::string& suffix,
                    std::filesystem::path* made) {
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    std::filesystem::path candidate = dir / (prefix + UniqueSuffix() + suffix);
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      *made = std::move(candidate);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

// The file a path names once symbolic links are followed: a save replaces
// that file and leaves the links in place. A link to nothing names the file
// it points at. False with errno set when the links cannot be followed.
bool ResolveLinks(const std::filesystem::path& path, std::filesystem::path* out) {
  std::filesystem::path p = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(p, ec)) {
      *out = std::move(p);
      return true;
    }
    std::filesystem::path target = std::filesystem::read_symlink(p, ec);
    if (ec) {
      errno = ec.value();
      return false;
    }
    p = target.is_absolute() ? std::move(target) : p.parent_path() / target;
  }
  errno = ELOOP;
  return false;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path dir = path.parent_path();
  return dir.empty() ? std::filesystem::path(".") : dir;
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

int RemoveStaleSaveTemps(const std::filesystem::path& dir) {
  const std::string_view prefix = kSaveTempPrefix;
  const std::string_view suffix = kTempSuffix;
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    const pid_t pid =
        PidOfSuffix(std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
    struct stat st;
    if (pid <= 0 || pid == ::getpid() || ::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid() || !ProcessIsGone(pid)) {
      continue;
    }
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

HRESULT MakeTempBeside(const std::filesystem::path& named, std::filesystem::path* temp, std::filesystem::path* target) {
  if (!ResolveLinks(named, target)) return WriteErrorFromErrno(errno);
  static_cast<void>(RemoveStaleSaveTemps(FolderOf(*target)));  // a cleaning that fails leaves them for the next
  const int fd = CreateFreshFile(FolderOf(*target), kSaveTempPrefix, kTempSuffix, temp);
  if (fd < 0) {
    const int err = errno;
    NoteFileWriteFailure(named, err);
    return WriteErrorFromErrno(err);
  }
  struct stat old_stat;
  bool ok = true;
  if (::stat(target->c_str(), &old_stat) == 0) ok = ::fchmod(fd, old_stat.st_mode & 07777) == 0;
  const int err = errno;
  ::close(fd);
  if (ok) return S_OK;
  ::unlink(temp->c_str());
  NoteFileWriteFailure(named, err);
  return WriteErrorFromErrno(err);
}

HRESULT CommitTempFile(const std::filesystem::path& temp, const std::filesystem::path& target) {
  if (::rename(temp.c_str(), target.c_str()) == 0) return S_OK;
  const int err = errno;
  ::unlink(temp.c_str());
  NoteFileWriteFailure(target, err);
  return WriteErrorFromErrno(err);
}

// Writes a whole new file beside the file path names and renames it over
// that file, so a failure at any step leaves the old file as it was.
HRESULT ReplaceFile(const std::filesystem::path& named, const std::vector<std::uint8_t>& bytes,
                    const std::string& tempPrefix) {
  const auto failed = [&named](int err) {
    NoteFileWriteFailure(named, err);
    return WriteErrorFromErrno(err);
  };
  std::filesystem::path path;
  if (!ResolveLinks(named, &path)) return failed(errno);
  if (tempPrefix == kSaveTempPrefix) {
    static_cast<void>(RemoveStaleSaveTemps(FolderOf(path)));  // a cleaning that fails leaves them for the next
  }
  std::filesystem::path temp;
  // The temporary name stays short: the file's own may be as long as a name can be.
  int fd = CreateFreshFile(FolderOf(path), tempPrefix, kTempSuffix, &temp);
  if (fd < 0) return failed(errno);
  struct stat old_stat;
  bool ok = true;
  if (::stat(path.c_str(), &old_stat) == 0) ok = ::fchmod(fd, old_stat.st_mode & 07777) == 0;
  ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (ok) return S_OK;
  ::unlink(temp.c_str());
  return failed(err);
}

}  // namespace mavo::platform
