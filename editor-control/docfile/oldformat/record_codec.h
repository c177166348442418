#pragma once
// The context of one load or save of a document in the older format (file
// versions 3 and 4): the operation, the storage its numbered streams live in,
// the results the record readers and writers leave, the frame-to-record map
// and the printer-font styles. The load and save drivers make one on the
// stack per operation.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editor-control/attributes/link_target.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/held_settings.h"
#include "editor-control/docfile/oldformat/old_font_map.h"

namespace mavo::platform {
class MovableBlock;
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {
class CDocumentModel;
class CStyleTable;
struct StyleFormatRecord;
}

namespace mavo::ovmavo::oldformat {
class OldDocumentSide;
class OldFrameSource;
class RecordStream;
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
inline constexpr int kCodecBadSeek = -32;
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

// Stream indexes of the codec's storage.
inline constexpr std::uint32_t kDocumentRecordStream = 0;
inline constexpr std::uint32_t kSettingsStream = 16;
inline constexpr std::uint32_t kLinkRecordStream = 21;
inline constexpr std::uint32_t kPlacementStream = 22;
inline constexpr std::uint32_t kDescriptionStream = 13;  // group 0
inline constexpr std::uint32_t kMainPieceStream = 23;
inline constexpr std::uint32_t kFootnotePieceStream = 24;

// Record ids of the document record stream and the settings stream that
// the codec frame reads and writes itself.
namespace record_id {
inline constexpr std::uint16_t kMainBodyLength = 0x3001;
inline constexpr std::uint16_t kDocumentWord = 0x3002;
inline constexpr std::uint16_t kFormatMarkerA = 0x3011;
inline constexpr std::uint16_t kFormatMarkerB = 0x3021;
inline constexpr std::uint16_t kCaret = 0x3031;
inline constexpr std::uint16_t kDisplaySwitches = 0x3041;
inline constexpr std::uint16_t kViewCommon = 0x3051;
inline constexpr std::uint16_t kViewSecond = 0x3056;
inline constexpr std::uint16_t kViewThird = 0x305D;
inline constexpr std::uint16_t kReserved = 0x3091;
inline constexpr std::uint16_t kFontTable = 0x30A1;
inline constexpr std::uint16_t kReserved2 = 0x30B2;
inline constexpr std::uint16_t kMarkTags = 0x30D1;
inline constexpr std::uint16_t kNumberingFormats = 0x30E1;
inline constexpr std::uint16_t kPageRefFormats = 0x30F1;
inline constexpr std::uint16_t kFootnoteFormats = 0x3101;
inline constexpr std::uint16_t kSelectList = 0x3111;
inline constexpr std::uint16_t kSidenoteBlock = 0x3121;
inline constexpr std::uint16_t kCellBlock = 0x3131;
inline constexpr std::uint16_t kIndexSource = 0x3151;
inline constexpr std::uint16_t kMergeSource = 0x3161;
inline constexpr std::uint16_t kMergeCount = 0x3162;
inline constexpr std::uint16_t kAutoLayoutStatus = 8199;
inline constexpr std::uint16_t kPageStyles = 0x4001;
inline constexpr std::uint16_t kStyleFormats = 0x4011;
inline constexpr std::uint16_t kFootnoteLinks = 0x4021;
inline constexpr std::uint16_t kFootnoteBytes = 0x4022;
inline constexpr std::uint16_t kFootnoteWords = 0x4023;
inline constexpr std::uint16_t kNumberingLinks = 0x4031;
inline constexpr std::uint16_t kNumberingRefs = 0x4041;
inline constexpr std::uint16_t kPageRefLinks = 0x4051;
inline constexpr std::uint16_t kNamedRanges = 0x4081;
inline constexpr std::uint16_t kNamedRangeEntries = 0x4082;
inline constexpr std::uint16_t kNotes = 0x40A1;
inline constexpr std::uint16_t kFieldChain = 0x40B1;
inline constexpr std::uint16_t kBoxRecords = 0x4101;
inline constexpr std::uint16_t kChainDocuments = 0x4102;
inline constexpr std::uint16_t kBoxPictures = 0x4103;
inline constexpr std::uint16_t kMergeFrames = 0x4111;
}  // namespace record_id

// One mark tag as the old text carries it between the record and the body.
struct OldMarkTag {
  static constexpr std::size_t kNameSize = 64;
  static constexpr std::uint16_t kInUse = 0x1;
  static constexpr std::uint16_t kFromSave = 0x4;
  static constexpr std::uint16_t kSecondGroup = 0x8;
  static constexpr std::uint16_t kNamed = 0x20;
  std::uint16_t slot = 0;
  std::uint16_t flags = 0;
  std::int32_t position = 0;
  std::int16_t keptA = 0;
  std::int16_t keptB = 0;
  std::uint8_t name[kNameSize + 1] = {};
};

// What a link item's head says of its element's look: the size word and
// four fonts, document font ids (kNoFont for none) on a load, old font
// numbers (kNoOldFont for none) on a save.
struct OldLinkLook {
  static constexpr std::uint16_t kNoFont = 0xFFFF;
  static constexpr std::uint16_t kNoOldFont = 0xFFFE;
  std::uint16_t sizeWord = 0;
  std::array<std::uint16_t, 4> fonts = {kNoFont, kNoFont, kNoFont, kNoFont};
};

// A text body: its bytes and one decoration word per byte.
struct OldBodyHolder {
  std::unique_ptr<platform::MovableBlock> bytes;
  std::unique_ptr<platform::MovableBlock> decorations;
  std::int32_t length = 0;
};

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
  // Characters of the text the format could not hold (a space stands in
  // their place), with how often each came.
  void NoteUnkeptCharacter(char32_t c) { ++unkept_[c]; }
  [[nodiscard]] const std::map<char32_t, std::size_t>& UnkeptCharacters() const { return unkept_; }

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

