#pragma once
// The reader of mail-merge data sources. Its decoders turn the byte text of
// older documents and merge files, delimited text files and the units of a
// current document's text into field values: fields end with 0xFFFE, a
// record with the unit 12. Each decoder takes a buffer of input and fills a
// buffer of output, stopping early (to be called again with more input or
// room) when an element would straddle either end; its state carries over.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace mavo::ovmavo {

class CSegmentList;
class MergeByteText;

inline constexpr char16_t kMergeFieldEnd = 0xFFFE;
inline constexpr char16_t kMergeRecordEnd = 12;

// What one decoder call did. status: 1 the input may go on; -2 the input is
// damaged (a tag shorter than its head, nesting past the level store): the
// caller stops reading.
struct MergeDecodeResult {
  std::size_t consumed = 0;
  std::size_t produced = 0;
  int status = 1;
};

inline constexpr int kMergeDecodeOk = 1;
inline constexpr int kMergeDecodeDamaged = -2;
inline constexpr int kMergeStoreFailed = -7;

class CMergeSourceReader {
 public:
  static constexpr int kMaxLevels = 16;
  static constexpr std::size_t kMaxMarker = 3;

  // File kinds that change the decoders' rules (the record text of 5 and 6,
  // the delimited rules of 17).
  void SetKind(std::uint16_t kind) { kind_ = kind; }
  // The caller's request to read quotes and commas.
  void SetDelimited(bool delimited) { delimited_ = delimited; }
  // A count of 0 turns field counting off: no record ends by counting.
  void SetFieldCount(std::uint16_t fieldsPerRecord);
  // The older merge file's line-break marker; false (nothing set) past 3 bytes.
  [[nodiscard]] bool SetLineBreakMarker(std::span<const std::uint8_t> marker);
  // Clears what the decoders carry between calls.
  void ResetDecoders();

  [[nodiscard]] std::uint16_t RecordCount() const { return recordCounter_; }

  // Record text of older documents and merge files, into units.
  [[nodiscard]] MergeDecodeResult DecodeRecordText(std::span<const std::uint8_t> in, std::span<char16_t> out);
  // The same into Shift-JIS bytes, for a merge file converted to a delimited
  // text: "," ends a field, CR LF a record.
  [[nodiscard]] MergeDecodeResult DecodeRecordTextBytes(std::span<const std::uint8_t> in,
                                                        std::span<std::uint8_t> out);
  // A plain or delimited text file (Shift-JIS).
  [[nodiscard]] MergeDecodeResult DecodeDelimitedText(std::span<const std::uint8_t> in, std::span<char16_t> out);
  // The units of a current document's text, its tags left out.
  [[nodiscard]] MergeDecodeResult DecodeStoreUnits(std::span<const char16_t> in, std::span<char16_t> out);

  // Block readers: the source read in pieces through the kind's decoder into
  // segments, one per record. 1 (also for an empty source), -2 a failed read
  // or damaged text, -7 a segment that cannot be stored; count is the units
  // stored (0 on failure). Kinds 4 to 6:
  [[nodiscard]] int ReadOldDocumentText(const MergeByteText& text, std::int32_t& count, CSegmentList& segments);
  // Kinds 16 to 18:
  [[nodiscard]] int ReadTextFileIntoSegments(const MergeByteText& text, std::int32_t& count, CSegmentList& segments);

  // The splitter the block readers store through: empties the list, then
  // each unit 12 ends a segment and is kept as a field end; the next unit
  // opens a segment under the next key. 1 or -7.
  void BeginSegments(CSegmentList& segments);
  [[nodiscard]] int StoreInSegments(const char16_t* units, std::size_t n, CSegmentList& segments);
  [[nodiscard]] std::int32_t StoredUnits() const { return storedUnits_; }

  // The largest number of fields of any line of a delimited text.
  [[nodiscard]] static std::uint16_t CountDelimitedFields(std::span<const std::uint8_t> text);

 private:
  struct Level {
    std::uint16_t total = 0;
    std::uint16_t consumed = 0;
    std::uint8_t target = 0;
    std::uint8_t produced = 0;
  };
  // One run of the record-text decoder; exactly one of the outputs is given.
  MergeDecodeResult DecodeRecordForm(std::span<const std::uint8_t> in, char16_t* units, std::uint8_t* bytes,
                                     std::size_t room);
  // Closes levels whose input is used up or whose width is reached; false
  // when it has to wait for input or room.
  bool FinishLevels(std::span<const std::uint8_t> in, std::size_t& pos, std::uint8_t* bytes, std::size_t& produced,
                    std::size_t room);

  // True when the step ends a record; the caller writes its form.
  bool SeparatorEndsRecord();
  bool DelimitedMode() const { return delimited_ || kind_ == 17; }
  std::size_t MissingFieldSteps() const;
  // The separators that end a line of delimited text; false when the output
  // filled first.
  bool EndLine(std::span<char16_t> out, std::size_t& produced);

  template <class Decode>
  [[nodiscard]] int ReadIntoSegments(const MergeByteText& text, Decode decode, std::int32_t& count,
                                     CSegmentList& segments);

  std::uint16_t kind_ = 0;
  bool delimited_ = false;
  // The splitter's next key and whether a segment is open.
  std::int32_t nextSegment_ = 0;
  bool segmentOpen_ = false;
  std::int32_t storedUnits_ = 0;
  bool counting_ = false;
  std::uint16_t fieldsPerRecord_ = 0;
  std::uint16_t fieldCounter_ = 0;
  std::uint16_t recordCounter_ = 0;
  std::array<std::uint8_t, kMaxMarker + 1> marker_{};
  std::uint16_t markerLength_ = 0;
  // Record text.
  std::uint16_t depth_ = 0;
  std::array<Level, kMaxLevels + 1> levels_{};
  bool skipNextFe_ = false;
  int halfState_ = 0;
  // Bytes of a record longer than the input that are still to be passed over.
  std::uint32_t pendingSkip_ = 0;
  // Store units.
  bool inTagSkip_ = false;
  // Delimited text: 0, the open quote, or ',' inside an unquoted field.
  std::uint8_t quote_ = 0;
};

}  // namespace mavo::ovmavo
