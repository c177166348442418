// Records that tie an older body's text to side tables and outside code:
// named-range marks, whose numbers the named-range table gives out for the
// save, and document buttons, whose coded tags an outside library converts.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/element_heads.h"
#include "editor-control/docfile/oldformat/old_body_loader.h"
#include "editor-control/docfile/oldformat/old_body_saver.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/tables/named_range_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/makers/maker_text_call.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::uint8_t kHasTail = 0x1;

// ---- Named ranges
constexpr std::uint16_t kOldNamedRange = 23;
constexpr std::uint16_t kNamedRangeKind = 69;
constexpr std::uint32_t kRangeStartFlags = 0x20586;
constexpr std::uint32_t kRangeEndFlags = 0x40586;
constexpr std::uint32_t kStartMark = 0x40000;
constexpr std::uint32_t kMovedBeforeBreak = 0x100000;
constexpr std::uint32_t kRangeFlags2 = 0x102;
constexpr std::int32_t kBreakPair = 2;

// ---- Document buttons
constexpr std::uint16_t kButtonKind = 34;
constexpr std::uint32_t kButtonReadFlags = 0x110417;
constexpr std::uint32_t kButtonRecordFlags = 0x422D;
constexpr std::size_t kButtonData = 104;
constexpr std::size_t kStoredTagBytes = 102;
constexpr std::size_t kCodedTagBytes = 100;
// What the reader holds of a button's fixed data and of a coded tag.
constexpr std::size_t kMostButtonData = 512;
constexpr std::size_t kMostCodedTag = 255;
constexpr std::size_t kMostTagUnits = 512;
constexpr std::int32_t kMostCaptionBytes = 31;
constexpr std::int16_t kButtonValue = 69;
constexpr std::uint32_t kCodedTagType = 10;
constexpr std::size_t kCodedTagUnits = 3;
constexpr std::size_t kConverterInput = 256;
constexpr std::string_view kConverterFile = "MAVOSMFC.DLL";
constexpr std::string_view kStoredToTag = "#20";
constexpr std::string_view kTagToStored = "#21";

// Calls one conversion of the button converter with (0, text) or (text);
// none when the library or the entry is missing or it answers nothing.
std::optional<std::string> CallConverter(std::string_view entry, std::string_view text, bool withZero) {
  constexpr std::intptr_t kZero[] = {0};
  return platform::CallMakerTextExport(kConverterFile, entry, withZero ? std::span(kZero) : std::span<const std::intptr_t>(),
                                       text, kConverterInput);
}

// The longest head of bytes that ends on a whole character, at most limit.
std::size_t WholeCharacters(std::string_view bytes, std::size_t limit) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto n = static_cast<std::size_t>(std::max(1, OldCharLength(static_cast<std::uint8_t>(bytes[at]))));
    if (at + n > limit) break;
    at += n;
  }
  return std::min(at, bytes.size());
}

// ---- Corrections
constexpr std::uint16_t kOldInsertion = 25;
constexpr std::uint16_t kInsertionKind = 65;
constexpr std::uint16_t kDeletionKind = 66;
constexpr std::uint32_t kCorrectionFlags = 0x10C27;
constexpr std::uint32_t kCorrectionRecordFlags = 0x40021;
constexpr std::uint32_t kCorrectionFlags2 = 0x40000;
constexpr std::size_t kCorrectionData = 73;
constexpr std::size_t kCorrectionNameBytes = 64;
constexpr std::size_t kCarriedBytes = 9;
// What the reader holds of a correction's fixed data.
constexpr std::size_t kMostCorrectionData = 128;
constexpr std::size_t kCorrectionPayload = 74;
constexpr std::size_t kNameUnit = 5;
constexpr std::size_t kCarriedUnit = 69;
constexpr std::uint32_t kReadInsertionMask = 0xF3F0000;
constexpr std::uint32_t kReadDeletionMask = 0xF80000;
constexpr std::uint32_t kWriteInsertionMask = 0xF3F0000;
constexpr std::uint32_t kWriteDeletionMask = 0xFFF0000;
constexpr std::uint32_t kRunBit = 0x4000;
constexpr std::uint32_t kDeletionMarkBit = 0x400000;

