#pragma once
// A scratch file without a name: made in the temporary folder and gone from
// it at once, so that nothing is left behind when its holder closes it or the
// process ends. Writers collect text there that is too large to keep in
// memory before they write it out whole.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mavo::platform {

class ScratchFile {
 public:
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // A new empty file named with the prefix while it is made; null with errno
  // set when it cannot be made.
  [[nodiscard]] static std::unique_ptr<ScratchFile> Make(const std::string& prefix);
  // Appends the bytes; false with errno set when not all were written.
  [[nodiscard]] bool Append(const void* data, std::uint32_t count, std::uint32_t* written);
  [[nodiscard]] std::uint64_t Size() const { return size_; }
  // All bytes written; false with errno set when they cannot be read back.
  [[nodiscard]] bool ReadAll(std::vector<std::uint8_t>* out) const;

 private:
  explicit ScratchFile(int fd) : fd_(fd) {}
  int fd_;
  std::uint64_t size_ = 0;
};

}  // namespace mavo::platform