  // The control around the document (not owned); without it the records
  // that need the caret, the view settings or the data blocks fail.
  void SetDocumentSide(OldDocumentSide* side) { side_ = side; }
  [[nodiscard]] OldDocumentSide* DocumentSide() const { return side_; }
  [[nodiscard]] CDocumentModel* Owner() const { return owner_; }
  // 1 stores names of files relative to nothing, 0 relative to the document.
  void SetNameForm(int form) { nameForm_ = form; }
  [[nodiscard]] bool IsBoxChainOperation() const { return kind_ != kMainDocument; }
  // The store of the box chain whose text this operation moves; -1 unknown.
  void SetChainTextNumber(std::int32_t store) { chainText_ = store; }
  [[nodiscard]] std::int32_t ChainTextNumber() const { return chainText_; }
  // The text whose numbering links the operation moves: the main text's, or
  // the box chain's.
  [[nodiscard]] LinkTarget LinkText() const {
    return IsBoxChainOperation() ? LinkTarget{kind_, chainText_} : LinkTarget{};
  }

  // Every stream of the storage in the format's order: 1, or the first
  // step's result. WriteStreams for the main document, WriteBoxChainStreams
  // for a box-chain text.
  [[nodiscard]] int ReadStreams();
  [[nodiscard]] int WriteStreams();
  // The two reads of taking another file's page layout: the held settings
  // of stream 0, whose page layout is applied at once (the answer is the
  // apply's); then the font and format records of stream 0 (-2 damaged,
  // -20 without the stream) and, when the flags ask for more than the
  // layout, the style tables of the settings stream.
  [[nodiscard]] int ReadInsertSettings();
  [[nodiscard]] int ReadInsertTables();
  // Hands what a read took to the document: the page layout, and unless
  // the flags are exactly 3 the page styles and the style formats read.
  [[nodiscard]] int ApplyLoadedTables();
  // A box-chain text's style formats, registered under its first box.
  [[nodiscard]] int ApplyBoxChainStyles(std::uint16_t firstBox);
  // Collects what a save writes: the page layout records, the page styles
  // (-187 past 16) and the style formats (-191 past 16).
  [[nodiscard]] int PrepareSave();
  // The boxes of the chain that starts at head, in successor order: 1, or
  // -2 when a box comes round again (a damaged file).
  [[nodiscard]] int CollectBoxChain(int head, std::vector<int>& boxes) const;
  // The record of a box's chain in the chain-document block; -1 for none,
  // also for a number the block does not hold.
  [[nodiscard]] int ChainDocumentOf(int box) const;
  // The stored chain document of a record (its storage's bytes); false when
  // the block does not hold it.
  [[nodiscard]] bool ChainDocumentBytes(int record, std::vector<std::uint8_t>& out) const;
  // Appends a chain document as the next record: its number, or -1.
  [[nodiscard]] int AddChainDocument(std::span<const std::uint8_t> bytes);
  // Every chain that starts at a box without a predecessor and has a record
  // in the chain-document block is read by a codec of its own on that
  // record's storage, its style formats registered under its first box and
  // its text handed to text (the chain's codec, its first box, the boxes in
  // link order). 1, or -2 (a chain that comes round again), -7 (a record
  // that cannot be opened as a storage), -18 (the styles), the chain read's
  // code or the text's.
  using ChainTextReader = std::function<int(CRecordCodec& chain, int head, const std::vector<int>& boxes)>;
  [[nodiscard]] int ReadBoxChains(const ChainTextReader& text = {});
  [[nodiscard]] int WriteBoxChainStreams();