std::uint32_t Colour32(const char16_t* units) { return units[0] | (static_cast<std::uint32_t>(units[1]) << 16); }

}  // namespace

// ---- Reading -------------------------------------------------------------------------------

ElementHeadEx COldBodyLoader::ReadHeadWithTail(const ElementHead& head, std::int32_t start) {
  ElementHeadEx ex;
  in_.Seek(start);
  if ((head.headFlags & kHasTail) == 0 || head.length < kElementHeadExSize ||
      DecodeElementHeadEx(in_.Need(static_cast<std::int32_t>(kElementHeadExSize)), kElementHeadExSize, ex) == 0) {
    RaiseCodecError();
  }
  if (static_cast<std::int32_t>(kElementHeadExSize) + ex.extraLength > head.length) RaiseCodecError();
  return ex;
}

void COldBodyLoader::ReadNamedRangeRecord(const ElementHead& head, std::int32_t start) {
  const ElementHeadEx ex = ReadHeadWithTail(head, start);
  if ((textFlags_ & kChainText) != 0 || ex.value26 <= 0) return;
  CNamedRangeTable* ranges = model_.GetNamedRanges(0);
  std::uint16_t array = 0;
  std::uint16_t index = 0;
  // A number the file's range records do not know leaves no mark.
  if (!ranges || ranges->MapLegacyEntry(static_cast<std::uint16_t>(ex.value26), array, index) != 0) return;
  const bool isStart = (ex.flags2 & kStartMark) != 0;
  FlushPendingSpaces();
  NoteMarkPositions(start + 1);
  const char16_t payload[3] = {array, index, static_cast<char16_t>(isStart ? 0 : 1)};
  PutElementTag(kNamedRangeKind, isStart ? kRangeStartFlags : kRangeEndFlags, 0, std::u16string_view(payload, 3),
                kDefaultCharAttr);
  PutPartOpen(0, 0);
  const char16_t space = u' ';
  PutPartText(std::u16string_view(&space, 1));
  PutPartClose();
}

void COldBodyLoader::ReadButtonRecord(const ElementHead& head, std::int32_t start) {
  const std::int32_t end = start + head.length;
  CharAttr tagAttr = kDefaultCharAttr;
  const ElementHeadEx ex = ReadLongHead(head, tagAttr);
  // More fixed data than a button holds is no button record.
  if (ex.extraLength < 2 || ex.extraLength > kMostButtonData) RaiseCodecError();
  const std::int32_t dataAt = start + static_cast<std::int32_t>(kElementHeadExSize);
  std::vector<std::uint8_t> data(ex.extraLength);
  CopyBytesAt(dataAt, data);
  PartHead part;
  ReadPartHeadAt(dataAt + ex.extraLength, end, part);
  const std::int32_t textAt = dataAt + ex.extraLength + static_cast<std::int32_t>(kPartHeadSize);
  const std::int32_t textEnd = dataAt + ex.extraLength + part.partLength;
  const std::uint32_t tagType = data[0] | (static_cast<std::uint32_t>(data[1]) << 8);
  const auto* stored = reinterpret_cast<const char*>(data.data() + 2);
  std::string_view tagBytes(stored, strnlen(stored, data.size() - 2));
  std::optional<std::string> converted;
  if (tagType == kCodedTagType) {
    converted = CallConverter(kStoredToTag, tagBytes.substr(0, kMostCodedTag), true);
    if (!converted) {
      // Without the converter the caption stays as plain text.
      in_.Seek(textAt);
      ReadBodyItems(textEnd - textAt, textEnd);
      return;
    }
    tagBytes = *converted;
  }
  std::u16string tag = platform::AnsiToUnicode(tagBytes);
  if (tag.size() > kMostTagUnits) tag.resize(kMostTagUnits);
  std::u16string payload;
  payload.push_back(static_cast<char16_t>(tagType));
  payload.push_back(0);
  payload += tag;
  FlushPendingSpaces();
  NoteMarkPositions(start + 1);
  PutElementTag(kButtonKind, kButtonReadFlags, 0, payload, tagAttr);
  PutPartOpen(0, 1);
  in_.Seek(textAt);
  ReadBodyItems(textEnd - textAt, textEnd);
  PutPartClose();
}

