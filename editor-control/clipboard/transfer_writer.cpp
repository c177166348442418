#include "editor-control/clipboard/transfer_writer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

#include "editor-control/clipboard/fragment_host.h"
#include "editor-control/clipboard/fragment_storage.h"
#include "editor-control/clipboard/span_copier.h"
#include "editor-control/clipboard/text_export.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {

using namespace transfer;

constexpr std::int32_t kResultFamily = 0x01010000;
// Line ranges are removed before every other range.
constexpr std::int64_t kLineRangeKey = std::numeric_limits<std::int32_t>::max();

// Units whose fragment always ends with a line feed.
bool EndsWithLineFeed(int unit) { return unit == 3 || unit == 6 || unit == 7; }
constexpr std::uint16_t kOtherCode = 0x0001;

// Low words by kind 1-5 and for any other kind.
struct MapRow {
  std::int32_t code;
  std::array<std::uint16_t, 6> low;
};

constexpr MapRow kMap[] = {
    {1, {0, 0, 0, 0, 0, 0}},
    {-98, {0, 0, 0, 0, 0, 0}},
    {-7, {0x000A, 0x000A, 0x000A, 0x000A, 0x000A, 0x000A}},
    {-27, {0x01A6, 0x01A6, 0x01A6, 0x01A6, 0x01A6, 0x01A6}},
    {-28, {0x0959, 0x0959, 0x0959, 0x0959, 0x0959, 0x0959}},
    {-130, {0x1464, 0x1464, 0x1464, 0x1464, 0x1464, 0x1464}},
    {-146, {0x2726, 0x2726, 0x2726, 0x2726, 0x2726, 0x2726}},
    {-147, {0x01A5, 0x01A5, 0x01A5, 0x01A5, 0x01A5, 0x01A5}},
    {-148, {0x1451, 0x1451, 0x1451, 0x1451, 0x1451, 0x1451}},
    {-91, {0x012C, 0x015F, 0, 0x2262, 0, 0x0001}},
    {-92, {0x015E, 0x015E, 0, 0x015E, 0, 0x0001}},
    {-93, {0x0131, 0x0131, 0, 0, 0, 0x0001}},
    {-94, {0x012D, 0x0160, 0, 0x2263, 0, 0x0001}},
    {-95, {0x012E, 0x0161, 0, 0x2264, 0, 0x0001}},
    {-96, {0x012F, 0x0162, 0, 0x2265, 0, 0x0001}},
    {-97, {0x0130, 0x0163, 0, 0x2266, 0, 0x0001}},
    {-99, {0x0132, 0x0132, 0, 0, 0, 0x0001}},
    {-109, {0, 0, 0x01A3, 0, 0x01A3, 0x0001}},
    {-110, {0, 0, 0x01A2, 0, 0, 0x0001}},
    {-111, {0, 0, 0, 0, 0x2274, 0x0001}},
    {-112, {0, 0, 0x0191, 0, 0x226A, 0x0001}},
    {-113, {0, 0, 0x0192, 0, 0x226B, 0x0001}},
    {-114, {0, 0, 0x0193, 0, 0x226C, 0x0001}},
    {-115, {0, 0, 0x0194, 0, 0x226D, 0x0001}},
    {-116, {0, 0, 0x0195, 0, 0x226E, 0x0001}},
    {-117, {0, 0, 0x0196, 0, 0x226F, 0x0001}},
    {-118, {0, 0, 0x0197, 0, 0x2270, 0x0001}},
    {-120, {0, 0, 0x0199, 0, 0x0199, 0x0001}},
    {-121, {0, 0, 0x0193, 0, 0x226C, 0x0001}},
    {-122, {0, 0, 0x019C, 0, 0, 0x0001}},
    {-123, {0, 0, 0x019A, 0, 0x2271, 0x0001}},
    {-124, {0, 0, 0x019B, 0, 0, 0x0001}},
    {-125, {0, 0, 0x019D, 0, 0x0927, 0x0001}},
    {-126, {0, 0, 0x019E, 0, 0, 0x0001}},
    {-127, {0, 0, 0x019F, 0, 0, 0x0001}},
    {-128, {0, 0, 0x01A0, 0, 0, 0x0001}},
    {-129, {0, 0, 0x01A1, 0, 0x01A1, 0x0001}},
};

