// The "AbstractLevel" stream: the select list's levels, kept with the
// document. Its length value counts each string's characters, not its bytes;
// readers count down in the same units.

#include <array>
#include <new>

#include "editor-control/model/select_list.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

constexpr std::string_view kStreamName = "AbstractLevel";
constexpr std::int16_t kHeader[] = {1, 4, 1, 1};
// The length value follows four 16-bit header values, so it starts at byte 4 * 2 = 8. WriteStream
// seeks back to this place once it knows the length.
constexpr std::int64_t kLengthOffset = 8;
constexpr std::int32_t kHeaderUnits = 8;
constexpr std::int32_t kBitsUnits = 2;
constexpr int kOk = 1;
constexpr int kCannotCreate = -1;
constexpr int kReadError = -2;
constexpr int kWriteError = -3;
constexpr int kWrongHeader = -21;

}  // namespace

int CSelectList::WriteStream(platform::Storage& storage) const {
  if (count_ < 1) {
    static_cast<void>(StorageDestroyElement(storage, kStreamName));  // absent already is as good
    return kOk;
  }
  StreamPtr stream;
  if (platform::Failed(CreateStorageStream(storage, kStreamName, kStreamCreateMode, 1, &stream)) || !stream) {
    return kCannotCreate;
  }
  try {
    CStreamWriter out(stream.get());
    for (std::int16_t v : kHeader) out.WriteInt16(v);
    // Holds the place of the length, which is filled in after the last string has been counted.
    out.WriteInt32(0);
    out.WriteInt16(count_);
    out.WriteInt16(level_);
    // Starts at 8 + 2 + 2 + 2 = 14 and grows by 2 plus the character count for each level. One
    // level of five characters gives 14 + 2 + 5 = 21, although its text takes ten bytes.
    std::int32_t length = kHeaderUnits + 2 + 2 + kBitsUnits;
    for (int i = 0; i < count_ && i < kMaxLevels; ++i) {
      // A level without a value is written as an empty string, so Load gives it back as an empty
      // string rather than as no value.
      const std::u16string text = expressions_[i].value_or(std::u16string());
      out.WriteInt16(static_cast<std::int16_t>(text.size()));
      for (char16_t u : text) out.WriteUInt16(u);
      length += 2 + static_cast<std::int32_t>(text.size());
    }
    out.WriteUInt16(useRules_);
    // The writer has to hand over its units before the stream is moved directly, or the length
    // could land among them.
    out.FlushAndDetach();
    if (platform::Failed(stream->Seek(kLengthOffset, platform::SeekOrigin::Set)) ||
        StreamWriteUInt32BE(*stream, static_cast<std::uint32_t>(length)) != 0 ||
        platform::Failed(stream->Seek(0, platform::SeekOrigin::End))) {
      throw StreamFileError();
    }
  } catch (const StreamFileError&) {
    return kWriteError;
  } catch (const std::bad_alloc&) {
    return kWriteError;
  }
  return kOk;
}

// Everything is read before anything is taken over: more levels or longer
// strings than the list holds fail the read.
int CSelectList::Load(platform::Stream& stream) {
  std::array<std::optional<std::u16string>, kMaxLevels> texts;
  std::int16_t count = 0, level = 0;
  std::uint16_t bits = 0;
  try {
    CStreamReader in(&stream);
    for (std::int16_t v : kHeader) {
      if (in.ReadInt16() != v) return kWrongHeader;
    }
    // Counts down what the writer counted up. For a length of 21 and one level of five characters,
    // 21 - 8 - 4 - 2 - 5 leaves 2.
    std::int64_t remaining = in.ReadInt32() - kHeaderUnits;
    count = in.ReadInt16();
    level = in.ReadInt16();
    remaining -= 4;
    if (count < 0 || count > kMaxLevels) return kReadError;
    for (int i = 0; i < count; ++i) {
      const std::int16_t c = in.ReadInt16();
      if (c < 0 || static_cast<std::size_t>(c) > kMaxExpression) return kReadError;
      std::u16string text(static_cast<std::size_t>(c), u'\0');
      for (char16_t& u : text) u = in.ReadUInt16();
      texts[static_cast<std::size_t>(i)] = std::move(text);
      remaining -= 2 + c;
    }
    // The rule bits are read only when exactly their two units are left. Otherwise every level
    // loads with its bit at 0.
    if (remaining == kBitsUnits) bits = in.ReadUInt16();
  } catch (const StreamFileError&) {
    return kReadError;
  } catch (const std::bad_alloc&) {
    return kReadError;
  }
  // All nine entries are replaced, so levels beyond count lose the expressions they held before.
  for (int i = 0; i < kMaxLevels; ++i) expressions_[i] = std::move(texts[static_cast<std::size_t>(i)]);
  count_ = count;
  level_ = level;
  applying_ = 0;
  useRules_ = bits;
  return kOk;
}

}  // namespace mavo::ovmavo