void COldBodyLoader::ReadCorrectionRecord(const ElementHead& head, std::int32_t start) {
  const ElementHeadEx ex = ReadHeadWithTail(head, start);
  // More fixed data than a correction holds is no correction record.
  if (ex.extraLength < kCarriedBytes || ex.extraLength > kMostCorrectionData) RaiseCodecError();
  // A correction inside another element's text is not one of the text.
  if (depth_ >= 2) return;
  if ((textFlags_ & kOpenRun) != 0) EndOpenRun();
  const bool insertion = head.kind == kOldInsertion;
  std::vector<std::uint8_t> data(ex.extraLength);
  CopyBytesAt(start + static_cast<std::int32_t>(kElementHeadExSize), data);
  std::u16string payload(kCorrectionPayload, u'\0');
  const std::size_t nameBytes = data.size() - kCarriedBytes;
  const auto* chars = reinterpret_cast<const char*>(data.data());
  std::u16string name = platform::AnsiToUnicode(std::string_view(chars, strnlen(chars, nameBytes)));
  name.resize(std::min(name.size(), kCorrectionNameBytes));
  std::copy(name.begin(), name.end(), payload.begin() + kNameUnit);
  for (std::size_t i = 0; i < kCarriedBytes; ++i) {
    payload[kCarriedUnit + i / 2] |= static_cast<char16_t>(data[nameBytes + i] << (8 * (i % 2)));
  }
  // The colours and the mark are those of the first corrected character.
  std::uint32_t word = 0;
  if (const std::int32_t after = start + head.length; after < in_.Limit()) {
    in_.Seek(after);
    word = in_.PeekDecoration();
  }
  if (const unsigned code = (word >> 16) & 7u; code != 0) {
    const std::uint32_t colour = ColourOfCode(code);
    payload[0] = static_cast<char16_t>(colour);
    payload[1] = static_cast<char16_t>(colour >> 16);
  }
  if (const unsigned code = (word >> 19) & 7u; code != 0) {
    const std::uint32_t colour = ColourOfCode(code);
    payload[3] = static_cast<char16_t>(colour);
    payload[4] = static_cast<char16_t>(colour >> 16);
  }
  if (insertion) {
    payload[2] = static_cast<char16_t>((word >> 24) & 0xF);
  } else {
    const unsigned mark = (word >> 22) & 3u;
    payload[2] = static_cast<char16_t>(mark == 3 ? 1 : (mark != 0 ? 7 : 0));
  }
  FlushPendingSpaces();
  NoteMarkPositions(start + 1);
  PutElementTag(insertion ? kInsertionKind : kDeletionKind, kCorrectionFlags, 0, payload, kDefaultCharAttr);
  PutPartOpen(0, 1);
  correctionMask_ = insertion ? kReadInsertionMask : kReadDeletionMask;
  textFlags_ |= kOpenRun;
}

void COldBodyLoader::CloseOpenRun(bool lineStart) {
  if ((textFlags_ & kOpenRun) == 0 || depth_ > 0) return;
  if ((textFlags_ & kIndexRange) != 0) {
    if (!IndexRangeGoesOn(lineStart)) EndIndexRange();
    return;
  }
  // The run goes on over the characters that carry its mark.
  if (!lineStart && in_.Position() < in_.Limit() && in_.PeekByte() != kElementMarker &&
      (in_.PeekDecoration() & kRunBit) != 0) {
    return;
  }
  EndOpenRun();
}

void COldBodyLoader::EndOpenRun() {
  if ((textFlags_ & kIndexRange) != 0) {
    EndIndexRange();
    return;
  }
  PutPartClose();
  correctionMask_ = 0;
  textFlags_ &= ~kOpenRun;
}

// ---- Writing -------------------------------------------------------------------------------

