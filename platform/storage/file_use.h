#pragma once
// Exclusive use of a file: the document that edits a file holds it, so that
// another document (in this process or another) opening it learns that it
// is being edited and does not write over it. A hold is an advisory lock
// on the file; plain readers are never stopped. A save replaces the file
// by a new one renamed over it, so the holder renews its hold after each
// write.

#include "platform/com/result.h"

#include <filesystem>
#include <memory>

namespace mavo::platform {

class FileUse {
 public:
  ~FileUse();
  FileUse(const FileUse&) = delete;
  FileUse& operator=(const FileUse&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
  // Whether path names the file held (links followed); false when it
  // cannot be told.
  [[nodiscard]] bool IsSameFile(const std::filesystem::path& path) const;
  // Holds the file its path names now, after a write replaced it; the
  // hold is kept as it was when the path names the same file.
  // STG_E_SHAREREQUIRED when another holder took the new file meanwhile.
  [[nodiscard]] HRESULT Renew();

 private:
  friend HRESULT TakeExclusiveUse(const std::filesystem::path& path, std::unique_ptr<FileUse>* out);
  FileUse(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
  std::filesystem::path path_;
  int fd_ = -1;
};

// The file's hold: S_OK, STG_E_SHAREREQUIRED when another holder uses it,
// or the storage code of why the file could not be opened.
[[nodiscard]] HRESULT TakeExclusiveUse(const std::filesystem::path& path, std::unique_ptr<FileUse>* out);
// S_OK when nobody but own (null for none) holds the file, or when there is
// no file; STG_E_SHAREREQUIRED when another holder uses it.
[[nodiscard]] HRESULT CheckNotUsedElsewhere(const std::filesystem::path& path, const FileUse* own);

}  // namespace mavo::platform
