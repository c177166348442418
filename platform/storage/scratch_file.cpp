/*
 * Keeps bytes in a temporary file that is open but already unlinked, so closing the descriptor
 * gives its space back. Appends go to the end as size_ counts it and reading starts from zero;
 * both pass explicit offsets, so the descriptor's own position plays no part.
 */
#include "platform/storage/scratch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/storage/file_replace.h"

namespace mavo::platform {

ScratchFile::~ScratchFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<ScratchFile> ScratchFile::Make(const std::string& prefix) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  if (ec) {
    // The library reports through ec, so errno is set here for the caller.
    errno = ENOENT;
    return nullptr;
  }
  std::filesystem::path made;
  const int made_fd = CreateFreshFile(folder, prefix, ".tmp", &made);
  if (made_fd < 0) return nullptr;
  // Made for writing only; read back too through a second opening.
  const int fd = ::open(made.c_str(), O_RDWR | O_CLOEXEC);
  // Saved at once, as close and unlink may change errno.
  const int err = errno;
  ::close(made_fd);
  // The name goes at once: the file lives only as long as its descriptor.
  ::unlink(made.c_str());
  if (fd < 0) {
    errno = err;
    return nullptr;
  }
  return std::unique_ptr<ScratchFile>(new ScratchFile(fd));
}

// Carries on after a short write. On failure size_ still takes in what arrived: with 100 bytes
// held and 4 of 10 written it becomes 104, and the next append goes on from there.
bool ScratchFile::Append(const void* data, std::uint32_t count, std::uint32_t* written) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::uint32_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(fd_, bytes + done, count - done, static_cast<off_t>(size_ + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      size_ += done;
      if (written) *written = done;
      return false;
    }
    done += static_cast<std::uint32_t>(n);
  }
  size_ += done;
  if (written) *written = done;
  return true;
}

// Replaces what out held; on failure it keeps the bytes read so far, followed by zeros.
bool ScratchFile::ReadAll(std::vector<std::uint8_t>* out) const {
  out->assign(static_cast<std::size_t>(size_), 0);
  std::size_t done = 0;
  while (done < out->size()) {
    const ssize_t n = ::pread(fd_, out->data() + done, out->size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A return of 0 means the file ended before size_ bytes and sets no errno itself.
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace mavo::platform
