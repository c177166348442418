#include "platform/storage/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <random>
#include <string>
#include <system_error>

#include "platform/storage/storage_result.h"

namespace mavo::platform {

namespace {

constexpr int kTempNameAttempts = 100;
constexpr int kMaxLinkHops = 40;
constexpr char kTempSuffix[] = ".tmp";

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
