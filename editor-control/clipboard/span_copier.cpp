#include "editor-control/clipboard/span_copier.h"

#include <algorithm>
#include <array>

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/clipboard/text_export.h"
#include "editor-control/clipboard/transfer_error.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/tables/grouping_file_name_table.h"
#include "editor-control/rulelines/keisen_transfer_data.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/tables/named_range_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/text/char_width.h"

namespace mavo::ovmavo {
namespace {

using namespace transfer;

constexpr std::int32_t kRunUnits = 128;
constexpr char16_t kLineFeed = 10;
constexpr char16_t kReturn = 13;
constexpr char16_t kRuledLineEnd = 14;
constexpr int kMaxDepth = CTextElements::kMaxNesting;
constexpr std::uint16_t kFrameAnchor = 48;

// Page-control sub-kinds the span checks.
constexpr std::uint16_t kNotInFragment1 = 32;
constexpr std::uint16_t kNotInFragment2 = 33;
constexpr std::uint16_t kSubDocument = 34;
constexpr std::uint16_t kPairOpenA = 48;
constexpr std::uint16_t kPairCloseA = 49;
constexpr std::uint16_t kPairOpenB = 64;
constexpr std::uint16_t kPairCloseB = 65;

// A copied record keeps no summary level: that is the source's display.
constexpr std::uint32_t kSummaryLevelBits = 0x00030000;

void PrepareRecords(CharAttr* records, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) records[i].flags &= ~kSummaryLevelBits;
}

// A cell's blanks are counted in half-width cells.
std::int32_t HalfCells(char16_t unit) {
  return unit < 0x100 || platform::TestCharClass(unit, platform::char_class::kHalfWidth) ? 1 : 2;
}

// The row record of a ruled paragraph as the box characters ask it.
class TransferCells final : public RuledLineCells {
 public:
  explicit TransferCells(const CKeisenTransferData& row) : row_(row) {}
  [[nodiscard]] bool RunsUp(std::int32_t unit) const override { return row_.HasVertical(unit, 1); }
  [[nodiscard]] bool RunsDown(std::int32_t unit) const override { return row_.HasVertical(unit, 2); }
  [[nodiscard]] bool Horizontal(std::int32_t unit) const override { return row_.HasHorizontal(unit, 3); }

 private:
  const CKeisenTransferData& row_;
};

bool StopsRun(char16_t unit) { return unit == kRuledLineEnd || unit == tag::kOpen || unit == tag::kPartClose; }

// Elements whose parts give no plain text of their own.
bool GivesNoPlainText(std::uint16_t type) {
  return type == element_type::kVariableSpace || type == element_type::kLeader || type == element_type::kNote;
}

}  // namespace

bool IsTransferBreak(char16_t unit) { return (unit >= 10 && unit <= 14) || unit == 16; }

CSpanCopier::CSpanCopier(CTextStore* fragment, std::u16string* plain) : fragment_(fragment), plain_(plain) {}

CSpanCopier::~CSpanCopier() = default;

void CSpanCopier::CopySpan(CTextStore& source, std::int32_t start, std::int32_t end) {
  // The end mark is no part of any span.
  end = std::min(end, source.Count() - 1);
  if (start < 0 || end < start) throw CpErrorCode(kInconsistent);
  Walk(source, start, end, true);
  if (mainSpan_ && end > start) endsWithBreak_ = IsTransferBreak(source.GetUnit(end - 1));
}

void CSpanCopier::Walk(CTextStore& source, std::int32_t pos, std::int32_t end, bool toPlain) {
  while (pos < end) {
    const char16_t unit = source.GetUnit(pos);
    if (unit == tag::kOpen) {
      CopyTag(source, pos, toPlain);
    } else if (unit == tag::kPartClose && summary_) {
      pos += tag::kPartCloseLength;
    } else if (unit == tag::kPartClose) {
      // The span began inside an element's part and leaves it here.
      throw CpErrorCode(kSplitsElement);
    } else if (unit == kRuledLineEnd) {
      CopyRaw(source, pos, 1);
      if (plain_ && toPlain) {
        if (keisenText_) CloseRuledLine();
        AppendPlain(&kRuledLineEnd, 1);
      }
      ++pos;
    } else {
      CopyRun(source, pos, end, toPlain);
    }
  }
}

