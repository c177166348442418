#pragma once
// The document's own tool box: a "Toolbox" sub-storage the control never
// reads, kept from load to save in a temporary storage so that it survives a
// save into another file. The older format carries it as record 42.

#include <cstdint>
#include <memory>

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {
namespace oldformat {
class CRecordCodec;
}

class CKeptToolbox {
 public:
  static constexpr std::uint32_t kOldRecord = 42;
  // Both the item header's fields and the copying pieces are fixed by the formats.
  static constexpr std::size_t kItemFieldSize = 48;
  static constexpr std::uint32_t kPieceSize = 1024;

  // Replaces what the previous document left: nothing kept when the
  // document has no tool box or it cannot be copied (1 or a code).
  [[nodiscard]] int LoadToolbox(platform::Storage& root);
  // Writes the kept tool box as "Toolbox"; a failure keeps it (1 or a code).
  [[nodiscard]] int SaveToolbox(platform::Storage& root);
  // From and to the older format's record 42 in a record storage.
  [[nodiscard]] int ConvertOldToolbox(const oldformat::CRecordCodec& codec, platform::Storage& records);
  [[nodiscard]] int WriteOldToolbox(const oldformat::CRecordCodec& codec, platform::Storage& records);

  [[nodiscard]] bool HasKept() const { return kept_ != nullptr; }
  void Drop() { kept_.reset(); }

 private:
  std::shared_ptr<platform::Storage> kept_;
};

}  // namespace mavo::ovmavo
