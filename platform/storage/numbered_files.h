#pragma once
// Files by number, as the storage library hands them across to the outside
// libraries: a library that converts a file takes the number of its source
// and answers with numbers of the files it wrote. Process-wide; numbers are
// never reused while open.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace mavo::platform {

inline constexpr std::int32_t kNoNumberedFile = -1;

// The number of a file; a temporary one is removed from the disk when its
// number is closed. -1 for an empty path.
[[nodiscard]] std::int32_t OpenNumberedFile(const std::filesystem::path& path, bool temporary);
// The file a number stands for; none for an unknown or closed number.
[[nodiscard]] std::optional<std::filesystem::path> NumberedFilePath(std::int32_t number);
// False for an unknown number.
bool CloseNumberedFile(std::int32_t number);

// Closes the number when it goes out of scope.
class NumberedFileCloser {
 public:
  explicit NumberedFileCloser(std::int32_t number) : number_(number) {}
  ~NumberedFileCloser() { static_cast<void>(CloseNumberedFile(number_)); }
  NumberedFileCloser(const NumberedFileCloser&) = delete;
  NumberedFileCloser& operator=(const NumberedFileCloser&) = delete;

 private:
  std::int32_t number_;
};

}  // namespace mavo::platform
