/*
 * Copies, cuts and clears document ranges: text goes into a storage fragment plus a plain-text
 * twin, a data source offers both on the clipboard, and removal goes through a line walker. A
 * transfer measures and checks its ranges first, then sets the undo mark, copies, removes, places
 * the caret, and touches the clipboard last. Entry points hand this work to Run as a lambda under
 * an operation code, and the helpers give up by throwing CpErrorCode. The steps share plain_,
 * plainUnit_, storage_ and completeness_, so the fragment has to be built before MakeDataSource is
 * called.
 */
#include "editor-control/clipboard/transfer_writer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

#include "editor-control/clipboard/copy_line_text.h"
#include "editor-control/clipboard/edit_data_source.h"
#include "editor-control/clipboard/fragment_host.h"
#include "editor-control/clipboard/fragment_storage.h"
#include "editor-control/clipboard/keisen_transfer_pass.h"
#include "editor-control/clipboard/span_copier.h"
#include "editor-control/clipboard/text_export.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/line_widths.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/tables/paragraph_bounds.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/storage/storage.h"

namespace mavo::ovmavo {
namespace {

using namespace transfer;

// High half of a mapped result; MapTransferError puts the table's low word under it, so 0x012C
// becomes 0x0101012C.
constexpr std::int32_t kResultFamily = 0x01010000;
// Line ranges are removed before every other range.
constexpr std::int64_t kLineRangeKey = std::numeric_limits<std::int32_t>::max();

// Units whose fragment always ends with a line feed.
bool EndsWithLineFeed(int unit) { return unit == 3 || unit == 6 || unit == 7; }
// Low word for a code that has no row in kMap, which gives 0x01010001 whatever the kind.
constexpr std::uint16_t kOtherCode = 0x0001;
// Bit of the document state flags that CorrectionMode tests; while it is set, measured ranges are
// marked as deleted and stay in the text.
constexpr std::uint32_t kCorrectionsRecorded = 0x2;

// Whatever is not a copy or a cut counts as a clear here, so callers refuse types outside kCopy to
// kClear beforehand.
int OperationOf(int type) { return type == kCopy ? kOperationCopy : type == kCut ? kOperationCut : kOperationClear; }

// Low words by kind 1-5 and for any other kind.
struct MapRow {
  std::int32_t code;
  // Indexed by kind - 1, with index 5 for kinds outside 1-5. A zero means the whole result is 0,
  // without the family in the high half.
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

// False for an empty list and for ranges whose spans are all empty. Callers test it before the
// undo mark, so a transfer of nothing leaves no mark behind.
bool AnySpan(const std::vector<TransferRangeSpans>& ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [](const TransferRangeSpans& r) {
    return std::any_of(r.spans.begin(), r.spans.end(), [](const TransferSpan& s) { return !s.IsEmpty(); });
  });
}

}  // namespace

// Code -91 with kind 2 reads column 1 and gives 0x0101015F; with kind 3 the entry is zero and the
// result is 0; with kind 9 it reads column 5 and gives 0x01010001.
std::int32_t MapTransferError(std::int32_t code, int kind) {
  const std::size_t column = kind >= 1 && kind <= 5 ? static_cast<std::size_t>(kind - 1) : 5;
  for (const MapRow& row : kMap) {
    if (row.code != code) continue;
    // The family is added to a nonzero low word only, so that a zero entry comes out as a plain 0
    // and not as 0x01010000.
    return row.low[column] == 0 ? 0 : kResultFamily | row.low[column];
  }
  return kResultFamily | kOtherCode;
}

// One range on its way through a transfer. A null range means the caller gave bare spans: geometry
// then holds just the unit, and there is nothing to measure again, no joint to repair and no caret
// to place.
struct CTransferWriter::Measured {
  CRangeUnit* range = nullptr;
  RangeGeometry geometry;
  TransferRangeSpans spans;
};

// The edit may be null: LineText then throws kInconsistent, MeasureRuledLines returns empty
// widths, and the clipboard source is not handed back to an edit.
CTransferWriter::CTransferWriter(CEditPublic* edit, FragmentHost& fragments) : edit_(edit), fragments_(fragments) {}

CTransferWriter::~CTransferWriter() = default;

// The fragment's parts live on the entry point's stack; only the plain text
// stays for the caller.
void CTransferWriter::CleanUp() {
  // These two are the values reset here; plain_ and storage_ keep what the last operation left in
  // them.
  plainUnit_ = 0;
  completeness_ = kDone;
}

// Throws kMemory when the model or its store table is absent, which is why callers dereference
// GetTextStoreTable() without a test of their own.
CDocumentModel& CTransferWriter::Model() {
  CDocumentModel* model = fragments_.FragmentModel();
  if (!model || !model->GetTextStoreTable()) throw CpErrorCode(kMemory);
  return *model;
}

// The walker is made at the first call and then shared by the steps of this writer. It remembers
// the selected part and line, so a step that depends on them has to select them again after other
// helpers have run.
CCopyLineText& CTransferWriter::LineText() {
  if (!edit_) throw CpErrorCode(kInconsistent);
  if (!lineText_) lineText_ = std::make_unique<CCopyLineText>(edit_);
  return *lineText_;
}

// Read from the host at each call and not kept, so the answer follows the document's present
// state.
bool CTransferWriter::CorrectionMode() { return (fragments_.DocumentStateFlags() & kCorrectionsRecorded) != 0; }

// Measures a range and runs the checks that come before anything changes.
CTransferWriter::Measured CTransferWriter::Measure(CRangeUnit& range, bool removes) {
  Measured m;
  m.range = &range;
  CCopyLineText& text = LineText();
  const int unit = range.GetUnit();
  // A block can have several spans, and its geometry carries nothing but the unit. PrepareRange
  // and CheckRange are skipped for it, and RemoveOne later takes the block path by looking at this
  // unit.
  if (unit == kBlockUnit) {
    m.spans = text.BlockSpans(range);
    m.geometry.unit = unit;
    return m;
  }
  text.PrepareRange(range, m.geometry);
  // The check learns whether the range will be removed, as a copy and a removal can differ in what
  // they accept. It stands before the span is recorded, so a throw here leaves nothing half
  // measured.
  text.CheckRange(m.geometry, removes, CorrectionMode(), fragments_.DocumentStateFlags());
  m.spans.unit = unit;
  m.spans.spans.push_back(m.geometry.Span());
  return m;
}

// A bad type is refused before Run, so no operation is begun for it. While corrections are
// recorded, units other than 0 and 1 are refused for copies as well as for removals.
std::int32_t CTransferWriter::TransferRange(CRangeUnit& range, int type) {
  if (type < kCopy || type > kClear) return kInconsistent;
  std::vector<Measured> ranges;
  return Run(OperationOf(type), [&]() -> std::int32_t {
    if (CorrectionMode() && range.GetUnit() != 0 && range.GetUnit() != 1) throw CpErrorCode(kCorrectionUnits);
    ranges.push_back(Measure(range, type != kCopy));
    return Transfer(ranges, type);
  });
}

std::int32_t CTransferWriter::TransferRanges(CEditRange& list, int type) {
  if (type < kCopy || type > kClear) return kInconsistent;
  std::vector<Measured> ranges;
  return Run(OperationOf(type), [&]() -> std::int32_t {
    // The units of the whole list are checked before the first range is measured. This pass also
    // proves that GetRange gives no null, which the measuring pass below relies on when it
    // dereferences the result.
    for (std::int32_t i = 0; i < list.Count(); ++i) {
      CRangeUnit* range = list.GetRange(i, true);
      if (!range) throw CpErrorCode(kInconsistent);
      if (CorrectionMode() && range->GetUnit() != 0 && range->GetUnit() != 1) throw CpErrorCode(kCorrectionUnits);
    }
    for (std::int32_t i = 0; i < list.Count(); ++i) ranges.push_back(Measure(*list.GetRange(i, true), type != kCopy));
    return Transfer(ranges, type);
  });
}

std::int32_t CTransferWriter::TransferRange(const TransferRangeSpans& range, int type) {
  return TransferRanges({range}, type);
}

// Takes spans the caller has already worked out. Their range pointer stays null, so Remove shifts
// them by arithmetic instead of measuring them again, and the caret is left where it is.
std::int32_t CTransferWriter::TransferRanges(const std::vector<TransferRangeSpans>& spans, int type) {
  if (type < kCopy || type > kClear) return kInconsistent;
  std::vector<Measured> ranges;
  for (const TransferRangeSpans& r : spans) {
    Measured m;
    m.spans = r;
    m.geometry.unit = r.unit;
    ranges.push_back(std::move(m));
  }
  return Run(OperationOf(type), [&]() -> std::int32_t {
    if (CorrectionMode()) {
      for (const Measured& r : ranges) {
        if (r.spans.unit != 0 && r.spans.unit != 1) throw CpErrorCode(kCorrectionUnits);
      }
    }
    return Transfer(ranges, type);
  });
}

// The order matters: the emptiness test precedes the undo mark, the copy reads the text before the
// removal takes it away, and the clipboard is replaced after both have succeeded.
std::int32_t CTransferWriter::Transfer(std::vector<Measured>& ranges, int type) {
  std::vector<TransferRangeSpans> spans;
  for (const Measured& m : ranges) spans.push_back(m.spans);
  if (!AnySpan(spans)) throw CpErrorCode(kNothing);
  CDocumentModel& model = Model();
  PutUndoMark(model.GetControl() ? model.GetControl()->GetUndoManager() : nullptr);
  // A clear makes no fragment, so plain_ and storage_ keep the contents of the transfer before it.
  if (type != kClear) Copy(spans);
  if (type != kCopy) {
    Remove(ranges, type == kCut);
    // The earliest range in the text goes last, and stands where the others were.
    const Measured* first = nullptr;
    // Bare spans have no range and are passed over. The start compared here comes from the latest
    // measuring of each range, which for later ranges is the one Remove made just before taking
    // them out.
    for (const Measured& m : ranges) {
      if (m.range && (!first || m.geometry.startPos < first->geometry.startPos)) first = &m;
    }
    if (first) PlaceCaret(first->geometry, type);
  }
  // The clipboard changes only when the whole transfer stood.
  if (type != kClear) {
    platform::ComPtr<CEditDataSource> source = MakeDataSource(plainUnit_);
    fragments_.KeepFragment(plain_, plainUnit_);
    static_cast<void>(platform::OleSetClipboard(source.Get()));  // taking a data object cannot fail
    if (edit_) edit_->KeepClipboardSource(source.Get());
  }
  return kDone;
}

// A cut leaves the caret where the text was, so that a paste puts it back;
// a clear without recorded corrections too; a recorded clear steps over what it marked.
void CTransferWriter::PlaceCaret(const RangeGeometry& g, int type) {
  // Units 0 and 1 are character ranges and go by column or position. A range that is neither
  // characters nor lines, or has no first line, leaves the caret alone.
  const bool characters = g.unit == 0 || g.unit == 1;
  if (g.firstLine < 0 || (!characters && !IsLineUnit(g.unit))) return;
  if (type == kCut) {
    fragments_.PlaceCaretAtColumn(g.storeId, g.firstLine, characters ? g.firstColumn : -1);
    return;
  }
  if (!CorrectionMode()) {
    if (characters) {
      fragments_.PlaceCaretAt(g.storeId, g.startPos);
    } else {
      fragments_.PlaceCaretAtColumn(g.storeId, g.firstLine, g.firstColumn);
    }
    return;
  }
  CCopyLineText& text = LineText();
  // The marked text is still there, so the caret has to go behind it, which takes the length of
  // the last line. If the part or the line cannot be selected, the caret stays.
  if (g.lastLine < 0 || text.SelectPart(g.storeId) != 1 || text.SetLine(g.lastLine) < 0) return;
  // With the last cell at 9, a range ending in column 9 sends the caret to column 0 of the next
  // line, while one ending in column 4 sends it to column 5 of the same line.
  if (g.lastColumn >= text.GetLastCell()) {
    fragments_.PlaceCaretAtColumn(g.storeId, g.lastLine + 1, 0);
  } else {
    fragments_.PlaceCaretAtColumn(g.storeId, g.lastLine, g.lastColumn + 1);
  }
}

void CTransferWriter::CopySpans(const TransferRangeSpans& range, CSpanCopier& copier, bool lineEnds) {
  CTextStoreTable& stores = *Model().GetTextStoreTable();
  for (const TransferSpan& span : range.spans) {
    // Skipped before the store lookup, so an empty span that names an unknown part is no error.
    if (span.IsEmpty()) continue;
    CTextStore* source = nullptr;
    if (!stores.FindStore(span.part, source) || !source) throw CpErrorCode(kInconsistent);
    copier.CopySpan(*source, span.start, span.end);
    // A line feed is added where the span did not end with a break already, and the copier is told
    // so, which keeps a second one from being added for the same end.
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
  // Pieces go along with the lines of one range only.
  const int passUnit = several ? kLineUnit : ranges.front().unit;
  // Declared before text, so that it outlives it: locals are destroyed in reverse order, and text
  // works with the pieces this pass holds.
  KeisenTransferPass pieces(model.GetKeisenStore(), passUnit, false);
  CFragmentText text(stores, &plain_);
  text.SetModel(&model);
  text.SetPlainRuledLines(passUnit, false);
  if (!several && IsLineUnit(passUnit)) text.TakePieces(pieces.Pieces());
  if (!several) text.TakeNotePieces(pieces.Pieces());
  for (const TransferRangeSpans& r : ranges) {
    anyLines = anyLines || IsLineUnit(r.unit);
    // Units 3, 6 and 7 get their line feed even when copied alone; other line units get one when
    // several ranges are joined, so that the last line of one does not run into the first line of
    // the next.
    const bool lineEnds = (several && IsLineUnit(r.unit)) || EndsWithLineFeed(r.unit);
    for (const TransferSpan& span : r.spans) {
      if (span.IsEmpty()) continue;
      CTextStore* source = nullptr;
      if (!stores.FindStore(span.part, source) || !source) throw CpErrorCode(kInconsistent);
      if (const int code = text.Copy(*source, span.start, span.end, lineEnds); code != kDone) throw CpErrorCode(code);
    }
  }
  CTextStore* footnotes = nullptr;
  // The list of footnotes is known after the main spans have been copied, so their text is fetched
  // last. A copy with no footnotes, or a document without a footnote store, passes on without an
  // error.
  if (!text.Footnotes().empty() && stores.FindStore(CTextStoreTable::kFootnoteText, footnotes) && footnotes) {
    if (const int code = text.CopyFootnotes(*footnotes); code < 0) throw CpErrorCode(code);
  }
  // A single range keeps its unit; several become kLineUnit as soon as one of them is a line
  // range, otherwise 0. This value later decides which clipboard formats MakeDataSource offers, so
  // it has to be set before that call.
  plainUnit_ = several ? (anyLines ? kLineUnit : 0) : ranges.front().unit;
  storage_ = WriteFragment(text, plainUnit_, several ? RuledLineWidths{} : MeasureRuledLines(ranges.front()));
}

// Gives empty widths unless the range is exactly one nonempty span of a line unit. Lines that are
// not ruled are skipped, so rows of 30 and 44 half cells with plain text between them give a
// widest row of 44.
RuledLineWidths CTransferWriter::MeasureRuledLines(const TransferRangeSpans& range) {
  RuledLineWidths out;
  if (!edit_ || !IsLineUnit(range.unit) || range.spans.size() != 1 || range.spans.front().IsEmpty()) return out;
  const TransferSpan& span = range.spans.front();
  CCopyLineText& text = LineText();
  if (text.SelectPart(span.part) != 1) return out;
  const std::int32_t first = text.SetLineOfPosition(span.start);
  // The end of a span is exclusive. Looking up the end itself would take in the following line
  // whenever the span stops exactly at a line's end.
  const std::int32_t last = text.SetLineOfPosition(span.end - 1);
  if (first < 0 || last < first) return out;
  for (std::int32_t line = first; line <= last; ++line) {
    if (!text.Lines().IsKeisenLine(line)) continue;
    out.ruled = true;
    out.widestRow = std::max(out.widestRow, RuledRowHalfCells(text, line));
  }
  // The line length is doubled to stand in half cells like the widest row: a length of 40 gives
  // 80. A negative length counts as 0.
  if (out.ruled) out.areaWidth = 2 * std::max(AreaLineLength(text, first), 0);
  return out;
}

// Builds the fragment in a fresh storage: text streams, then frames, then the paste property, then
// the commit. A throw at any step drops the local storage, and since the caller assigns the result
// afterwards, storage_ still holds the former fragment.
std::shared_ptr<platform::Storage> CTransferWriter::WriteFragment(CFragmentText& text, int unit,
                                                                  const RuledLineWidths& ruled) {
  CDocumentModel& model = Model();
  if (!text.Store()) throw CpErrorCode(kNothing);
  std::shared_ptr<platform::Storage> root;
  if (CreateFragmentStorage(root) != 1) throw CpErrorCode(kMemory);
  if (fragments_.WriteFragmentStreams(*text.Store(), text.FootnoteStore(), *root) != 1) {
    throw CpErrorCode(kWriteFailure);
  }
  std::uint32_t frameModes = 0;
  // Has to run before the property is made, because the placement types it collects in frameModes
  // are marked there.
  if (const std::int32_t code = WriteCopiedFrames(text, *root, frameModes, kNewestVersion); code != kDone) {
    throw CpErrorCode(code);
  }
  const SourceStamp stamp = fragments_.GetSourceStamp();
  RangePasteProperty property = MakeRangePasteProperty(unit, stamp.instance, stamp.process, text, ruled);
  MarkFrameModes(property, frameModes);
  if (const int written = WritePasteProperty(model, *root, property); written != 1) throw CpErrorCode(written);
  if (CommitFragmentStorage(*root) != 1) throw CpErrorCode(kWriteFailure);
  return root;
}

// The frames whose anchors the fragment's text holds go along with their
// own streams, under the numbers the anchors name; the paste enters them
// anew. modes receives bit n for each placement type n met.
std::int32_t CTransferWriter::WriteCopiedFrames(const CFragmentText& text, platform::Storage& root,
                                                std::uint32_t& modes, int version) {
  // Cleared first, so that a fragment without frames returns with no placement bits set.
  modes = 0;
  const std::vector<std::int32_t> frames = text.Frames();
  if (frames.empty()) return kDone;
  return fragments_.WriteFrameStreams(frames, root, modes, version);
}

// In the order consumers look for them: the embeddable object of whole
// lines, the text, the pictures and RTF made on request, the fragment.
platform::ComPtr<CEditDataSource> CTransferWriter::MakeDataSource(int unit) {
  // Needs a fragment already in storage_; without one it throws, and so does a failed creation or
  // copy. The caller's clipboard call is then not reached.
  if (!storage_) throw CpErrorCode(kMemory);
  platform::ComPtr<CEditDataSource> source;
  source.Attach(CEditDataSource::Create(edit_));
  if (!source) throw CpErrorCode(kMemory);
  const bool lines = IsLineUnit(unit);
  if (lines) {
    std::shared_ptr<platform::Storage> embedded;
    // The embeddable object gets a storage of its own, since the medium is moved into the source
    // while storage_ goes there separately under the fragment format below.
    if (CreateFragmentStorage(embedded) != 1 || platform::Failed(storage_->CopyTo(*embedded)) ||
        CommitFragmentStorage(*embedded) != 1) {
      throw CpErrorCode(kMemory);
    }
    platform::StgMedium medium;
    medium.tymed = platform::TYMED_ISTORAGE;
    medium.storage = std::move(embedded);
    source->CacheData(CEditDataSource::EmbedSourceFormat(), std::move(medium));
  }
  // A frame copy empties the plain text beforehand, and then neither text format is offered.
  if (!plain_.empty()) {
    platform::StgMedium ansi;
    ansi.tymed = platform::TYMED_HGLOBAL;
    ansi.global = AnsiClipboardText(plain_);
    source->CacheData(platform::CF_TEXT, std::move(ansi));
    platform::StgMedium unicode;
    unicode.tymed = platform::TYMED_HGLOBAL;
    unicode.global = UnicodeClipboardText(plain_);
    source->CacheData(platform::CF_UNICODETEXT, std::move(unicode));
  }
  if (lines) {
    source->DelayRenderData(CEditDataSource::SnapShot32Format(), platform::TYMED_HGLOBAL);
    source->DelayRenderData(platform::CF_DIB, platform::TYMED_HGLOBAL);
  }
  // Blocks and frames are offered without RTF; whole lines and character ranges have it rendered
  // on request.
  if (unit != kBlockUnit && unit != kFrameUnit) source->DelayRenderData(source->RtfFormat(), platform::TYMED_HGLOBAL);
  platform::StgMedium fragment;
  fragment.tymed = platform::TYMED_ISTORAGE;
  // Shared, not copied: the source and this writer hold the same storage. Copy and CopyFrames
  // assign a new storage to storage_ instead of writing into the old one, so a source already on
  // the clipboard keeps its content.
  fragment.storage = storage_;
  const std::uint16_t format = unit == kBlockUnit   ? source->BlockFormat()
                               : unit == kFrameUnit ? CEditDataSource::FrameFormat()
                                                    : source->DocumentFormat();
  source->CacheData(format, std::move(fragment));
  source->SetFragment(storage_, fragments_.FragmentPictureMaker());
  return source;
}

// Line ranges go first, then the others from the one that starts last
// upwards, list order kept for equal keys. The engine's ranges follow the
// text and are measured again before they go (the list drops them after the
// operation); spans already measured move by what went before them.
void CTransferWriter::Remove(std::vector<Measured>& ranges, bool cut) {
  // Sorts indexes and leaves the ranges in list order. With character ranges starting at 10 and 50
  // and a line range at 30, the line range goes first, then 50, then 10.
  std::vector<std::size_t> order(ranges.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto key = [&](std::size_t i) -> std::int64_t {
    const Measured& m = ranges[i];
    // The largest 32-bit value, held in 64 bits, so no start position sorts ahead of a line range.
    // A range without spans gets -1 and goes last.
    if (IsLineUnit(m.spans.unit)) return kLineRangeKey;
    return m.spans.spans.empty() ? -1 : m.spans.spans.front().start;
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) > key(b); });
  for (std::size_t n = 0; n < order.size(); ++n) {
    Measured& m = ranges[order[n]];
    // The first range still stands as Transfer measured it. For the later ones the text has
    // changed since, so their positions are loaded and checked anew before they are used.
    if (m.range && n > 0) {
      if (!m.range->Reload()) throw CpErrorCode(kInconsistent);
      m = Measure(*m.range, true);
    }
    const std::vector<TransferSpan> gone = m.spans.spans;
    RemoveOne(m, cut);
    if (m.range) continue;
    // Spans measured once move by the units that went before them.
    for (std::size_t later = n + 1; later < order.size(); ++later) {
      for (TransferSpan& s : ranges[order[later]].spans.spans) {
        for (const TransferSpan& g : gone) {
          if (g.IsEmpty() || s.part != g.part || s.start < g.end) continue;
          s.start -= g.end - g.start;
          s.end -= g.end - g.start;
        }
      }
    }
  }
}

// One range's removal through the line walker: the lines around it are
// joined again as a cut or clear leaves them, then laid out again.
void CTransferWriter::RemoveOne(Measured& m, bool cut) {
  CCopyLineText& text = LineText();
  // Blocks and bare spans have no line geometry, so they are deleted span by span without the
  // joint being prepared or repaired.
  const bool measured = m.range != nullptr && m.geometry.unit != kBlockUnit;
  // Corrections recorded: the span stays, marked as deleted.
  if (measured && CorrectionMode()) {
    // Nothing leaves the text here, so there is no joint to repair, and the positions behind the
    // span stay as they were.
    text.MarkCorrectionDeleted(m.geometry);
    return;
  }
  SpanJoint joint;
  // Taken while the lines around the range are still intact; after the deletion RepairJoint uses
  // it to put them together.
  if (measured) joint = text.PrepareJoint(m.geometry);
  // Back to front, so that a deletion does not shift the spans still to come: with [5,8) and
  // [20,24), taking out the second leaves the first where it was measured.
  for (auto it = m.spans.spans.rbegin(); it != m.spans.spans.rend(); ++it) {
    if (it->IsEmpty()) continue;
    if (text.SelectPart(it->part) != 1) throw CpErrorCode(kInconsistent);
    const std::int32_t count = it->end - it->start;
    // Fewer units deleted than asked for counts as a failure and stops the removal.
    if (text.DeleteSpan(it->start, count, true) < count) throw CpErrorCode(kInconsistent);
  }
  if (!measured) return;
  // The loop above left the walker on the part of the span it deleted last, so the range's own
  // part is selected again before the repair.
  if (text.SelectPart(m.geometry.storeId) != 1) throw CpErrorCode(kInconsistent);
  static_cast<void>(text.RepairJoint(m.geometry, joint, cut));  // it lays out what it changed
}

namespace {

constexpr char16_t kBlankUnit = 3;
constexpr char16_t kSpaceUnit = 5;
constexpr char16_t kSeparateContentUnit = 6;

}  // namespace

// A sentence of one unit 3 or 5 is a blank, one of unit 6 stays behind.
std::int32_t CTransferWriter::CopySummary(std::shared_ptr<platform::Storage>& out) {
  out.reset();
  return Run(kOperationRender, [&]() -> std::int32_t {
    std::vector<std::pair<std::int32_t, std::int32_t>> sentences;
    if (!fragments_.FillSummaryArray(sentences)) throw CpErrorCode(kMemory);
    CDocumentModel& model = Model();
    CTextStoreTable& stores = *model.GetTextStoreTable();
    CTextStore* main = nullptr;
    if (!stores.FindStore(CTextStoreTable::kMainText, main) || !main) throw CpErrorCode(kInconsistent);
    plain_.clear();
    CFragmentText text(stores, &plain_);
    text.SetModel(&model);
    text.SetSummaryMode(true);
    const std::int32_t length = main->Count();
    bool endsWithBreak = false;
    for (std::size_t i = 0; i < sentences.size(); ++i) {
      const auto [start, end] = sentences[i];
      const char16_t first = main->GetUnit(start);
      int code = kDone;
      // Only a sentence of exactly one unit is treated this way. A lone unit 6 falls through both
      // branches: nothing is appended, and endsWithBreak keeps its value from the sentence before.
      if (end - start == 1 && (first == kBlankUnit || first == kSpaceUnit)) {
        code = text.Append(u" ");
        endsWithBreak = false;
      } else if (end - start != 1 || first != kSeparateContentUnit) {
        code = text.Copy(*main, start, end, false);
        endsWithBreak = IsTransferBreak(main->GetUnit(end - 1));
      }
      if (code != kDone) throw CpErrorCode(code);
      if (i + 1 == sentences.size() || endsWithBreak) continue;
      const std::int32_t next = sentences[i + 1].first;
      // Puts a line feed between sentences of different paragraphs. If this sentence ends at 20
      // and the next starts at 40, a paragraph end at 25 adds one, while a paragraph end at 60
      // means both share a paragraph and none is added.
      if (FindParagraphEnd(end - 1, length, *main, false) < next) {
        if (const int added = text.Append(u"\n"); added != kDone) throw CpErrorCode(added);
        endsWithBreak = true;
      }
    }
    // With no sentences nothing was appended and there may be no store yet. The empty append makes
    // one, as WriteFragment throws kNothing without it.
    if (!text.Store() && text.Append(u"") != kDone) throw CpErrorCode(kMemory);
    out = WriteFragment(text, 0, RuledLineWidths{});
    return kDone;
  });
}

std::int32_t CTransferWriter::BeginLines(std::int32_t first, std::int32_t last, std::int32_t& removed) {
  // Set before Run, so every way out leaves a defined count. A result of kDone with 0 removed
  // means there was no text in those lines to delete.
  removed = 0;
  return Run(kOperationDeleteWorker, [&]() -> std::int32_t {
    CCopyLineText& text = LineText();
    if (text.SelectPart(0) != 1) throw CpErrorCode(kInconsistent);
    // The walker must really land on the line asked for; a different line returned by SetLine
    // counts as outside the text.
    const auto inText = [&text](std::int32_t line) { return text.SetLine(line) == line && !text.IsOutOfText(nullptr); };
    if (first < 0 || last < first || !inText(first)) return kDone;
    while (last > first && !inText(last)) --last;
    // The tests above moved the walker, so both lines are selected again before their positions
    // are read.
    if (text.SetLine(first) != first) throw CpErrorCode(kInconsistent);
    const std::int32_t start = text.GetLineStart();
    if (text.SetLine(last) != last) throw CpErrorCode(kInconsistent);
    // The span reaches through the whole last line: with the first line starting at 100 and the
    // last at 160 with 20 units, [100,180) is deleted.
    const std::int32_t end = text.GetLineStart() + text.GetLineLength();
    if (start < 0 || end <= start) return kDone;
    // Set after the last early return, so a call that finds nothing to delete makes no undo step.
    PutUndoMark(Model().GetControl() ? Model().GetControl()->GetUndoManager() : nullptr);
    const std::int32_t count = text.DeleteSpan(start, end - start, false);
    if (count <= 0) throw CpErrorCode(kInconsistent);
    removed = count;
    return kDone;
  });
}

// Frames can only be copied here; a cut or clear is refused before Run. The plain text is emptied
// so that the data source does not offer text left from an earlier copy.
std::int32_t CTransferWriter::TransferFrames(const std::vector<std::int32_t>& frames, int type) {
  if (type != kCopy) return kInconsistent;
  return Run(kOperationCopy, [&]() -> std::int32_t {
    if (frames.empty()) throw CpErrorCode(kNothing);
    plain_.clear();
    CopyFrames(frames);
    platform::ComPtr<CEditDataSource> source = MakeDataSource(kFrameUnit);
    fragments_.KeepFragment(plain_, kFrameUnit);
    static_cast<void>(platform::OleSetClipboard(source.Get()));  // taking a data object cannot fail
    if (edit_) edit_->KeepClipboardSource(source.Get());
    return kDone;
  });
}

std::int32_t CTransferWriter::CopyFramesToStorage(const std::vector<std::int32_t>& frames,
                                                  std::shared_ptr<platform::Storage>& out) {
  out.reset();
  return Run(kOperationCopy, [&]() -> std::int32_t {
    if (frames.empty()) throw CpErrorCode(kNothing);
    CopyFrames(frames);
    // The caller shares the storage with storage_, and the clipboard is not touched on this path.
    out = storage_;
    return kDone;
  });
}

void CTransferWriter::CopyFrames(const std::vector<std::int32_t>& frames) {
  CDocumentModel& model = Model();
  CFragmentText text(*model.GetTextStoreTable());
  text.SetModel(&model);
  // The empty append gives the text its store, which the anchors below are inserted into.
  if (text.Append(u"") != kDone || !text.Store()) throw CpErrorCode(kMemory);
  // One anchor per frame, its number in the payload low word first, one visible unit 2 in its part.
  CElementEditor anchors(text.Store(), &model);
  for (const std::int32_t frame : frames) {
    // Frame 0x00012345 is stored as 0x2345 followed by 0x0001.
    const char16_t payload[2] = {static_cast<char16_t>(frame), static_cast<char16_t>(static_cast<std::uint32_t>(frame) >> 16)};
    const char16_t content[1] = {2};
    // Inserted before the store's last unit, so each anchor lands behind the one before it and
    // they follow the order of the list.
    if (anchors.InsertElement(text.Store()->Count() - 1, CTextStoreAccess::kRuledLineType,
                              CTextStoreAccess::kRuledLineFlagsMarked, 0xFFFF, payload, 2, 0,
                              CElementEditor::kPartVisible, 1, content, nullptr, nullptr) <= 0) {
      throw CpErrorCode(kMemory);
    }
  }
  std::shared_ptr<platform::Storage> root;
  if (CreateFragmentStorage(root) != 1) throw CpErrorCode(kMemory);
  if (fragments_.WriteFragmentStreams(*text.Store(), nullptr, *root) != 1) throw CpErrorCode(kWriteFailure);
  std::uint32_t modes = 0;
  if (const std::int32_t code = fragments_.WriteFrameStreams(frames, *root, modes, kNewestVersion); code != kDone) {
    throw CpErrorCode(code);
  }
  const SourceStamp stamp = fragments_.GetSourceStamp();
  // The flags ask for placement type 2, type 1 and any other type, in that order. With types 1 and
  // 3 met, modes is 10 and they come out false, true and true.
  const std::vector<std::uint16_t> words =
      MakeFramePasteProperty(stamp.instance, stamp.process, (modes & 4u) != 0, (modes & 2u) != 0, (modes & ~6u) != 0);
  if (const int written = WritePasteProperty(model, *root, words); written != 1) throw CpErrorCode(written);
  if (CommitFragmentStorage(*root) != 1) throw CpErrorCode(kWriteFailure);
  storage_ = root;
}

std::int32_t CTransferWriter::CheckBlockRange(CRangeUnit& block) {
  if (block.GetUnit() != kBlockUnit) return kInconsistent;
  return Run(0, [&]() -> std::int32_t { return LineText().CheckBlockRange(block); });
}

// A block copied whole or not: what a removal would refuse is copied all
// the same and the fragment says so.
std::int32_t CTransferWriter::CheckRenderedBlock(CRangeUnit& block) {
  // Being not transferable is returned and not thrown, so that the copy goes on and the result can
  // be recorded as its completeness. Other failures are thrown, so call it inside Run.
  const std::int32_t code = LineText().CheckBlockRange(block);
  if (code != kDone && code != kNotTransferable) throw CpErrorCode(code);
  return code;
}

std::int32_t CTransferWriter::CopyBlock(CRangeUnit& block) {
  if (block.GetUnit() != kBlockUnit) return kInconsistent;
  TransferRangeSpans spans;
  // Kept in a local and handed on with the spans, since measuring and copying run as two separate
  // operations, the second beginning after the first has returned.
  std::int32_t completeness = kDone;
  const std::int32_t code = Run(kOperationRender, [&]() -> std::int32_t {
    completeness = CheckRenderedBlock(block);
    spans = LineText().BlockSpans(block);
    return kDone;
  });
  return code == kDone ? CopyBlock(spans, completeness) : code;
}

TransferRangeSpans CTransferWriter::RangeSpans(CRangeUnit& range) {
  CCopyLineText& text = LineText();
  completeness_ = kDone;
  if (range.GetUnit() == kBlockUnit) {
    completeness_ = CheckRenderedBlock(range);
    return text.BlockSpans(range);
  }
  // Two or more pieces are taken as they are and marked not transferable. With fewer, the span
  // comes from the prepared geometry, and the check of the element edges decides the completeness.
  TransferRangeSpans spans = text.Pieces(range);
  if (spans.spans.size() < 2) {
    RangeGeometry g;
    text.PrepareRange(range, g);
    // Rendering takes what a removal would refuse, and says so in the
    // fragment: a move of it is refused before anything changes.
    completeness_ = text.CheckElementEdges(g, fragments_.DocumentStateFlags());
    spans = {range.GetUnit(), {g.Span()}};
  } else {
    completeness_ = kNotTransferable;
  }
  return spans;
}

std::int32_t CTransferWriter::CreateRangeDataObject(CRangeUnit& range, platform::IUnknown** out) {
  // Cleared first, so the caller finds a null pointer when measuring fails.
  if (out) *out = nullptr;
  TransferRangeSpans spans;
  const std::int32_t code = Run(kOperationRender, [&]() -> std::int32_t {
    spans = RangeSpans(range);
    return kDone;
  });
  return code == kDone ? CreateRangeDataObject(spans, out) : code;
}

std::int32_t CTransferWriter::CopyRangeToStorage(CRangeUnit& range, std::shared_ptr<platform::Storage>& out) {
  out.reset();
  try {
    // RangeSpans is an argument of BuildFragment and so runs before it; completeness_ is therefore
    // set for this range when the fragment is built.
    return Run(kOperationRender, [&]() -> std::int32_t { return BuildFragment(RangeSpans(range), out, nullptr); });
  } catch (const std::bad_alloc&) {
    return kMemory;
  }
}

std::int32_t CTransferWriter::CopyRangeToText(CRangeUnit& range, std::vector<std::uint8_t>& out) {
  out.clear();
  try {
    return Run(kOperationRender, [&]() -> std::int32_t {
      plain_.clear();
      std::shared_ptr<platform::Storage> root;
      // The plain text comes as a by-product of building the fragment; the storage itself is
      // dropped when the lambda ends.
      if (const std::int32_t code = BuildFragment(RangeSpans(range), root, &plain_); code != kDone) return code;
      out = AnsiClipboardText(plain_);
      return kDone;
    });
  } catch (const std::bad_alloc&) {
    return kMemory;
  }
}

std::int32_t CTransferWriter::SaveRangeToStorage(platform::Storage& storage, CRangeUnit& range, int version) {
  try {
    return Run(kOperationSave, [&]() -> std::int32_t {
      // A range of another unit goes as the whole lines it touches; a line
      // range keeps its unit, which says how its text ends.
      TransferRangeSpans spans = LineText().WholeLines(range);
      if (IsLineUnit(range.GetUnit())) spans.unit = range.GetUnit();
      // Exactly one span with ordered, nonnegative bounds is accepted; start equal to end passes,
      // so an empty span is no error here.
      if (spans.spans.size() != 1 || spans.spans.front().start < 0 ||
          spans.spans.front().end < spans.spans.front().start) {
        throw CpErrorCode(kInconsistent);
      }
      std::shared_ptr<platform::Storage> unused;
      return BuildFragment(spans, unused, nullptr, &storage, version);
    });
  } catch (const std::bad_alloc&) {
    return kMemory;
  }
}

// The removal half of a move, made as a clear: checks and measuring come first, so a refused or
// empty range leaves no undo mark. The clipboard is not touched.
std::int32_t CTransferWriter::ClearMovedRange(CRangeUnit& range, bool caret) {
  return Run(kOperationClear, [&]() -> std::int32_t {
    if (CorrectionMode() && range.GetUnit() != 0 && range.GetUnit() != 1) throw CpErrorCode(kCorrectionUnits);
    Measured m = Measure(range, true);
    std::vector<TransferRangeSpans> spans{m.spans};
    if (!AnySpan(spans)) throw CpErrorCode(kNothing);
    PutUndoMark(Model().GetControl() ? Model().GetControl()->GetUndoManager() : nullptr);
    // Copied before the removal, which gets m by reference, so the caret goes by the place
    // measured while the text was still there.
    const RangeGeometry where = m.geometry;
    RemoveOne(m, false);
    // What followed the range now begins where it began.
    if (caret && where.unit != kBlockUnit) fragments_.PlaceCaretAtColumn(where.storeId, where.firstLine, where.firstColumn);
    return kDone;
  });
}

// Characters and blocks are built when the drop target asks; lines are
// copied at once, so that a range that cannot go refuses the drag.
int CTransferWriter::OfferRangeForDrag(CEditDataSource& source, CRangeUnit& range, bool sgmlMarker) {
  constexpr std::int32_t kNotDraggable = -148;
  const int unit = range.GetUnit();
  if (unit == kBlockUnit) {
    source.DelayRenderData(source.BlockFormat(), platform::TYMED_ISTORAGE);
    source.DelayRenderData(platform::CF_TEXT, platform::TYMED_HGLOBAL);
    return 1;
  }
  if (unit != 0 && unit != 1 && !IsLineUnit(unit)) return 0;
  if (unit == 0 || unit == 1) {
    source.DelayRenderData(source.DocumentFormat(), platform::TYMED_ISTORAGE);
  } else {
    std::shared_ptr<platform::Storage> fragment;
    const std::int32_t code = CopyRangeToStorage(range, fragment);
    // This code alone refuses the drag. After another failure the fragment formats are left out,
    // and plain text and RTF are still offered on request.
    if (code == kNotDraggable) return 0;
    if (code == kDone && fragment) {
      std::shared_ptr<platform::Storage> embedded;
      // When this second copy fails only the embeddable format is missing; the document format
      // below uses the fragment itself.
      if (CreateFragmentStorage(embedded) == 1 && platform::Succeeded(fragment->CopyTo(*embedded)) &&
          CommitFragmentStorage(*embedded) == 1) {
        platform::StgMedium medium;
        medium.tymed = platform::TYMED_ISTORAGE;
        medium.storage = std::move(embedded);
        source.CacheData(CEditDataSource::EmbedSourceFormat(), std::move(medium));
      }
      platform::StgMedium medium;
      medium.tymed = platform::TYMED_ISTORAGE;
      medium.storage = fragment;
      source.CacheData(source.DocumentFormat(), std::move(medium));
      source.SetFragment(fragment, fragments_.FragmentPictureMaker());
      source.DelayRenderData(CEditDataSource::SnapShot32Format(), platform::TYMED_HGLOBAL);
      source.DelayRenderData(platform::CF_DIB, platform::TYMED_HGLOBAL);
    }
  }
  source.DelayRenderData(platform::CF_TEXT, platform::TYMED_HGLOBAL);
  source.DelayRenderData(source.RtfFormat(), platform::TYMED_HGLOBAL);
  if (sgmlMarker) {
    platform::StgMedium marker;
    marker.tymed = platform::TYMED_HGLOBAL;
    marker.global.assign(1, 0);
    source.CacheData(CEditDataSource::SgmlMarkerFormat(), std::move(marker));
  }
  return 1;
}

std::int32_t CTransferWriter::ExportText(platform::Stream& stream, int kind, bool unicode, int columns,
                                        CRangeUnit* range) {
  // The cast picks the overload: a bare nullptr would fit both pointer types, and the call would
  // be ambiguous.
  if (!range) return ExportText(stream, kind, unicode, columns, static_cast<const TransferRangeSpans*>(nullptr));
  TransferRangeSpans lines;
  const std::int32_t code = Run(kOperationSave, [&]() -> std::int32_t {
    lines = LineText().WholeLines(*range);
    if (lines.spans.empty()) throw CpErrorCode(kInconsistent);
    return kDone;
  });
  return code == kDone ? ExportText(stream, kind, unicode, columns, &lines) : code;
}

std::int32_t CTransferWriter::GetRangeGeometry(CRangeUnit& range, RangeGeometry& out) {
  return Run(0, [&]() -> std::int32_t {
    LineText().PrepareRange(range, out);
    return kDone;
  });
}

std::int32_t CTransferWriter::CopyBlock(const TransferRangeSpans& block, std::int32_t completeness) {
  if (block.unit != kBlockUnit) return kInconsistent;
  return Run(kOperationCopy, [&]() -> std::int32_t {
    completeness_ = completeness;
    plain_.clear();
    // Fills storage_ and plain_ together, and both must stand before MakeDataSource reads them.
    if (const std::int32_t code = BuildFragment(block, storage_, &plain_); code != kDone) throw CpErrorCode(code);
    platform::ComPtr<CEditDataSource> source = MakeDataSource(kBlockUnit);
    fragments_.KeepFragment(plain_, kBlockUnit);
    static_cast<void>(platform::OleSetClipboard(source.Get()));  // taking a data object cannot fail
    if (edit_) edit_->KeepClipboardSource(source.Get());
    return kDone;
  });
}

std::int32_t CTransferWriter::ExportText(platform::Stream& stream, int kind, bool unicode, int columns,
                                        const TransferRangeSpans* range) {
  return Run(kOperationSave, [&]() -> std::int32_t {
    // With a range the spans come from the caller and no line feeds are added between them;
    // without one a whole store is written, the main text or the footnotes.
    if (range) {
      plain_.clear();
      CSpanCopier copier(nullptr, &plain_);
      copier.SetPlainRuledLines(range->unit, false);
      CopySpans(*range, copier, false);
      WriteExportText(stream, plain_, kind, unicode, columns);
      return kDone;
    }
    CTextStoreTable& stores = *Model().GetTextStoreTable();
    // Footnotes are chosen only for a non-Unicode export; the same kind with unicode set reads the
    // main text.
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
    copier.SetPlainRuledLines(footnotes ? kLineUnit : kWholeTextUnit, false);
    // Leaves out the end unit at the back of the store: a count of 501 copies [0,500).
    copier.CopySpan(*source, 0, source->Count() - 1);
    WriteExportText(stream, plain_, kind, unicode, columns);
    return kDone;
  });
}

}  // namespace mavo::ovmavo
