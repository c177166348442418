#pragma once
// Embedded objects as the older documents keep them: a storage per object
// ("OVFM_" and its number) holding a 208-byte header ahead of the object's
// own data, and the two records an older body describes an object by (the
// 476-byte object record and the 16-byte position record), whose bytes the
// codec hands over as they stand in the file.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

inline constexpr std::size_t kOldObjectHeaderSize = 208;
using OldObjectHeader = std::array<std::uint8_t, kOldObjectHeaderSize>;
using OldFrameRecordBytes = std::array<std::uint8_t, 476>;
using OldPositionRecordBytes = std::array<std::uint8_t, 16>;

// Header forms: the object in the older object form, or as an OLE 2 object.
inline constexpr std::uint32_t kOldHeaderForm1 = 1;
inline constexpr std::uint32_t kOldHeaderForm2 = 2;

// Where an object goes in an older save: target 1 the OLE 2 stream (header
// form 2), target 2 the older object form (header form 1).
inline constexpr int kOldTargetOle2 = 1;
inline constexpr int kOldTargetOldForm = 2;

// Statuses of the older-format steps.
inline constexpr std::int16_t kOldReadFailed = -141;
inline constexpr std::int16_t kOldWriteFailed = -142;
inline constexpr std::int16_t kOldDataMissing = -144;
inline constexpr std::int16_t kOldKindUnsupported = -149;

// What an object of a kind this program does not convert keeps, so that a
// later older save writes it back unchanged.
struct OldSavedObject {
  OldPositionRecordBytes position{};
  OldFrameRecordBytes frame{};
  std::shared_ptr<platform::Storage> storage;
};

// "OVFM_" and the number in four upper-case hex digits.
[[nodiscard]] std::u16string OldObjectStorageName(std::uint32_t number);

}  // namespace mavo::ovmavo
