// Index entries in an older body: a record holding the entry's keyword,
// followed by the indexed characters, each marked with decoration bit 14. The
// document keeps the indexed text in the element's first part and the
// keyword in its second, and the entry in the page-index table.

#include <algorithm>
#include <string>
#include <vector>

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/element_heads.h"
#include "editor-control/docfile/oldformat/old_body_loader.h"
#include "editor-control/docfile/oldformat/old_body_saver.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::uint16_t kIndexKind = 17;
constexpr std::uint32_t kOpenRuby = 0x1;
constexpr std::uint32_t kIndexFlags = 0x3A7;
constexpr std::uint32_t kIndexRecordFlags = 0x40020;
constexpr std::uint32_t kIndexFlags2 = 0x40000;
constexpr std::uint32_t kMarkedBit = 0x4000;
constexpr std::int32_t kMostRangeCharacters = 64;
constexpr std::int32_t kMostReadBack = 512;
constexpr std::size_t kMostKeywordBytes = 65;
constexpr std::size_t kMostKeywordUnits = 64;
constexpr char16_t kTagOpen = 28;
constexpr char16_t kTagClose = 30;
constexpr std::int32_t kCloseTagUnits = 5;
// Old kinds that end an index range when met in it: another entry and the
// corrections; away from a line start the fields and information fields too.
bool EndsRange(std::uint16_t kind, bool lineStart) {
  if (kind == kIndexKind || kind == 25 || kind == 26) return true;
  return !lineStart && ((kind >= 18 && kind <= 21) || kind == 37);
}

// The plain characters of units (tags stepped over), at most most of them.
std::u16string PlainCharacters(const std::vector<char16_t>& units, std::size_t most) {
  std::u16string out;
  for (std::size_t i = 0; i < units.size() && out.size() < most;) {
    if (units[i] == kTagOpen) {
      int kind = 0;
      std::int32_t length = 0;
      if (!GetTagKindAndLength(units.data() + i, units.size() - i, kind, length) || length <= 0) break;
      i += static_cast<std::size_t>(length);
    } else if (units[i] == kTagClose) {
      i += kCloseTagUnits;
    } else {
      out += units[i++];
    }
  }
  return out;
}

}  // namespace

void COldBodyLoader::ReadIndexEntryRecord(const ElementHead& head, std::int32_t start) {
  CharAttr attr = kDefaultCharAttr;
  ApplyDecoration(nullptr, 0, in_.PeekDecoration(), attr);
  // The tag does not take part in a region.
  attr.flags &= ~(3u << 22);
  const ElementHeadEx ex = ReadHeadWithTail(head, start);
  CPageIndexLinkTable* table = model_.GetPageIndexLinks(0);
  if (!table) RaiseCodecError();
  // An entry inside another element's text would cut into that element.
  if (depth_ >= 2) return;
  const std::int32_t after = start + head.length;
  if (after >= in_.Limit()) return;
  in_.Seek(after);
  // Without marked characters after it the record gives nothing.
  if ((in_.PeekDecoration() & kMarkedBit) == 0) return;
  if ((textFlags_ & kOpenRun) != 0) EndOpenRun();
  const std::int32_t number = table->NextEntryNumber();
  if (number <= 0) return;
  FlushPendingSpaces();
  NoteMarkPositions(start + 1);
  const std::int32_t tagAt = out_.Position();
  const char16_t payload[] = {static_cast<char16_t>(number & 0xFFFF), static_cast<char16_t>(number >> 16), 1, 0, 0};
  PutElementTag(kIndexKind, kIndexFlags, 0, std::u16string_view(payload, std::size(payload)), attr);
  PutPartOpen(0, 1);
  indexRange_ = {};
  indexRange_.start = out_.Position();
  indexRange_.number = number;
  indexRange_.element = tagAt;
  indexRange_.keywordAt = start + static_cast<std::int32_t>(kElementHeadExSize);
  indexRange_.keywordBytes = std::min<std::int32_t>(ex.extraLength, static_cast<std::int32_t>(kMostKeywordBytes));
  textFlags_ |= kOpenRun | kIndexRange;
}

bool COldBodyLoader::IndexRangeGoesOn(bool lineStart) {
  if (lineStart || in_.Position() >= in_.Limit()) return false;
  const std::uint8_t b = in_.PeekByte();
  if (b == kElementMarker) {
    ElementHead head;
    if (in_.Position() + static_cast<std::int32_t>(kElementHeadSize) > in_.Limit() ||
        DecodeElementHead(in_.Need(static_cast<std::int32_t>(kElementHeadSize)), kElementHeadSize, head) == 0) {
      return false;
    }
    // Another element's record is read into the range with its text.
    return !EndsRange(head.kind, lineStart);
  }
  if ((in_.PeekDecoration() & kMarkedBit) == 0 || indexRange_.characters >= kMostRangeCharacters) return false;
  ++indexRange_.characters;
  return true;
}