  // The document record stream (stream 0): 1, -20 (no stream), -2, -7; and
  // 1, -3, -7 for the writer into a stream the caller made.
  [[nodiscard]] int ReadDocumentRecords();
  [[nodiscard]] int WriteDocumentRecords(platform::Stream& stream);

  // The settings records held between the stream and the settings converter.
  [[nodiscard]] HeldSettings& Held() { return held_; }
  [[nodiscard]] const HeldSettings& Held() const { return held_; }
  [[nodiscard]] std::uint16_t DocumentWord() const { return documentWord_; }
  void SetDocumentWord(std::uint16_t word) { documentWord_ = word; }

  // Body holders: 1 the footnote text, anything else the main text.
  static constexpr int kFootnoteBody = 1;
  // Empties (or makes) both blocks; null when they cannot be made.
  OldBodyHolder* ResetBodyHolder(int which);
  [[nodiscard]] const OldBodyHolder& BodyHolder(int which) const { return which == kFootnoteBody ? footnoteBody_ : mainBody_; }
  void SetMainBodyLength(std::int32_t length) { mainBody_.length = length; }
  [[nodiscard]] std::size_t ReadHolderBytes(int which, std::size_t offset, std::size_t count, std::uint8_t* out) const;
  [[nodiscard]] std::size_t ReadHolderDecorations(int which, std::size_t offset, std::size_t count,
                                                  std::uint32_t* out) const;
  // The number of body bytes the main body streams delivered.
  [[nodiscard]] std::uint32_t ReadBodySize() const { return readBodySize_; }
  // The main body from streams 2, 3 and 15 (or the edited form): 1, -2, -7,
  // or the piece table's code. No streams: an empty body, 1.
  [[nodiscard]] int ReadMainBody(platform::Storage& storage);
  // 1, or 0 when a stream cannot be made or written whole.
  [[nodiscard]] int WriteMainBodyBytes(platform::Storage& storage);
  [[nodiscard]] int WriteMainBodyDecorations(platform::Storage& storage);
  // The footnote body records of the settings stream.
  void ReadFootnoteBytesRecord(RecordStream& in, std::uint32_t payloadLength);
  void ReadFootnoteDecorationsRecord(RecordStream& in, std::uint32_t payloadLength);
  std::uint32_t WriteFootnoteBytesRecord(RecordStream& out);
  std::uint32_t WriteFootnoteDecorationsRecord(RecordStream& out);