void COldBodySaver::WriteNamedRangeRecord(std::int32_t pos) {
  constexpr std::uint32_t kMayHold = kOpenEvenSpacing | kOpenRegion | kOpenIndexRange | kOpenCorrection;
  if ((openMask_ & ~kMayHold) != 0) Abort(kCodecCannotWrite);
  CTextElements elements(store_);
  char16_t payload[3] = {};
  if (elements.ReadElementPayload(pos, payload, 3) != 3) RaiseCodecError();
  CNamedRangeTable* ranges = model_.GetNamedRanges(0);
  const std::uint16_t number = ranges ? ranges->OldEntryNumber(payload[0], payload[1]) : 0;
  // An entry the save's numbering left out has no record.
  if (number == 0) return;
  ElementHeadEx head;
  head.head.marker = kElementMarker;
  head.head.headFlags = kHasTail;
  head.head.length = static_cast<std::uint16_t>(kElementHeadExSize);
  head.head.kind = kOldNamedRange;
  head.head.flags = 0x20;
  head.flags2 = kRangeFlags2;
  head.value26 = static_cast<std::int16_t>(number);
  std::int32_t at = out_.Position();
  if ((payload[2] & 1) == 0) {
    head.flags2 |= kStartMark;
  } else if (lastBreak_ >= 0 && (at == lastBreak_ + kBreakPair || at == breakLineStart_)) {
    // An end mark right after a break (and the next line's record) closes the range before it.
    at = lastBreak_;
    head.flags2 |= kMovedBeforeBreak;
    lastBreak_ += static_cast<std::int32_t>(kElementHeadExSize);
    if (breakLineStart_ >= 0) breakLineStart_ += static_cast<std::int32_t>(kElementHeadExSize);
  }
  InsertHeadWithData(at, head, {}, 0);
}

void COldBodySaver::WriteButtonRecord(std::int32_t pos) {
  if ((openMask_ & ~(kOpenEvenSpacing | kOpenRegion)) != 0) Abort(kCodecCannotWrite);
  CTextElements elements(store_);
  const std::int32_t n = elements.GetElementPayloadLength(pos);
  if (n < 2) RaiseCodecError();
  std::u16string payload(static_cast<std::size_t>(n), u'\0');
  if (elements.ReadElementPayload(pos, payload.data(), n) != n) RaiseCodecError();
  const std::uint32_t tagType = payload[0] | (static_cast<std::uint32_t>(payload[1]) << 16);
  if (tagType > 0xFFFF) Abort(kCodecCannotWrite);
  const std::u16string_view tag = std::u16string_view(payload).substr(2);
  const std::int32_t part = elements.FindPart(pos, 0);
  std::string stored;
  if (tagType == kCodedTagType) {
    const std::string head = platform::UnicodeToAnsi(tag.substr(0, kCodedTagUnits));
    const std::optional<std::string> coded = CallConverter(kTagToStored, head, false);
    if (!coded) {
      // Without the converter the caption alone is kept; a part that cannot
      // be written raises, so its byte count is not needed.
      std::int32_t width = 0;
      static_cast<void>(WritePartText(part, width));  // a failure raises
      return;
    }
    stored = coded->substr(0, WholeCharacters(*coded, kCodedTagBytes));
  } else {
    const std::string bytes = platform::UnicodeToAnsi(tag);
    stored = bytes.substr(0, WholeCharacters(bytes, kStoredTagBytes));
  }
  const std::int32_t start = out_.Position();
  openMask_ |= kOpenButtonText;
  std::int32_t width = 0;
  std::int32_t bytes = WritePartText(part, width);
  openMask_ &= ~kOpenButtonText;
  // The caption keeps the whole characters of its first 31 bytes.
  std::vector<std::uint8_t> caption(static_cast<std::size_t>(bytes));
  if (bytes > 0 && out_.ReadBytesAt(start, bytes, caption.data()) != bytes) RaiseCodecError();
  std::int32_t kept = 0;
  while (kept < bytes) {
    const std::uint8_t first = caption[static_cast<std::size_t>(kept)];
    const std::int32_t step = first == 0x11 || first == 0x12 ? 3 : std::max(1, OldCharLength(first));
    if (kept + step > kMostCaptionBytes) break;
    kept += step;
  }
  if (kept < bytes) {
    out_.DeleteAt(start + kept, bytes - kept);
    bytes = kept;
    width = out_.MeasureWidth(start, bytes, nullptr, nullptr);
  }
  InsertPartHead(start, bytes, width, 0, kButtonValue);
  std::vector<std::uint8_t> data(kButtonData, 0);
  data[0] = static_cast<std::uint8_t>(tagType);
  data[1] = static_cast<std::uint8_t>(tagType >> 8);
  std::copy(stored.begin(), stored.end(), data.begin() + 2);
  ElementHeadEx head = RecordHead(7, kButtonKind, kButtonData + static_cast<std::size_t>(bytes), width,
                                  kButtonRecordFlags);
  head.flags2 = 0;
  head.value26 = -1;
  head.extraLength = static_cast<std::uint16_t>(kButtonData);
  CharAttr attr = kDefaultCharAttr;
  static_cast<void>(store_->GetCharAttr(pos, attr));  // none there: the default look
  InsertHeadWithData(start, head, data, MakeDecorationWordEx(attr));
}

