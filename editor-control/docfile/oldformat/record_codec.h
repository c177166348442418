#pragma once
// The context of one load or save of a document in the older format (file
// versions 3 and 4): the operation, the storage its numbered streams live in,
// the results the record readers and writers leave, the frame-to-record map
// and the printer-font styles. The load and save drivers make one on the
// stack per operation.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {
class CDocumentModel;
}

namespace mavo::ovmavo::oldformat {
class OldFrameSource;
}

namespace mavo::ovmavo::oldformat {

// Result codes of the codec; the driver maps them to the control's codes.
inline constexpr int kCodecOk = 1;
inline constexpr int kCodecCannotCreate = -1;   // a stream cannot be created; frame content missing
inline constexpr int kCodecCannotRead = -2;
inline constexpr int kCodecCannotWrite = -3;
inline constexpr int kCodecNoMemory = -7;
inline constexpr int kCodecNothingToWrite = -9;  // internal: the stream is removed, the step succeeds
inline constexpr int kCodecLoadFailed = -18;
inline constexpr int kCodecNoDocumentRecords = -20;
inline constexpr int kCodecUnsupported = -32;
inline constexpr int kCodecFrameMode2 = -163;
inline constexpr int kCodecBoxMode0 = -164;
inline constexpr int kCodecMergeFieldMode0 = -165;
inline constexpr int kCodecContentKind3 = -166;
inline constexpr int kCodecContentKind4 = -167;
inline constexpr int kCodecContentKind9 = -168;
inline constexpr int kCodecFloatingFrame = -169;
inline constexpr int kCodecNoLayoutObject = -202;
inline constexpr int kCodecTooManyPageStyles = -187;
inline constexpr int kCodecTooManyStyleFormats = -191;

inline constexpr std::size_t kRecordStreamNameLength = 18;

// "OVSG_" and the group, index and third number in four upper-case hex
// digits each (low 16 bits), then the fourth in one (low 4 bits).
[[nodiscard]] std::string MakeRecordStreamName(std::uint32_t group, std::uint32_t index, std::uint32_t third = 1,
                                               std::uint32_t fourth = 1);

class CRecordCodec {
 public:
  enum OperationKind : std::int32_t { kMainDocument = 0, kBoxChainText = 3, kNoOperation = 6 };
  enum Direction : std::int32_t { kLoad = 0, kSave = 1 };
  static constexpr std::uint16_t kDefaultGroup = 1;
  static constexpr std::uint16_t kNoStyle = 0xFFFF;
  static constexpr int kPrinterFontCount = 4;
  static constexpr std::uint16_t kMostGroupingFileNames = 100;

  explicit CRecordCodec(CDocumentModel* owner);
  ~CRecordCodec();
  CRecordCodec(const CRecordCodec&) = delete;
  CRecordCodec& operator=(const CRecordCodec&) = delete;

  void SetOperation(std::int32_t kind, platform::Storage* storage, std::int32_t formatCode, std::uint32_t flags,
                    std::int32_t direction);
  [[nodiscard]] std::int32_t Kind() const { return kind_; }
  [[nodiscard]] platform::Storage* GetStorage() const { return storage_; }
  [[nodiscard]] std::int32_t FormatCode() const { return formatCode_; }
  [[nodiscard]] std::uint32_t Flags() const { return flags_; }
  [[nodiscard]] std::int32_t GetDirection() const { return direction_; }
  // Format codes 3 and 8 take the version-3 layouts, 4 and 9 the version-4 ones.
  [[nodiscard]] bool UsesVersion3Layouts() const { return formatCode_ == 3 || formatCode_ == 8; }

  // A record reader or writer stores its code here before it raises.
  void SetPendingResult(int code) { pendingResult_ = code; }
  [[nodiscard]] int PendingResult() const { return pendingResult_; }
  // A conversion that goes wrong without stopping the traversal lowers this.
  void LowerDeferredResult(int code) { deferredResult_ = code < deferredResult_ ? code : deferredResult_; }
  [[nodiscard]] int DeferredResult() const { return deferredResult_; }