  // Side streams 21, 22, 13, 23 and 24: 1, -1 (0 for 23 and 24) when damaged.
  // Without a stream the readers answer 0 for 21, 22, 13 and 1 for 23, 24.
  [[nodiscard]] int ReadLinkRecords(platform::Stream* stream);
  [[nodiscard]] int ReadObjectPlacements(platform::Stream* stream);
  [[nodiscard]] int ReadObjectDescriptions(platform::Stream* stream);
  [[nodiscard]] int ReadRuledLinePieces(platform::Stream* stream, int which);
  // 1 (also for an empty or absent table), -1; 0 for 21, 22, 13 without a stream.
  [[nodiscard]] int WriteLinkRecords(platform::Stream* stream);
  [[nodiscard]] int WriteObjectPlacements(platform::Stream* stream);
  [[nodiscard]] int WriteObjectDescriptions(platform::Stream* stream);
  [[nodiscard]] int WriteRuledLinePieces(int which, platform::Stream* stream);
  [[nodiscard]] bool HasLinkRecords() const { return linkRecords_.has_value(); }
  [[nodiscard]] bool HasObjects() const { return placements_.has_value() || descriptions_.has_value(); }
  [[nodiscard]] bool HasRuledLinePieces(int which) const { return PiecesOf(which).has_value(); }
  [[nodiscard]] std::uint16_t LinkRecordCount() const { return linkRecords_ ? static_cast<std::uint16_t>(linkRecords_->size()) : 0; }
  [[nodiscard]] std::uint16_t ObjectCount() const { return objectCount_; }
  void SetObjectCount(std::uint16_t count) { objectCount_ = count; }
  [[nodiscard]] std::uint16_t RuledLinePieceCount(int which) const;
  // 1 with the record, 0 for an index out of range.
  [[nodiscard]] int GetLinkRecord(FixedRecord& out, int index) const;
  // The new record's index (also stored in its field at offset 2), 0xFFFF
  // when memory runs out.
  [[nodiscard]] std::uint16_t AddLinkRecord(const FixedRecord& record);
  // Before the first record whose first value is not smaller.
  [[nodiscard]] bool InsertSortedLinkRecord(const FixedRecord& record);
  // 1 with the record; 0 out of range or for a record marked unused (-1).
  [[nodiscard]] int GetObjectPlacement(FixedRecord& out, int index) const;
  [[nodiscard]] int GetObjectDescription(FixedRecord& out, int index) const;
  // The record's index (the shared count, which the caller raises after
  // adding both), or 0xFFFF.
  [[nodiscard]] std::uint16_t AddObjectPlacement(const FixedRecord& record);
  [[nodiscard]] std::uint16_t AddObjectDescription(const FixedRecord& record);
  [[nodiscard]] int GetRuledLinePiece(int which, FixedRecord& out, int index) const;
  [[nodiscard]] std::uint16_t AddRuledLinePiece(int which, const FixedRecord& record);

  // Mark tags between the record and the old text.
  static constexpr std::size_t kMostMarkTags = 7;
  // Appends unless 7 are held; group 1 is the second group.
  void AddMarkTag(int group, std::uint16_t slot, std::int32_t position, const char16_t* name);
  [[nodiscard]] int NextMarkTagBefore(std::int32_t limit, bool secondGroup);
  [[nodiscard]] int NextMarkTag(bool secondGroup);
  void SetMarkTagPosition(int index, std::int32_t position);
  [[nodiscard]] std::int16_t GetMarkTagSlot(int index) const;
  [[nodiscard]] int CopyMarkTag(int index, OldMarkTag& out) const;
  [[nodiscard]] std::size_t MarkTagCount() const { return markTags_.size(); }

  // The merge data's record count; 1, or 0 without a model.
  [[nodiscard]] int SetMergeRecordCount(std::int32_t count);
  // The same for the version-3 layouts only.
  void SetMergeRecordCountForVersion3(std::int32_t count);

  // A stored file name (ANSI) as a path, resolved against the document's
  // folder; 1, or 0 when it does not convert or fit capacity characters.
  [[nodiscard]] int StoredNameToPath(std::string_view stored, std::u16string& path, std::size_t capacity) const;
  // A path as its stored form (fewer than capacity bytes); 1, or 0.
  [[nodiscard]] int PathToStoredName(std::u16string_view path, std::string& stored, std::size_t capacity) const;

