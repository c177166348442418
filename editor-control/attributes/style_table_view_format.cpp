// Block 0x1001 of the "DocumentViewStyles" stream: the document page style's
// format part, written only when it differs from the built-in values.

#include "editor-control/attributes/keyed_blob_list.h"
#include "editor-control/attributes/page_format_groups.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"

#include <array>
#include <cstdint>

namespace mavo::ovmavo {
namespace {

constexpr std::size_t kMaxViewFormatBody = 1024;
// Header (id and length), the groups and the end group.
constexpr std::size_t kMaxViewFormatBlock = kMaxViewFormatBody + 16;
constexpr int kReadError = -2;
constexpr int kWriteError = -3;

}  // namespace

bool CStyleTable::IsViewFormatChanged() const {
  // Compares with freshly built defaults on each call, so no changed flag has to be kept up to
  // date.
  PageFormatRecord builtIn{};
  InitPageFormatDefaults(builtIn);
  return !PageFormatEquals(document_.FormatPart, builtIn);
}

// The unset values come from another initialiser than the built-in ones IsViewFormatChanged
// compares with, so a reset part need not count as unchanged.
void CStyleTable::ResetViewFormat() { InitPageFormatUnset(document_.FormatPart); }

int CStyleTable::SaveViewFormatBlock(CStreamBuffer& out, std::size_t& length, int version) {
  length = 0;
  std::array<std::uint8_t, kMaxViewFormatBlock> block{};
  std::size_t n = 0;
  // The block is encoded in memory first, so an encoding failure puts nothing into the stream. The
  // head is already part of the n bytes.
  if (!EncodeViewFormatBlock(block, document_.FormatPart, documentGroupTails_.get(), version, n)) return kWriteError;
  try {
    for (std::size_t i = 0; i < n; ++i) out.WriteByte(block[i]);
  } catch (const StreamFileError&) {
    return kWriteError;
  }
  // Set only after the last byte is out; on any failure the caller sees 0.
  length = n;
  return 1;
}

int CStyleTable::LoadViewFormatBlock(CStreamReaderBase& in, std::size_t length, std::size_t& consumed) {
  consumed = 0;
  // Checked before anything is read, since body has a fixed size: 1024 bytes still fit, and 1025
  // are refused with the stream not yet moved.
  if (length > kMaxViewFormatBody) return kReadError;
  std::array<std::uint8_t, kMaxViewFormatBody> body{};
  try {
    for (std::size_t i = 0; i < length; ++i) body[i] = in.ReadByte();
  } catch (const StreamFileError&) {
    return kReadError;
  }
  const int result =
      DecodeViewFormatBlock(std::span<const std::uint8_t>(body.data(), length), document_.FormatPart, &documentGroupTails_);
  if (result != 1) return kReadError;
  consumed = length;
  return 1;
}

}  // namespace mavo::ovmavo