void CSpanCopier::CopyRun(CTextStore& source, std::int32_t& pos, std::int32_t end, bool toPlain) {
  std::array<char16_t, kRunUnits> units;
  std::array<CharAttr, kRunUnits> records;
  const std::int32_t want = std::min(kRunUnits, end - pos);
  if (source.ReadUnitsAndCharAttrs(pos, want, units.data(), records.data()) != want) throw CpErrorCode(kMemory);
  std::int32_t count = 0;
  while (count < want && !StopsRun(units[static_cast<std::size_t>(count)])) ++count;
  for (std::int32_t i = 0; i < count && mainSpan_; ++i) {
    char16_t& u = units[static_cast<std::size_t>(i)];
    if (u == kReturn) u = kLineFeed;
    if (u == kLineFeed) hasBreak_ = true;
  }
  PrepareRecords(records.data(), count);
  if (fragment_ && fragment_->InsertUnits(fragment_->Count() - 1, count, units.data(), records.data()) != count) {
    throw CpErrorCode(kMemory);
  }
  if (plain_ && toPlain) AppendPlain(units.data(), static_cast<std::size_t>(count));
  pos += count;
}

void CSpanCopier::CopyTag(CTextStore& source, std::int32_t& pos, bool toPlain) {
  TagReader reader(&source);
  if (!reader.Bind(pos)) throw CpErrorCode(kInconsistent);
  switch (reader.Kind()) {
    case tag::kElementKind: {
      const std::int32_t length = CTextElements(&source).GetElementLength(pos);
      if (length <= 0) throw CpErrorCode(kInconsistent);
      CopyElement(source, pos, length, toPlain);
      pos += length;
      return;
    }
    case tag::kPartOpenKind: throw CpErrorCode(kSplitsElement);  // the span starts inside an element
    case tag::kPageControlKind:
      if (correction_) throw CpErrorCode(kInconsistent);
      CheckPageControl(source, pos);
      break;
    case tag::kParagraphBlockKind:
    case tag::kRuledLineKind:
      if (summary_) {
        pos += reader.Length();
        return;
      }
      if (plain_ && toPlain && reader.Kind() == tag::kParagraphBlockKind) OpenParagraph(source, pos);
      if (plain_ && toPlain && reader.Kind() == tag::kRuledLineKind && keisenText_) OpenCell(source, pos);
      break;
    default: throw CpErrorCode(kInconsistent);
  }
  CopyRaw(source, pos, reader.Length());
  pos += reader.Length();
}

namespace {

// The link id at the front of an element's payload: 32 bits when it holds
// two units or more, else its one unit; -1 without payload.
std::int32_t LinkIdOf(const CTextElements& elements, std::int32_t pos) {
  const std::int32_t n = elements.GetElementPayloadLength(pos);
  if (n >= 2) return elements.ReadElementId(pos);
  char16_t unit = 0;
  return n == 1 && elements.ReadElementPayload(pos, &unit, 1) == 1 ? unit : -1;
}

}  // namespace

// The link an element names goes with the fragment. A link the table does
// not know is left behind: the paste side treats the element as unlinked.
void CSpanCopier::MarkSideTables(CTextStore& source, std::int32_t pos, std::uint16_t type) {
  constexpr std::int32_t kExistingOnly = 1;
  constexpr std::uint16_t kPageRefTarget = 12;
  constexpr std::uint16_t kPageRef = 13;
  constexpr std::uint16_t kIndexEntry = 17;
  constexpr std::uint16_t kNamedRange = 69;
  CTextElements editor(&source);
  if (type == kPageRefTarget || type == kPageRef) {
    CPageRefLinkTable* links = model_->GetPageRefLinks(kExistingOnly);
    const std::int32_t id = LinkIdOf(editor, pos);
    if (links && id >= 0 && !links->MarkForCopy(static_cast<std::uint16_t>(id), type)) return;
  } else if (type == kIndexEntry) {
    CPageIndexLinkTable* entries = model_->GetPageIndexLinks(kExistingOnly);
    const std::int32_t id = LinkIdOf(editor, pos);
    if (entries && id >= 0 && !entries->MarkEntryForCopy(id)) return;
  } else if (type == kNamedRange) {
    CNamedRangeTable* ranges = model_->GetNamedRanges(0);
    char16_t payload[2] = {};
    if (ranges && editor.ReadElementPayload(pos, payload, 2) == 2 && ranges->AddLink(payload[0], payload[1], 0) < 0) {
      throw CpErrorCode(kMemory);
    }
  }
}

