#pragma once
// Turns the composed lines of an older body into a text store: characters
// with their escapes and decoration words, control pairs, line-format
// records as paragraph records, page-control lines as page-control tags, and
// element records framed and dispatched by kind. Failures raise the codec
// error; LoadOldFormatBody turns that into the load's result.

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "editor-control/docfile/oldformat/element_heads.h"
#include "editor-control/docfile/oldformat/old_body_reader.h"
#include "editor-control/docfile/oldformat/old_ruled_rows.h"
#include "editor-control/docfile/oldformat/text_store_cursors.h"

namespace mavo::platform {
struct TexFontBlock;
}

namespace mavo::ovmavo {
class CDocumentModel;
class CTextStore;
struct CharAttr;
}  // namespace mavo::ovmavo

namespace mavo::ovmavo::oldformat {

class CRecordCodec;
struct OldLinkLook;
class COldLineComposer;
class OldFrameTarget;
struct OldLineEntry;

// The anchor of a frame as an old body gives it: old kind (0 a plain old
// frame, 1 and 2 embedded objects, 3 a layout box, 4 a merge-field frame),
// its old number, the placement code, the line values (the frame's length in
// lines, the lines before and after it) and its size across in old units.
struct OldFrameAnchor {
  std::uint16_t oldKind = 0;
  std::uint16_t number = 0;
  std::uint8_t placement = 0;
  bool vertical = false;
  std::int16_t size = 0;
  std::int16_t lines = 0;
  std::uint8_t before = 0;
  std::uint8_t after = 0;
};

class COldBodyLoader {
 public:
  // Text flags.
  static constexpr std::uint32_t kMainText = 0x1;
  static constexpr std::uint32_t kFootnoteText = 0x2;
  static constexpr std::uint32_t kChainText = 0x4;
  static constexpr std::uint32_t kRuledArrays = 0x10;
  static constexpr std::uint32_t kIgnoreSizes = 0x20;
  static constexpr std::uint32_t kInRegion = 0x40;
  static constexpr std::uint32_t kOpenRun = 0x80;
  static constexpr std::uint32_t kInOldSpacing = 0x100;
  static constexpr std::uint32_t kRuledLine = 0x200;
  static constexpr std::uint32_t kIndexRange = 0x400;

  COldBodyLoader(CRecordCodec& codec, CDocumentModel& model);

  // Every line of the list into its text's store (main text before the
  // store's end, footnote text from its start).
  void ConvertLines(COldLineComposer& lines);
  // The lines of a box chain's body into the store its boxes show, before
  // the store's end.
  void ConvertChainLines(COldLineComposer& lines, std::uint16_t store);
  // A line's break of the summary ranges: the range open across the
  // position ends before it.
  void BreakSummaryRangesAt(std::int32_t position);
  // The frames a body read elsewhere made: a chain's loader makes none of its own.
  void ShareFrames(const COldBodyLoader& main) {
    frames_ = main.frames_;
    bases_ = main.bases_;
  }
  // The bytes the body items of a line consumed.
  std::int32_t ReadLineBody(const OldLineEntry& line);
  std::int32_t ReadBodyItems(std::int32_t n, std::int32_t end);
  std::int32_t ReadElementRecord(std::int32_t end);
  std::int32_t ReadCharacter();
  std::int32_t ReadLineFormatRecord(const OldLineEntry& line);
  void ReadPageControlLine(const OldLineEntry& line);
  void FlushPendingSpaces();
  // The texts of a ruled row between its cells, each after its cell tag,
  // then the row's end; bodyAt is where the line's items begin.
  void ReadRuledRowBody(const OldLineEntry& line, std::int32_t bodyAt);
  // The cell tag of half positions first..end, then the row's text from
  // the old positions textAt..textEnd (none when textAt is -1); shading:
  // the colour and level bits the cell's text carried.
  void PutCellTag(std::int32_t first, std::int32_t end, std::int32_t textAt, std::int32_t textEnd,
                  std::uint32_t shading);
  // The level bits of the decoration words textAt..textEnd go to the cell.
  void ClearCellShading(std::int32_t textAt, std::int32_t textEnd);
  // Whether the cell's text at textAt..textEnd is an older evenly spacing;
  // anchorsOnly tells whether it holds frame anchors alone.
  bool CellTextKind(std::int32_t textAt, std::int32_t textEnd, bool& anchorsOnly);
  // Whether the document's switches keep cell shading in the text.
  [[nodiscard]] bool ShadingKeptInText() const;

  [[nodiscard]] std::uint32_t TextFlags() const { return textFlags_; }