  // The settings stream (stream 16): 1, -7 or a failing record's code;
  // the writer answers -9 when it has nothing to write.
  [[nodiscard]] int ReadSettingsStream(platform::Stream& stream);
  [[nodiscard]] int WriteSettingsStream(platform::Stream& stream);
  // A footnote format record gave the footnote styles; the link records
  // then make no default styles.
  void NoteFootnoteStylesGiven() { footnoteStylesGiven_ = true; }
  [[nodiscard]] bool FootnoteStylesGiven() const { return footnoteStylesGiven_; }
  // The footnote links (record 0x4021): the writer answers the bytes it
  // wrote, 0 for none; the reader puts every link of the chain into the
  // document's footnote table and keeps each item's flags and fonts for the
  // marks.
  std::uint32_t WriteFootnoteLinksRecord(RecordStream& out);
  void ReadFootnoteLinksRecord(RecordStream& in, std::uint32_t body);
  [[nodiscard]] bool FootnoteItemFlags(std::uint16_t id, std::uint32_t& flags) const;
  // Load: the fonts a footnote link's item carried; none for a link not read.
  [[nodiscard]] OldLinkLook FootnoteLook(std::uint16_t id) const;
  // Whether the stream read had numbering link records.
  [[nodiscard]] bool NumberingLinksRead() const { return numberingLinksRead_; }
  // The numbering links (0x4031) and references (0x4041) of the main text:
  // the writers answer the bytes they wrote, 0 for none. The link reader
  // gives every link of the chain a new id of the document's table; the
  // reference reader keeps the references' array numbers as their ids.
  std::uint32_t WriteNumberingLinksRecord(RecordStream& out);
  void ReadNumberingLinksRecord(RecordStream& in, std::uint32_t body);
  std::uint32_t WriteNumberingReferencesRecord(RecordStream& out);
  void ReadNumberingReferencesRecord(RecordStream& in, std::uint32_t body);
  // After the settings stream: each link learns its first reference.
  void FinishNumberingLinks();
  // Load of a box chain: the links read, known once the chain's store is,
  // number in that store's text.
  [[nodiscard]] bool MoveNumberingLinksTo(const LinkTarget& text);
  // Load: the document's id of an old link number; -1 for none.
  [[nodiscard]] std::int32_t NumberingLinkOf(std::int32_t oldId) const;
  // The look an old link (or reference) item carried; none for an item not read.
  [[nodiscard]] OldLinkLook NumberingLook(bool reference, std::int32_t oldId) const;
  // Save: the look of the element written for a stored link (or reference)
  // number, which its item then carries.
  void NoteNumberingLook(bool reference, std::uint16_t storedId, const OldLinkLook& look);
  // The page-reference links (0x4051): the writer answers the bytes it
  // wrote, 0 for none; the reader makes a link of every item in use and
  // keeps every item's flags and size word for the references.
  std::uint32_t WritePageRefLinksRecord(RecordStream& out);
  void ReadPageRefLinksRecord(RecordStream& in, std::uint32_t body);
  // Load: an item's flags and look; false for a number without an item.
  [[nodiscard]] bool PageRefItem(std::int32_t id, std::uint32_t& flags, OldLinkLook& look) const;
  // Save: the look of a page reference written for link id.
  void NotePageRefLook(std::uint16_t id, const OldLinkLook& look) { pageRefLooks_[id] = look; }
  // Save: the stored number of a main-text link (its id, one more when the
  // table has a link 0); -1 for a link the record does not hold (another
  // text's, or of level index 7 or deeper).
  [[nodiscard]] std::int32_t StoredNumberingLink(std::uint16_t id);

  // The page-style and style-format tables: slots as the file holds them
  // and one id per entry: on a load the low half is the old number (its
  // 1-based slot) and the high half the document's key (0xFFFF until
  // registered); on a save the low half is the key and the high half the
  // entry's position + 1.
  struct StyleTableRecords {
    std::vector<FixedRecord> records;
    std::vector<std::uint32_t> ids;
  };
  [[nodiscard]] const StyleTableRecords& PageStyles() const { return pageStyles_; }
  [[nodiscard]] const StyleTableRecords& StyleFormats() const { return styleFormats_; }
  // Appends a slot of the table's layout under a document key (a rank
  // format takes its rank's name): 1, 0 for another layout, or -187/-191
  // past 16 entries.
  [[nodiscard]] int AppendStyleRecord(bool pageStyles, const FixedRecord& slot, std::uint16_t key);
  // Load: every page style slot read becomes a page style of the document
  // (the map's key half set): 1, -32 (no style table, a store or the add
  // refused) or the conversion's code. Save: the document's page styles
  // into slots under names of at most 32 bytes: 1, -187 past 16, -32, or
  // the conversion's code.
  [[nodiscard]] int RegisterPageStyles();
  [[nodiscard]] int CollectPageStyles();
  // The same for style formats: a format named for a rank goes under the
  // rank's key. Save: 1, -191 past 16 formats (ranks past 7 never count),
  // -32, or the conversion's code.
  // The style formats read, into the document's style table; a box-chain
  // text names its first box.
  static constexpr std::uint16_t kNoFirstBox = 0xFFFF;
  [[nodiscard]] int RegisterStyleFormats(std::uint16_t firstBox = kNoFirstBox);