void CSpanCopier::CopyElement(CTextStore& source, std::int32_t pos, std::int32_t length, bool toPlain) {
  if (++depth_ > kMaxDepth) throw CpErrorCode(kInconsistent);
  CTextElements elements(&source);
  ElementInfo info;
  const std::int32_t header = elements.GetElementHeaderLength(pos);
  if (!elements.ReadElementInfo(pos, info) || header <= 0 || header > length) throw CpErrorCode(kInconsistent);
  if (model_) MarkSideTables(source, pos, info.type);
  if (summary_ && info.type == kFrameAnchor) {
    --depth_;
    return;
  }
  if (info.type == element_type::kFootnoteMark) {
    char16_t number = 0;
    if (elements.ReadLinkPayload(pos, info.type, &number)) footnotes_.push_back(number);
  } else if (info.type == kFrameAnchor) {
    frames_.push_back(elements.ReadElementId(pos));
  }
  // A footnote's own text heading in the range's text is taken apart: only
  // what it shows goes.
  const bool unwrap = summary_ || (mainSpan_ && info.type == element_type::kFootnoteText);
  if (!unwrap) CopyRaw(source, pos, header);
  const bool partsToPlain = toPlain && !GivesNoPlainText(info.type);
  const std::int32_t end = pos + length;
  for (std::int32_t part = pos + header; part < end;) {
    const std::int32_t partLength = elements.GetPartLength(part);
    std::uint16_t flags = 0;
    if (partLength < tag::kPartOpenLength + tag::kPartCloseLength || part + partLength > end ||
        !elements.GetPartFlags(part, -1, flags)) {
      throw CpErrorCode(kInconsistent);
    }
    const bool visible = (flags & CElementEditor::kPartVisible) != 0;
    const std::int32_t content = part + tag::kPartOpenLength;
    const std::int32_t close = part + partLength - tag::kPartCloseLength;
    if (!unwrap) {
      CopyRaw(source, part, tag::kPartOpenLength);
      Walk(source, content, close, partsToPlain && visible);
      CopyRaw(source, close, tag::kPartCloseLength);
    } else if (visible) {
      Walk(source, content, close, toPlain);
    }
    part += partLength;
  }
  --depth_;
}

void CSpanCopier::CheckPageControl(CTextStore& source, std::int32_t pos) {
  CPageControlTags tags;
  if (!tags.Bind(&source, pos)) throw CpErrorCode(kInconsistent);
  PageControlHeader header;
  tags.GetHeader(header);
  const auto open = [](bool& state) {
    if (state) throw CpErrorCode(kBadPageControl);
    state = true;
  };
  const auto close = [](bool& state) {
    if (!state) throw CpErrorCode(kBadPageControl);
    state = false;
  };
  switch (header.subtype) {
    case kNotInFragment1:
    case kNotInFragment2: throw CpErrorCode(kBadPageControl);
    case kSubDocument: MarkGroupingFile(header.value32); break;
    case kPairOpenA: open(pairOpen48_); break;
    case kPairCloseA: close(pairOpen48_); break;
    case kPairOpenB: open(pairOpen64_); break;
    case kPairCloseB: close(pairOpen64_); break;
    default: break;
  }
}

void CSpanCopier::MarkGroupingFile(std::uint32_t id) {
  if (!model_) return;
  CGroupingFileNameTable* names = model_->GetGroupingFileNames(0);
  if (!names || id == CGroupingFileNameTable::kRootId || id > 0xFFFF || !names->Find(static_cast<std::uint16_t>(id))) {
    throw CpErrorCode(kBadPageControl);
  }
  // A file named twice is marked once.
  static_cast<void>(names->Mark(static_cast<std::uint16_t>(id)));
}

