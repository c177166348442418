/*
 * Converts the old format's body bytes and their parallel decoration words into character units in
 * the model's text stores. LoadOldFormatBody takes the main text, then the footnote text, then the
 * box chains through loaders of their own; these texts go through ConvertInto, which walks the
 * composed lines. A line's format record becomes paragraph records first, then its characters and
 * elements are read, and an element's text can run through the same item loop again. textFlags_,
 * held spaces and noted marks carry state between these steps. The writer must be detached while
 * records or tags are inserted directly.
 */
#include "editor-control/docfile/oldformat/old_body_loader.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <new>
#include <vector>

#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/element_heads.h"
#include "editor-control/docfile/oldformat/format_records.h"
#include "editor-control/docfile/oldformat/old_document_side.h"
#include "editor-control/docfile/oldformat/old_frame_target.h"
#include "editor-control/docfile/oldformat/old_line_composer.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/ruled_pieces.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/tables/summary_range_table.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_part_rules.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/paragraphs/para_props.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/fonts/old_font_records.h"

namespace mavo::ovmavo::oldformat {
namespace {

// 0x11 and 0x12 each lead a three-byte escape, the byte and a little-endian word; 0xFE leads a
// two-byte control whose second byte is a letter. 0x1F belongs at a line's head and is an error
// among the items of its body.
constexpr std::uint8_t kFontEscape = 0x11;
constexpr std::uint8_t kSizeEscape = 0x12;
constexpr std::uint8_t kLineRecord = 0x1F;
constexpr std::uint8_t kControl = 0xFE;
constexpr std::uint8_t kFirstIgnoredLetter = 0x50;
constexpr char16_t kLineEnd = 10;
constexpr char16_t kSpace = 0x20;
constexpr std::uint32_t kWordIgnored = 0x80008000u;
constexpr std::uint32_t kPrinterFontBits = 0xF;
constexpr std::uint16_t kNoKey = 0xFFFF;
constexpr std::uint16_t kAbsolutePitch = 0x8000;
constexpr std::uint16_t kOldControlKind = 28;
constexpr std::uint16_t kRubyKind = 5;
constexpr std::uint32_t kRubyFlags = 0x2000205;
constexpr std::uint16_t kVariableSpaceKind = 9;
constexpr std::uint32_t kVariableSpaceFlags = 0x90000F;
constexpr std::uint16_t kNumberingKind = 10;
constexpr std::uint16_t kNumberingRefKind = 11;
constexpr std::uint32_t kNumberingFlags = 0x20100187;
constexpr std::uint32_t kNumberingRefFlags = 0x100187;
constexpr std::uint16_t kPageRefMarkKind = 12;
constexpr std::uint16_t kIndexKind = 17;
constexpr std::uint16_t kPageRefKind = 13;
constexpr std::uint32_t kPageRefMarkFlags = 0x582;
constexpr std::uint32_t kPageRefFlags = 0x100187;
constexpr std::uint16_t kFootnoteMark = 14;
constexpr std::uint16_t kFootnoteTextMark = 15;
constexpr std::uint32_t kFootnoteMarkFlags = 0x100187;
constexpr std::uint32_t kFootnoteTextFlags = 0x300D87;
// Head flags of an element record.
constexpr std::uint8_t kHasTail = 0x1;
constexpr std::uint8_t kHasParts = 0x4;
constexpr char16_t kControlUnit = 4;

// Element flags that, with a width of 0, mark a record nobody reads.
constexpr std::uint32_t kHiddenFlags = 0x300;

// The old kinds a reader exists for in the older format; any other kind is
// stepped over by its length.
bool IsReadKind(std::uint16_t kind) {
  switch (kind) {
    case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 17:
    case 18: case 19: case 20: case 21: case 23: case 25: case 26: case 27: case 28: case 29: case 32: case 33:
    case 34: case 37: case 64:
      return true;
    default:
      return false;
  }
}

bool IsFieldKind(std::uint16_t kind) { return (kind >= 18 && kind <= 21) || kind == 29; }
constexpr std::uint16_t kOldDocInfoKind = 37;
constexpr std::uint16_t kOldAnnotationKind = 27;
constexpr std::uint16_t kOldSpacingKind = 6;
constexpr std::uint16_t kEvenSpacingKind = 7;
constexpr std::uint16_t kRegionKind = 8;
constexpr std::uint16_t kFillKind = 64;
constexpr std::uint16_t kOldNamedRangeKind = 23;
constexpr std::uint16_t kOldButtonKind = 34;
constexpr std::uint16_t kOldInsertionKind = 25;
constexpr std::uint16_t kOldDeletionKind = 26;
constexpr std::uint16_t kOldObjectKind = 32;
constexpr std::uint16_t kOldSecondObjectKind = 33;
// Objects anchored in their line carry element flag bit 17.
constexpr std::uint32_t kLineAnchoredFlag = 0x20000;
// Kinds 32 and 33 with the anchor flag clear go to ReadFrameAnchorRecord instead; 16, 35 and 36
// without it leave nothing, since IsReadKind does not list them.
bool IsLineAnchorKind(std::uint16_t kind) { return kind == 16 || kind == 32 || kind == 33 || kind == 35 || kind == 36; }
constexpr std::uint32_t kBothStrikeBits = 0xC00000;
constexpr int kCorrectionStrike = 7;
using part_rules::IsBreakUnit;

// Numbered kinds that stand for nothing without a width.
bool IsNumberedKind(std::uint16_t kind) { return kind == 10 || kind == 11 || kind == 13 || kind == 14 || kind == 15; }

// Reached only with letters below 0x50, since ReadCharacter drops the rest before it. A letter
// without a case of its own is a line end.
char16_t UnitOfControl(std::uint8_t letter) {
  switch (letter) {
    case 'B': return 12;
    case 'C': return 11;
    case 'D': return 18;
    case 'I': return 13;
    default: return kLineEnd;
  }
}

// Line-format items and the paragraph records they become.
namespace item {
// These number the items inside an old line record; the record namespace below numbers what they
// are stored as, and the two do not match: item 13 becomes records 1 and 2, item 12 record 36.
constexpr std::uint8_t kStyle = 0;
constexpr std::uint8_t kRuled = 1;
constexpr std::uint8_t kSides = 2;
constexpr std::uint8_t kPageControl = 3;
constexpr std::uint8_t kIndents = 4;
constexpr std::uint8_t kLeft = 5;
constexpr std::uint8_t kRight = 6;
constexpr std::uint8_t kLevel = 7;
constexpr std::uint8_t kSummaryBreak = 8;
constexpr std::uint8_t kFlag46 = 9;
constexpr std::uint8_t kFlag45 = 10;
constexpr std::uint8_t kFlag44 = 11;
constexpr std::uint8_t kAlignment = 12;
constexpr std::uint8_t kPitch = 13;
constexpr std::uint8_t kFirstText = 128;
constexpr std::uint8_t kLastText = 134;
}  // namespace item
namespace record {
constexpr std::uint16_t kPitch = 1;
constexpr std::uint16_t kCharacters = 2;
constexpr std::uint16_t kIndents = 32;
constexpr std::uint16_t kAlignment = 36;
constexpr std::uint16_t kSides = 38;
constexpr std::uint16_t kLevel = 80;
}  // namespace record
constexpr int kLevelBase = 8;
constexpr int kMostLevel = 7;

// With the top bit set the low 15 bits are a measure, scaled by 5/2 and given kind 8: 0x8064 holds
// 100 and gives 250. Otherwise the word itself is the kind with value 0, and a word of 8 or more
// becomes kind 0.
void DecodeIndentWord(std::uint16_t word, char16_t& kind, char16_t& value) {
  if ((word & 0x8000) != 0) {
    kind = 8;
    value = static_cast<char16_t>((word & 0x7FFF) * 5 / 2 + ((word & 0x2) != 0 ? 1 : 0));
  } else {
    kind = static_cast<char16_t>(word < 8 ? word : 0);
    value = 0;
  }
}

// v × 5 / 2, one more when v is odd and its rounding through 1/254 asks.
std::int32_t ReadUnit(std::int32_t v) { return v * 5 / 2 + ((v & 1) != 0 && v * 720 % 1016 >= 508 ? 1 : 0); }

}  // namespace

// An absolute word carries its pitch in the low 15 bits: 0x8064 gives 250. Any other word picks a
// preset by its two low bits, where 0 and 3 both mean the first. Presets are in the stored unit
// too, so they pass through the same scaling.
std::int32_t PitchOfWord(std::uint16_t word, const std::int32_t (&presets)[3]) {
  if ((word & kAbsolutePitch) != 0) return ReadUnit(word & 0x7FFF);
  const int code = word & 3;
  const std::int32_t g = code == 1 ? presets[1] : code == 2 ? presets[2] : presets[0];
  return ReadUnit(g);
}

// The inverse of the absolute case in whole-number steps: 250 gives 18127 / 254 = 71, then 71 ×
// 127 + 45 = 9062, and 9062 / 90 = 100, so 0x8064. A result outside 71 to 706 returns 0, which
// PitchOfWord reads as the first preset. The order of the divisions decides the rounding, so the
// expression must not be simplified.
std::uint16_t WordOfPitch(std::int32_t pitch) {
  constexpr std::int32_t kLeast = 71;
  constexpr std::int32_t kMost = 706;
  const std::int32_t q = ((pitch * 72 + 127) / 254 * 127 + 45) / 90;
  if (q < kLeast || q > kMost) return 0;
  return static_cast<std::uint16_t>(kAbsolutePitch | q);
}

COldBodyLoader::COldBodyLoader(CRecordCodec& codec, CDocumentModel& model)
    : codec_(codec), model_(model), frames_(codec.DocumentSide() ? codec.DocumentSide()->Frames() : nullptr) {}

// Lets a helper that edits the store directly work at the writer's place. The flush comes first,
// so buffered units are in the store and the position returned counts them. Reattach has to follow
// before anything more is put out.
CTextStore& COldBodyLoader::DetachWriter(std::int32_t& at) {
  out_.Flush();
  at = out_.Position();
  CTextStore* store = out_.Detach();
  if (!store) RaiseCodecError();
  return *store;
}

// The position has to include the units inserted meanwhile, or the text that follows would land
// ahead of them.
void COldBodyLoader::Reattach(CTextStore& store, std::int32_t at) {
  if (!out_.Attach(&store, at)) RaiseCodecError();
}

void COldBodyLoader::ConvertLines(COldLineComposer& lines) {
  const bool footnote = lines.TextKind() == 1;
  if (lines.TextKind() != 0 && !footnote) RaiseCodecError();
  CTextStoreTable* stores = model_.GetTextStoreTable();
  CTextStore* store = nullptr;
  if (!stores || !stores->GetStore(footnote ? CTextStoreTable::kFootnoteText : 0, store) || !store) RaiseCodecError();
  ConvertInto(lines, *store, footnote ? kFootnoteText : kMainText, footnote ? CRecordCodec::kFootnoteBody : 0,
              footnote ? 0 : -1);
}

void COldBodyLoader::BreakSummaryRangesAt(std::int32_t position) {
  // An older text brings no summary ranges of its own: then there is
  // nothing the break could end, and it is stepped over.
  CSummaryRangeTable* table = model_.GetSummaryRanges(0);
  CSummaryRangeList* summary = table ? table->FindList(CSummaryRangeTable::kSummaryList) : nullptr;
  if (!summary || position <= 0) return;
  // A break is needed only when the units on both sides of the position belong to the same range.
  // Two different ranges, or no range before it, leave nothing to split.
  const std::int32_t open = summary->IndexOf(position - 1);
  if (open < 0 || open != summary->IndexOf(position)) return;
  // The run open on the line before ends with it.
  if (!summary->SplitAt(position - 1)) RaiseCodecError();
}

void COldBodyLoader::ConvertChainLines(COldLineComposer& lines, std::uint16_t number) {
  CTextStoreTable* stores = model_.GetTextStoreTable();
  CTextStore* store = nullptr;
  if (!stores || !stores->GetStore(number, store) || !store) RaiseCodecError();
  // Holder 0 of this loader's codec is the chain's own text, since LoadBoxChainText builds the
  // loader on the chain's codec.
  ConvertInto(lines, *store, kChainText, 0, -1);
}

void COldBodyLoader::ConvertInto(COldLineComposer& lines, CTextStore& store, std::uint32_t flags, int which,
                                 std::int32_t at) {
  textFlags_ = flags;
  const OldBodyHolder& holder = codec_.BodyHolder(which);
  if (holder.length > 0 && !in_.Attach(holder.bytes.get(), holder.decorations.get(), holder.length)) RaiseCodecError();
  if (!out_.Attach(&store, at)) RaiseCodecError();
  marks_.clear();
  std::int32_t lineNumber = 0;
  for (OldLineEntry& line : lines.Lines()) {
    // Taken before the line is read, so it points in front of the line's paragraph records;
    // ReadRuledPieces gets these positions at the end.
    line.textPosition = out_.Position();
    line_ = &line;
    in_.Seek(line.start);
    if (line.pageControl) {
      ReadPageControlLine(line);
    } else {
      // Runs after the seek, since it gives marks the reader's position, and before the body,
      // whose characters then pick the marks up.
      PlaceLineMarks(lineNumber);
      ReadLineBody(line);
    }
    ++lineNumber;
  }
  line_ = nullptr;
  // Spaces held on the last line are put out here, as no line end came to drop them. Marks left
  // over are noted after this, so they stand behind the spaces and the end of an open run.
  FlushPendingSpaces();
  // A correction still open at the text's end ends there.
  if ((textFlags_ & kOpenRun) != 0) EndOpenRun();
  NoteRemainingMarks();
  out_.Flush();
  static_cast<void>(out_.Detach());  // the store stays its owner's
  in_.Detach();
  ApplyMarkPositions(store.Number());
  // Compares the parameter, not textFlags_, which may have gained state bits on the way.
  if (flags == kMainText && mergeFields_ > 0) codec_.SetMergeRecordCountForVersion3(mergeFields_);
  std::vector<std::int32_t> positions;
  positions.reserve(lines.Lines().size());
  for (const OldLineEntry& line : lines.Lines()) positions.push_back(line.textPosition);
  ReadRuledPieces(codec_, model_, which == CRecordCodec::kFootnoteBody ? 1 : 0, store.Number(), positions);
}

// A mark whose position lies past the end of the old text is placed by line instead: when its
// first kept value equals this line's number, it gets the byte position where the line starts. A
// mark with a position inside the text is left alone.
void COldBodyLoader::PlaceLineMarks(std::int32_t lineNumber) {
  const bool footnote = (textFlags_ & kFootnoteText) != 0;
  const std::int32_t length = codec_.BodyHolder(footnote ? CRecordCodec::kFootnoteBody : 0).length;
  for (std::size_t i = 0; i < codec_.MarkTagCount(); ++i) {
    OldMarkTag tag;
    if (codec_.CopyMarkTag(static_cast<int>(i), tag) != 1) continue;
    const bool second = (tag.flags & OldMarkTag::kSecondGroup) != 0;
    if (second == footnote && tag.keptA == lineNumber && tag.position > length) {
      codec_.SetMarkTagPosition(static_cast<int>(i), in_.Position());
    }
  }
}

void COldBodyLoader::NoteMarkPositions(std::int32_t oldPosition) {
  // Mark tags belong to the main and footnote texts only.
  if ((textFlags_ & kChainText) != 0) return;
  const bool footnote = (textFlags_ & kFootnoteText) != 0;
  // oldPosition is an exclusive limit, so callers pass start + 1 to take in a mark on the byte at
  // start. Each mark found is paired with the writer's position, so this has to run just before
  // the unit is put out. At kMostPlacedMarks the walk stops with the cursor where it is.
  while (marks_.size() < kMostPlacedMarks) {
    const int index = codec_.NextMarkTagBefore(oldPosition, footnote);
    if (index < 0) break;
    marks_.push_back({index, out_.Position()});
  }
}

void COldBodyLoader::NoteRemainingMarks() {
  if ((textFlags_ & kChainText) != 0) return;
  const bool footnote = (textFlags_ & kFootnoteText) != 0;
  while (marks_.size() < kMostPlacedMarks) {
    const int index = codec_.NextMarkTag(footnote);
    if (index < 0) break;
    marks_.push_back({index, out_.Position()});
  }
}

void COldBodyLoader::ApplyMarkPositions(std::uint16_t store) {
  if (marks_.empty()) return;
  std::sort(marks_.begin(), marks_.end(), [&](const PlacedMark& a, const PlacedMark& b) {
    return codec_.GetMarkTagSlot(a.index) < codec_.GetMarkTagSlot(b.index);
  });
  CMarkTagTable* table = model_.GetMarkTags(1);
  if (!table) RaiseCodecError();
  bool failed = false;
  for (const PlacedMark& mark : marks_) {
    OldMarkTag tag;
    if (codec_.CopyMarkTag(mark.index, tag) != 1) continue;
    std::u16string name;
    if (tag.name[0] != 0) {
      char16_t units[OldMarkTag::kNameSize + 2] = {};
      const std::size_t n = ConvertOldName(std::span<const std::uint8_t>(tag.name, OldMarkTag::kNameSize + 1), units);
      name.assign(units, n);
    }
    // A failed entry does not stop the others: the remaining marks are still set and the list
    // cleared before the error is raised.
    if (!table->SetEntry(tag.slot, static_cast<std::int16_t>(store), mark.position, name.empty() ? nullptr : &name)) {
      failed = true;
      continue;
    }
    table->PinKey(tag.slot);
  }
  marks_.clear();
  if (failed) RaiseCodecError();
}

std::int32_t COldBodyLoader::ReadLineBody(const OldLineEntry& line) {
  textFlags_ &= ~kRuledLine;
  heldSpaces_ = 0;
  std::int32_t n = line.length;
  if (line.hasRecord) {
    CloseOpenRun(true);
    const std::int32_t used = ReadLineFormatRecord(line);
    n -= used;
    // Entries left by ReadLineFormatRecord mean the line has ruled cells, and the row reader takes
    // the body. kRuledArrays goes off on each way out of this method, since it changes how sizes
    // and spaces of this one line are read.
    if (!ruledEntries_.empty()) {
      ReadRuledRowBody(line, line.start + used);
      ruledEntries_.clear();
      textFlags_ &= ~kRuledArrays;
      return n;
    }
    if (n <= 0) {
      textFlags_ &= ~kRuledArrays;
      return 0;
    }
  }
  const std::int32_t consumed = ReadBodyItems(n, line.start + line.length);
  textFlags_ &= ~kRuledArrays;
  return consumed;
}

// Reads n bytes' worth of items from the reader's place; end is the absolute position no element
// record may cross. Element readers call it again for the text of their parts, with that part's
// end, so nested records stay inside their part.
std::int32_t COldBodyLoader::ReadBodyItems(std::int32_t n, std::int32_t end) {
  std::int32_t consumed = 0;
  while (consumed < n) {
    CloseOpenRun(false);
    const std::uint8_t b = in_.PeekByte();
    if (b == kElementMarker) {
      consumed += ReadElementRecord(end);
    } else if (b == kLineRecord) {
      RaiseCodecError();
    } else {
      consumed += ReadCharacter();
    }
  }
  return consumed;
}

// Picks a reader by the old kind. A record that is hidden, or of a kind no branch here takes,
// leaves nothing in the text and is stepped over by its length.
std::int32_t COldBodyLoader::ReadElementRecord(std::int32_t end) {
  ElementHead head;
  const std::int32_t start = in_.Position();
  if (DecodeElementHead(in_.Need(static_cast<std::int32_t>(kElementHeadSize)), kElementHeadSize, head) == 0) {
    RaiseCodecError();
  }
  // A length shorter than its head, or reaching past the line, would loop or
  // read what is not the record's.
  if (head.length < kElementHeadSize || start + head.length > end) RaiseCodecError();
  // ReadCharacter holds back spaces of a ruled line only at depth 0, so spaces inside an element
  // are put out at once.
  ++depth_;
  const bool hidden = (head.flags & kHiddenFlags) != 0 && head.width == 0;
  const bool numberedWithoutWidth = IsNumberedKind(head.kind) && head.width == 0;
  if (!hidden && head.kind == kOldControlKind) {
    CharAttr attr = kDefaultCharAttr;
    ApplyDecoration(nullptr, 0, in_.PeekDecoration(), attr);
    FlushPendingSpaces();
    out_.Put(kControlUnit, attr);
  } else if (!hidden && !numberedWithoutWidth && head.kind == kFootnoteTextMark && LinkOfNote() == 0) {
    // A footnote-text mark of link 0 leaves neither element nor text.
  } else if (!hidden && !numberedWithoutWidth && (head.kind == kFootnoteMark || head.kind == kFootnoteTextMark)) {
    ReadNoteRecord(head, start);
  } else if (!hidden && !numberedWithoutWidth &&
             (head.kind == kNumberingKind || head.kind == kNumberingRefKind || head.kind == kPageRefKind)) {
    ReadLinkNoteRecord(head, start);
  } else if (!hidden && head.kind == kIndexKind) {
    ReadIndexEntryRecord(head, start);
  } else if (!hidden && head.kind == kPageRefMarkKind) {
    ReadPageRefMarkRecord(head, start);
  } else if (!hidden && head.kind == kRubyKind) {
    ReadRubyRecord(head, start);
  } else if (!hidden && head.kind == kVariableSpaceKind) {
    ReadVariableSpaceRecord(head, start);
  } else if (!hidden && IsFieldKind(head.kind)) {
    ReadFieldRecord(head, start);
  } else if (!hidden && head.kind == kOldDocInfoKind) {
    ReadDocInfoRecord(head, start);
  } else if (!hidden && head.kind == kOldAnnotationKind) {
    ReadAnnotationRecord(head, start);
  } else if (!hidden && head.kind == kOldSpacingKind) {
    ReadOldSpacingRecord(head, start);
  } else if (!hidden && head.kind == kEvenSpacingKind) {
    ReadEvenlySpacingRecord(head, start);
  } else if (!hidden && head.kind == kRegionKind) {
    ReadRegionRecord(head, start);
  } else if (!hidden && head.kind == kFillKind) {
    ReadFillRecord(head, start);
  } else if (!hidden && head.kind == kOldNamedRangeKind) {
    ReadNamedRangeRecord(head, start);
  } else if (!hidden && head.kind == kOldButtonKind) {
    ReadButtonRecord(head, start);
  } else if (!hidden && (head.kind == kOldInsertionKind || head.kind == kOldDeletionKind)) {
    ReadCorrectionRecord(head, start);
  } else if (!hidden && IsLineAnchorKind(head.kind) && (head.flags & kLineAnchoredFlag) != 0) {
    ReadLineAnchorRecord(head, start);
  } else if (!hidden && (head.kind == kOldObjectKind || head.kind == kOldSecondObjectKind)) {
    ReadFrameAnchorRecord(head, start);
  } else if (!hidden && !numberedWithoutWidth && IsReadKind(head.kind)) {
    // The element's own record reader is not part of this conversion: the
    // load reports the element as not converted.
    codec_.LowerDeferredResult(kCodecUnsupported);
  }
  // The record's reader may stop anywhere, for instance at the end of one part; this seek makes
  // the position and the byte count returned agree again.
  in_.Seek(start + head.length);
  --depth_;
  return head.length;
}

// Expects the reader at the start of the record, because the decoration found there becomes the
// attribute of the element's tag. A head that lacks the tail flag or the parts flag is refused, as
// the callers go on to look for parts behind it.
ElementHeadEx COldBodyLoader::ReadLongHead(const ElementHead& head, CharAttr& attr) {
  attr = kDefaultCharAttr;
  ApplyDecoration(nullptr, 0, in_.PeekDecoration(), attr);
  ElementHeadEx ex;
  if ((head.headFlags & kHasTail) == 0 || (head.headFlags & kHasParts) == 0 ||
      head.length < kElementHeadExSize ||
      DecodeElementHeadEx(in_.Need(static_cast<std::int32_t>(kElementHeadExSize)), kElementHeadExSize, ex) == 0) {
    RaiseCodecError();
  }
  return ex;
}

void COldBodyLoader::ReadPartHeadAt(std::int32_t at, std::int32_t end, PartHead& part) {
  // Checked in two steps: the head must fit before it can be read, and only then is its length
  // known and compared with the record's end. A length below the head's size would place the
  // text's end before its start.
  if (at + static_cast<std::int32_t>(kPartHeadSize) > end) RaiseCodecError();
  in_.Seek(at);
  DecodePartHead(in_.Need(static_cast<std::int32_t>(kPartHeadSize)), kPartHeadSize, part);
  if (part.partLength < static_cast<std::int32_t>(kPartHeadSize) || at + part.partLength > end) RaiseCodecError();
}

// Finds the text of a record through its first part: long head, extraLength bytes, part head,
// text. The end comes from the part's own length, which ReadPartHeadAt has held within the record.
COldBodyLoader::OnePartRecord COldBodyLoader::ReadOnePartRecord(const ElementHead& head, std::int32_t start,
                                                                 CharAttr& tagAttr) {
  OnePartRecord record;
  record.ex = ReadLongHead(head, tagAttr);
  const std::int32_t partAt = start + static_cast<std::int32_t>(kElementHeadExSize) + record.ex.extraLength;
  PartHead part;
  ReadPartHeadAt(partAt, start + head.length, part);
  record.textAt = partAt + static_cast<std::int32_t>(kPartHeadSize);
  record.textEnd = partAt + part.partLength;
  return record;
}

void COldBodyLoader::ReadNoteRecord(const ElementHead& head, std::int32_t start) {
  CharAttr tagAttr = kDefaultCharAttr;
  const OnePartRecord record = ReadOnePartRecord(head, start, tagAttr);
  const ElementHeadEx& ex = record.ex;
  const std::int32_t textAt = record.textAt;
  const std::int32_t textEnd = record.textEnd;
  ModelFootnoteLinks* links = model_.FootnoteLinks(0);
  if (!links || ex.value26 < 0) RaiseCodecError();
  const auto id = static_cast<std::uint16_t>(ex.value26);
  // Held spaces go out before the position is taken, or the tag would land behind the place
  // registered for it.
  FlushPendingSpaces();
  const std::int32_t tagAt = out_.Position();
  // A mark whose link the file does not hold is its text alone.
  const bool linked = head.kind == kFootnoteMark ? links->RegisterFootnote(id, tagAt) : links->HoldsLink(id);
  if (!linked) {
    in_.Seek(textAt);
    ReadBodyItems(textEnd - textAt, textEnd);
    return;
  }
  NoteMarkPositions(start + 1);
  std::u16string shown;
  std::uint32_t itemFlags = 0;
  constexpr std::uint32_t kKeepsStoredText = 0x4;
  // The stored text is kept when the item exists and has its 0x4 flag; otherwise the mark is
  // formatted anew. With shown left empty, PutIdElement reads the stored text.
  if (!codec_.FootnoteItemFlags(id, itemFlags) || (itemFlags & kKeepsStoredText) == 0) {
    static_cast<void>(links->FormatFootnoteMark(id, tagAt, head.kind, -1, shown));  // none: the stored text stays
  }
  const std::uint32_t flags = head.kind == kFootnoteMark ? kFootnoteMarkFlags : kFootnoteTextFlags;
  PutIdElement(head.kind, flags, id, tagAttr, shown, textAt, textEnd, codec_.FootnoteLook(id));
}

// Writes the tag, the part's open tag, the text and the close, in that order. A non-empty shown
// replaces the stored text, which is then not read. NoteMarkPositions has to be called before
// this, so that marks on the record stand in front of the tag.
void COldBodyLoader::PutIdElement(std::uint16_t kind, std::uint32_t flags, std::int32_t id, const CharAttr& tagAttr,
                                  std::u16string_view shown, std::int32_t textAt, std::int32_t textEnd,
                                  const OldLinkLook& look) {
  const char16_t payload = static_cast<char16_t>(id);
  char16_t tag[16] = {};
  const std::int32_t tagUnits = CElementEditor::BuildElementHeader(tag, kind, flags, 0, &payload, 1);
  for (std::int32_t i = 0; i < tagUnits; ++i) out_.Put(tag[i], tagAttr);
  // The part's open tag carries the fonts of its class slots for the text
  // put into it; the first slot's font the older items do not give back.
  const char16_t open[] = {28, 1, 7, 0, 0, 1, 29};
  // The units equal those of PutPartOpen(0, 1), but are put out one by one because unit i carries
  // the font of class slot i.
  for (std::size_t i = 0; i < std::size(open); ++i) {
    CharAttr attr = kDefaultCharAttr;
    if (i > 0 && i < look.fonts.size() && look.fonts[i] != OldLinkLook::kNoFont) {
      attr.fontId = look.fonts[i];
      attr.flags |= kCharAttrMayDiffer;
    }
    out_.Put(open[i], attr);
  }
  if (!shown.empty()) {
    for (const char16_t unit : shown) out_.Put(unit, tagAttr);
  } else {
    in_.Seek(textAt);
    ReadBodyItems(textEnd - textAt, textEnd);
  }
  PutPartClose();
}

// Handles numberings, numbering references and page references, which differ mainly in how id and
// shown are found. An id of 0 or more then writes an element; -1 writes the stored text as plain
// body text.
void COldBodyLoader::ReadLinkNoteRecord(const ElementHead& head, std::int32_t start) {
  CharAttr tagAttr = kDefaultCharAttr;
  const OnePartRecord record = ReadOnePartRecord(head, start, tagAttr);
  const ElementHeadEx& ex = record.ex;
  const std::int32_t textAt = record.textAt;
  const std::int32_t textEnd = record.textEnd;
  const std::int32_t n = ex.value26;
  FlushPendingSpaces();
  const std::int32_t tagAt = out_.Position();
  std::u16string shown;
  OldLinkLook look;
  // The element's link: -1 leaves the record's text alone.
  std::int32_t id = -1;
  if (head.kind == kPageRefKind) {
    CPageRefLinkTable* table = model_.GetPageRefLinks(0);
    if (!table) RaiseCodecError();
    std::uint32_t itemFlags = 0;
    constexpr std::uint32_t kNotMade = 0x800;
    constexpr std::uint32_t kPageKnown = 0x40;
    std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> record{};
    if (n >= 0 && codec_.PageRefItem(n, itemFlags, look) && (itemFlags & kNotMade) == 0) {
      const auto link = static_cast<std::uint16_t>(n);
      table->SetLinkPositions(link, tagAt, -1, -1);
      if (const CPageRefLinkTable::Link* made = table->FindLink(link); made && table->ReadLink(link, record)) {
        // A page the old file did not know shows as none.
        std::int16_t page = static_cast<std::int16_t>(GetLE16(&record[CPageRefLinkTable::kPageAt]));
        // A page counts only with the 0x40 flag: without it the page becomes -1, and with it a
        // stored -1 becomes 1. Any other known page stays, and the result goes both into the
        // link's record and into the text shown.
        if ((itemFlags & kPageKnown) == 0) {
          page = -1;
        } else if (page == -1) {
          page = 1;
        }
        CPageRefLinkTable::Link updated = *made;
        PutLE16(&updated.record[CPageRefLinkTable::kPageAt], static_cast<std::uint16_t>(page));
        table->SetLink(link, updated);
        shown = table->RenderReference(page, record[CPageRefLinkTable::kKeptFlagByte] != 0);
        id = n;
      }
    }
  } else {
    ModelNumberingLinks* table = model_.NumberingLinks(0);
    if (!table) RaiseCodecError();
    const bool reference = head.kind == kNumberingRefKind;
    // Links come under new ids; references keep their numbers.
    if (!reference) {
      // NumberingLinkOf maps the old number to its new id, and an id the table refuses falls back
      // to -1.
      id = codec_.NumberingLinkOf(n);
      if (id >= 0 && !table->RegisterNumbering(static_cast<std::uint16_t>(id), tagAt)) id = -1;
    } else if (n >= 0) {
      if (!references_) {
        references_.emplace();
        for (const auto& ref : table->OldReferences()) references_->insert(ref.id);
      }
      if (references_->contains(static_cast<std::uint16_t>(n))) id = n;
    }
    if (id >= 0) {
      look = codec_.NumberingLook(reference, n);
      const auto link = static_cast<std::uint16_t>(id);
      // Nothing made (a reference whose target comes later): the stored text stays.
      static_cast<void>(reference ? table->FormatNumberingRef(link, tagAt, shown)
                                  : table->FormatNumbering(link, tagAt, shown));
    }
  }
  // A number the links' records do not know is its text alone.
  if (id < 0) {
    in_.Seek(textAt);
    ReadBodyItems(textEnd - textAt, textEnd);
    return;
  }
  NoteMarkPositions(start + 1);
  if (look.sizeWord != 0) ApplySizeWord(look.sizeWord, tagAttr, false);
  const std::uint32_t flags = head.kind == kNumberingKind ? kNumberingFlags
                              : head.kind == kNumberingRefKind ? kNumberingRefFlags
                                                                : kPageRefFlags;
  PutIdElement(head.kind, flags, id, tagAttr, shown, textAt, textEnd, look);
}

void COldBodyLoader::ReadPageRefMarkRecord(const ElementHead& head, std::int32_t start) {
  CPageRefLinkTable* table = model_.GetPageRefLinks(0);
  if (!table) RaiseCodecError();
  CharAttr attr = kDefaultCharAttr;
  ApplyDecoration(nullptr, 0, in_.PeekDecoration(), attr);
  const ElementHeadEx ex = ReadHeadWithTail(head, start);
  std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> record{};
  // A target whose link the file does not hold is nothing.
  if (ex.value26 < 0 || !table->ReadLink(static_cast<std::uint16_t>(ex.value26), record)) return;
  FlushPendingSpaces();
  NoteMarkPositions(start + 1);
  const auto link = static_cast<std::uint16_t>(ex.value26);
  // The target's position goes in the second place; ReadLinkNoteRecord gives the reference's own
  // in the first.
  table->SetLinkPositions(link, -1, out_.Position(), -1);
  const char16_t payload = static_cast<char16_t>(link);
  char16_t tag[16] = {};
  const std::int32_t tagUnits = CElementEditor::BuildElementHeader(tag, kPageRefMarkKind, kPageRefMarkFlags, 0, &payload, 1);
  for (std::int32_t i = 0; i < tagUnits; ++i) out_.Put(tag[i], attr);
  PutPartOpen(0, 0);
  out_.Put(kSpace, attr);
  PutPartClose();
}

void COldBodyLoader::ReadVariableSpaceRecord(const ElementHead& head, std::int32_t start) {
  CharAttr attr = kDefaultCharAttr;
  ApplyDecoration(nullptr, 0, in_.PeekDecoration(), attr);
  FlushPendingSpaces();
  NoteMarkPositions(start + 1);
  // Relative width in tenths of a cell, position 2, colour 0.
  static constexpr char16_t kPayload[] = {0, 2, 0, 0, 0};
  constexpr char16_t kSpaceUnit = 5;
  const auto size = static_cast<std::uint16_t>(std::min<std::int32_t>(head.width * 10, 0xFFFF));
  char16_t tag[24] = {};
  const std::int32_t tagUnits = CElementEditor::BuildElementHeader(tag, kVariableSpaceKind, kVariableSpaceFlags, size,
                                                                   kPayload, static_cast<std::int32_t>(std::size(kPayload)));
  for (std::int32_t i = 0; i < tagUnits; ++i) out_.Put(tag[i], attr);
  PutPartOpen(0, 1);
  out_.Put(kSpaceUnit, attr);
  PutPartClose();
}

void COldBodyLoader::PutPartOpen(std::uint16_t part, std::uint16_t flags) {
  const char16_t open[] = {28, 1, 7, 0, part, flags, 29};
  out_.PutDefaultRun(open, static_cast<std::int32_t>(std::size(open)));
}

void COldBodyLoader::PutPartClose() {
  static constexpr char16_t kClose[] = {30, 5, 0, 1, 31};
  out_.PutDefaultRun(kClose, static_cast<std::int32_t>(std::size(kClose)));
}

void COldBodyLoader::ReadRubyRecord(const ElementHead& head, std::int32_t start) {
  const std::int32_t end = start + head.length;
  CharAttr tagAttr = kDefaultCharAttr;
  const ElementHeadEx ex = ReadLongHead(head, tagAttr);
  // The ruby text's part comes first, the base text's second.
  PartHead ruby;
  PartHead base;
  const std::int32_t rubyAt = start + static_cast<std::int32_t>(kElementHeadExSize) + ex.extraLength;
  ReadPartHeadAt(rubyAt, end, ruby);
  // The base part begins where the ruby part's length ends, so the first length has to be checked
  // before the second head is looked for.
  const std::int32_t baseAt = rubyAt + ruby.partLength;
  ReadPartHeadAt(baseAt, end, base);
  FlushPendingSpaces();
  NoteMarkPositions(start + 1);
  char16_t tag[16] = {};
  const std::int32_t tagUnits = CElementEditor::BuildElementHeader(tag, kRubyKind, kRubyFlags, 0, nullptr, 0);
  for (std::int32_t i = 0; i < tagUnits; ++i) out_.Put(tag[i], tagAttr);
  // Old bits 10-13 (evenly spaced, the positions) are the parts' bits 1-4.
  const auto p = static_cast<std::uint16_t>(((head.flags >> 10) & 0xF) * 2);
  const auto readText = [&](std::int32_t at, const PartHead& part) {
    const std::int32_t textAt = at + static_cast<std::int32_t>(kPartHeadSize);
    in_.Seek(textAt);
    ReadBodyItems(at + part.partLength - textAt, at + part.partLength);
  };
  // The output order is the reverse of the file's, base text as part 0 and ruby text as part 1,
  // which is why readText seeks. For p, head flags 0x1400 have bits 10 and 12 set: the shift gives
  // 5 and the doubling 10, so the base part opens with 11 and the ruby part with 0x8A.
  PutPartOpen(0, static_cast<std::uint16_t>(p | 1));
  readText(baseAt, base);
  PutPartClose();
  PutPartOpen(1, static_cast<std::uint16_t>(p | 0x80));
  const std::uint32_t flags = textFlags_;
  // Size escapes in the ruby text are consumed without effect. Restoring the saved word afterwards
  // ends this for the text that follows.
  textFlags_ |= kIgnoreSizes;
  readText(rubyAt, ruby);
  textFlags_ = flags;
  PutPartClose();
}

std::uint16_t COldBodyLoader::ConvertWithFont(std::span<const std::uint8_t> bytes, const platform::TexFontBlock* block,
                                              char16_t& unit, bool* converted) {
  return ConvertOldCharWithFont(codec_.Fonts(), bytes, block, unit, converted);
}

std::int32_t COldBodyLoader::LinkOfNote() {
  ElementHeadEx head;
  if (DecodeElementHeadEx(in_.Need(static_cast<std::int32_t>(kElementHeadExSize)), kElementHeadExSize, head) == 0) {
    RaiseCodecError();
  }
  return head.value26;
}

void COldBodyLoader::ApplyDecoration(const std::uint8_t* bytes, int n, std::uint32_t word, CharAttr& attr) {
  if (word == 0 || (word & kWordIgnored) != 0) return;
  // While correctionMask_ is set, both strike bits together mean the correction's own strike. They
  // are taken out of the word so that ApplyDecorationWord does not see them as well.
  if (correctionMask_ != 0 && (word & kBothStrikeBits) == kBothStrikeBits) {
    CharAttrRef(attr).SetStrikeout(kCorrectionStrike);
    word &= ~kBothStrikeBits;
  }
  ApplyDecorationWord(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(n)), word, attr);
  const std::uint32_t printerFont = word & kPrinterFontBits;
  if (printerFont >= 1 && printerFont <= 4) {
    std::uint16_t key = kNoKey;
    if (codec_.GetPrinterFontId(static_cast<int>(printerFont), key) == 1 && key != kNoKey) {
      attr.charStyleKey = key;
      attr.flags |= kCharAttrMayDiffer;
    }
  }
}