  [[nodiscard]] int CollectStyleFormats();
  // The document's page layout from the held records (the paper 0x3061,
  // the page format 0x3062, the division 0x306B, the gutter 0x306C, and but
  // for an insert the line-break sets 0x3081, the tab pitch 0x30C1 and the
  // outline's indent 0x3141): 1, a conversion's code, -32 without a style
  // table, -12 when the layout refuses it. A record not held is left out.
  [[nodiscard]] int ApplyDocumentLayout(bool insert);
  // Those records and the default sizes 0x30B9 and indent steps 0x30C2
  // built from the document: 1, or the first failing conversion's code.
  [[nodiscard]] int CollectDocumentLayout();
  // The key of an old page-style number; 0 when the map lacks it.
  [[nodiscard]] std::uint16_t GetPageStyleKey(std::uint16_t oldNumber) const;
  // The key of an old style-format number; 0xFFFF when the map lacks it.
  [[nodiscard]] std::uint16_t GetStyleFormatNumber(std::uint16_t oldNumber) const;
  // The rank (1-31) of a rank format's key, 0 for another key; ranks 1-7
  // are marked used, so that they are written.
  [[nodiscard]] static int MarkRankStyleIndex(std::uint16_t key);
  int MarkRankStyle(std::uint16_t key);
  // The keys of the rank formats (ranks 1-7) made or found during this
  // operation; CreateRankStyleFormat fills them.
  [[nodiscard]] bool CachedRankStyle(int rank, std::uint16_t& key) const;
  void CacheRankStyle(int rank, std::uint16_t key);
  // One more field numbered in the main text (the version-3 field chain).
  void CountField();

  // Frame records of the settings stream: the file form of record index.
  [[nodiscard]] bool LoadBoxRecord(FixedRecord& out, int index) const;
  [[nodiscard]] bool LoadMergeFrameRecord(FixedRecord& out, int index) const;
  // The new record's index, 0xFFFF when refused.
  [[nodiscard]] std::uint16_t AddBoxRecord(const FixedRecord& record);
  [[nodiscard]] std::uint16_t AddMergeFrameRecord(const FixedRecord& record);
  [[nodiscard]] bool SetBoxValue4(int index, std::int32_t value);
  [[nodiscard]] bool SetMergeFrameValue4(int index, std::int32_t value);
  [[nodiscard]] bool SetBoxChainDocument(int index, std::int32_t value);
  [[nodiscard]] std::int16_t GetBoxChainDocumentIndex(int index) const;
  [[nodiscard]] std::int16_t GetNextBox(int index) const;
  [[nodiscard]] bool BoxExists(int index) const;
  [[nodiscard]] bool HasPreviousBox(int index) const;
  [[nodiscard]] std::uint16_t BoxRecordCount() const { return FrameBlockCount(boxRecords_.get()); }
  [[nodiscard]] std::uint16_t MergeFrameCount() const { return FrameBlockCount(mergeFrames_.get()); }
  [[nodiscard]] std::uint16_t ChainDocumentCount() const { return FrameBlockCount(chainDocuments_.get()); }
  // The two checks that end a save's traversal. RemapFrameLinks turns the
  // previous and next links of every merge-frame and box record, which hold
  // frame indexes while the texts are written, into record indexes through
  // the frame-to-record map: false for a frame the map does not hold.
  // ShrinkFrameRecords: false unless every record is whole in its file form.
  [[nodiscard]] bool RemapFrameLinks();
  [[nodiscard]] bool ShrinkFrameRecords() const;
  // Stores value at offset 10 of a link record and passes it to the merge
  // frame (kind 3) or box (kind 4) it names; 1, or 0 when refused.
  [[nodiscard]] int SetLinkRecordValue(int index, std::int32_t value);

  // The font map between old font numbers and the document's font ids.
  [[nodiscard]] OldFontMap& Fonts() { return fonts_; }

 private:
  [[nodiscard]] std::uint16_t KeyOfClashingFormat(CStyleTable& styles, const StyleFormatRecord& record,
                                                  const std::u16string& name, std::uint16_t firstBox);