  // Streams by number in a storage; null (or nothing) on failure.
  [[nodiscard]] std::shared_ptr<platform::Stream> OpenStream(platform::Storage& storage, std::uint32_t index,
                                                             std::uint32_t group = kDefaultGroup, std::uint32_t third = 1,
                                                             std::uint32_t fourth = 1) const;
  [[nodiscard]] std::shared_ptr<platform::Stream> CreateStream(platform::Storage& storage, std::uint32_t index,
                                                               std::uint32_t group = kDefaultGroup,
                                                               std::uint32_t third = 1, std::uint32_t fourth = 1) const;
  void DestroyStream(platform::Storage& storage, std::uint32_t index, std::uint32_t group = kDefaultGroup,
                     std::uint32_t third = 1, std::uint32_t fourth = 1) const;

  // Sizes the frame-to-record map to the frame slots and refuses a frame the
  // old layouts cannot hold: 1, or -18 (no frames), -7, -163 to -169, -202, -1.
  [[nodiscard]] int CheckFramesForSave(const OldFrameSource* frames);

  // The frame-to-record map: one slot per frame, -1 for a frame not saved.
  // ResetFrameMap answers 1 or -7.
  [[nodiscard]] int ResetFrameMap(std::size_t slots);
  void MarkFrameNotSaved(std::size_t frame);
  // Refused (false) for a frame out of range or one not saved.
  [[nodiscard]] bool SetFrameRecord(std::int16_t record, std::size_t frame);
  [[nodiscard]] bool GetFrameRecord(std::size_t frame, std::int16_t& record) const;

  // Grouping file names travel through the codec's slots (1 to 100; a
  // name's id is its slot). Collect copies the document's name of an entry
  // into the next slot and gives its id: 0 for no such entry or a 101st name.
  [[nodiscard]] int CollectGroupingFileName(std::uint16_t entry, std::uint16_t& id);
  // Slots as a load fills them from the stored names.
  [[nodiscard]] int PutGroupingFileName(std::uint16_t id, std::u16string name);
  // Moves the name of a slot into the document's table, giving its id there.
  [[nodiscard]] int RegisterGroupingFileName(std::uint16_t id, std::uint16_t& documentId);
  [[nodiscard]] std::size_t GroupingFileNameCount() const;
  [[nodiscard]] const std::u16string* GroupingFileName(std::uint16_t id) const;

  // The style format named for printer font index (1-4), made when the
  // style table lacks it; the number is kept for later lookups. 1, or 0.
  [[nodiscard]] int GetPrinterFontId(int index, std::uint16_t& number);
  // The printer-font index (1-4) of a style number; 0 for none.
  [[nodiscard]] int GetPrinterFontIndex(std::uint16_t number);

  // Frees what a read or write filled, so that the object can take another operation.
  void ReleaseBuffers();

 private:
  CDocumentModel* owner_;
  std::int32_t kind_ = kNoOperation;
  platform::Storage* storage_ = nullptr;
  std::int32_t formatCode_ = 0;
  std::uint32_t flags_ = 0;
  std::int32_t direction_ = kLoad;
  int pendingResult_ = kCodecOk;
  int deferredResult_ = kCodecOk;
  std::vector<std::int16_t> frameRecords_;
  // Slot 0 stands for the document itself and never holds a name.
  std::vector<std::optional<std::u16string>> groupingNames_;
  std::uint16_t printerFontIds_[kPrinterFontCount] = {kNoStyle, kNoStyle, kNoStyle, kNoStyle};
  // Built on the first index lookup: (style number, index) of the names that exist.
  int printerFontPairCount_ = -1;
  std::uint16_t printerFontPairs_[kPrinterFontCount][2] = {};
};

}  // namespace mavo::ovmavo::oldformat
