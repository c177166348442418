#pragma once
// The document's stream table (every stream and storage a named-stream
// document may hold, in its fixed order) and the result codes of the load and
// save drivers with their mapping to the control's result codes.

#include <array>
#include <cstdint>

#include "editor-control/textstore/streams/storage_result_map.h"
#include "platform/com/result.h"

namespace mavo::ovmavo {

struct DocStreamDescriptor {
  const char* name;
  std::uint16_t major;
  std::uint16_t minor;
};

inline constexpr std::size_t kDocStreamCount = 49;
extern const std::array<DocStreamDescriptor, kDocStreamCount> kDocStreamTable;

// Entries the drivers name directly.
inline constexpr std::size_t kDocStreamDocumentText = 0;
inline constexpr std::size_t kDocStreamTextPositions = 1;
inline constexpr std::size_t kDocStreamNumberingLink = 19;
inline constexpr std::size_t kDocStreamNumberingReferenceLink = 20;
inline constexpr std::size_t kDocStreamFootnoteLink = 22;
inline constexpr std::size_t kDocStreamFootnote = 23;
inline constexpr std::size_t kDocStreamFootnotePositions = 24;
inline constexpr std::size_t kDocStreamReferenceFiles = 29;

// The mode bits of the drivers' flags word.
inline constexpr std::uint32_t kDocModeMask = 0xF;

// Internal codes of the drivers and the stream owners.
inline constexpr int kDocOk = 1;
inline constexpr int kDocCannotCreate = -1;
inline constexpr int kDocReadError = -2;
inline constexpr int kDocWriteError = -3;
inline constexpr int kDocNoMemory = -7;
inline constexpr int kDocCannotOpen = -20;
inline constexpr int kDocBadHeader = -21;
inline constexpr int kDocUnsupported = -32;
inline constexpr int kDocBadKind = -34;
inline constexpr int kDocFragmentRanges = -90;

// The generic failures of a load and of a save.
inline constexpr std::int32_t kResultLoadFailed = 0x1010838;
inline constexpr std::int32_t kResultSaveFailed = 0x1010867;
// A library a format needs is missing.
inline constexpr std::int32_t kResultLibraryMissing = 0x1010907;

// -32 and -1 become -3; the save driver applies it before the mapping.
[[nodiscard]] int NormalizeSaveResult(int code);
// 1 -> 0, the listed codes to their result codes, anything else 0x1010838.
[[nodiscard]] std::int32_t MapDocumentResult(int code);

}  // namespace mavo::ovmavo