  CDocumentModel* owner_;
  std::int32_t kind_ = kNoOperation;
  platform::Storage* storage_ = nullptr;
  std::int32_t formatCode_ = 0;
  std::uint32_t flags_ = 0;
  std::int32_t direction_ = kLoad;
  int pendingResult_ = kCodecOk;
  int deferredResult_ = kCodecOk;
  std::map<char32_t, std::size_t> unkept_;
  std::vector<std::int16_t> frameRecords_;
  // Slot 0 stands for the document itself and never holds a name.
  std::vector<std::optional<std::u16string>> groupingNames_;
  std::uint16_t printerFontIds_[kPrinterFontCount] = {kNoStyle, kNoStyle, kNoStyle, kNoStyle};
  // Built on the first index lookup: (style number, index) of the names that exist.
  int printerFontPairCount_ = -1;
  std::uint16_t printerFontPairs_[kPrinterFontCount][2] = {};

  [[nodiscard]] const std::optional<std::vector<FixedRecord>>& PiecesOf(int which) const {
    return which == 0 ? mainPieces_ : footnotePieces_;
  }
  [[nodiscard]] std::optional<std::vector<FixedRecord>>& PiecesOf(int which) {
    return which == 0 ? mainPieces_ : footnotePieces_;
  }
  // Handlers of the document record stream.
  void DispatchDocumentRecord(RecordStream& in, std::uint16_t id, std::uint32_t payloadLength);
  void ReadCaretRecord(RecordStream& in, std::uint32_t payloadLength);
  void ReadDisplaySwitchesRecord(RecordStream& in, std::uint32_t payloadLength);
  std::uint32_t WriteCaretRecord(RecordStream& out);
  std::uint32_t WriteDisplaySwitchesRecord(RecordStream& out);
  std::uint32_t WriteViewRecords(RecordStream& out);
  void ReadMarkTagsRecord(RecordStream& in, std::uint32_t payloadLength);
  std::uint32_t WriteMarkTagsRecord(RecordStream& out);
  void ReadSelectListRecord(RecordStream& in, std::uint32_t payloadLength);
  void ReadDataBlockRecord(RecordStream& in, std::uint32_t key, std::uint32_t payloadLength);
  std::uint32_t WriteDataBlockRecord(RecordStream& out, std::uint16_t id, std::uint32_t key);
  void ReadIndexSourceRecord(RecordStream& in, std::uint32_t payloadLength);
  std::uint32_t WriteIndexSourceRecord(RecordStream& out);
  void ReadMergeSourceRecord(RecordStream& in, std::uint32_t payloadLength);
  void ReadMergeCountRecord(RecordStream& in, std::uint32_t payloadLength);
  std::uint32_t WriteMergeSourceRecords(RecordStream& out);
  void ReadFontTableRecord(RecordStream& in, std::uint32_t payloadLength);
  std::uint32_t WriteFontTableRecord(RecordStream& out);
  [[nodiscard]] int ReadSideStream(platform::Stream& stream, FixedLayoutId layout, std::optional<std::vector<FixedRecord>>& table,
                                   bool sorted);
  [[nodiscard]] int WriteSideStream(platform::Stream& stream, std::uint32_t head,
                                    const std::vector<FixedRecord>& table, bool trailingCount);

  [[nodiscard]] int ReadGroupingNames(platform::Stream& stream);
  [[nodiscard]] int WriteGroupingNames(platform::Storage& storage);
  [[nodiscard]] int WriteBodyStreams(platform::Storage& storage);
  [[nodiscard]] int WriteRecordStreams(platform::Storage& storage);
  void DispatchSettingsRecord(RecordStream& in, std::uint16_t id, std::uint32_t body);
  void ReadStyleTable(RecordStream& in, std::uint32_t body, bool pageStyles);
  void ReadFrameBlock(RecordStream& in, std::uint32_t body, std::unique_ptr<platform::MovableBlock>& slot);
  std::uint32_t WriteStyleTable(RecordStream& out, bool pageStyles);
  std::uint32_t WriteFrameBlock(RecordStream& out, std::uint16_t id, platform::MovableBlock* block);
  std::uint32_t WriteNotesRecord(RecordStream& out);
  std::uint32_t WriteNamedRangeRecords(RecordStream& out);
  // A record whose body a table writes: the header goes before and is
  // rewritten with the body's length; a table answer other than 1 fails the
  // stream, an empty body leaves no record.
  std::uint32_t WriteTableRecord(RecordStream& out, std::uint16_t id,
                                 const std::function<int(platform::Stream&, std::uint32_t&)>& body);
  std::uint32_t WriteFieldChain(RecordStream& out);
  [[nodiscard]] bool LoadFrameRecord(platform::MovableBlock* block, FixedLayoutId layout, FixedRecord& out,
                                     int index) const;
  [[nodiscard]] std::uint16_t AddFrameRecord(std::unique_ptr<platform::MovableBlock>& block, FixedLayoutId layout,
                                             const FixedRecord& record);
  [[nodiscard]] bool SetFrameValue(platform::MovableBlock* block, FixedLayoutId layout, int index, std::size_t at,
                                   std::int32_t value);
  [[nodiscard]] static std::uint16_t FrameBlockCount(platform::MovableBlock* block);