void CSpanCopier::CopyRaw(CTextStore& source, std::int32_t pos, std::int32_t count) {
  if (!fragment_ || count <= 0) return;
  std::vector<char16_t> units(static_cast<std::size_t>(count));
  std::vector<CharAttr> records(static_cast<std::size_t>(count));
  if (source.ReadUnitsAndCharAttrs(pos, count, units.data(), records.data()) != count) throw CpErrorCode(kMemory);
  PrepareRecords(records.data(), count);
  if (fragment_->InsertUnits(fragment_->Count() - 1, count, units.data(), records.data()) != count) {
    throw CpErrorCode(kMemory);
  }
}

void CSpanCopier::AppendUnits(const std::u16string& units, bool toPlain) {
  const auto count = static_cast<std::int32_t>(units.size());
  if (fragment_ && count > 0 && fragment_->InsertUnitsDefault(fragment_->Count() - 1, count, units.data()) != count) {
    throw CpErrorCode(kMemory);
  }
  if (plain_ && toPlain) AppendPlain(units.data(), units.size());
}

void CSpanCopier::AppendPlain(const char16_t* units, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t u = units[i];
    const bool afterLineFeed = !plain_->empty() && plain_->back() == kLineFeed;
    if (u == kRuledLineEnd && i + 1 == count && afterLineFeed) continue;
    // A cell's text ends with a line feed; its row's end ends the line.
    if (inCell_ && u == kLineFeed && i + 1 == count) continue;
    if (keisenText_ && lineUnits_) pendingBlanks_ -= HalfCells(u);
    plain_->push_back(u);
  }
}

void CSpanCopier::OpenParagraph(CTextStore& source, std::int32_t pos) {
  keisenText_ = inCell_ = false;
  CParaRecordBlock block(&source);
  std::int32_t length = 0;
  if (!block.AttachAt(pos) || !block.GetTextLength(length) || length <= 0) return;
  if (!keisenCells_) keisenCells_ = std::make_unique<CKeisenTransferData>();
  if (!keisenCells_->Load(source, pos)) throw CpErrorCode(kMemory);
  if (keisenCells_->Count() <= 0) return;
  keisenText_ = true;
  inCell_ = false;
  textColumn_ = 0;
  pendingBlanks_ = 0;
}

void CSpanCopier::OpenCell(CTextStore& source, std::int32_t pos) {
  const CKeisenTags tags(&source);
  const std::uint16_t first = tags.GetValue1(pos);
  const std::uint16_t last = tags.GetValue2(pos);
  if (first == CKeisenTags::kNoTag || last == CKeisenTags::kNoTag) throw CpErrorCode(kInconsistent);
  const std::int32_t start = first;
  const std::int32_t end = last;
  if (!lineUnits_) {
    AppendBoxCharacters(textColumn_ + 1, start - 1);
  } else {
    if (start != 0) {
      AppendBlanks(pendingBlanks_);
      if (!spaceRules_) {
        AppendBoxCharacters(textColumn_ + 1, start - 1);
      } else if (start > textColumn_ + 1) {
        AppendBlanks((start - textColumn_ - 2) / 2 + 1);
      }
    }
    pendingBlanks_ = (end - start - 1) / 2;
  }
  textColumn_ = end;
  inCell_ = true;
}

// The next line of the paragraph starts again at its left edge.
void CSpanCopier::CloseRuledLine() {
  if (!spaceRules_) {
    AppendBlanks(pendingBlanks_);
    AppendBoxCharacters(textColumn_ + 1, keisenCells_->Count() - 1);
  }
  textColumn_ = 0;
  pendingBlanks_ = 0;
  inCell_ = false;
}

void CSpanCopier::AppendBlanks(std::int32_t count) {
  if (count > 0) plain_->append(static_cast<std::size_t>(count), u' ');
}

void CSpanCopier::AppendBoxCharacters(std::int32_t first, std::int32_t last) {
  if (first > last || !keisenCells_) return;
  plain_->append(BoxCharacters(TransferCells(*keisenCells_), first, last));
}

}  // namespace mavo::ovmavo