  // The first frame index of each kind's records, counted from the frames
  // the document had when the main text's read began.
  struct FrameBases {
    std::int32_t document = 0;
    std::int32_t mergeFrames = 0;
    std::int32_t boxes = 0;
    std::int32_t objects = 0;
    std::int32_t nextFree = 0;
  };
  void SetFrameBases();
  [[nodiscard]] const FrameBases& Bases() const { return bases_; }
  [[nodiscard]] OldFrameTarget* Frames() const { return frames_; }
  // The frame of an old anchor (pitch q and extent E in the document's
  // units, the line spacing r1 / r2): its index, or -1 when none is made.
  // A slot already taken answers its frame. A pitch of 0 raises.
  std::int32_t CreateFrame(const OldFrameAnchor& anchor, std::int32_t pitch, std::int32_t extent, std::int32_t r1,
                           std::int32_t r2);
  // The 27-unit anchor element of frame index at the output position.
  void PutFrameAnchor(std::int32_t index, bool shortForm);
  // The client item of frame index from old object number object: the
  // target's answer, 0 when the codec has no records of that object.
  [[nodiscard]] int MakeObjectItem(std::int32_t index, std::int32_t object);

  // The codec's mark tags of the text: those on a line take the reader's
  // position; those the reader passes take the writer's; after the text the
  // rest take its end, and the placed ones enter the document's table.
  static constexpr std::size_t kMostPlacedMarks = 7;
  void PlaceLineMarks(std::int32_t lineNumber);
  void NoteMarkPositions(std::int32_t oldPosition);
  void NoteRemainingMarks();
  void ApplyMarkPositions(std::uint16_t store);

 private:
  // Converts one old character: the font an external character takes, or
  // none (its unit then a space of its width); converted tells whether the
  // character had a unit of its own.
  std::uint16_t ConvertWithFont(std::span<const std::uint8_t> bytes, const platform::TexFontBlock* block, char16_t& unit,
                                bool* converted = nullptr);
  // A footnote mark (14) or the number heading a footnote's text (15): the
  // element with its shown number, the link told where it stands.
  void ReadNoteRecord(const ElementHead& head, std::int32_t start);
  // A numbering (10), a reference to one (11) or a page reference (13): the
  // element naming the link the codec gave the old number, with the text
  // its table makes; a number the file's links do not know reads as its text.
  void ReadLinkNoteRecord(const ElementHead& head, std::int32_t start);
  // The target of page references (12): the element holding one space, its
  // link told where it stands.
  void ReadPageRefMarkRecord(const ElementHead& head, std::int32_t start);
  // A ruby: the element with the base text as part 0, the ruby text as part 1.
  void ReadRubyRecord(const ElementHead& head, std::int32_t start);
  // A variable space of the record's width, its unit 5 in part 0.
  void ReadVariableSpaceRecord(const ElementHead& head, std::int32_t start);
  // A character (18, 29), numeral (19), date (20) or time (21) field: the
  // element with its value in the payload, its shown text (made anew from
  // the value for a placeholder or a current value) and an empty keyword.
  void ReadFieldRecord(const ElementHead& head, std::int32_t start);
  // A document-information field (37) with its shown text, the keyword
  // "DOCINFO" and its item's name; the document then renews such fields.
  void ReadDocInfoRecord(const ElementHead& head, std::int32_t start);
  // Evenly spacing (7) as its element; the older form (6) as its text
  // padded to its width; a region (8) as its characters marked; a filler
  // (64) as its text filled up with its fill character.
  void ReadEvenlySpacingRecord(const ElementHead& head, std::int32_t start);
  void ReadOldSpacingRecord(const ElementHead& head, std::int32_t start);
  void ReadRegionRecord(const ElementHead& head, std::int32_t start);
  void ReadFillRecord(const ElementHead& head, std::int32_t start);
  // An annotation (27): its author, date and time into the note table, a
  // comment element naming the note into the text.
  void ReadAnnotationRecord(const ElementHead& head, std::int32_t start);
  // A named-range mark (23) as the mark of the entry the file's range
  // records give its number; nothing for a number they do not know.
  void ReadNamedRangeRecord(const ElementHead& head, std::int32_t start);
  // A document button (34) with its tag, decoded by the outside converter
  // for the coded tag type; without the converter its caption as text.
  void ReadButtonRecord(const ElementHead& head, std::int32_t start);
  // A correction (25, 26): its element, whose part stays open over the
  // characters that carry the run's mark.
  void ReadCorrectionRecord(const ElementHead& head, std::int32_t start);
  // An embedded object carried in the text (32, 33): its frame and anchor.
  void ReadFrameAnchorRecord(const ElementHead& head, std::int32_t start);
  // An object anchored in its line (35 a layout box, 36 a merge-field frame,
  // 32 and 33 embedded objects, on the row where it begins): its frame, and
  // the anchor tying it to the paragraph.
  void ReadLineAnchorRecord(const ElementHead& head, std::int32_t start);
  void ConvertInto(COldLineComposer& lines, CTextStore& store, std::uint32_t flags, int which, std::int32_t at);
  // An index entry (17): the element whose first part stays open over the
  // marked characters after the record.
  void ReadIndexEntryRecord(const ElementHead& head, std::int32_t start);
  // Ends an element part left open across characters once its run has ended.
  void CloseOpenRun(bool lineStart);
  void EndOpenRun();
  // Whether the item at the reader still belongs to the open index range
  // (counting it when it is a character).
  [[nodiscard]] bool IndexRangeGoesOn(bool lineStart);
  // The range's text becomes the entry's word, the record's keyword its
  // second part; the entry goes into the page-index table.
  void EndIndexRange();
  // The long head of a record that may have no parts; raises when it or its
  // fixed data does not fit the record.
  ElementHeadEx ReadHeadWithTail(const ElementHead& head, std::int32_t start);
  void PutElementTag(std::uint16_t kind, std::uint32_t flags, std::int32_t size, std::u16string_view payload,
                     const CharAttr& attr);
  void PutPartText(std::u16string_view text);
  // The look of the first unit the stored text at..end gives, the text
  // itself left out of the store.
  CharAttr FirstUnitLook(std::int32_t at, std::int32_t end);
  void MarkFieldsToRenew();
  // out.size() bytes from the old position at; fewer raise.
  void CopyBytesAt(std::int32_t at, std::vector<std::uint8_t>& out);
  // The long head of a record that has parts, the look of its first byte
  // into attr; a head or part head that does not fit raises.
  ElementHeadEx ReadLongHead(const ElementHead& head, CharAttr& attr);
  void ReadPartHeadAt(std::int32_t at, std::int32_t end, PartHead& part);
  // A record of a long head and one part: the head, and where the part's
  // stored items run; the look of its first byte into tagAttr. Raises when
  // either does not fit the record.
  struct OnePartRecord {
    ElementHeadEx ex;
    std::int32_t textAt = 0;
    std::int32_t textEnd = 0;
  };
  OnePartRecord ReadOnePartRecord(const ElementHead& head, std::int32_t start, CharAttr& tagAttr);
  // Part tags with the default look.
  void PutPartOpen(std::uint16_t part, std::uint16_t flags);
  void PutPartClose();
  // An element of one part with id as its payload, the part holding shown,
  // or when shown is empty the record's own items from textAt to textEnd.
  // The part's open tag carries the look's fonts.
  void PutIdElement(std::uint16_t kind, std::uint32_t flags, std::int32_t id, const CharAttr& tagAttr,
                    std::u16string_view shown, std::int32_t textAt, std::int32_t textEnd,
                    const OldLinkLook& look);
  // The link number of the note record at the reader.
  std::int32_t LinkOfNote();
  void ApplyDecoration(const std::uint8_t* bytes, int n, std::uint32_t word, CharAttr& attr);
  // Detaches the writer for inserting tags at its position; Reattach after.
  CTextStore& DetachWriter(std::int32_t& at);
  void Reattach(CTextStore& store, std::int32_t at);

