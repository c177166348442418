#pragma once
// Merge sources kept in the older releases' record streams: a record-format
// document's text (stream 2, or the blocks of an incrementally saved text
// mapped over streams 2 and 18 by streams 14, 17 and 20) and the merge header
// of an older merge file (stream 31).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "editor-control/docfile/merge_source_reader.h"

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

inline constexpr int kMergeSourceBadMap = -23;
inline constexpr std::uint16_t kMostMergeHeaderFields = 999;
inline constexpr std::uint32_t kRecordTextStream = 2;
inline constexpr std::uint32_t kMergeHeaderStream = 31;
inline constexpr int kMergeTargetFailed = -7;

// Bytes that a decoder reads in pieces.
class MergeByteText {
 public:
  virtual ~MergeByteText() = default;
  [[nodiscard]] virtual std::uint64_t Size() const = 0;
  // Exactly out.size() bytes at the offset: 1, or -2.
  [[nodiscard]] virtual int Read(std::uint64_t offset, std::span<std::uint8_t> out) const = 0;
};

class MergeMemoryText final : public MergeByteText {
 public:
  explicit MergeMemoryText(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  [[nodiscard]] std::uint64_t Size() const override { return bytes_.size(); }
  [[nodiscard]] int Read(std::uint64_t offset, std::span<std::uint8_t> out) const override;

 private:
  std::vector<std::uint8_t> bytes_;
};

// A file's bytes, read in place; Size() is 0 for a file that cannot be opened.
// A list in UTF-8 (its mark, or bytes that are UTF-8 with a multi-byte
// character), as spreadsheets write them, is read as the code page's bytes
// the decoders take, a unit the code page lacks escaped (merge_char_codes.h).
class MergeFileText final : public MergeByteText {
 public:
  explicit MergeFileText(const std::u16string& path);
  ~MergeFileText() override;
  [[nodiscard]] bool IsOpen() const { return file_ != nullptr || converted_; }
  [[nodiscard]] std::uint64_t Size() const override { return size_; }
  [[nodiscard]] int Read(std::uint64_t offset, std::span<std::uint8_t> out) const override;

 private:
  std::unique_ptr<std::ifstream> file_;
  std::uint64_t size_ = 0;
  bool converted_ = false;
  std::vector<std::uint8_t> bytes_;  // the converted list
};

// The text of a record-format document.
class RecordSourceText final : public MergeByteText {
 public:
  struct Block {
    std::uint8_t source = 0;  // 0 the text stream, 1 the added-text stream
    std::uint64_t offset = 0;
    std::uint16_t length = 0;
  };

  // 1; -9 without a text stream; -23 a position map that its streams do not
  // hold; -2 a read failure.
  [[nodiscard]] int Open(platform::Storage& storage);
  [[nodiscard]] std::uint64_t Size() const override { return size_; }
  [[nodiscard]] int Read(std::uint64_t offset, std::span<std::uint8_t> out) const override;
  [[nodiscard]] bool Mapped() const { return mapped_; }
  [[nodiscard]] const std::vector<Block>& Blocks() const { return blocks_; }

 private:
  [[nodiscard]] int BuildMap(platform::Storage& storage);

  std::shared_ptr<platform::Stream> text_;
  std::shared_ptr<platform::Stream> added_;
  std::vector<Block> blocks_;
  bool mapped_ = false;
  std::uint64_t size_ = 0;
};

// Block 1 of the merge header and its field descriptors.
struct MergeHeader {
  std::uint16_t fieldCount = 0;
  std::array<std::uint8_t, 4> marker{};
  std::size_t markerLength = 0;  // 4 when no zero ends it
  std::vector<std::string> names;  // Shift-JIS, at most 17 bytes each
};

// 1, or -2 when the stream holds no whole block 1 or its descriptors.
[[nodiscard]] int ReadMergeHeader(platform::Stream& stream, MergeHeader& header);

// A source file of kind 5 or 6 opened by name.
class RecordMergeSource {
 public:
  // 1; -32 the file cannot be opened as a record-format document; -9 no
  // text stream (the header, when there is one, is still read); -23, -2.
  [[nodiscard]] int Open(const std::u16string& path);
  [[nodiscard]] std::uint16_t Kind() const { return kind_; }
  // A kind-6 file with a merge header stream is an older merge file.
  [[nodiscard]] bool IsMergeFile() const { return kind_ == 6 && headerStream_ != nullptr; }
  [[nodiscard]] platform::Stream* HeaderStream() const { return headerStream_.get(); }
  [[nodiscard]] const RecordSourceText* Text() const { return hasText_ ? &text_ : nullptr; }

 private:
  std::uint16_t kind_ = 0;
  std::shared_ptr<platform::Storage> storage_;
  std::shared_ptr<platform::Stream> headerStream_;
  RecordSourceText text_;
  bool hasText_ = false;
};

// The descriptors' names each ended by the older format's field separator.
[[nodiscard]] std::vector<std::uint8_t> MergeHeaderNameBytes(const MergeHeader& header);

inline constexpr std::size_t kMergeTextPiece = 512;

// Runs a decoder over the whole text in pieces; sink(out, n) answers 1 or its
// own failure code, which ends the run. 1, -2 for a failed read or damaged text.
template <class Out, class Decode, class Sink>
[[nodiscard]] int DecodeMergeText(const MergeByteText& text, Decode decode, Sink sink) {
  std::vector<std::uint8_t> buffer;
  std::vector<Out> out(2 * kMergeTextPiece);
  const std::uint64_t size = text.Size();
  std::uint64_t offset = 0;
  for (;;) {
    if (offset < size && buffer.size() < kMergeTextPiece) {
      const std::size_t have = buffer.size();
      const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(kMergeTextPiece - have, size - offset));
      buffer.resize(have + n);
      if (text.Read(offset, std::span<std::uint8_t>(buffer.data() + have, n)) != 1) return kMergeDecodeDamaged;
      offset += n;
    }
    const bool atEnd = offset >= size;
    const MergeDecodeResult r = decode(std::span<const std::uint8_t>(buffer), std::span<Out>(out));
    if (r.status != kMergeDecodeOk) return kMergeDecodeDamaged;
    if (r.produced > 0) {
      if (const int s = sink(out.data(), r.produced); s != 1) return s;
    }
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(r.consumed));
    if (r.consumed == 0 && r.produced == 0) {
      if (buffer.empty() && atEnd) return 1;
      // A whole piece of which nothing decodes cannot go on.
      if (atEnd || buffer.size() >= kMergeTextPiece) return kMergeDecodeDamaged;
    }
  }
}

// CMergeSourceReader's checks of older merge files: 1 an older merge file,
// -21 not one, -1 the file cannot be opened.
[[nodiscard]] int IsV6MergeFile(const std::u16string& path);
// Writes the merge file as delimited text (the names line, then one line per
// record) to a new file beside the target, which takes the target's place
// only when all is written. 1, -21 not an older merge file, -1 or -2 failures,
// -7 the new file cannot be made.
[[nodiscard]] int ConvertV6MergeFile(const std::u16string& source, const std::u16string& target);

}  // namespace mavo::ovmavo