void COldBodyLoader::EndIndexRange() {
  textFlags_ &= ~(kIndexRange | kOpenRun);
  const IndexRange range = indexRange_;
  indexRange_ = {};
  CPageIndexLinkTable* table = model_.GetPageIndexLinks(0);
  if (!table || range.start < 0 || range.number <= 0) RaiseCodecError();
  out_.Flush();
  const std::int32_t n = std::min(out_.Position() - range.start, kMostReadBack);
  std::vector<char16_t> units(static_cast<std::size_t>(std::max(n, 0)));
  if (n > 0 && out_.ReadUnitsAt(range.start, n, units.data()) != n) RaiseCodecError();
  IndexEntry entry;
  entry.number = range.number;
  entry.word = PlainCharacters(units, kMostKeywordUnits);
  PutPartClose();
  PutPartOpen(1, 0);
  if (range.keywordBytes > 0) {
    // The keyword's bytes, read again as characters of the second part.
    const std::int32_t resume = in_.Position();
    const std::int32_t from = out_.Position();
    in_.Seek(range.keywordAt);
    ReadBodyItems(range.keywordBytes, range.keywordAt + range.keywordBytes);
    FlushPendingSpaces();
    out_.Flush();
    std::vector<char16_t> keyword(static_cast<std::size_t>(out_.Position() - from));
    if (!keyword.empty() &&
        out_.ReadUnitsAt(from, static_cast<std::int32_t>(keyword.size()), keyword.data()) !=
            static_cast<std::int32_t>(keyword.size())) {
      RaiseCodecError();
    }
    entry.reading = PlainCharacters(keyword, kMostKeywordUnits);
    in_.Seek(resume);
  }
  PutPartClose();
  const int shown = table->Lists().CurrentList();
  table->Lists().SetCurrentList(CPageIndexLinkTable::kDocumentSource);
  const std::int16_t id = table->AddEntry(entry);
  table->Lists().SetCurrentList(shown);
  // The entry is its element's: it takes the element's position.
  if (id == kNoIndexEntry || !table->SetEntryValue(id, range.element)) RaiseCodecError();
}

std::int32_t COldBodySaver::WriteIndexEntryRecord(std::int32_t pos) {
  constexpr std::int32_t kIndexOutOfPlace = -175;
  if ((openMask_ & ~(kOpenRuby | kOpenEvenSpacing | kOpenRegion)) != 0) Abort(kIndexOutOfPlace);
  CTextElements elements(store_);
  const std::int32_t length = elements.GetElementLength(pos);
  const std::int32_t indexed = elements.FindPart(pos, 0);
  const std::int32_t keywordPart = elements.FindPart(pos, 1);
  if (length <= 0 || indexed < 0) RaiseCodecError();
  std::vector<std::uint8_t> keyword;
  if (keywordPart >= 0) {
    const std::int32_t content = elements.GetPartContentStart(keywordPart);
    const std::int32_t close = content >= 0 ? elements.FindPartClose(content) : -1;
    if (content < 0 || close < content) RaiseCodecError();
    std::vector<char16_t> units(static_cast<std::size_t>(close - content));
    if (!units.empty() && store_->ReadUnits(content, static_cast<std::int32_t>(units.size()), units.data()) !=
                              static_cast<std::int32_t>(units.size())) {
      RaiseCodecError();
    }
    for (const char16_t unit : PlainCharacters(units, kMostKeywordUnits)) {
      std::uint8_t encoded[kMaxOldCharBytes] = {};
      const int n = EncodeUnitToOld(unit, nullptr, encoded);
      if (n <= 0 || keyword.size() + static_cast<std::size_t>(n) > kMostKeywordBytes) break;
      keyword.insert(keyword.end(), encoded, encoded + n);
    }
  }
  ElementHeadEx head;
  head.head.marker = kElementMarker;
  head.head.headFlags = keyword.empty() ? 1 : 3;
  head.head.length = static_cast<std::uint16_t>(kElementHeadExSize + keyword.size());
  head.head.kind = kIndexKind;
  head.head.flags = kIndexRecordFlags;
  head.flags2 = kIndexFlags2;
  head.value26 = -1;
  head.extraLength = static_cast<std::uint16_t>(keyword.size());
  InsertHeadWithData(out_.Position(), head, keyword, 0);
  // Every character of the indexed text carries the mark.
  runMask_ = 0;
  runValue_ = 0;
  writerFlags_ |= kDecorationRun;
  openMask_ |= kOpenIndexRange;
  return WritePartUnderRun(elements, elements.GetPartContentStart(indexed), pos, length);
}

}  // namespace mavo::ovmavo::oldformat