bool AnySpan(const std::vector<TransferRangeSpans>& ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [](const TransferRangeSpans& r) {
    return std::any_of(r.spans.begin(), r.spans.end(), [](const TransferSpan& s) { return !s.IsEmpty(); });
  });
}

}  // namespace

std::int32_t MapTransferError(std::int32_t code, int kind) {
  const std::size_t column = kind >= 1 && kind <= 5 ? static_cast<std::size_t>(kind - 1) : 5;
  for (const MapRow& row : kMap) {
    if (row.code != code) continue;
    return row.low[column] == 0 ? 0 : kResultFamily | row.low[column];
  }
  return kResultFamily | kOtherCode;
}

CTransferWriter::CTransferWriter(TransferTextAccess& access, FragmentHost& fragments)
    : access_(access), fragments_(fragments) {}

// The fragment's parts live on the entry point's stack; only the plain text
// stays for the caller.
void CTransferWriter::CleanUp() { plainUnit_ = 0; }

CDocumentModel& CTransferWriter::Model() {
  CDocumentModel* model = fragments_.FragmentModel();
  if (!model || !model->GetTextStoreTable()) throw CpErrorCode(kMemory);
  return *model;
}

std::int32_t CTransferWriter::TransferRange(const TransferRangeSpans& range, int type) {
  return TransferRanges({range}, type);
}

std::int32_t CTransferWriter::TransferRanges(const std::vector<TransferRangeSpans>& ranges, int type) {
  if (type < kCopy || type > kClear) return kInconsistent;
  const int operation = type == kCopy ? kOperationCopy : type == kCut ? kOperationCut : kOperationClear;
  return Run(operation, [&]() -> std::int32_t {
    if (access_.CorrectionMode()) {
      for (const TransferRangeSpans& r : ranges) {
        if (r.unit != 0 && r.unit != 1) throw CpErrorCode(kCorrectionUnits);
      }
    }
    if (!AnySpan(ranges)) throw CpErrorCode(kNothing);
    CDocumentModel& model = Model();
    PutUndoMark(model.GetControl() ? model.GetControl()->GetUndoManager() : nullptr);
    if (type != kClear) Copy(ranges);
    if (type != kCopy) Remove(ranges);
    // The clipboard changes only when the whole transfer stood.
    if (type != kClear) access_.SetFragment(plain_, plainUnit_);
    return kDone;
  });
}

void CTransferWriter::CopySpans(const TransferRangeSpans& range, CSpanCopier& copier, bool lineEnds) {
  CTextStoreTable& stores = *Model().GetTextStoreTable();
  for (const TransferSpan& span : range.spans) {
    if (span.IsEmpty()) continue;
    CTextStore* source = nullptr;
    if (!stores.FindStore(span.part, source) || !source) throw CpErrorCode(kInconsistent);
    copier.CopySpan(*source, span.start, span.end);
    if (lineEnds && !copier.EndsWithBreak()) {
      copier.AppendUnits(u"\n", true);
      copier.SetEndsWithBreak();
    }
  }
}

// The ranges one after the other into one fragment: line ranges end with a
// line feed, character ranges join without one.
void CTransferWriter::Copy(const std::vector<TransferRangeSpans>& ranges) {
  CDocumentModel& model = Model();
  CTextStoreTable& stores = *model.GetTextStoreTable();
  plain_.clear();
  const bool several = ranges.size() > 1;
  bool anyLines = false;
  CFragmentText text(stores, &plain_);
  for (const TransferRangeSpans& r : ranges) {
    anyLines = anyLines || IsLineUnit(r.unit);
    const bool lineEnds = (several && IsLineUnit(r.unit)) || EndsWithLineFeed(r.unit);
    for (const TransferSpan& span : r.spans) {
      if (span.IsEmpty()) continue;
      CTextStore* source = nullptr;
      if (!stores.FindStore(span.part, source) || !source) throw CpErrorCode(kInconsistent);
      if (const int code = text.Copy(*source, span.start, span.end, lineEnds); code != kDone) throw CpErrorCode(code);
    }
  }
  CTextStore* footnotes = nullptr;
  if (!text.Footnotes().empty() && stores.FindStore(CTextStoreTable::kFootnoteText, footnotes) && footnotes) {
    if (const int code = text.CopyFootnotes(*footnotes); code < 0) throw CpErrorCode(code);
  }
  plainUnit_ = several ? (anyLines ? kLineUnit : 0) : ranges.front().unit;
}

