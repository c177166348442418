#pragma once
// A folder of one transfer's own inside the user's work folder: the
// temporary copies and intermediate files of an old-version or outside
// conversion go there, so that two transfers never meet and a user's file of
// the same name is never touched. Removed with all it holds when it goes.

#include <filesystem>
#include <string>

namespace mavo::ovmavo {

class TransferWorkFolder {
 public:
  // Statuses of Open.
  static constexpr int kStatusNoWorkFolder = 5;
  static constexpr int kStatusNotOpened = 302;

  TransferWorkFolder() = default;
  ~TransferWorkFolder();
  TransferWorkFolder(const TransferWorkFolder&) = delete;
  TransferWorkFolder& operator=(const TransferWorkFolder&) = delete;

  // Makes the folder: 0, or one of the statuses above.
  [[nodiscard]] int Open();
  [[nodiscard]] bool IsOpen() const { return !path_.empty(); }
  const std::filesystem::path& Path() const { return path_; }
  // The path of a file named name in the folder.
  std::filesystem::path File(const std::u16string& name) const;

  // The user's work folder, where each transfer makes its own.
  static std::filesystem::path UserWorkFolder();

 private:
  std::filesystem::path path_;
};

}  // namespace mavo::ovmavo
