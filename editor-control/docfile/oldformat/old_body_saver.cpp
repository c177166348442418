/*
 * Writes a text store as an older body: bytes with one decoration word beside each.
 * SaveOldFormatBody checks the frames, runs SaveArea for the main and the footnote text, then
 * saves the box chains and has the codec write its streams. SaveArea goes line by line:
 * WriteLineStart turns the leading tags into items, WriteLineRecord writes them, and
 * WriteBodyItems sends the rest to WriteElementRecord or WriteCharacter. An element's text is
 * written first and its heads are inserted before it, since length and width are known only then.
 * writerFlags_ and openMask_ tell nested writers what they stand in.
 */
#include "editor-control/docfile/oldformat/old_body_saver.h"

#include <algorithm>
#include <new>

#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/element_heads.h"
#include "editor-control/docfile/oldformat/old_body_loader.h"
#include "editor-control/docfile/oldformat/old_document_side.h"
#include "editor-control/docfile/oldformat/old_frame_target.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/tables/summary_range_table.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/paragraphs/para_props.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/fonts/old_font_records.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr char16_t kTagOpen = 28;
constexpr char16_t kTagClose = 30;
constexpr char16_t kControlUnit = 4;
constexpr std::int32_t kCloseTagUnits = 5;
constexpr int kElementTagKind = 0;
constexpr int kPartTagKind = 1;
constexpr int kParagraphTagKind = 16;
constexpr int kPageControlTagKind = 32;
constexpr std::uint8_t kControl = 0xFE;
constexpr std::uint8_t kFontEscape = 0x11;
constexpr std::uint8_t kSizeEscape = 0x12;
constexpr std::uint8_t kTabByte = 0x09;
constexpr std::uint8_t kCodedChar = 0x1C;
constexpr std::uint8_t kLineRecord = 0x1F;
constexpr std::uint8_t kPageControlLetter = 'E';
// Stands both for a character without a font of its own and for a style format without an old
// number.
constexpr std::uint16_t kNoKey = 0xFFFF;
constexpr std::uint16_t kHalfWidthWord = 1;
// A ruby's text stands at half width and half height over its base.
constexpr std::uint16_t kRubyTextSizeWord = 0x11;
constexpr std::uint32_t kAnchoredInParagraph = 0x20000;
// A font number whose low 12 bits are below this is escaped before nearly any character; from here
// on WriteCharacter escapes it only before those IsOldWordChar accepts.
constexpr std::uint16_t kProportionalFonts = 800;
constexpr std::uint32_t kNoFontEscapes = 0x400;
constexpr std::uint32_t kTabsAsSpaces = 0x200;

// Model element kinds.
constexpr std::uint16_t kPageNumberField = 53;
constexpr std::uint16_t kHorizontalRun = 71;
constexpr std::uint16_t kHyperlink = 72;
constexpr std::uint16_t kOldControlKind = 28;
constexpr std::uint16_t kRubyKind = 5;
constexpr std::uint16_t kVariableSpaceKind = 9;
// The kOpen constants are bits of openMask_, kRubyTextMode is one of writerFlags_. The two words
// are saved, restored and tested apart, so equal numbers in them have nothing to do with each
// other.
constexpr std::uint32_t kOpenRuby = 0x1;
constexpr std::uint32_t kRubyTextMode = 0x20;
constexpr std::uint16_t kNumberingKind = 10;
constexpr std::uint16_t kNumberingRefKind = 11;
constexpr std::uint16_t kPageRefMarkKind = 12;
constexpr std::uint16_t kPageRefKind = 13;
constexpr std::uint16_t kIndexKind = 17;
constexpr std::uint16_t kFootnoteMark = 14;
constexpr std::uint16_t kFootnoteTextMark = 15;
constexpr std::uint16_t kCharFieldKind = 49;
constexpr std::uint16_t kTimeFieldKind = 52;
constexpr std::uint16_t kDocInfoFieldKind = 54;
constexpr std::uint16_t kCommentKind = 25;
constexpr std::uint16_t kEvenSpacingKind = 7;
constexpr std::uint16_t kNamedRangeKind = 69;
constexpr std::uint16_t kButtonKind = 34;
constexpr std::uint16_t kLeaderKind = 21;
constexpr std::uint16_t kFrameAnchorKind = 48;
// Codes of a box chain's text, for the main text's pitch, converted font
// name and text-does-not-fit codes.
constexpr int kChainPitchOutOfRange = -200;
constexpr int kFontNameConverted = -204;
constexpr int kChainFontNameConverted = -206;
constexpr int kTextDoesNotFit = -160;
constexpr int kChainTextDoesNotFit = -178;
constexpr int kFootnoteTextDoesNotFit = -177;
constexpr int kMainTextDoesNotFit = -179;
constexpr int kFootnoteFontNameConverted = -205;
// The other codes that name a failing line of the main text.
constexpr int kBoxRowOutOfGrid = -198;
constexpr int kFrameRowsDiffer = -181;
constexpr int kFramesOverlap = -162;
constexpr int kNoRoomInRow = -161;
constexpr std::uint16_t kRegionKind = 8;
constexpr std::uint16_t kInsertionKind = 65;
constexpr std::uint16_t kDeletionKind = 66;
constexpr std::uint32_t kOpenNoteText = 0x10;
constexpr std::uint32_t kOpenFootnoteNumber = 0x10000;

// Model kinds the older format has a record for.
bool HasOldRecord(std::uint16_t kind) {
  switch (kind) {
    case 5: case 7: case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 17: case 21: case 25:
    case 34: case 48: case 49: case 50: case 51: case 52: case 54: case 65: case 66: case 69:
      return true;
    default:
      return false;
  }
}

// Breaks 10, 14 and 16 share the letter 'A', so the body no longer tells them apart.
std::uint8_t LetterOfBreak(char16_t unit) {
  switch (unit) {
    case 11: return 'C';
    case 12: return 'B';
    case 13: return 'I';
    case 18: return 'D';
    default: return 'A';
  }
}

bool IsStructuralByte(std::uint8_t b) {
  return b == kFontEscape || b == kSizeEscape || b == kElementMarker || b == kLineRecord || b == kControl ||
         b == kTabByte;
}

bool IsBreak(char16_t unit) { return (unit >= 10 && unit <= 14) || unit == 16 || unit == 18; }

// A switch of a character record: 2 bits at its number.
int SwitchOf(const CharAttr& a, int number) { return static_cast<int>((a.flags >> number) & 3); }
// The bold and italic switches: 1 and 2 are on, 3 off, 0 unset.
bool LookSwitchOn(int value) { return value == 1 || value == 2; }

// The single byte of a full-width letter, digit or sign; 0 for none.
std::uint8_t HalfWidthByte(char16_t unit) {
  // The full-width block runs parallel to ASCII: 0xFF21 less 0xFEE0 is 0x41, the letter A.
  if (unit >= 0xFF01 && unit <= 0xFF5E) return static_cast<std::uint8_t>(unit - 0xFEE0);
  return 0;
}

// The old number of a style format's key, 0xFFFF for none.
std::uint16_t OldStyleNumber(const CRecordCodec& codec, std::uint16_t key) {
  // An id packs the key in its low 16 bits and the old number in its high ones: 0x00030012 answers
  // 3 for key 0x12.
  const auto& ids = codec.StyleFormats().ids;
  for (const std::uint32_t id : ids) {
    if ((id & 0xFFFF) == key) return static_cast<std::uint16_t>(id >> 16);
  }
  return kNoKey;
}

// Kind 8 stores four tenths of the value, rounded, under the top bit: 25 gives (100 + 5) / 10 =
// 10, so 0x800A. Kinds below 8 are written as their own number without the value, and kinds above
// 8 become 0.
std::uint16_t EncodeIndentWord(char16_t kind, char16_t value) {
  if (kind == 8) return static_cast<std::uint16_t>(0x8000 | ((value * 4 + 5) / 10 & 0x7FFF));
  return kind < 8 ? kind : 0;
}

