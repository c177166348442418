#include "platform/storage/file_use.h"

#include "platform/storage/file_replace.h"
#include "platform/storage/storage_result.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace mavo::platform {
namespace {

bool SameIdentity(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A descriptor of the regular file path names, locked for this holder
// alone; -1 with the reason in result. Not blocking on a pipe put there.
int OpenLocked(const std::filesystem::path& path, HRESULT* result) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *result = ReadErrorFromErrno(errno, path);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    *result = STG_E_ACCESSDENIED;
    return -1;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int err = errno;
    // A file system that keeps no locks cannot tell of other holders: the
    // file is used as if nobody else had it.
    if (err == ENOLCK || err == EINVAL || err == EOPNOTSUPP) break;
    ::close(fd);
    *result = err == EWOULDBLOCK ? STG_E_SHAREREQUIRED : ReadErrorFromErrno(err, path);
    return -1;
  }
  *result = S_OK;
  return fd;
}

}  // namespace

FileUse::~FileUse() {
  if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases its lock
}

bool FileUse::IsSameFile(const std::filesystem::path& path) const {
  struct stat held;
  struct stat named;
  return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::stat(path.c_str(), &named) == 0 && SameIdentity(held, named);
}

HRESULT FileUse::Renew() {
  if (IsSameFile(path_)) return S_OK;
  HRESULT hr = S_OK;
  const int fd = OpenLocked(path_, &hr);
  if (fd < 0) return hr;
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return S_OK;
}

HRESULT TakeExclusiveUse(const std::filesystem::path& path, std::unique_ptr<FileUse>* out) {
  if (!out) return STG_E_INVALIDPOINTER;
  out->reset();
  if (path.empty() || path.native().find('\0') != std::string::npos) return STG_E_INVALIDNAME;
  HRESULT hr = S_OK;
  const int fd = OpenLocked(path, &hr);
  if (fd < 0) return hr;
  out->reset(new FileUse(path, fd));
  return S_OK;
}

HRESULT CheckNotUsedElsewhere(const std::filesystem::path& path, const FileUse* own) {
  if (own && own->IsSameFile(path)) return S_OK;
  HRESULT hr = S_OK;
  const int fd = OpenLocked(path, &hr);
  if (fd >= 0) {
    ::close(fd);
    return S_OK;
  }
  // What cannot be opened is nobody's to hold; the write answers for itself.
  return hr == STG_E_SHAREREQUIRED ? hr : S_OK;
}

}  // namespace mavo::platform