  OldDocumentSide* side_ = nullptr;
  // Which records of stream 0 a read takes: all, the insert's held
  // settings, or the insert's tables.
  enum class RecordFilter { kAll, kInsertSettings, kInsertTables };
  RecordFilter recordFilter_ = RecordFilter::kAll;
  [[nodiscard]] bool FilterTakes(std::uint16_t id) const;
  bool numberingLinksRead_ = false;
  std::int32_t chainText_ = -1;
  // Load: old link number to the document's id, old reference number to its
  // array number, and the links whose first reference waits for the
  // references' record.
  std::map<std::int32_t, std::uint16_t> numberingIds_;
  std::map<std::int32_t, std::uint16_t> referenceIds_;
  struct PendingLink {
    std::uint16_t id = 0;
    std::int16_t level = 0;
    std::int16_t number = 0;
    bool hasInitial = false;
    std::uint16_t initial = 0;
    bool referenced = false;
    std::int16_t oldFirstReference = -1;
  };
  std::vector<PendingLink> pendingLinks_;
  std::map<std::int32_t, OldLinkLook> linkLooks_;
  // An item read: its flags and the look of its head.
  struct LinkItemState {
    std::uint32_t flags = 0;
    OldLinkLook look;
  };
  // The look of an item's head as the document's fonts.
  [[nodiscard]] OldLinkLook ReadItemLook(const std::uint8_t* item, std::uint32_t flags);
  std::map<std::int32_t, LinkItemState> pageRefItems_;
  std::map<std::int32_t, OldLinkLook> pageRefLooks_;
  std::map<std::int32_t, OldLinkLook> referenceLooks_;
  // Save: the stored numbers of the main text's links, made on first use.
  std::optional<std::map<std::uint16_t, std::int32_t>> storedNumbering_;
  bool footnoteStylesGiven_ = false;
  StyleTableRecords pageStyles_;
  StyleTableRecords styleFormats_;
  std::optional<std::vector<std::uint8_t>> rankMarks_;
  std::optional<std::vector<std::uint16_t>> rankKeys_;
  std::uint16_t fieldCount_ = 0;
  std::map<std::uint16_t, LinkItemState> footnoteItems_;
  std::unique_ptr<platform::MovableBlock> boxRecords_;
  std::unique_ptr<platform::MovableBlock> chainDocuments_;
  std::unique_ptr<platform::MovableBlock> boxPictures_;
  std::unique_ptr<platform::MovableBlock> mergeFrames_;
  int nameForm_ = 0;
  HeldSettings held_;
  std::uint16_t documentWord_ = 0;
  OldBodyHolder mainBody_;
  OldBodyHolder footnoteBody_;
  std::uint32_t readBodySize_ = 0;
  std::optional<std::vector<FixedRecord>> linkRecords_;
  std::optional<std::vector<FixedRecord>> placements_;
  std::optional<std::vector<FixedRecord>> descriptions_;
  std::uint16_t objectCount_ = 0;
  std::optional<std::vector<FixedRecord>> mainPieces_;
  std::optional<std::vector<FixedRecord>> footnotePieces_;
  std::vector<OldMarkTag> markTags_;
  int markTagCursor_ = -1;
  OldFontMap fonts_;
};

}  // namespace mavo::ovmavo::oldformat
