#pragma once
// Helpers shared by the storage tests: a private temp folder and byte patterns.

#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace mavo::platform::testing {

// A fresh folder that also serves as TMPDIR while the test runs.
class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mavo-storage-test-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
    const char* old = std::getenv("TMPDIR");
    if (old) old_tmpdir_ = old;
    had_tmpdir_ = old != nullptr;
    ::setenv("TMPDIR", path_.c_str(), 1);
  }
  ~TempFolder() {
    if (had_tmpdir_) ::setenv("TMPDIR", old_tmpdir_.c_str(), 1);
    else ::unsetenv("TMPDIR");
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
  std::string old_tmpdir_;
  bool had_tmpdir_ = false;
};

// While it lives, no file may grow past limit bytes: a write beyond fails as
// on a full disk (EFBIG), and the signal that would end the process is ignored.
class FileSizeCap {
 public:
  explicit FileSizeCap(rlim_t limit) {
    ok_ = ::getrlimit(RLIMIT_FSIZE, &old_) == 0;
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = limit;
    ok_ = ok_ && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FileSizeCap() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, handler_);
  }
  FileSizeCap(const FileSizeCap&) = delete;
  FileSizeCap& operator=(const FileSizeCap&) = delete;
  bool ok() const { return ok_; }

 private:
  rlimit old_{};
  void (*handler_)(int) = SIG_DFL;
  bool ok_ = false;
};

// Byte i of a pattern is (i * step + seed) mod 256.
inline std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed, unsigned step = 7) {
  std::vector<std::uint8_t> out(size);
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(i * step + seed);
  return out;
}

inline std::vector<std::uint8_t> ReadAll(Stream& stream) {
  std::vector<std::uint8_t> out;
  if (Failed(stream.Seek(0, SeekOrigin::Set))) return out;
  std::uint8_t buf[1000];
  std::uint32_t n = 0;
  while (Succeeded(stream.Read(buf, sizeof buf, &n)) && n > 0) out.insert(out.end(), buf, buf + n);
  return out;
}

inline std::vector<std::u16string> ElementNames(const Storage& storage) {
  std::vector<ElementStat> elements;
  EXPECT_TRUE(platform::Succeeded(storage.EnumElements(&elements)));
  std::vector<std::u16string> names;
  for (const auto& e : elements) names.push_back(e.name);
  return names;
}

}  // namespace mavo::platform::testing