// Line ranges go first, then the others from the one that starts last
// upwards; each removal moves the spans behind it in its part, as the
// engine's ranges follow the text.
void CTransferWriter::Remove(const std::vector<TransferRangeSpans>& ranges) {
  struct Keyed {
    std::int64_t key;
    TransferSpan span;
  };
  std::vector<Keyed> spans;
  for (const TransferRangeSpans& r : ranges) {
    for (const TransferSpan& s : r.spans) {
      if (!s.IsEmpty()) spans.push_back({IsLineUnit(r.unit) ? kLineRangeKey : s.start, s});
    }
  }
  std::stable_sort(spans.begin(), spans.end(), [](const Keyed& a, const Keyed& b) { return a.key > b.key; });
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const TransferSpan gone = spans[i].span;
    if (!access_.DeleteSpan(gone)) throw CpErrorCode(kInconsistent);
    const std::int32_t length = gone.end - gone.start;
    for (std::size_t j = i + 1; j < spans.size(); ++j) {
      TransferSpan& later = spans[j].span;
      if (later.part != gone.part || later.start < gone.end) continue;
      later.start -= length;
      later.end -= length;
    }
  }
}

std::int32_t CTransferWriter::CheckBlockRange(const TransferRangeSpans& block) {
  return block.unit == kBlockUnit ? kDone : kInconsistent;
}

std::int32_t CTransferWriter::CopyBlock(const TransferRangeSpans& block) {
  if (block.unit != kBlockUnit) return kInconsistent;
  return Run(kOperationCopy, [&]() -> std::int32_t {
    plain_.clear();
    CSpanCopier copier(nullptr, &plain_);
    for (const TransferSpan& span : block.spans) {
      CopySpans({kBlockUnit, {span}}, copier, false);
      plain_.push_back(u'\n');
    }
    access_.SetFragment(plain_, kBlockUnit);
    return kDone;
  });
}

std::int32_t CTransferWriter::ExportText(platform::Stream& stream, int kind, bool unicode, int columns,
                                        const TransferRangeSpans* range) {
  return Run(kOperationSave, [&]() -> std::int32_t {
    if (range) {
      plain_.clear();
      CSpanCopier copier(nullptr, &plain_);
      CopySpans(*range, copier, false);
      WriteExportText(stream, plain_, kind, unicode, columns);
      return kDone;
    }
    CTextStoreTable& stores = *Model().GetTextStoreTable();
    const bool footnotes = kind == kExportFootnotes && !unicode;
    CTextStore* source = nullptr;
    if (!stores.FindStore(footnotes ? CTextStoreTable::kFootnoteText : CTextStoreTable::kMainText, source) ||
        !source) {
      throw CpErrorCode(footnotes ? kNothingToExport : kInconsistent);
    }
    // The footnote store always holds its end unit.
    if (footnotes && source->Count() <= 1) throw CpErrorCode(kNothingToExport);
    plain_.clear();
    CSpanCopier copier(nullptr, &plain_);
    copier.CopySpan(*source, 0, source->Count() - 1);
    WriteExportText(stream, plain_, kind, unicode, columns);
    return kDone;
  });
}

std::int32_t CTransferText::ClearBlock(const TransferRangeSpans& range, int kind) {
  if (range.unit != kBlockUnit) return kInconsistent;
  const bool clearsText = kind == 3 || kind == 4 || kind == 7;
  if (!clearsText) return kDone;
  // Last line first, as the clearer walks; a line that cannot be cleared stops it.
  for (auto it = range.spans.rbegin(); it != range.spans.rend(); ++it) {
    if (!it->IsEmpty() && !access_.BlankSpan(*it)) break;
  }
  return kDone;
}

}  // namespace mavo::ovmavo