  CRecordCodec& codec_;
  CDocumentModel& model_;
  OldFrameTarget* frames_ = nullptr;
  FrameBases bases_;
  // The line being converted: its pitch measures the anchors met in it.
  const OldLineEntry* line_ = nullptr;
  BlockPairBodyReader in_;
  TextStoreWriter out_;
  std::uint32_t textFlags_ = 0;
  int depth_ = 0;
  std::int32_t heldSpaces_ = 0;
  // Merge targets read so far: their item numbers in a version-3 layout.
  std::int32_t mergeFields_ = 0;
  // The old position of a region's last byte while one is read.
  std::int32_t regionEnd_ = -1;
  // The decoration bits an open correction owns.
  std::uint32_t correctionMask_ = 0;
  struct PlacedMark {
    int index;
    std::int32_t position;
  };
  std::vector<PlacedMark> marks_;
  // The index range open over marked characters.
  struct IndexRange {
    std::int32_t start = -1;  // of its first part's text in the store
    std::int32_t number = 0;
    std::int32_t element = -1;  // the element's position in the store
    std::int32_t keywordAt = -1;
    std::int32_t keywordBytes = 0;
    std::int32_t characters = 0;
  };
  IndexRange indexRange_;
  // The ruled row of the line being read: its per-position arrays until
  // they are stored, and its items while its texts are read.
  RuledRowArrays ruled_;
  std::vector<RuledRowEntry> ruledEntries_;
  // The numbering references the file gave, read on first use.
  std::optional<std::set<std::uint16_t>> references_;
};

// The main text and the footnote text of a codec's load: 1, the codec's
// deferred result, or -18 when a body cannot be converted.
[[nodiscard]] int LoadOldFormatBody(CRecordCodec& codec, CDocumentModel& model, COldLineComposer& lines);
// The text of a chain whose first box with a frame is box `head`, read from
// the chain's own codec into the store its boxes show: 1, or the chain
// codec's deferred result. A chain whose boxes the main text made no frames
// for is left unread.
[[nodiscard]] int LoadBoxChainText(const COldBodyLoader& main, CRecordCodec& chain, CDocumentModel& model, int head);

// A line pitch word in the document's units (the presets' unless the
// codec's document sets them).
[[nodiscard]] std::int32_t PitchOfWord(std::uint16_t word, const std::int32_t (&presets)[3]);
// The old pitch word of a pitch; 0 outside what the old files hold.
[[nodiscard]] std::uint16_t WordOfPitch(std::int32_t pitch);

}  // namespace mavo::ovmavo::oldformat
