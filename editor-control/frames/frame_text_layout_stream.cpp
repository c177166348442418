/*
 * Saves and loads a frame's text layout as one tagged record. Saving encodes into a fixed buffer
 * first, so a record that cannot be encoded puts nothing in the stream. Loading checks the id and
 * length, fills a buffer of the same size and passes it to the group decoder, which also serves
 * callers that already hold the bytes.
 */
#include "editor-control/frames/frame_text_layout_stream.h"

#include <array>
#include <cstdint>

#include "editor-control/attributes/frame_text_layout_codec.h"
#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"

namespace mavo::ovmavo {
namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr int kCurrentVersion = 6;
constexpr int kEarlierVersion = 5;
constexpr int kFirstRecordVersion = 1;
constexpr int kLaterRecordVersion = 2;

void MarkFonts(CFontTable* fonts, const FrameTextLayout& record) {
  if (!fonts) return;
  const std::int16_t ids[4] = {
      static_cast<std::int16_t>(record.JapaneseFont), static_cast<std::int16_t>(record.KanaFont),
      static_cast<std::int16_t>(record.RomanFont), static_cast<std::int16_t>(record.NumericFont)};
  static_cast<void>(fonts->MarkUsedFonts(ids, 4));  // ids not in the table are left alone
}

}  // namespace

std::size_t SaveFrameTextLayout(CStreamBuffer& stream, const FrameTextLayout& record,
                                const CFrameTable& frames) {
  const bool current = frames.GetSaveFormatFlag() != 0;
  std::array<std::uint8_t, kFrameLayoutBufferSize> buffer{};
  std::size_t length = 0;
  if (EncodeFrameTextLayout(buffer, record, current ? kCurrentVersion : kEarlierVersion, length) != 1) return 0;
  try {
    stream.WriteUInt16(current ? kFrameLayoutRecordCurrent : kFrameLayoutRecordEarlier);
    stream.WriteUInt32(static_cast<std::uint32_t>(length));
    for (std::size_t i = 0; i < length; ++i) stream.WriteByte(buffer[i]);
    // Flushed inside the try, so a StreamFileError raised here also makes the result 0.
    stream.Flush();
  } catch (const StreamFileError&) {
    return 0;
  }
  // Reached only after the record is written; a failed save marks no fonts.
  MarkFonts(frames.GetFontTable(), record);
  return length + kHeaderSize;
}

bool DecodeFrameTextLayoutGroup(std::uint16_t id, std::span<const std::uint8_t> data, FrameTextLayout& record) {
  int version = 0;
  if (id == kFrameLayoutRecordV1) {
    version = kFirstRecordVersion;
  } else if (id == kFrameLayoutRecordEarlier || id == kFrameLayoutRecordCurrent) {
    // Saving tells versions 5 and 6 apart, but both of their ids decode as version 2.
    version = kLaterRecordVersion;
  } else {
    return false;
  }
  std::size_t consumed = 0;
  // Bytes left over count as failure: of 40 bytes of data, a decode that consumes 38 is refused.
  return DecodeFrameTextLayout(data, record, version, consumed) == 1 && consumed == data.size();
}

std::size_t LoadFrameTextLayout(CStreamReaderBase& stream, FrameTextLayout& record) {
  std::array<std::uint8_t, kFrameLayoutBufferSize> buffer{};
  std::uint32_t length = 0;
  std::uint16_t id = 0;
  try {
    id = stream.ReadUInt16();
    // A negative length turns into a very large unsigned one, -1 into 4294967295, and so fails the
    // size check below.
    length = static_cast<std::uint32_t>(stream.ReadInt32());
    if (id != kFrameLayoutRecordV1 && id != kFrameLayoutRecordEarlier && id != kFrameLayoutRecordCurrent) return 0;
    // The length comes from the file: never read past the buffer, and data
    // that ends before the length is a damaged record.
    if (length > buffer.size()) return 0;
    stream.Require(length);
    for (std::uint32_t i = 0; i < length; ++i) buffer[i] = stream.ReadByte();
  } catch (const StreamFileError&) {
    return 0;
  }
  if (!DecodeFrameTextLayoutGroup(id, std::span<const std::uint8_t>(buffer.data(), length), record)) return 0;
  return length + kHeaderSize;
}

}  // namespace mavo::ovmavo