std::int32_t COldBodySaver::WriteCorrectionRecord(std::int32_t pos, std::uint16_t kind) {
  if (openMask_ != 0 || (writerFlags_ & kTabsAsSpacesMode) != 0) Abort(kCorrectionOutOfPlace);
  CTextElements elements(store_);
  const std::int32_t length = elements.GetElementLength(pos);
  char16_t payload[kCorrectionPayload] = {};
  if (length <= 0 || elements.ReadElementPayload(pos, payload, kCorrectionPayload) != kCorrectionPayload) {
    RaiseCodecError();
  }
  const bool insertion = kind == kInsertionKind;
  std::vector<std::uint8_t> data(kCorrectionData, 0);
  const char16_t* nameEnd = std::find(payload + kNameUnit, payload + kCarriedUnit, u'\0');
  const std::string name = platform::UnicodeToAnsi(std::u16string_view(payload + kNameUnit, nameEnd));
  std::copy_n(name.begin(), WholeCharacters(name, kCorrectionNameBytes), data.begin());
  for (std::size_t i = 0; i < kCarriedBytes; ++i) {
    data[kCorrectionNameBytes + i] = static_cast<std::uint8_t>(payload[kCarriedUnit + i / 2] >> (8 * (i % 2)));
  }
  ElementHeadEx head;
  head.head.marker = kElementMarker;
  head.head.headFlags = 3;
  head.head.length = static_cast<std::uint16_t>(kElementHeadExSize + kCorrectionData);
  head.head.kind = kind == kInsertionKind ? 25 : 26;
  head.head.flags = kCorrectionRecordFlags;
  head.flags2 = kCorrectionFlags2;
  head.value26 = -1;
  head.extraLength = static_cast<std::uint16_t>(kCorrectionData);
  InsertHeadWithData(out_.Position(), head, data, 0);
  std::uint32_t value = CodeOfColour(Colour32(payload)) << 16 | CodeOfColour(Colour32(payload + 3)) << 19;
  if (insertion) {
    value |= static_cast<std::uint32_t>(payload[2] & 0xF) << 24;
  } else if (payload[2] != 0) {
    value |= kDeletionMarkBit;
  }
  runMask_ = insertion ? kWriteInsertionMask : kWriteDeletionMask;
  runValue_ = value & runMask_;
  writerFlags_ |= kDecorationRun;
  openMask_ |= kOpenCorrection;
  return WritePartUnderRun(elements, elements.GetPartContentStart(elements.FindPart(pos, 0)), pos, length);
}

std::int32_t COldBodySaver::WritePartUnderRun(CTextElements& elements, std::int32_t content, std::int32_t pos,
                                              std::int32_t length) {
  const std::int32_t close = content >= 0 ? elements.FindPartClose(content) : -1;
  if (content < 0 || close < content) RaiseCodecError();
  in_.Seek(content);
  WriteBodyItems(close);
  if (in_.Position() < close) {
    // Cut by a break: the run goes on in the next line and ends at the part's close.
    lineCut_ = true;
    return in_.Position() - pos;
  }
  EndRun();
  in_.Seek(pos + length);
  return length;
}

void COldBodySaver::EndRun() {
  writerFlags_ &= ~kDecorationRun;
  runMask_ = 0;
  runValue_ = 0;
  openMask_ &= ~(kOpenCorrection | kOpenIndexRange);
}

}  // namespace mavo::ovmavo::oldformat