std::int32_t COldBodyLoader::ReadCharacter() {
  CharAttr attr = kDefaultCharAttr;
  std::int32_t consumed = 0;
  bool hasFont = false;
  std::uint16_t fontNumber = 0;
  bool sized = false;
  // Any number of escapes may precede a character, in either order. Need only looks at bytes and
  // Advance moves past them; each escape is also counted in consumed, from which the callers keep
  // track of how much of the line is left.
  for (std::uint8_t b = in_.PeekByte(); b == kFontEscape || b == kSizeEscape; b = in_.PeekByte()) {
    const std::uint8_t* escape = in_.Need(3);
    const std::uint16_t value = GetLE16(escape + 1);
    if (b == kFontEscape) {
      hasFont = true;
      fontNumber = value;
      if (const std::uint16_t id = codec_.Fonts().ResolveOldFont(value); id != OldFontMap::kNoFont) {
        attr.fontId = id;
        attr.flags |= kCharAttrMayDiffer;
      }
    } else {
      if ((textFlags_ & kIgnoreSizes) == 0) ApplySizeWord(value, attr, (textFlags_ & kRuledArrays) != 0);
      sized = true;
    }
    consumed += in_.Advance(3);
  }
  // Escapes before a record apply to no character.
  if (const std::uint8_t next = in_.PeekByte(); consumed > 0 && (next == kElementMarker || next == kLineRecord)) {
    return consumed;
  }
  const std::int32_t n = OldCharLength(in_.PeekByte());
  std::uint8_t bytes[kMaxOldCharBytes] = {};
  std::copy_n(in_.Need(n), n, bytes);
  const std::uint32_t word = in_.PeekDecoration();
  // An ignored control leaves no unit and is consumed together with any escapes in front of it.
  if (bytes[0] == kControl && n == 2 && bytes[1] >= kFirstIgnoredLetter) return consumed + in_.Advance(n);
  char16_t unit = 0;
  if (bytes[0] == kControl && n == 2) {
    unit = UnitOfControl(bytes[1]);
  } else {
    platform::TexFontBlock block{};
    const bool haveBlock = hasFont && codec_.Fonts().GetOldFontBlock(fontNumber, block) == 1;
    const std::uint16_t font =
        ConvertWithFont(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(n)), haveBlock ? &block : nullptr,
                        unit);
    if (font != OldFontMap::kNoFont) {
      attr.fontId = font;
      attr.flags |= kCharAttrMayDiffer;
    }
  }
  // Plain spaces of a ruled line wait: those that end the line go.
  if ((textFlags_ & (kRuledArrays | kRuledLine)) != 0 && depth_ == 0 && unit == kSpace && word == 0 && !sized) {
    // Held spaces are only counted, since FlushPendingSpaces puts them back as default units;
    // hence the conditions of no decoration word and no size.
    ++heldSpaces_;
    return consumed + in_.Advance(n);
  }
  if (unit == kLineEnd) {
    heldSpaces_ = 0;
  } else {
    FlushPendingSpaces();
  }
  ApplyDecoration(bytes, n, word, attr);
  // regionEnd_ is compared with the character's last byte, not the one after it: a two-byte
  // character at 100 is the last when regionEnd_ is 101.
  if ((textFlags_ & kInRegion) != 0) {
    // The region's characters, its last one marked as such.
    const bool last = in_.Position() + n - 1 >= regionEnd_;
    CharAttrRef(attr).SetSwitch22(true, last);
    CharAttrRef(attr).SetSwitch20(true, last);
    attr.flags |= kCharAttrMayDiffer;
  }
  const std::int32_t start = in_.Position() - consumed;
  // The limit is the byte after the character: with a three-byte escape at 40 and a one-byte
  // character at 43 it is 44, so a mark on any of these bytes is placed in front of this unit.
  NoteMarkPositions(start + consumed + n);
  out_.Put(unit, attr);
  const std::int32_t step = consumed + in_.Advance(n);
  if ((textFlags_ & kOpenRun) != 0 && IsBreakUnit(unit)) CloseOpenRun(true);
  return step;
}

