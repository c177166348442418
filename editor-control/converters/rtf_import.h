#pragma once
// RTF into a document fragment: the streams of a document ("DocumentText",
// "Font", "PasteProperty" and the page streams) written into a storage of
// the caller's, which pastes it or loads it as a document. Touches no open
// document.

#include <cstdint>

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

inline constexpr std::int32_t kRtfImported = 1;
inline constexpr std::int32_t kRtfWriteFailure = -3;
inline constexpr std::int32_t kRtfMemory = -7;       // also: a closing brace without its group
inline constexpr std::int32_t kRtfUnreadable = -28;  // malformed or unsupported input

// Reads source from its position to the end of the RTF document and writes
// the fragment into target: 1, -7 or -28 (nothing written), -3 when a
// stream cannot be written.
[[nodiscard]] std::int32_t ImportRtf(platform::Stream& source, platform::Storage& target);

}  // namespace mavo::ovmavo