// Codes that name a line of the main text: the save shows the user where.
bool IsPositionedFailure(int code) {
  switch (code) {
    case kFontNameConverted:
    case kBoxRowOutOfGrid:
    case COldBodySaver::kSpacingTooNarrow:
    case kFrameRowsDiffer:
    case COldBodySaver::kPitchOutOfRange:
    case COldBodySaver::kTooFewCharacters:
    case kFramesOverlap:
    case kNoRoomInRow:
    case kTextDoesNotFit:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Gives a failure the code of the text it happened in: -160 becomes -177 in the footnote text,
// -178 in a chain, and -179 in the main text unless a ruled row was being written. Codes without
// an entry pass unchanged.
int COldBodySaver::AreaResult(int area, int code, bool rowOpen) {
  // The footnote text's and a chain's codes say in which text the failure lies.
  struct Remap {
    int area;
    int from;
    int to;
  };
  static constexpr Remap kRemaps[] = {
      {1, kFontNameConverted, kFootnoteFontNameConverted}, {1, kPitchOutOfRange, kFootnotePitchOutOfRange},
      {1, kTextDoesNotFit, kFootnoteTextDoesNotFit},        {3, kFontNameConverted, kChainFontNameConverted},
      {3, kPitchOutOfRange, kChainPitchOutOfRange},        {3, kTextDoesNotFit, kChainTextDoesNotFit},
  };
  for (const Remap& r : kRemaps) {
    if (r.area == area && r.from == code) return r.to;
  }
  // Outside a ruled row the main text's text did not fit its line.
  if (area == 0 && code == kTextDoesNotFit && !rowOpen) return kMainTextDoesNotFit;
  return code;
}

COldBodySaver::COldBodySaver(CRecordCodec& codec, CDocumentModel& model) : codec_(codec), model_(model) {}

// SaveArea catches this and answers the code, while a codec error passes through SaveArea and is
// turned into a result by SaveOldFormatBody.
void COldBodySaver::Abort(int code) { throw SaveAbort{code}; }

// The marks that an open correction or index range puts on its characters: 0 when no run is open,
// 0x4000 for a run that owns no bits, and 0x6000 with the run's value for one that does.
std::uint32_t COldBodySaver::RunDecoration() const {
  if ((writerFlags_ & kDecorationRun) == 0) return 0;
  return runMask_ == 0 ? 0x4000u : 0x6000u | runValue_;
}

void COldBodySaver::WriteBytes(const std::uint8_t* bytes, int n, std::uint32_t decoration) {
  for (int i = 0; i < n; ++i) out_.Put(bytes[i], decoration);
}

void COldBodySaver::SkipElement() {
  CTextElements elements(store_);
  const std::int32_t length = elements.GetElementLength(in_.Position());
  if (length <= 0) RaiseCodecError();
  in_.Seek(in_.Position() + length);
}

// Area 0 is the main text, 1 the footnote text and 3 a box chain's text in chainStore; other
// numbers raise. The codec's holder for the body is emptied and refilled, and its length is set
// even when the save fails part way.
int COldBodySaver::SaveArea(int area, std::uint16_t chainStore, std::int32_t chainHead) {
  const bool footnote = area == 1;
  const bool chain = area == 3;
  if (area != 0 && !footnote && !chain) RaiseCodecError();
  CTextStoreTable* stores = model_.GetTextStoreTable();
  if (!stores) RaiseCodecError();
  store_ = nullptr;
  const std::uint16_t number = footnote ? CTextStoreTable::kFootnoteText : chain ? chainStore : 0;
  const bool found = stores->GetStore(number, store_) && store_;
  // A document may lack a footnote store: its body is then written empty and the result stays
  // good. The other texts must have their store.
  if (!found && !footnote) RaiseCodecError();
  OldDocumentSide* side = codec_.DocumentSide();
  frames_ = side ? side->Frames() : nullptr;
  haveCompose_ = COldLineComposer::SettingsOf(codec_, compose_);
  linePara_ = OldParaAttrs{};
  OldBodyHolder* holder = codec_.ResetBodyHolder(footnote ? CRecordCodec::kFootnoteBody : 0);
  if (!holder || !out_.Attach(holder->bytes.get(), holder->decorations.get())) RaiseCodecError();
  // One saver writes several texts in turn, so what a text can leave open starts afresh here. A
  // bit left in openMask_ by an aborted or cut text would make the next text's notes and regions
  // abort as out of place.
  lineState_ = LineRecordState{};
  lineFlags_.Reset();
  deferredAnchors_.clear();
  rowFrames_.clear();
  pieces_.clear();
  anchorPieces_.clear();
  anchors_.ClearBlocks();
  writerFlags_ = 0;
  openMask_ = 0;
  runMask_ = 0;
  runValue_ = 0;
  lastBreak_ = -1;
  breakLineStart_ = -1;
  regionStart_ = -1;
  rubyRegion_ = false;
  lineCut_ = false;
  int result = kCodecOk;
  try {
    // The older layouts keep no text past a chain's last box.
    if (chain && side && side->ChainTextFits(chainHead) == 0) Abort(kChainDoesNotFit);
    if (found) {
      BuildAnchors(store_->Number());
      CollectMarks();
      if (!in_.Attach(store_, 0)) RaiseCodecError();
      const std::int32_t count = store_->Count();
      while (in_.Position() < count && *in_.PeekUnit() != kEndUnit) {
        LineItems items;
        rowAt_ = -1;
        lineState_.SetLinePosition(out_.Position());
        // A line with a page control consists of its record, the anchors put off and the pair 0xFE
        // 'E'. Its remaining units are dropped up to and including the break, and neither
        // PlaceFramesAbove nor WriteBodyItems runs for it.
        if (WriteLineStart(items)) {
          WriteLineRecord(items);
          WriteDeferredAnchors();
          const std::uint8_t pair[2] = {kControl, kPageControlLetter};
          WriteBytes(pair, 2, 0);
          // The control's line break is the pair's.
          while (in_.Position() < count && *in_.PeekUnit() != kEndUnit) {
            const char16_t unit = *in_.PeekUnit();
            in_.Advance(1);
            if (IsBreak(unit)) break;
          }
          continue;
        }
        PlaceFramesAbove();
        if (WriteBoxRowParagraph(items)) continue;
        // A break is a pair of two bytes, so a position two past it means that nothing was written
        // since. This has to be asked before WriteLineRecord moves the position on.
        const bool afterBreak = lastBreak_ >= 0 && out_.Position() == lastBreak_ + 2;
        const std::int32_t lineAt = out_.Position();
        WriteLineRecord(items);
        if (rowAt_ >= 0) PutSideItemWords(lineAt);
        WriteDeferredAnchors();
        // A row's cells stand after its block; a line with vertical sides alone is text.
        if (rowAt_ >= 0 && CKeisenTags(store_).IsTagAt(in_.Position())) {
          WriteRuledRow();
          continue;
        }
        // Now past the record and the anchors, the position is where the line's own text begins;
        // -1 marks a line that does not directly follow a break.
        breakLineStart_ = afterBreak ? out_.Position() : -1;
        WriteBodyItems(count);
      }
    }
  } catch (const SaveAbort& abort) {
    result = abort.code;
    // The user is shown the line of the main text that the older layouts
    // cannot hold; a document without a layout or caret keeps its caret.
    if (area == 0 && side && found && IsPositionedFailure(result)) {
      // The failure is answered whether or not its line can be shown.
      static_cast<void>(side->MarkSaveFailure(in_.Position()));
    }
  }
  // The holder gets a length that matches its blocks after an abort too. Marks and anchors are
  // passed on only for a text written to its end, because their positions mean nothing in a cut
  // one.
  out_.Flush();
  holder->length = out_.Position();
  if (result == kCodecOk) HandMarksToCodec(area);
  if (result == kCodecOk && found) EndAnchorPass(holder->length);
  // rowAt_ still belongs to the line at which an abort came, so it tells whether the text failed
  // inside a ruled row.
  return AreaResult(area, result, rowAt_ >= 0);
}

// Takes the tags that head a line: paragraph blocks, page controls and elements anchored in the
// paragraph. It stops at the first unit that is none of these and leaves the reader there. The
// answer tells whether a page control was among them; its code and value are then in item 3.
bool COldBodySaver::WriteLineStart(LineItems& items) {
  bool pageControl = false;
  std::int32_t block = -1;
  for (;;) {
    const std::int32_t pos = in_.Position();
    char16_t head[4] = {};
    if (in_.CopyUnits(head, 4) < 4 || head[0] != kTagOpen) break;
    int kind = 0;
    std::int32_t length = 0;
    if (!GetTagKindAndLength(head, 4, kind, length)) RaiseCodecError();
    if (kind == kParagraphTagKind) {
      block = pos;
      in_.Seek(pos + length);
    } else if (kind == kPageControlTagKind) {
      CPageControlTags tags(store_);
      if (!tags.Bind(store_, pos)) RaiseCodecError();
      PageControlHeader header;
      tags.GetHeader(header);
      std::uint8_t code = 0;
      std::uint8_t value = 0;
      // Item 3 holds a code byte and a value byte. Subtype 1 gives the same {1, 0} as subtype 0
      // with value 0, and the subtypes from 48 to 81 listed here have a code alone.
      switch (header.subtype) {
        case 0:
          if (header.value32 > 2) Abort(kPageControlSubtype0TooLarge);
          code = 1;
          value = static_cast<std::uint8_t>(header.value32);
          break;
        case 1:
          code = 1;
          break;
        case CPageControlTags::kPageBreak: {
          // The page style's old number: its place in the saved table.
          const auto& ids = codec_.PageStyles().ids;
          const auto it = std::find_if(ids.begin(), ids.end(),
                                       [&](std::uint32_t id) { return (id & 0xFFFF) == (header.value32 & 0xFFFF); });
          // A page style that the saved table lacks is written as number 0; an id of 0x00020005
          // gives 2 for key 5.
          code = 2;
          value = it == ids.end() ? 0 : static_cast<std::uint8_t>(*it >> 16);
          break;
        }
        case 34: {
          std::uint16_t id = 0;
          if (codec_.CollectGroupingFileName(static_cast<std::uint16_t>(header.value32), id) != 1 || id == 0) {
            Abort(kCodecCannotWrite);
          }
          code = 11;
          value = static_cast<std::uint8_t>(id);
          break;
        }
        case 48: code = 5; break;
        case 49: code = 6; break;
        case 64: code = 7; break;
        case 65: code = 8; break;
        case 80: code = 9; break;
        case 81: code = 10; break;
        default:
          Abort(kCodecCannotWrite);
      }
      items[3] = {code, value};
      pageControl = true;
      in_.Seek(pos + tags.Length());
    } else if (kind == kElementTagKind) {
      CTextElements elements(store_);
      std::uint32_t flags = 0;
      // An element without this flag is part of the line's text, so the scan ends and
      // WriteBodyItems will meet it.
      if (!elements.GetElementFlags(pos, flags) || (flags & kAnchoredInParagraph) == 0) break;
      // A frame tied to the paragraph goes after the line's record.
      if (elements.GetElementType(pos) == kFrameAnchorKind) {
        const std::int32_t length = elements.GetElementLength(pos);
        if (length <= 0) RaiseCodecError();
        deferredAnchors_.push_back(pos);
        in_.Seek(pos + length);
        continue;
      }
      // Named ranges anchored to the paragraph have a record writer of
      // their own, not part of this conversion.
      Abort(kCodecUnsupported);
    } else {
      break;
    }
  }
  // The block is read after the scan because ItemsOfBlock looks at the reader's position to see
  // whether a ruled tag follows the line's tags. Where several blocks stand in a row, the last one
  // counts.
  if (block >= 0) ItemsOfBlock(block, items);
  if (store_->Number() == CTextStoreTable::kMainText && SummaryBreakAt(in_.Position())) items[kSummaryBreakItem] = {1};
  return pageControl;
}

bool COldBodySaver::SummaryBreakAt(std::int32_t position) const {
  CSummaryRangeTable* table = model_.GetSummaryRanges(0);
  const CSummaryRangeList* summary = table ? table->FindList(CSummaryRangeTable::kSummaryList) : nullptr;
  return summary && summary->IsBreakAt(position);
}

// Turns the records of a paragraph block into numbered items of the line record. A record that is
// absent leaves its item out rather than writing a default, and values the older layouts have no
// room for abort the save.
void COldBodySaver::ItemsOfBlock(std::int32_t pos, LineItems& items) {
  CParaRecordBlock block(store_);
  if (block.AttachAt(pos) != 1) RaiseCodecError();
  // True only for a record that is not empty and was read whole, so data[0] may be used without a
  // check. Uses of later units test the size first.
  const auto read = [&](std::uint16_t code, std::vector<char16_t>& data) {
    std::int32_t length = 0;
    if (block.GetRecordLength(code, length) != 1 || length <= 0) return false;
    data.assign(static_cast<std::size_t>(length), 0);
    std::int32_t count = 0;
    return block.ReadRecord(code, data.data(), length, count) == 1 && count == length;
  };
  std::vector<char16_t> data;
  if (read(para::kStyleKey, data)) {
    const std::uint16_t number = OldStyleNumber(codec_, data[0]);
    if (number != kNoKey) items[0] = {static_cast<std::uint8_t>(number)};
  }
  std::int32_t characters = -1;
  std::uint16_t pitchWord = 0;
  bool pitchSet = false;
  // WordOfPitch answers 0 for a pitch outside the old range, which cannot be told from "no pitch"
  // in the item and therefore aborts.
  if (read(1, data) && data[0] != 0) {
    pitchWord = WordOfPitch(data[0]);
    if (pitchWord == 0) Abort(kPitchOutOfRange);
    pitchSet = true;
  }
  if (read(para::kLineLength, data) && data.size() >= 2 && data[0] != 1) {
    characters = data[1];
    if (characters < 3) Abort(kTooFewCharacters);
  }
  // Length and pitch share one item, and a missing one is 0 in it: a length of 40 characters
  // without a pitch gives {40, 0, 0}. Lengths above 255 are stored as 255.
  if (pitchSet || characters >= 0) {
    items[13] = {static_cast<std::uint8_t>(std::clamp(characters, 0, 255)), static_cast<std::uint8_t>(pitchWord & 0xFF),
                 static_cast<std::uint8_t>(pitchWord >> 8)};
  }
  if (read(para::kLineSpacing, data) && data.size() >= 4) {
    const std::uint16_t first = EncodeIndentWord(data[0], data[1]);
    const std::uint16_t second = EncodeIndentWord(data[2], data[3]);
    items[4] = {static_cast<std::uint8_t>(first & 0xFF), static_cast<std::uint8_t>(first >> 8),
                static_cast<std::uint8_t>(second & 0xFF), static_cast<std::uint8_t>(second >> 8)};
  }
  // The two settings change places: a stored 1 is written as 2, a stored 2 as 1, and other values
  // as 0.
  if (read(36, data)) items[12] = {static_cast<std::uint8_t>(data[0] == 2 ? 1 : data[0] == 1 ? 2 : 0)};
  if (read(38, data) && data.size() >= 5) {
    std::int32_t values[5] = {};
    UnpackIndentValues(data.data(), values);
    // Values measured along the laid-out line need the layout's pitch.
    if (values[0] == 1) Abort(kCodecUnsupported);
    // The values are spread over two items, the fourth and second into item 5, the fifth and third
    // into item 6. Each has one byte there, so -3 is written as 0 and 300 as 255.
    const auto byte = [](std::int32_t v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    items[5] = {byte(values[3]), byte(values[1])};
    items[6] = {byte(values[4]), byte(values[2])};
  }
  // Record 42 sets a mode instead of an item at this point: WriteVariableSpace then writes plain
  // spaces, and a tab unit aborts the save in WriteCharacter.
  if (read(42, data)) writerFlags_ |= kTabsAsSpaces;
  // The item numbers run against the record codes: 44 goes to item 11, 45 to 10 and 46 to 9.
  for (const std::uint16_t code : {44, 45, 46}) {
    if (read(code, data)) items[static_cast<std::uint8_t>(11 - (code - 44))] = {static_cast<std::uint8_t>(data[0] != 0)};
  }
  // The scale is turned round: 0 is written as 8 and 8 as 0. A value above 8 gives no item.
  if (read(para::kStyleLink, data) && data[0] <= 8) items[7] = {static_cast<std::uint8_t>(8 - data[0])};
  for (std::uint16_t code = para::kFirstSmallText; code <= para::kLastSmallText; ++code) {
    if (!read(code, data)) continue;
    std::vector<std::uint8_t> bytes;
    for (const char16_t unit : data) {
      if (unit == 0) break;
      std::uint8_t encoded[kMaxOldCharBytes] = {};
      const int n = EncodeUnitToOld(unit, nullptr, encoded);
      // A character that would take the item over its limit is left out whole, with everything
      // after it, so that no character's code is cut in two.
      if (static_cast<int>(bytes.size()) + n > kMostTextItemBytes) break;
      bytes.insert(bytes.end(), encoded, encoded + n);
    }
    items[static_cast<std::uint8_t>(code)] = bytes;
  }
  std::int32_t length = 0;
  if (block.GetRecordLength(para::kRunText, length) == 1 && length > 0) {
    // The paragraph is a ruled row: its line says so, its cells follow.
    rowAt_ = pos;
    if (CKeisenTags(store_).IsTagAt(in_.Position())) items[1] = {kRuledRowFlag};
    ItemsOfRuledRow(pos, items);
  }
}

void COldBodySaver::WriteLineRecord(const LineItems& items) {
  // Room for the head is kept at the front, and the head is encoded last because its length covers
  // the items as well. An item takes a type byte, a length byte and its data, so three data bytes
  // add five to the record.
  std::vector<std::uint8_t> bytes(kShortHeadSize, 0);
  for (const auto& [type, data] : items) {
    bytes.push_back(type);
    bytes.push_back(static_cast<std::uint8_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
  }
  ShortHead head;
  head.shortKind = kLineRecord;
  head.shortLength = static_cast<std::int16_t>(bytes.size());
  EncodeShortHead(head, bytes.data());
  // The pitch a reader composes this line with: frames count their rows by it.
  linePara_ = OldParaAttrs{};
  // the record was just made; its pitch is all that is read
  if (!items.empty()) static_cast<void>(COldLineComposer::ReadLineRecordAt(bytes, 0, linePara_));
  WriteBytes(bytes.data(), static_cast<int>(bytes.size()), 0);
}

// Writes the text up to limit, the end unit or just past the first break, and answers the units
// consumed. SaveArea calls it for a line; WritePartText calls it with a part's close as the limit,
// so elements inside elements come back here through WriteElementRecord.
std::int32_t COldBodySaver::WriteBodyItems(std::int32_t limit) {
  const std::int32_t begin = in_.Position();
  const std::int32_t written = out_.Position();
  while (in_.Position() < limit) {
    const char16_t unit = *in_.PeekUnit();
    if (unit == kEndUnit) break;
    if (unit == kTagOpen) {
      char16_t head[4] = {};
      int kind = 0;
      std::int32_t length = 0;
      if (in_.CopyUnits(head, 4) < 4 || !GetTagKindAndLength(head, 4, kind, length)) RaiseCodecError();
      if (kind == kElementTagKind) {
        WriteElementRecord();
        MapAnchorsBelow(in_.Position(), out_.Position() - 1);
        // The element's writer sets lineCut_ when the line has to end with it; the flag is used up
        // here so that the next line starts without it.
        if (lineCut_) {
          lineCut_ = false;
          break;
        }
      } else if (kind == kPartTagKind) {
        CTextElements elements(store_);
        // Parts are written by the writer of their element, so a part tag met at this level is
        // passed over with its content.
        const std::int32_t span = elements.GetPartLength(in_.Position());
        if (span <= 0) RaiseCodecError();
        in_.Advance(span);
      } else {
        // Tags of further kinds have no place within a line of the old body; their units are
        // stepped over and leave no bytes.
        in_.Advance(length);
      }
      continue;
    }
    if (unit == kTagClose) {
      // Only the part of a correction or range that a line cut is closed here.
      in_.Advance(kCloseTagUnits);
      if ((writerFlags_ & kDecorationRun) != 0) EndRun();
      continue;
    }
    const std::int32_t first = out_.Position();
    WriteCharacter();
    MapAnchorsBelow(in_.Position(), first);
    if (IsBreak(unit)) break;
  }
  // A region begun in this text and left open ends with it.
  constexpr std::uint32_t kEnclosingElements = 0x6C93;
  // The comparison with written limits this to a region begun during this call. Without it the end
  // of a nested part's text would close a region that the surrounding line still needs.
  if ((writerFlags_ & kRegionPending) != 0 && regionStart_ >= written && (openMask_ & kEnclosingElements) == 0) {
    CloseRegion(out_.Position() - regionStart_);
  }
  return in_.Position() - begin;
}

// The position and length are taken first, because the writers below move the reader about inside
// the element; the seek at the end puts it just past the element whatever they did.
std::int32_t COldBodySaver::WriteElementRecord() {
  const std::int32_t pos = in_.Position();
  CTextElements elements(store_);
  const std::uint16_t kind = elements.GetElementType(pos);
  const std::int32_t length = elements.GetElementLength(pos);
  // A length of 0 would leave the reader on the same tag and WriteBodyItems in an endless loop.
  if (length <= 0) RaiseCodecError();
  // Kinds without a record of their own are written as the text of one part.
  int shownPart = -1;
  // These elements lose their own record and keep the text they show: part 0 for kinds 53 and 72,
  // part 1 for kind 71, whose first part is dropped.
  if (kind == kPageNumberField || kind == kHyperlink) shownPart = 0;
  if (kind == kHorizontalRun) shownPart = 1;
  if (shownPart >= 0) {
    std::int32_t part = elements.GetFirstPartPos(pos);
    for (int i = 0; i < shownPart && part >= 0; ++i) {
      const std::int32_t span = elements.GetPartLength(part);
      part = span > 0 ? part + span : -1;
    }
    // Stepping over a part can land behind the last one, where no part tag stands; the element
    // then leaves nothing in the body.
    if (part >= 0 && elements.IsPartTagAt(part)) {
      const std::int32_t content = elements.GetPartContentStart(part);
      const std::int32_t close = elements.FindPartClose(content);
      if (content < 0 || close < content) RaiseCodecError();
      in_.Seek(content);
      WriteBodyItems(close);
    }
    in_.Seek(pos + length);
    return length;
  }
  // These two return at once because they place the reader themselves. Their part may run over a
  // line's end, and the close tag is then met by a later call of WriteBodyItems, which ends the
  // run; a seek to the element's end would drop the rest of the text.
  if (kind == kInsertionKind || kind == kDeletionKind) return WriteCorrectionRecord(pos, kind);
  if (kind == kIndexKind) return WriteIndexEntryRecord(pos);
  // Has to be asked before the switch, since WriteNoteRecord raises on a negative link.
  if (kind == kFootnoteTextMark && WriteUnlinkedNoteMark(pos)) {
    in_.Seek(pos + length);
    return length;
  }
  switch (kind) {
    case kVariableSpaceKind: WriteVariableSpace(pos); break;
    case kRubyKind: WriteRubyRecord(pos); break;
    case kFootnoteMark:
    case kFootnoteTextMark: WriteNoteRecord(pos, kind); break;
    case kNumberingKind:
    case kNumberingRefKind:
    case kPageRefKind: WriteNumberingRecord(pos, kind); break;
    case kPageRefMarkKind: WritePageRefMarkRecord(pos); break;
    case kEvenSpacingKind: WriteEvenlySpacingRecord(pos); break;
    case kCommentKind: WriteAnnotationRecord(pos); break;
    case kDocInfoFieldKind: WriteDocInfoRecord(pos, kind); break;
    case kNamedRangeKind: WriteNamedRangeRecord(pos); break;
    case kButtonKind: WriteButtonRecord(pos); break;
    case kLeaderKind: WriteLeader(pos); break;
    case kFrameAnchorKind: WriteFrameAnchor(pos); break;
    default:
      if (kind >= kCharFieldKind && kind <= kTimeFieldKind) {
        WriteFieldRecord(pos, kind);
        break;
      }
      // A kind the older format has a record for but that has no writer above aborts the save; a
      // kind it does not know is left out without a word.
      if (HasOldRecord(kind)) Abort(kCodecUnsupported);
      break;
  }
  in_.Seek(pos + length);
  return length;
}

bool COldBodySaver::WriteUnlinkedNoteMark(std::int32_t pos) {
  CTextElements elements(store_);
  char16_t link = 0;
  // The link is a signed 16-bit number, so 0xFFFF is -1 and means no link. An unreadable payload
  // or a real link answers false, and the mark goes on to WriteNoteRecord.
  if (elements.ReadElementPayload(pos, &link, 1) != 1 || static_cast<std::int16_t>(link) >= 0) return false;
  // A mark without a link keeps its place with a fixed text and link 0.
  static constexpr std::uint8_t kText[] = {'N', 'O', 'T', 'E'};
  constexpr auto kTextBytes = static_cast<std::int32_t>(sizeof kText);
  const std::int32_t start = out_.Position();
  WriteBytes(kText, kTextBytes, 0);
  InsertNoteHead(pos, start, kFootnoteTextMark, 0);
  return true;
}

void COldBodySaver::WriteLeader(std::int32_t pos) {
  CTextElements elements(store_);
  const std::int32_t part = elements.FindPart(pos, 0);
  const std::int32_t unit = part >= 0 ? elements.GetPartContentStart(part) : -1;
  if (unit < 0) RaiseCodecError();
  OldDocumentSide* side = codec_.DocumentSide();
  // The leader is as wide as the layout made it: without a layout there is no width to keep.
  const std::int32_t cells = side ? side->LaidOutHalfCells(store_->Number(), unit) : -1;
  if (cells < 0) Abort(kCodecUnsupported);
  CharAttr attr = kDefaultCharAttr;
  static_cast<void>(store_->GetCharAttr(pos, attr));  // none there: the default look
  // These spaces do not pass through WriteCharacter, so the marks of an open correction or range
  // are added here.
  const std::uint32_t decoration = MakeDecorationWord(attr) | RunDecoration();
  for (std::int32_t i = 0; i < cells; ++i) out_.Put(' ', decoration);
}

// Writes one part's content at the output position and answers its bytes, with the measured width
// in width. A negative partPos raises, so callers may hand over FindPart's answer unchecked. The
// reader ends up inside the element and the caller has to move it on.
std::int32_t COldBodySaver::WritePartText(std::int32_t partPos, std::int32_t& width) {
  CTextElements elements(store_);
  const std::int32_t content = partPos >= 0 ? elements.GetPartContentStart(partPos) : -1;
  const std::int32_t close = content >= 0 ? elements.FindPartClose(content) : -1;
  if (content < 0 || close < content) RaiseCodecError();
  const std::int32_t start = out_.Position();
  in_.Seek(content);
  WriteBodyItems(close);
  const std::int32_t bytes = out_.Position() - start;
  width = out_.MeasureWidth(start, bytes, nullptr, nullptr);
  return bytes;
}

// Puts a part head in front of text that is already written, which moves that text up by the
// head's size. The length is a signed 16-bit field that counts the head too, hence the limit of
// 0x7FFF. In a ruby value6 is 1 for the ruby text and 0 for the base.
void COldBodySaver::InsertPartHead(std::int32_t at, std::int32_t bytes, std::int32_t width, std::int16_t value6,
                                   std::int16_t value8) {
  if (bytes + static_cast<std::int32_t>(kPartHeadSize) > 0x7FFF) Abort(kCodecCannotWrite);
  PartHead part;
  part.partMarker = kElementMarker;
  part.partFlags = 0x80;
  part.partLength = static_cast<std::int16_t>(kPartHeadSize + bytes);
  part.values[0] = static_cast<std::int16_t>(width);
  part.values[1] = value6;
  part.values[2] = value8;
  part.values[3] = value8;
  std::uint8_t head[kPartHeadSize] = {};
  EncodePartHead(part, head);
  const std::uint32_t words[kPartHeadSize] = {};
  out_.InsertAt(at, static_cast<std::int32_t>(kPartHeadSize), head, words);
}

// Counts a laid-out size in the line's pitches and drops the remainder. With fromColumn the gap
// before the next column comes off first: size 100, gap 20 and pitch 40 give 80 / 40 = 2, and a
// gap as large as the size gives 0.
std::int32_t COldBodySaver::LaidOutCells(std::int32_t pos, std::int32_t size, bool fromColumn) {
  OldDocumentSide* side = codec_.DocumentSide();
  std::int32_t gap = 0;
  const std::int32_t pitch = side ? side->LaidOutPitch(store_->Number(), pos, gap) : -1;
  // Without a layout there is no pitch to count the width in.
  if (pitch <= 0) Abort(kCodecUnsupported);
  if (fromColumn && gap > 0) size = gap < size ? size - gap : 0;
  return size / pitch;
}

// A variable space may stand in plain text, a region or a correction; another open element aborts
// the save. A width that comes to no cell leaves nothing behind, neither record nor spaces.
void COldBodySaver::WriteVariableSpace(std::int32_t pos) {
  if ((openMask_ & ~(kOpenRegion | kOpenCorrection)) != 0) Abort(kVariableSpaceOutOfPlace);
  char16_t tag[8] = {};
  in_.Seek(pos);
  if (in_.CopyUnits(tag, 8) != 8) RaiseCodecError();
  // Of the tag's units, 5 is the width and 6 and 7 are the flags, low half first. Without the
  // absolute flag the width is in tenths of a cell, so 35 gives 3.
  const std::uint32_t flags = tag[6] | (static_cast<std::uint32_t>(tag[7]) << 16);
  CTextElements elements(store_);
  const std::int32_t part = elements.FindPart(pos, 0);
  const std::int32_t unit = part >= 0 ? elements.GetPartContentStart(part) : -1;
  // An absolute width counts the laid-out line's pitches from the next column on.
  constexpr std::uint32_t kAbsoluteWidth = 0x10;
  const std::int32_t cells = (flags & kAbsoluteWidth) != 0 ? LaidOutCells(unit >= 0 ? unit : pos, tag[5], true)
                                                           : tag[5] / 10;
  CharAttr attr = kDefaultCharAttr;
  if (unit >= 0) static_cast<void>(store_->GetCharAttr(unit, attr));  // none there: the default look
  const std::uint32_t decoration = MakeDecorationWord(attr);
  if ((writerFlags_ & kTabsAsSpaces) != 0) {
    for (std::int32_t i = 0; i < cells; ++i) out_.Put(' ', decoration);
    return;
  }
  if (cells <= 0) return;
  ElementHead head;
  head.marker = kElementMarker;
  head.length = kElementHeadSize;
  head.width = static_cast<std::uint16_t>(cells);
  head.kind = kVariableSpaceKind;
  head.flags = 0x14000;
  std::uint8_t bytes[kElementHeadSize] = {};
  EncodeElementHead(head, bytes);
  // A reader takes an element's look from the first byte of its head, so the other head bytes
  // carry a decoration of 0.
  out_.Put(bytes[0], decoration);
  WriteBytes(bytes + 1, static_cast<int>(kElementHeadSize) - 1, 0);
}

// The old record holds the ruby text first and the base after it, the reverse of the element's
// parts. Each text is written and then gets its part head, and last the element head goes in front
// of both at start.
void COldBodySaver::WriteRubyRecord(std::int32_t pos) {
  CTextElements elements(store_);
  const std::int32_t basePart = elements.FindPart(pos, 0);
  const std::int32_t rubyPart = elements.FindPart(pos, 1);
  if (basePart < 0 || rubyPart < 0) RaiseCodecError();
  // The part flags' bit 1 is an evenly spaced ruby.
  char16_t open[7] = {};
  in_.Seek(basePart);
  if (in_.CopyUnits(open, 7) != 7) RaiseCodecError();
  const bool evenlySpaced = (open[5] & 0x2) != 0;
  const std::int32_t start = out_.Position();
  const std::uint32_t flags = writerFlags_;
  openMask_ |= kOpenRuby;
  rubyRegion_ = false;
  // The ruby text neither ends a pending region nor carries a correction's marks.
  writerFlags_ = (flags & ~(kRegionPending | kDecorationRun)) | kRubyTextMode;
  std::int32_t rubyWidth = 0;
  const std::int32_t rubyBytes = WritePartText(rubyPart, rubyWidth);
  writerFlags_ = flags;
  constexpr std::int16_t kRatio = 1024;
  InsertPartHead(start, rubyBytes, rubyWidth, 1, kRatio);
  // A base wholly in a region puts the whole ruby record inside the region.
  if ((writerFlags_ & kRegionPending) == 0 && (openMask_ & ~(kOpenRuby | kOpenIndexRange)) == 0) {
    const std::int32_t content = elements.GetPartContentStart(basePart);
    const std::int32_t close = content >= 0 ? elements.FindPartClose(content) : -1;
    CharAttr first = kDefaultCharAttr;
    CharAttr last = kDefaultCharAttr;
    if (close > content && store_->GetCharAttr(content, first) && store_->GetCharAttr(close - 1, last) &&
        SwitchOf(first, 22) >= 2 && SwitchOf(last, 22) == 3) {
      // Opened before the base is written, the region is already pending when the base's
      // characters come, so they begin none of their own. While rubyRegion_ is set CloseRegion
      // leaves it open, and it ends with what follows the ruby.
      regionStart_ = start;
      writerFlags_ |= kRegionPending;
      openMask_ |= kOpenRegion;
      rubyRegion_ = true;
    }
  }
  std::int32_t baseWidth = 0;
  // The ruby part's head has been inserted by now, so the base begins after that head and the ruby
  // text.
  const std::int32_t baseStart = start + static_cast<std::int32_t>(kPartHeadSize) + rubyBytes;
  const std::int32_t baseBytes = WritePartText(basePart, baseWidth);
  InsertPartHead(baseStart, baseBytes, baseWidth, 0, kRatio);
  openMask_ &= ~kOpenRuby;
  rubyRegion_ = false;
  if ((writerFlags_ & kRegionPending) != 0 && regionStart_ > start) regionStart_ = start;
  // One element head, two part heads and both texts; the record's length field has 16 bits, so a
  // larger sum aborts.
  const std::int32_t total = static_cast<std::int32_t>(kElementHeadExSize + 2 * kPartHeadSize) + rubyBytes + baseBytes;
  if (total > 0xFFFF) Abort(kCodecCannotWrite);
  ElementHeadEx head;
  head.head.marker = kElementMarker;
  head.head.headFlags = 5;
  head.head.length = static_cast<std::uint16_t>(total);
  // The ruby stands over its base, so the wider of the two sets the width.
  head.head.width = static_cast<std::uint16_t>(std::max(rubyWidth, baseWidth));
  head.head.kind = kRubyKind;
  head.head.flags = 0x128 | (evenlySpaced ? 0x400 : 0);
  head.flags2 = 4;
  head.byte16 = 1;
  head.value26 = -1;
  InsertElementHeadEx(pos, start, head);
}

// Writes a note's text and then its heads, with the stored number of its link in the record. If
// the link table holds a link 0, link 3 is written as 4, otherwise as 3.
void COldBodySaver::WriteNoteRecord(std::int32_t pos, std::uint16_t kind) {
  // A note stands in plain text, evenly spacing or a region only.
  if ((openMask_ & ~(kOpenEvenSpacing | kOpenRegion)) != 0) Abort(kNoteOutOfPlace);
  CTextElements elements(store_);
  char16_t link = 0;
  if (elements.ReadElementPayload(pos, &link, 1) != 1) RaiseCodecError();
  constexpr std::int32_t kExistingOnly = 1;
  ModelFootnoteLinks* links = model_.FootnoteLinks(kExistingOnly);
  if (!links || static_cast<std::int16_t>(link) < 0) RaiseCodecError();
  // Array 0 of the stored links is their head: a link 0 moves every number up.
  const auto number = static_cast<std::int16_t>(link + (links->HoldsLink(0) ? 1 : 0));
  const std::int32_t start = out_.Position();
  const std::uint32_t flags = writerFlags_;
  const std::uint32_t mask = openMask_;
  // Both words are set for the note's text alone and put back from their copies afterwards, which
  // also undoes whatever the text changed in them. The open bit makes a note or numbering inside
  // this text abort as out of place.
  writerFlags_ |= kNoteTextModes;
  openMask_ |= kOpenNoteText | (kind == kFootnoteTextMark ? kOpenFootnoteNumber : 0);
  std::int32_t width = 0;
  static_cast<void>(WritePartText(elements.FindPart(pos, 0), width));  // InsertNoteHead measures it again
  writerFlags_ = flags;
  openMask_ = mask;
  InsertNoteHead(pos, start, kind, number);
}

// Writes the number as text and, when the link is among those stored, turns that text into a
// record that names it. A page reference looks in its own table and a numbering asks the codec.
void COldBodySaver::WriteNumberingRecord(std::int32_t pos, std::uint16_t kind) {
  if ((openMask_ & ~(kOpenEvenSpacing | kOpenRegion)) != 0) Abort(kNoteOutOfPlace);
  CTextElements elements(store_);
  char16_t link = 0;
  if (elements.ReadElementPayload(pos, &link, 1) != 1) RaiseCodecError();
  // The record names a stored link: a link the links' record does not hold
  // (another text's, or one deeper than the older format's seven levels)
  // leaves its text alone.
  std::int32_t number = -1;
  if (kind == kPageRefKind) {
    const CPageRefLinkTable* table = model_.GetPageRefLinks(1);
    if (table && table->FindLink(link)) number = link;
  } else if (kind == kNumberingKind) {
    number = codec_.StoredNumberingLink(link);
  } else if (ModelNumberingLinks* table = codec_.IsBoxChainOperation() ? nullptr : model_.NumberingLinks(1)) {
    // A box chain's text stores no references: there a reference is its text.
    for (const auto& ref : table->OldReferences()) {
      // A reference is kept only if the numbering it points to is stored as well; otherwise a
      // reader would find a reference without a target.
      if (ref.id == link && ref.target >= 0 && codec_.StoredNumberingLink(static_cast<std::uint16_t>(ref.target)) >= 0) {
        number = link;
      }
    }
  }
  const std::int32_t start = out_.Position();
  const std::uint32_t mask = openMask_;
  openMask_ |= kOpenNoteText;
  std::int32_t width = 0;
  static_cast<void>(WritePartText(elements.FindPart(pos, 0), width));  // InsertNoteHead measures it again
  openMask_ = mask;
  // The text is already in the body and stays there as plain characters, since no head is put
  // before it.
  if (number < 0) return;
  // The look is noted only for links that get a record, and the codec holds it under the same
  // number that the head carries.
  const OldLinkLook look = LinkLook(pos, kind, link);
  if (kind == kPageRefKind) {
    codec_.NotePageRefLook(static_cast<std::uint16_t>(number), look);
  } else {
    codec_.NoteNumberingLook(kind == kNumberingRefKind, static_cast<std::uint16_t>(number), look);
  }
  InsertNoteHead(pos, start, kind, static_cast<std::int16_t>(number));
}

// Completes element in place with the defaults of a character style and answers its decoration
// word. The style is the part's, if the part names one, and otherwise the one given by key;
// LinkLook calls this for the completed element and drops the word.
std::uint32_t COldBodySaver::ElementDecoration(CharAttr& element, const CharAttr* part, std::uint32_t* out,
                                               std::uint16_t key) {
  if (part && !CharAttrRef::HasNoCharStyle(*part)) key = part->charStyleKey;
  const CStyleTable* styles = key != CStyleTable::kNoKey ? model_.GetStyleTable() : nullptr;
  const CStyleEntry* style = styles ? styles->FindStyleFormatByKey(key) : nullptr;
  if (style) {
    ApplyStyleDefaults(0, StyleDefaultsOf(style->record), element);
    // The old font the style names carries its own bold and italic.
    constexpr std::uint16_t kNotATableFont = 0x8000;
    const std::uint16_t font = style->record.JapaneseFont;
    std::uint16_t number = 0;
    int first = 0;
    // The font's own bold and italic are taken only while element leaves these switches unset, so
    // a look set on the text wins over the one the font brings.
    int second = 0;
    if ((font & kNotATableFont) == 0 && FontStyleSwitchUnset(element) &&
        codec_.Fonts().FindOldFontNumber(font, -1, -1, number, first, second) == 1) {
      TakeFontStyleFlags(first, second, element);
    }
  }
  const std::uint32_t word = MakeDecorationWordEx(element);
  if (out) *out = word;
  return word;
}

OldLinkLook COldBodySaver::LinkLook(std::int32_t pos, std::uint16_t kind, std::uint16_t link) {
  OldLinkLook look;
  // The character style the element's format names fills the slots its
  // part leaves to it: a numbering's level style, a reference's style.
  std::u16string styleName;
  if (kind == kPageRefKind) {
    if (const CPageRefLinkTable* table = model_.GetPageRefLinks(1)) styleName = table->FormatStyleName();
  } else if (ModelNumberingLinks* table = model_.NumberingLinks(1)) {
    static_cast<void>(kind == kNumberingRefKind ? table->GetNumberingRefStyleName(link, styleName)  // none: no style
                                                : table->GetNumberingStyleName(link, styleName));
  }
  const CStyleTable* styles = styleName.empty() ? nullptr : model_.GetStyleTable();
  const CStyleEntry* style = styles ? styles->FindStyleFormatByName(styleName) : nullptr;
  CharAttr attr = kDefaultCharAttr;
  static_cast<void>(store_->GetCharAttr(pos, attr));  // none there: the element takes the default look
  // Only the completed size and percentages go into the item.
  static_cast<void>(ElementDecoration(attr, nullptr, nullptr, style ? style->key : CStyleTable::kNoKey));
  std::uint8_t none[2] = {};
  int count = 0;
  look.sizeWord = MakeSizeWord(none, attr, &count);
  // The fonts of the part's class slots, found now so that the font table
  // written before the link records lists them.
  CTextElements elements(store_);
  PartFontSet slots;
  const std::int32_t part = elements.FindPart(pos, 0);
  const bool read = part >= 0 && elements.ReadPartFontSet(part, slots);
  // Each slot is filled from the part's own font, then from the style's font for the same slot, in
  // the order Japanese, kana, roman, numeric. A slot with neither, or whose font has no old
  // number, gets kNoOldFont.
  for (std::size_t i = 0; i < look.fonts.size(); ++i) {
    std::uint16_t number = 0;
    int bold = 0;
    int italic = 0;
    std::uint16_t font = read ? slots.fontIds[i] : OldLinkLook::kNoFont;
    if (font == OldLinkLook::kNoFont && style) {
      const StyleFormatRecord& r = style->record;
      const std::uint16_t styleFonts[] = {r.JapaneseFont, r.KanaFont, r.RomanFont, r.NumericFont};
      constexpr std::uint16_t kNotATableFont = 0x8000;
      if ((styleFonts[i] & kNotATableFont) == 0) font = styleFonts[i];
    }
    const bool found = font != OldLinkLook::kNoFont &&
                       codec_.Fonts().FindOldFontNumber(font, 0, 0, number, bold, italic) == 1;
    look.fonts[i] = found ? number : OldLinkLook::kNoOldFont;
  }
  return look;
}

// The record is a bare head with the link in value26. The element's own text is not written;
// WriteElementRecord steps over it afterwards.
void COldBodySaver::WritePageRefMarkRecord(std::int32_t pos) {
  constexpr std::uint32_t kHeld = kOpenEvenSpacing | kOpenRegion | kOpenIndexRange | kOpenCorrection;
  if ((openMask_ & ~kHeld) != 0) Abort(kCodecCannotWrite);
  CTextElements elements(store_);
  char16_t link = 0;
  if (elements.ReadElementPayload(pos, &link, 1) != 1) RaiseCodecError();
  ElementHeadEx head;
  head.head.marker = kElementMarker;
  // In the heads of notes, rubies, regions and this mark, 1 goes with the long head and 4 with
  // parts: 5 for a note, 4 for a region's short head, and 1 here, where no part follows.
  head.head.headFlags = 1;
  head.head.length = static_cast<std::uint16_t>(kElementHeadExSize);
  head.head.kind = kPageRefMarkKind;
  head.head.flags = 0x4020;
  head.flags2 = 0x1902;
  head.value26 = static_cast<std::int16_t>(link);
  InsertElementHeadEx(pos, out_.Position(), head);
}

// Makes a record of the text between start and the output position. The width is measured before
// anything is inserted, as the heads would otherwise be measured along with the text. Both heads
// go in at start, the part head first, so the element head ends up in front of it.
void COldBodySaver::InsertNoteHead(std::int32_t pos, std::int32_t start, std::uint16_t kind, std::int16_t number) {
  const std::int32_t textBytes = out_.Position() - start;
  const std::int32_t width = out_.MeasureWidth(start, textBytes, nullptr, nullptr);
  const std::int16_t kNoteValue = kind == kNumberingKind ? 18 : kind == kFootnoteMark || kind == kFootnoteTextMark ? 66 : 19;
  InsertPartHead(start, textBytes, width, 0, kNoteValue);
  ElementHeadEx head;
  head.head.marker = kElementMarker;
  head.head.headFlags = 5;
  const std::int32_t total = static_cast<std::int32_t>(kElementHeadExSize + kPartHeadSize) + textBytes;
  if (total > 0xFFFF) Abort(kCodecCannotWrite);
  head.head.length = static_cast<std::uint16_t>(total);
  head.head.width = static_cast<std::uint16_t>(width);
  head.head.kind = kind;
  head.head.flags = kind == kFootnoteTextMark ? 0x4027 : kind == kFootnoteMark ? 0x4024 : 0x4020;
  switch (kind) {
    case kNumberingKind: head.flags2 = 0x502; break;
    case kNumberingRefKind: head.flags2 = 0x902; break;
    case kFootnoteMark: head.flags2 = 0x1D02; break;
    default: head.flags2 = 0x1902; break;
  }
  head.value26 = number;
  InsertElementHeadEx(pos, start, head);
}

// Inserts a long head at output position at, moving what stands there up. pos is the element's
// place in the store and supplies the look, which the first byte alone carries.
void COldBodySaver::InsertElementHeadEx(std::int32_t pos, std::int32_t at, const ElementHeadEx& head) {
  std::uint8_t bytes[kElementHeadExSize] = {};
  EncodeElementHeadEx(head, bytes);
  CharAttr attr = kDefaultCharAttr;
  static_cast<void>(store_->GetCharAttr(pos, attr));  // none there: the element takes the default look
  std::uint32_t words[kElementHeadExSize] = {};
  words[0] = MakeDecorationWordEx(attr);
  out_.InsertAt(at, static_cast<std::int32_t>(kElementHeadExSize), bytes, words);
}

// Takes the marks that lie in the store being written; -1 means that a mark has no old position
// yet.
void COldBodySaver::CollectMarks() {
  marks_.clear();
  CMarkTagTable* table = model_.GetMarkTags(0);
  if (!table) return;
  for (std::uint16_t slot = 0; slot < kMarkSlots; ++slot) {
    std::int16_t store = 0;
    std::int32_t position = 0;
    if (table->GetPosition(slot, store, position) && store == static_cast<std::int16_t>(store_->Number())) {
      marks_.push_back({slot, position, -1});
    }
  }
}

// WriteCharacter calls this before it writes, so a mark gets the output position of the first
// character at or after it. A mark at 12 among tags takes the place of the next character, say at
// 15, and one already placed is left alone.
void COldBodySaver::PlaceMarks(std::int32_t textPosition) {
  for (PendingMark& mark : marks_) {
    if (mark.oldPosition < 0 && mark.textPosition <= textPosition) mark.oldPosition = out_.Position();
  }
}

void COldBodySaver::HandMarksToCodec(int area) {
  CMarkTagTable* table = model_.GetMarkTags(0);
  for (PendingMark& mark : marks_) {
    // Marks still open lie behind the last character written and take the end of the body.
    if (mark.oldPosition < 0) mark.oldPosition = out_.Position();
    const std::u16string* name = table ? table->GetName(mark.slot) : nullptr;
    codec_.AddMarkTag(area, mark.slot, mark.oldPosition, name ? name->c_str() : nullptr);
  }
  marks_.clear();
}

// Writes the unit at the reader and answers the units consumed, 0 at the end unit. Marks are
// placed and a region begun or ended first, so that their positions stand before the character's
// bytes. A character may bring a font escape, then a size escape, then its code, all with one
// decoration word.
std::int32_t COldBodySaver::WriteCharacter() {
  const char16_t unit = *in_.PeekUnit();
  const CharAttr attr = *in_.PeekAttr();
  if (unit == kEndUnit) return 0;
  PlaceMarks(in_.Position());
  // Region marks: value 2 a character inside a region, 3 its last one.
  const int region = IsBreak(unit) || (openMask_ & kOpenCorrection) != 0 ? 0 : SwitchOf(attr, 22);
  // A break and a character in a correction count as outside a region, so a pending region ends
  // before them. Value 3 ends it behind the character, which is why that close waits until the
  // bytes are written.
  bool closeAfter = false;
  if (region >= 2) {
    // A region begins only in plain text: one inside an element's text would
    // cut into the element's record.
    if ((writerFlags_ & (kRegionPending | kRubyTextMode)) == 0 && (openMask_ & ~kOpenIndexRange) == 0) {
      regionStart_ = out_.Position();
      writerFlags_ |= kRegionPending;
      openMask_ |= kOpenRegion;
    }
    closeAfter = region == 3;
  } else if ((writerFlags_ & kRegionPending) != 0) {
    CloseRegion(out_.Position() - regionStart_);
  }
  if (unit == kControlUnit) {
    // The control unit travels as an element record of its own kind, with
    // the tail an older reader expects of it.
    ElementHeadEx head;
    head.head.marker = kElementMarker;
    head.head.headFlags = 1;
    head.head.length = kElementHeadExSize;
    head.head.kind = kOldControlKind;
    head.head.flags = 0x20;
    head.value26 = -1;
    std::uint8_t bytes[kElementHeadExSize] = {};
    EncodeElementHeadEx(head, bytes);
    WriteBytes(bytes, kElementHeadExSize, 0);
    in_.Advance(1);
    return 1;
  }
  std::uint32_t decoration = MakeDecorationWord(attr);
  // A printer font from 1 to 4 takes the place of the word's low four bits: 0x4007 with printer
  // font 2 becomes 0x4002.
  if (const int printer = codec_.GetPrinterFontIndex(attr.charStyleKey); printer >= 1 && printer <= 4) {
    decoration = (decoration & ~0xFu) | static_cast<std::uint32_t>(printer);
  }
  // Inside a correction or range its marks replace the bits it owns; a break carries none.
  if ((writerFlags_ & kDecorationRun) != 0) {
    decoration &= ~runMask_;
    if (!IsBreak(unit)) decoration |= RunDecoration();
  }
  if (unit == 9) {
    if ((writerFlags_ & kTabsAsSpaces) != 0) Abort(kCodecUnsupported);
    WriteBytes(&kTabByte, 1, decoration);
  } else if (IsBreak(unit)) {
    // SaveArea compares this with the position at the next line's start to learn whether that line
    // directly follows a break.
    lastBreak_ = out_.Position();
    const std::uint8_t pair[2] = {kControl, LetterOfBreak(unit)};
    WriteBytes(pair, 2, decoration);
  } else {
    std::uint16_t number = 0;
    bool hasNumber = false;
    platform::TexFontBlock block{};
    // A look belongs to the character, whatever font it takes its face
    // from; value 3 of these switches is "off".
    const int bold = LookSwitchOn(SwitchOf(attr, 26)) ? 1 : -1;
    const int italic = LookSwitchOn(SwitchOf(attr, 28)) ? 1 : -1;
    if (attr.fontId != kNoKey && (writerFlags_ & kNoFontEscapes) == 0) {
      int flag1 = 0;
      int flag2 = 0;
      // One face record serves every character of the face: a character
      // whose look is set carries it in its own bits and names the plain
      // face, so that the face record gives no look to the others.
      const int faceBold = SwitchOf(attr, 26) != 0 ? 0 : -1;
      const int faceItalic = SwitchOf(attr, 28) != 0 ? 0 : -1;
      hasNumber =
          codec_.Fonts().FindOldFontNumber(attr.fontId, faceBold, faceItalic, number, flag1, flag2, &block) == 1;
    }
    if (bold > 0) decoration |= 0x10;
    if (italic > 0) decoration |= 0x40;
    std::uint8_t bytes[kMaxOldCharBytes + 1] = {};
    std::uint8_t encoded[kMaxOldCharBytes] = {};
    bool lost = false;
    int n = EncodeUnitToOld(unit, hasNumber ? &block : nullptr, encoded, nullptr, &lost);
    std::copy_n(encoded, n, bytes);
    // A character outside the format's set is named to the user; a pair of
    // surrogates is one character and takes one full-width space.
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    char16_t pair[2] = {};
    const char16_t next = high && in_.CopyUnits(pair, 2) == 2 ? pair[1] : char16_t{0};
    if (high && next >= 0xDC00 && next <= 0xDFFF) {
      // The pair is reported as one character: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
      // 0x1F600. The bytes written below for the high half stand for both.
      codec_.NoteUnkeptCharacter(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (next - 0xDC00));
      pairOpen_ = true;
    } else if (low && pairOpen_) {
      pairOpen_ = false;
      // The low half adds no bytes, but it can be the last unit of a region, so the region is
      // closed before it is passed over.
      if (closeAfter) CloseRegion(out_.Position() - regionStart_);
      in_.Advance(1);
      return 1;
    } else if (lost) {
      codec_.NoteUnkeptCharacter(unit);
    }
    const std::uint16_t size =
        (writerFlags_ & kRubyTextMode) != 0 ? kRubyTextSizeWord : MakeSizeWord(bytes, attr, &n);
    // A unit whose bytes a reader takes for an escape, a record or a control
    // would change the body's structure.
    if (n <= 0 || IsStructuralByte(bytes[0]) || (n == 1 && bytes[0] == kCodedChar)) Abort(kCodecCannotWrite);
    const std::uint8_t half = HalfWidthByte(unit);
    // A full-width sign at half width is written as its single byte and needs neither escape:
    // 0xFF21 with size word 1 becomes 0x41.
    if (n == 2 && size == kHalfWidthWord && half != 0) {
      WriteBytes(&half, 1, decoration);
    } else {
      // Three-byte codes that begin 0x1C 0x22 take no font escape, whatever font the character
      // has.
      const bool special = (n == 3 && bytes[0] == 0x1C && bytes[1] == 0x22);
      const bool wordChar = IsOldWordChar(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(n)));
      if (hasNumber && !special && (wordChar || (number & 0xFFF) < kProportionalFonts)) {
        // The number follows the escape byte low byte first, so font 0x0123 is written 0x11 0x23
        // 0x01; the size escape below has the same form.
        const std::uint8_t escape[3] = {kFontEscape, static_cast<std::uint8_t>(number & 0xFF),
                                        static_cast<std::uint8_t>(number >> 8)};
        WriteBytes(escape, 3, decoration);
      }
      if (size != 0) {
        const std::uint8_t escape[3] = {kSizeEscape, static_cast<std::uint8_t>(size & 0xFF),
                                        static_cast<std::uint8_t>(size >> 8)};
        WriteBytes(escape, 3, decoration);
      }
      WriteBytes(bytes, n, decoration);
    }
  }
  if (closeAfter) CloseRegion(out_.Position() - regionStart_);
  in_.Advance(1);
  return 1;
}

// Makes a region record of the n bytes from regionStart_ on. Nothing happens when no region is
// pending, so callers may ask for the close more than once.
void COldBodySaver::CloseRegion(std::int32_t n) {
  if ((writerFlags_ & kRegionPending) == 0) return;
  // A region over a ruby's base closes after the ruby.
  if ((openMask_ & kOpenRuby) != 0 && rubyRegion_) return;
  // The region's own bit is cleared first; whatever is then left in openMask_, apart from an index
  // range, means that the region would end inside another element's record, and the save aborts.
  openMask_ &= ~kOpenRegion;
  if ((openMask_ & ~kOpenIndexRange) != 0) Abort(kRegionOutOfPlace);
  if (regionStart_ < 0 || n < 0) RaiseCodecError();
  const std::int32_t width = out_.MeasureWidth(regionStart_, n, nullptr, nullptr);
  constexpr std::int16_t kRatio = 1024;
  InsertPartHead(regionStart_, n, width, 0, kRatio);
  ElementHead head;
  head.marker = kElementMarker;
  head.headFlags = 4;
  // InsertPartHead has already refused an n that does not fit its signed length, so the sum fits
  // these 16 bits.
  head.length = static_cast<std::uint16_t>(n + static_cast<std::int32_t>(kElementHeadSize + kPartHeadSize));
  head.width = static_cast<std::uint16_t>(width);
  head.kind = kRegionKind;
  head.flags = 0x900;
  std::uint8_t bytes[kElementHeadSize] = {};
  EncodeElementHead(head, bytes);
  const std::uint32_t words[kElementHeadSize] = {};
  out_.InsertAt(regionStart_, static_cast<std::int32_t>(kElementHeadSize), bytes, words);
  writerFlags_ &= ~kRegionPending;
  regionStart_ = -1;
}

// Saves the bodies in a fixed order: frame check, main and footnote text, box chains, frame links,
// streams. The first result that is not kCodecOk is answered at once, and exceptions for memory
// and codec errors become results here, so neither kind leaves this function.
int SaveOldFormatBody(CRecordCodec& codec, CDocumentModel& model) {
  try {
    OldDocumentSide* side = codec.DocumentSide();
    OldFrameTarget* frames = side ? side->Frames() : nullptr;
    // Frames the bodies cannot carry are refused before anything is written,
    // those the text never meets (on the page) included.
    for (std::int32_t index = 0; frames && index < frames->FrameCount(); ++index) {
      OldSavedFrame frame;
      if (!frames->DescribeFrame(index, frame)) continue;
      // Figures are exempt from the check when the codec writes version-3 layouts.
      if (codec.UsesVersion3Layouts() && frame.kind == OldSavedFrame::kFigure) continue;
      if (const int refused = RefusedFrameMode(frame); refused != 0) return refused;
    }
    COldBodySaver saver(codec, model);
    // The same saver serves both texts, and SaveArea clears pieces_ when it begins, so the ruled
    // line pieces of one text are collected before the next is saved.
    for (const int area : {0, 1}) {
      if (const int result = saver.SaveArea(area); result != kCodecOk) return result;
      if (!saver.CollectRuledLinePieces(area)) return kCodecCannotWrite;
    }
    if (codec.DeferredResult() != kCodecOk) return codec.DeferredResult();
    // The chain heads are known only after the main and footnote texts have been written, and the
    // chains are not begun if the codec has put off a failure until now.
    for (const std::int32_t head : saver.ChainHeads()) {
      if (const int result = SaveBoxChainText(codec, model, head); result != kCodecOk) return result;
    }
    // A link to a frame that got no record would name another frame's record.
    const auto& made = saver.MadeFrames();
    for (const std::int32_t index : made) {
      OldSavedFrame frame;
      if (!frames || !frames->DescribeFrame(index, frame)) return kCodecCannotCreate;
      for (const std::int32_t link : {frame.prev, frame.next}) {
        // A negative link means no neighbour. With records made for frames 2 and 5, a link from 2
        // to 5 is kept, while one from 5 to 7 ends the save.
        if (link >= 0 && std::find(made.begin(), made.end(), link) == made.end()) return kCodecCannotCreate;
      }
    }
    if (!codec.RemapFrameLinks() || !codec.ShrinkFrameRecords()) return kCodecCannotCreate;
  } catch (const std::bad_alloc&) {
    return kCodecNoMemory;
  } catch (const CodecError&) {
    // The codec's own pending result says more than the exception does, so it is preferred; the
    // general code is used when there is none.
    return codec.PendingResult() != kCodecOk ? codec.PendingResult() : kCodecCannotWrite;
  }
  // Reached only when the texts, the chains and the frame links have all succeeded, so a save that
  // failed above does not get as far as writing streams.
  return codec.WriteStreams();
}

}  // namespace mavo::ovmavo::oldformat