void COldBodyLoader::FlushPendingSpaces() {
  // Has to run before another unit is put out, or the spaces would end up behind it.
  for (; heldSpaces_ > 0; --heldSpaces_) out_.PutDefault(kSpace);
}

// Turns the record at a line's head into paragraph records at the writer's place, and returns its
// length in bytes. Besides that it may set kRuledLine, kRuledArrays and ruledEntries_, which tell
// ReadLineBody and ReadCharacter how to take the rest of the line.
std::int32_t COldBodyLoader::ReadLineFormatRecord(const OldLineEntry& line) {
  const std::uint8_t* head = in_.Need(static_cast<std::int32_t>(kShortHeadSize));
  ShortHead shortHead;
  DecodeShortHead(head, kShortHeadSize, shortHead);
  const std::int32_t length = shortHead.shortLength;
  if (shortHead.shortKind != kLineRecord || length < static_cast<std::int32_t>(kShortHeadSize) ||
      length > line.length) {
    RaiseCodecError();
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  if (in_.CopyBytes(bytes.data(), length) != length) RaiseCodecError();
  std::vector<std::uint32_t> recordWords(static_cast<std::size_t>(length));
  if (in_.CopyDecorations(recordWords.data(), length) != length) RaiseCodecError();
  in_.Advance(length);
  // The line's cells, when it is a ruled row, give the row's width.
  ruled_ = RuledRowArrays{};
  ruledEntries_.clear();
  std::int32_t rowWidth = 0;
  std::vector<RuledRowEntry> entries;
  // The body is copied ahead without moving the reader, because the row's width is needed while
  // the record's items are handled; ReadLineBody has the same bytes read again later.
  if (const std::int32_t bodyLength = line.length - length; bodyLength > 0) {
    std::vector<std::uint8_t> body(static_cast<std::size_t>(bodyLength));
    std::vector<std::uint32_t> words(static_cast<std::size_t>(bodyLength));
    if (in_.CopyBytes(body.data(), bodyLength) != bodyLength ||
        in_.CopyDecorations(words.data(), bodyLength) != bodyLength) {
      RaiseCodecError();
    }
    entries = RuledRowEntries(body, words, line.start + length, rowWidth);
  }
  const bool row = HasRuledCells(entries);

  std::int32_t at = 0;
  CTextStore& store = DetachWriter(at);
  CParaRecordBlock block(&store);
  std::int32_t inserted = 0;
  // Inserts the paragraph block with the first record that needs one, so a line whose items store
  // nothing gets none. inserted sums the block and each change of length, for the position given
  // to Reattach.
  const auto set = [&](std::uint16_t code, const char16_t* data, std::int32_t n, const CharAttr* attrs = nullptr) {
    if (!block.IsBound()) {
      std::int32_t blockLength = 0;
      if (block.InsertEmptyBlock(at, blockLength) != 1) RaiseCodecError();
      inserted += blockLength;
    }
    std::int32_t delta = 0;
    const int stored = attrs ? block.SetRecordWithCharAttrs(code, data, attrs, n, delta) : block.SetRecord(code, data, n, delta);
    if (stored != 1) RaiseCodecError();
    inserted += delta;
  };
  ForEachLineItem(bytes, [&](std::uint8_t type, std::span<const std::uint8_t> item) {
    const std::uint8_t* data = item.data();
    const auto n = static_cast<std::int32_t>(item.size());
    // Looked up anew for each item, so a kRuled item affects only the items behind it.
    const bool ruled = (textFlags_ & kRuledLine) != 0;
    switch (type) {
      case item::kStyle:
        if (n >= 1) {
          const std::uint16_t key = codec_.GetStyleFormatNumber(data[0]);
          if (key != kNoKey) {
            const char16_t unit = key;
            set(para::kStyleKey, &unit, 1);
          }
        }
        break;
      case item::kRuled:
        if (n >= 1 && data[0] != 0) textFlags_ |= kRuledLine;
        break;
      case item::kSides:
        // The item's data points into bytes, so its offset also finds its decoration words, which
        // run parallel. Without a row width the item is passed over.
        if (rowWidth > 0 && ReadRuledSideItem(item, std::span<const std::uint32_t>(recordWords).subspan(
                                                          static_cast<std::size_t>(data - bytes.data())),
                                              HalfWidthRow(entries), rowWidth, ruled_)) {
          textFlags_ |= kRuledArrays;
        }
        break;
      case item::kIndents:
        if (n >= 4) {
          char16_t units[4] = {};
          DecodeIndentWord(GetLE16(data), units[0], units[1]);
          DecodeIndentWord(GetLE16(data + 2), units[2], units[3]);
          set(record::kIndents, units, 4);
        }
        break;
      case item::kLeft:
      case item::kRight:
        if (n >= 2 && !ruled) {
          // Left and right items share one record of five values. The stored record is read back
          // first, so the second item keeps what the first one set: left fills places 3 and 1,
          // right 4 and 2. With a left base of 10, data bytes 2 and 5 give 12 and 15.
          std::int32_t values[5] = {};
          char16_t units[5] = {};
          std::int32_t count = 0;
          if (block.IsBound() && block.ReadRecord(record::kSides, units, 5, count) == 1 && count == 5) {
            UnpackIndentValues(units, values);
          }
          if (type == item::kLeft) {
            values[3] = line.leftBase + data[0];
            values[1] = line.leftBase + data[1];
          } else {
            values[4] = line.rightBase + data[0];
            values[2] = line.rightBase + data[1];
          }
          const int packed = PackIndentValues(units, 0, values[1], values[2], values[3], values[4]);
          set(record::kSides, units, packed);
        }
        break;
      case item::kLevel:
        // The byte counts down from 8: 7 is level 1, 1 is level 7, and 8 is no level. 0 and values
        // above 8 fall outside the range and are passed over.
        if (n >= 1 && data[0] != kLevelBase && kLevelBase - data[0] >= 0 && kLevelBase - data[0] <= kMostLevel) {
          const int level = kLevelBase - data[0];
          std::uint16_t key = kNoKey;
          if (!codec_.CachedRankStyle(level, key)) key = kNoKey;
          const char16_t units[2] = {static_cast<char16_t>(level), key};
          set(record::kLevel, units, 2);
        }
        break;
      case item::kSummaryBreak:
        // An equality and not a bit test: besides other texts, a main text line with a state bit
        // set, such as kRuledLine, makes no break.
        if (n >= 1 && textFlags_ == kMainText) BreakSummaryRangesAt(at);
        break;
      case item::kFlag46:
      case item::kFlag45:
      case item::kFlag44:
        if (n >= 1) {
          // Items 9, 10 and 11 become records 46, 45 and 44, each holding 0 or 1.
          const char16_t unit = data[0] != 0 ? 1 : 0;
          set(static_cast<std::uint16_t>(46 - (type - item::kFlag46)), &unit, 1);
        }
        break;
      case item::kAlignment:
        if (n >= 1 && !ruled) {
          // 1 and 2 change places between the formats; any other value becomes 0.
          const char16_t unit = data[0] == 1 ? 2 : data[0] == 2 ? 1 : 0;
          set(record::kAlignment, &unit, 1);
        }
        break;
      case item::kPitch:
        if (n >= 3) {
          const char16_t characters[3] = {0, data[0], 0};
          set(record::kCharacters, characters, 3);
          ComposeSettings settings;
          // without the held line-break record the presets stay the defaults
          static_cast<void>(COldLineComposer::SettingsOf(codec_, settings));
          const char16_t pitch = static_cast<char16_t>(PitchOfWord(GetLE16(data + 1), settings.presets));
          set(record::kPitch, &pitch, 1);
        }
        break;
      default:
        if (type >= item::kFirstText && type <= item::kLastText) {
          std::vector<char16_t> text;
          std::vector<CharAttr> attrs;
          bool anyFont = false;
          for (std::int32_t k = 0; k < n;) {
            // The last character is cut to the bytes left in the item, so the loop does not read
            // past it.
            const std::int32_t len = std::min(OldCharLength(data[k]), n - k);
            char16_t unit = 0;
            bool converted = false;
            const std::uint16_t font = ConvertWithFont(
                std::span<const std::uint8_t>(data + k, static_cast<std::size_t>(len)), nullptr, unit, &converted);
            CharAttr attr = kDefaultCharAttr;
            if (font != OldFontMap::kNoFont) {
              attr.fontId = font;
              attr.flags |= kCharAttrMayDiffer;
              anyFont = true;
            } else if (!converted) {
              unit = kSpace;  // neither a unit nor a font
            }
            text.push_back(unit);
            attrs.push_back(attr);
            k += len;
          }
          // The closing zero is part of the stored text, and attrs gets an entry for it because
          // both arrays are passed with one length.
          text.push_back(0);
          attrs.push_back(kDefaultCharAttr);
          set(type, text.data(), static_cast<std::int32_t>(text.size()), anyFont ? attrs.data() : nullptr);
        }
        break;
    }
    return true;
  });
  if (row) {
    // Cells without a width are damage. The arrays may exist already from the sides item, so they
    // are allocated only when it made none.
    if (rowWidth <= 0) RaiseCodecError();
    if (!ruled_.Allocated()) ruled_.Allocate(rowWidth);
    ReadRuledRowCells(entries, ruled_);
  }
  if (ruled_.Allocated()) {
    // The arrays go into the paragraph as its row record; the line's body
    // is then read as a row.
    const std::size_t halves = ruled_.flags.size();
    // Each entry of flags becomes a unit and the record at the same index its attribute, so the
    // row is stored like any other paragraph record with attributes.
    std::vector<char16_t> units(ruled_.flags.begin(), ruled_.flags.end());
    std::vector<CharAttr> attrs(halves);
    for (std::size_t i = 0; i < halves; ++i) attrs[i] = DecodeCharAttr(ruled_.records[i].data());
    set(para::kRunTextAlias, units.data(), static_cast<std::int32_t>(halves), attrs.data());
    ruled_ = RuledRowArrays{};
    textFlags_ |= kRuledArrays;
    // A line with vertical sides and no cells reads as a row of one cell.
    if (std::any_of(entries.begin(), entries.end(), [](const RuledRowEntry& e) { return e.column >= 0; })) {
      ruledEntries_ = std::move(entries);
    }
  }
  // at is still the place where the block went in; adding inserted puts the writer behind it, at
  // the start of the line's text.
  Reattach(store, at + inserted);
  return length;
}

// A page-control line gives only tags and a line end: other items are ignored, and bytes behind
// the record are passed over by the seek.
void COldBodyLoader::ReadPageControlLine(const OldLineEntry& line) {
  if (!line.hasRecord || in_.PeekByte() != kLineRecord) RaiseCodecError();
  const std::int32_t length = line.recordLength;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  if (in_.CopyBytes(bytes.data(), length) != length) RaiseCodecError();
  std::int32_t at = 0;
  CTextStore& store = DetachWriter(at);
  CPageControlTags tags(&store);
  ForEachLineItem(bytes, [&](std::uint8_t type, std::span<const std::uint8_t> data) {
    if (type == item::kPageControl && data.size() >= 2) {
      const std::uint8_t code = data[0];
      const std::uint8_t value = data[1];
      std::uint16_t subtype = 0;
      std::uint32_t value32 = 0;
      std::uint16_t value16 = 0;
      switch (code) {
        case 1:
          subtype = value != 0 ? 0 : 1;
          value32 = value;
          break;
        case 2:
          subtype = CPageControlTags::kPageBreak;
          value32 = codec_.GetPageStyleKey(value);
          value16 = 1;
          break;
        case 3:
        case 11: {
          std::uint16_t id = 0;
          if (codec_.RegisterGroupingFileName(value, id) != 1) RaiseCodecError();
          subtype = 34;
          value32 = id;
          value16 = 2;
          break;
        }
        case 5: case 6: case 7: case 8: case 9: case 10: {
          constexpr std::uint16_t kSubtypes[] = {48, 49, 64, 65, 80, 81};
          // Codes 5 to 10 index the table from 0: 5 gives 48, 8 gives 65, 10 gives 81.
          subtype = kSubtypes[code - 5];
          break;
        }
        default:
          RaiseCodecError();
      }
      std::int32_t tagLength = 0;
      if (!tags.InsertTag(at, subtype, value32, value16, nullptr, 0, tagLength)) RaiseCodecError();
      at += tagLength;
    }
    return true;
  });
  Reattach(store, at);
  in_.Seek(line.start + line.length);
  out_.PutDefault(kLineEnd);
}

namespace {

// A chain's figures are numbered apart while its text is read, whatever
// ends the read.
class ChainFigureNumbering {
 public:
  explicit ChainFigureNumbering(OldDocumentSide* side) : side_(side) {}
  ChainFigureNumbering(const ChainFigureNumbering&) = delete;
  ChainFigureNumbering& operator=(const ChainFigureNumbering&) = delete;
  ~ChainFigureNumbering() {
    if (side_) side_->EndFigureNumbering();
  }
  // Without a side there is nothing to number and this counts as a success. The destructor ends
  // the numbering even after a failed Begin.
  [[nodiscard]] bool Begin() { return !side_ || side_->BeginFigureNumbering(); }

 private:
  OldDocumentSide* side_;
};

// A chain whose first boxes' anchors the body did not hold would show its
// text nowhere, and its later boxes would link to frames that do not exist:
// the boxes that were made keep the chain's order, the first of them heads.
void JoinMadeBoxes(CRecordCodec& codec, const COldBodyLoader& loader) {
  OldFrameTarget* frames = loader.Frames();
  if (!frames) return;
  std::vector<int> chain;
  std::vector<std::int32_t> made;
  for (int head = 0; head < codec.BoxRecordCount(); ++head) {
    if (!codec.BoxExists(head) || codec.HasPreviousBox(head)) continue;
    // A looping chain is the chains' read to report.
    if (codec.CollectBoxChain(head, chain) != kCodecOk) continue;
    made.clear();
    for (const int box : chain) {
      const std::int32_t index = loader.Bases().boxes + box;
      if (frames->HasFrame(index)) made.push_back(index);
    }
    // Work is needed only for a chain made in part. Of boxes 4, 5 and 6 with 4 missing, 5 and 6
    // are joined and 5 heads them; a complete chain and one with no frames stay as they are.
    if (!made.empty() && made.size() != chain.size() && !frames->JoinChain(made)) RaiseCodecError();
  }
}

// The chain's first box that has a frame; its head when none has.
int FirstMadeBox(const COldBodyLoader& loader, int head, const std::vector<int>& boxes) {
  const OldFrameTarget* frames = loader.Frames();
  for (const int box : boxes) {
    if (frames && frames->HasFrame(loader.Bases().boxes + box)) return box;
  }
  return head;
}

}  // namespace

int LoadOldFormatBody(CRecordCodec& codec, CDocumentModel& model, COldLineComposer& lines) {
  try {
    COldBodyLoader loader(codec, model);
    loader.SetFrameBases();
    // Main text first, then footnotes: a footnote request moves the mark-tag cursor past
    // first-group tags, so the other order would lose the main text's marks.
    for (const int kind : {0, 1}) {
      lines.Reset();
      if (lines.ReadLines(codec, kind) > 0) loader.ConvertLines(lines);
    }
    // A deferred result, such as an element that was not converted, is returned before any box
    // chain is read.
    if (codec.DeferredResult() != kCodecOk) return codec.DeferredResult();
    // The document's figure numbers end with its own texts.
    if (OldDocumentSide* side = codec.DocumentSide()) side->EndFigureNumbering();
    // Waits until both texts are read, because their anchors decide which boxes have frames.
    JoinMadeBoxes(codec, loader);
    return codec.ReadBoxChains([&](CRecordCodec& chain, int head, const std::vector<int>& boxes) {
      ChainFigureNumbering numbering(codec.DocumentSide());
      if (!numbering.Begin()) return kCodecNoMemory;
      return LoadBoxChainText(loader, chain, model, FirstMadeBox(loader, head, boxes));
    });
  } catch (const CodecError&) {
    return kCodecLoadFailed;
  } catch (const std::bad_alloc&) {
    return kCodecLoadFailed;
  }
}

int LoadBoxChainText(const COldBodyLoader& main, CRecordCodec& chain, CDocumentModel& model, int head) {
  OldFrameTarget* frames = main.Frames();
  const std::int32_t box = main.Bases().boxes + head;
  // Boxes whose anchors the body did not hold have no frames to show the
  // text; its numberings stay out of every text that is shown.
  if (!frames || !frames->HasFrame(box)) {
    return chain.MoveNumberingLinksTo(chain.LinkText()) ? kCodecOk : kCodecLoadFailed;
  }
  const std::int32_t store = frames->TextStoreOf(box);
  if (store < 0) RaiseCodecError();
  // The chain's numberings number in its own text.
  chain.SetChainTextNumber(store);
  // LinkText is asked only after the chain has its text number, and the move comes before any line
  // is read, so the numberings are in place when the chain's elements look for them.
  if (!chain.MoveNumberingLinksTo(chain.LinkText())) RaiseCodecError();
  COldLineComposer lines;
  if (lines.ReadLines(chain, CRecordCodec::kBoxChainText) == 0) return kCodecOk;
  // The chain gets a loader of its own, since reader, writer, flags and marks serve one text at a
  // time and the main loader's stay untouched; the frames are shared with it.
  COldBodyLoader text(chain, model);
  text.ShareFrames(main);
  text.ConvertChainLines(lines, static_cast<std::uint16_t>(store));
  return chain.DeferredResult() != kCodecOk ? chain.DeferredResult() : kCodecOk;
}

}  // namespace mavo::ovmavo::oldformat
