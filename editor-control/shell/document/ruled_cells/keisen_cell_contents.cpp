/*
 * Keeps a list of the ruled cells found in a laid out edit text of its own and lets macros and the
 * cell access interface read, highlight, clear and fill them. Requests go through RebuildIfNeeded,
 * which looks at two flags: changed_ for changes from outside and positionsMoved_ for the list's
 * own edits. An item computes its column, text and extents at the first demand and then keeps
 * them. Clear and Insert therefore compute all items first, edit under an undo mark with editing_
 * set, and shift the kept positions with MoveItemsFrom. The member tables at the end bind macro
 * names to the methods.
 */
#include "editor-control/shell/document/ruled_cells/keisen_cell_contents.h"

#include <algorithm>
#include <new>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/collection_enumerator.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/converters/sgml_records.h"
#include "editor-control/editing/reverse_region.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/shell/document/children/document_children.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

using CellRef = CLineComposer::CellRef;

// RebuildIfNeeded answers with these codes and GetCellTagSpan hands them on as they are, so the
// values are visible to callers of the access interface.
constexpr int kRebuildMemory = 4;
constexpr int kRebuildFailed = 1;
// Told apart from 0, which GetCellTagSpan answers for a cell with no tag before its text.
constexpr std::uint16_t kNoItemSpan = 0xFFFF;
constexpr char16_t kTagKind = 48;
constexpr char16_t kTagTrailerEnd = 31;

// Declared ahead because the constructors need them, while the tables behind them stand at the end
// of the file.
const platform::UvraClassInfo& ContentsClassInfo();
const platform::UvraClassInfo& ContentClassInfo();

CTextStore* StoreOf(CEditText* text) {
  return text && text->GetAccess() ? text->GetAccess()->GetStore() : nullptr;
}

// Null passes through: no text, no flow or no composer all answer null, so callers test only the
// result.
CLineComposer* ComposerOf(CEditText* text) {
  CTextFlow* flow = text ? text->GetFlow() : nullptr;
  return flow ? flow->GetComposer() : nullptr;
}

// The text range of the cell on a line; false when the line holds no piece of it.
bool CellRange(CLineComposer& composer, const CellRef& ref, std::int32_t line, std::int32_t& start,
               std::int32_t& end) {
  if (composer.FindCellInLine(ref, line) < 0 || !composer.GetCellTextRange(ref, line, start, end)) return false;
  // The end is held at or above the start, so a piece without text comes out as start == end and
  // not as a negative length.
  end = std::max(start, composer.GetCellTextEnd(ref, line));
  return true;
}

// The start of the cell tag whose trailer (32-bit length, 48, 31) ends right
// before the position; -1 when none does.
std::int32_t TagBefore(CTextStore& store, std::int32_t position) {
  char16_t trailer[4] = {};
  if (position < 4 || store.ReadUnits(position - 4, 4, trailer) != 4) return -1;
  if (trailer[2] != kTagKind || trailer[3] != kTagTrailerEnd) return -1;
  // The first trailer unit holds the low 16 bits, the second the high 16. Units 12, 0, 48, 31
  // right before position 100 give length 12 and a tag start of 88. The length counts the whole
  // tag with its trailer; one with the top bit set turns negative and is refused.
  const auto length = static_cast<std::int32_t>(trailer[0] | (static_cast<std::uint32_t>(trailer[1]) << 16));
  return length > 0 ? std::max(0, position - length) : -1;
}

}  // namespace

// ---- One cell ----------------------------------------------------------------------

CKeisenCellContent::CKeisenCellContent(const CVantorControl& control, CKeisenCellContents* collection,
                                       std::int32_t line, std::int32_t index)
    : CDocumentChild(&ContentClassInfo(), control), collection_(collection), line_(line), index_(index) {
  // The caret place is taken when the item is made, not when it is selected; SetSelect later
  // anchors the highlight there.
  if (collection_) location_ = collection_->CaretLocation();
}

CKeisenCellContent::~CKeisenCellContent() = default;

// selected_ stays as it is, so Select still answers the last value, and a later non-zero SetSelect
// can build a new region.
void CKeisenCellContent::DropHighlight() { highlight_.reset(); }

void CKeisenCellContent::Detach() {
  // Compute tests this pointer before its kept results, so a given up item stops answering even if
  // it was computed earlier.
  collection_ = nullptr;
  highlight_.reset();
}

void CKeisenCellContent::SetSelect(std::int32_t value) {
  // An existing highlight is kept as it is: a second non-zero value builds no new region.
  if (value != 0 && !highlight_ && collection_ && Compute()) {
    std::vector<RegionPiece> pieces;
    for (const Extent& e : extents_) pieces.push_back({e.line, e.start, e.line, e.end});
    auto region = std::make_unique<CReverseRegion>(collection_->Engine());
    // The region is kept only if it took the pieces. selected_ below is set either way, so Select
    // tells what was asked for, not what is shown.
    if (region->SetPieces(location_, pieces) == 1) highlight_ = std::move(region);
  } else if (value == 0 && selected_ == 1 && highlight_) {
    static_cast<void>(highlight_->Hide());  // a region without its feedback has nothing to take away
    highlight_.reset();
  }
  selected_ = value;
}

// Fills the item once from the list's composer. A failure leaves computed_ false, so the next
// request tries again.
bool CKeisenCellContent::Compute() {
  if (!collection_) return false;
  if (computed_) return true;
  CEditText* text = collection_ ? collection_->Text() : nullptr;
  CLineComposer* composer = ComposerOf(text);
  if (!composer) return false;
  // The starting line and the cell number together name the cell on each line it reaches, not only
  // on its first.
  const CellRef ref{line_, index_};
  const std::int32_t slot = composer->FindCellInLine(ref, line_);
  std::int32_t first = 0;
  std::int32_t last = 0;
  std::int32_t start = 0;
  std::int32_t end = 0;
  if (slot < 0 || !composer->GetCellColumns(line_, slot, first, last) || !CellRange(*composer, ref, line_, start, end)) {
    return false;
  }
  column_ = first;
  tdp_ = start;
  text_.clear();
  extents_.clear();
  for (std::int32_t line = line_; CellRange(*composer, ref, line, start, end); ++line) {
    // Recorded before the empty test, since Contents needs the line of an empty piece too, for its
    // record block and tag.
    extents_.push_back({line, start, end});
    if (start >= end) continue;
    std::u16string piece(static_cast<std::size_t>(end - start), u'\0');
    const std::int32_t got = text->ReadUnits(start, end - start, piece.data());
    // A short read cuts the piece to what came, and a negative count leaves it empty.
    piece.resize(static_cast<std::size_t>(std::max(got, 0)));
    text_ += piece;
  }
  computed_ = true;
  return true;
}

std::int32_t CKeisenCellContent::Tdp() { return Compute() ? tdp_ : -1; }

void CKeisenCellContent::MemberGetParent(Args&, Value& result) {
  if (collection_) panes::SetObjectResult(result, *collection_);
}

void CKeisenCellContent::MemberGetLdp(Args&, Value& result) {
  if (collection_) result.SetLong(line_);
}

void CKeisenCellContent::MemberGetTdp(Args&, Value& result) {
  if (Compute()) result.SetLong(tdp_);
}

void CKeisenCellContent::MemberGetIndex(Args&, Value& result) {
  // Cut to 16 bits without a sign: a cell number of -1 would read as 65535.
  if (collection_) result.SetLong(static_cast<std::uint16_t>(index_));
}

void CKeisenCellContent::MemberGetColumn(Args&, Value& result) {
  if (Compute()) result.SetLong(column_);
}

void CKeisenCellContent::MemberGetText(Args&, Value& result) {
  if (Compute()) panes::SetText(result, text_);
}

void CKeisenCellContent::MemberGetSelect(Args&, Value& result) { result.SetLong(selected_); }

void CKeisenCellContent::MemberPutSelect(Args& args, Value&) { SetSelect(panes::LastArg(args).ToLong()); }

// ---- The list ----------------------------------------------------------------------

CKeisenCellContents::CKeisenCellContents(const CVantorControl& control)
    : CDocumentChild(&ContentsClassInfo(), control) {}

CKeisenCellContents::~CKeisenCellContents() { GiveUpItems(); }

void CKeisenCellContents::GiveUpItems() {
  // The list gives back its reference to each item. Detach comes first because a macro may still
  // hold the item, which then lives on without a list. It also takes the highlight away, so no
  // selection outlasts a rebuild.
  for (CKeisenCellContent* item : items_) {
    item->Detach();
    item->ExternalRelease();
  }
  items_.clear();
}

void CKeisenCellContents::ReleaseEngineObjects() {
  for (CKeisenCellContent* item : items_) item->DropHighlight();
  // The items stay in the list, but those not yet computed can no longer be; changed_ makes the
  // next request build everything anew.
  text_.reset();
  changed_ = true;
}

void CKeisenCellContents::MarkChanged() {
  // Marks that come while Clear or Insert runs are dropped, else the next edit would rebuild the
  // list instead of going on with the moved items.
  if (!editing_) changed_ = true;
}

int CKeisenCellContents::RebuildIfNeeded(bool onlyWhenChanged) {
  // A change from outside rebuilds for every caller. Positions moved by the list's own edits
  // rebuild only when onlyWhenChanged is false; Clear and Insert pass true, so a run of edits goes
  // on with the same items.
  if (!changed_ && (onlyWhenChanged || !positionsMoved_)) return 0;
  // Cleared before the work, so a mark that arrives during the rebuild stays for the next request.
  changed_ = false;
  positionsMoved_ = false;
  Context c;
  if (!Resolve(c) || !c.control->GetEditPublic()) return kRebuildFailed;
  try {
    // Made before the old items go: if memory runs out here, the old list and its text are still
    // whole.
    auto text = std::make_unique<CEditText>(c.control->GetEditPublic());
    GiveUpItems();
    text_.reset();
    if (text->SelectPart(0) != 1 || text->SetLine(0) < 0) return kRebuildFailed;
    static_cast<void>(text->RelayoutFromLine(-1));  // the whole text laid out: every cell has its line
    text_ = std::move(text);
    const CTextFlow* flow = text_->GetFlow();
    if (!flow) return kRebuildFailed;
    const std::int32_t last = flow->GetLastLineIndex();
    for (std::int32_t line = 0; line < last; ++line) {
      const CLayoutLine* l = flow->GetLine(line);
      if (!l) continue;
      for (std::int32_t s = 0; s < l->SegmentCount(); ++s) {
        const LineKeisenCell* cell = CLineComposer::CellOfSegment(*l, *l->GetSegment(s));
        // A cell is listed only on the line its row starts on; pieces that go on from a row above
        // have another rowId and are skipped. So are entries whose columns are both 0.
        if (!cell || cell->rowId != line || (cell->firstColumn == 0 && cell->lastColumn == 0)) continue;
        // Several segments of a line can belong to one cell. Only the last item is compared, which
        // relies on a cell's segments following one another.
        if (!items_.empty() && items_.back()->Line() == line && items_.back()->Index() == cell->cellNumber) continue;
        // Room is made before the item exists, so push_back cannot throw and lose the new item.
        items_.reserve(items_.size() + 1);
        items_.push_back(new CKeisenCellContent(*c.control, this, line, cell->cellNumber));
      }
    }
  } catch (const std::bad_alloc&) {
    return kRebuildMemory;
  } catch (...) {
    return kRebuildFailed;
  }
  return 0;
}

CKeisenCellContent* CKeisenCellContents::At(std::int32_t i) const {
  return i >= 0 && i < Count() ? items_[static_cast<std::size_t>(i)] : nullptr;
}

CKeisenCellContent* CKeisenCellContents::Item(std::int32_t i, bool onlyWhenChanged) {
  if (RebuildIfNeeded(onlyWhenChanged) != 0) return nullptr;
  return At(i);
}

void CKeisenCellContents::ComputeAll() {
  for (CKeisenCellContent* item : items_) static_cast<void>(item->Tdp());  // each keeps what it computed
}

void CKeisenCellContents::MoveItemsFrom(std::int32_t position, std::int32_t delta, bool strictly) {
  for (CKeisenCellContent* item : items_) {
    // An item computed only now would read its place after the edit and then be moved a second
    // time, which is why ComputeAll has to run before the edit.
    const std::int32_t tdp = item->Tdp();
    // With position 40 and delta -5, an item at 52 goes to 47; one at 40 stays when strictly is
    // set and goes to 35 when it is not.
    if (tdp > position || (!strictly && tdp == position)) item->MoveTdp(delta);
  }
  // Only first positions were moved. Extents and texts still tell the state before the edit, so
  // the next ordinary request rebuilds.
  positionsMoved_ = true;
}

platform::HRESULT CKeisenCellContents::ExternalQueryInterface(const platform::IID& iid, void** out) {
  // access_ is part of the list and counts its references on the list, so holding the interface
  // keeps the list alive.
  if (iid == CKeisenCellAccess::kIid) {
    if (!out) return platform::E_POINTER;
    *out = static_cast<CKeisenCellAccess*>(&access_);
    ExternalAddRef();
    return platform::S_OK;
  }
  return CDocumentChild::ExternalQueryInterface(iid, out);
}

void CKeisenCellContents::MemberGetCount(Args&, Value& result) {
  result.SetLong(RebuildIfNeeded() == 0 ? Count() : 0);
}

void CKeisenCellContents::MemberItem(Args& args, Value& result) {
  const std::int32_t index = panes::IndexArg(panes::LastArg(args));
  // Below 1 no item is named (and the lowest long has no predecessor).
  if (index < 1) return;
  // Macros count from 1: index 3 reads items_[2]. Past the end, or after a failed rebuild, the
  // result is left untouched.
  if (CKeisenCellContent* item = Item(index - 1, false)) panes::SetObjectResult(result, *item);
}

void CKeisenCellContents::MemberNewEnum(Args&, Value& result) {
  // EnumCount and EnumItem do not rebuild, so the list is brought up to date here, before the
  // enumeration starts.
  if (RebuildIfNeeded() != 0) return;
  AnswerCollectionEnum(*this, result);
}

// Each named cell's text on every line it covers goes, from the last line up,
// in one undo step.
platform::HRESULT CKeisenCellContents::Clear(const std::vector<std::int32_t>& indices) {
  // indices must not be empty, since front and back of the named items are read below; ClearCells
  // checks the count.
  if (RebuildIfNeeded(true) != 0) return platform::E_UNEXPECTED;
  ComputeAll();
  std::vector<CKeisenCellContent*> named;
  for (std::int32_t i : indices) {
    CKeisenCellContent* item = At(i);
    // All indices are checked before the first deletion, so a bad one leaves the text as it was.
    if (!item || item->Tdp() < 0) return platform::E_INVALIDARG;
    named.push_back(item);
  }
  std::stable_sort(named.begin(), named.end(),
                   [](const CKeisenCellContent* a, const CKeisenCellContent* b) { return a->Line() < b->Line(); });
  Context c;
  CUndoManager* undo = Resolve(c) ? c.control->GetUndoManager() : nullptr;
  CLineComposer* composer = ComposerOf(text_.get());
  // PutMark stands last in the test, so no mark is left behind when the undo manager or the
  // composer is absent.
  if (!undo || !composer || undo->PutMark() != 1) return platform::E_UNEXPECTED;
  const auto holds = [&](std::int32_t line) {
    return std::any_of(named.begin(), named.end(), [&](const CKeisenCellContent* item) {
      return composer->FindCellInLine({item->Line(), item->Index()}, line) >= 0;
    });
  };
  std::int32_t last = named.back()->Line();
  while (holds(last + 1)) ++last;
  editing_ = true;
  bool ok = true;
  // Bottom up, because a deletion moves only the text behind it: the pieces on the lines above
  // keep their places.
  for (std::int32_t line = last; ok && line >= named.front()->Line(); --line) {
    for (auto it = named.rbegin(); ok && it != named.rend(); ++it) {
      std::int32_t start = 0;
      std::int32_t end = 0;
      if (!CellRange(*composer, {(*it)->Line(), (*it)->Index()}, line, start, end) || start >= end) continue;
      ok = text_->DeleteSpan(start, end - start, false) >= end - start;
      // Strictly, because a cell keeps its first position when its text goes; only the cells
      // behind it move up.
      if (ok) MoveItemsFrom(start, -(end - start), true);
    }
  }
  editing_ = false;
  if (!ok) {
    static_cast<void>(undo->RollbackStep(true));  // the failure is answered either way
    // Some items may already have been moved for deletions that were just taken back, so the list
    // has to be built anew.
    changed_ = true;
    return platform::E_UNEXPECTED;
  }
  static_cast<void>(undo->RemoveMark());  // the change is made; only the mark goes
  return platform::S_OK;
}

platform::HRESULT CKeisenCellContents::Insert(std::int32_t index, const char16_t* units, std::int32_t n,
                                              const SGMLCharAttributes* attributes) {
  CKeisenCellContent* item = Item(index, true);
  ComputeAll();
  // A missing item and one that cannot be computed both give -1, which the test below refuses
  // before a mark is put.
  const std::int32_t at = item ? item->Tdp() : -1;
  Context c;
  CUndoManager* undo = Resolve(c) ? c.control->GetUndoManager() : nullptr;
  CTextStore* store = StoreOf(text_.get());
  if (at < 0 || !undo || !store || undo->PutMark() != 1) return platform::E_UNEXPECTED;
  editing_ = true;
  // Through the edit text, so that the lines after the cell move with the
  // units; else typing below lands on stale line starts.
  std::int32_t done = text_->InsertStoreUnits(at, n, units, false);
  constexpr std::int32_t kChunk = 128;
  // Attributes go in runs of at most 128 records: 300 units take 128, 128 and 44. Without
  // attributes the loop is skipped and the units stay as inserted.
  for (std::int32_t k = 0; attributes && done == n && k < n; k += kChunk) {
    CharAttr records[kChunk];
    const std::int32_t m = std::min(kChunk, n - k);
    FromSGMLCharAttributes(attributes + k, records, static_cast<std::size_t>(m), SGMLCopy::kEach);
    // -1 can never equal n, which is positive, so a short write ends the loop and leads to the
    // rollback below.
    if (store->WriteCharAttrs(at + k, m, records) != m) done = -1;
  }
  // The lines learn of the units, so that the cell shows them; the list stays
  // as it is, its places moved below.
  if (done == n && text_->SetLine(item->Line()) == item->Line()) {
    static_cast<void>(text_->RelayoutCurrentLine());  // always 1
  }
  editing_ = false;
  if (done != n) {
    static_cast<void>(undo->RollbackStep(true));  // the failure is answered either way
    changed_ = true;
    return platform::E_UNEXPECTED;
  }
  // Not strictly, so the filled cell itself moves too: after 3 units at 50 its position is 53. A
  // further Insert before the next rebuild thus puts its units after these, not in front of them.
  MoveItemsFrom(at, n, false);
  static_cast<void>(undo->RemoveMark());  // as above
  return platform::S_OK;
}

CEditLocation CKeisenCellContents::CaretLocation() const {
  Context c;
  CEditCaret* caret = Resolve(c) ? c.control->GetEditCaret() : nullptr;
  return caret ? caret->GetLocation() : CEditLocation{};
}

CEditPublic* CKeisenCellContents::Engine() const {
  Context c;
  return Resolve(c) ? c.control->GetEditPublic() : nullptr;
}

platform::HRESULT CKeisenCellContents::Contents(std::int32_t index, std::vector<char16_t>& units,
                                                std::vector<CharAttr>& records) {
  // Rebuilds after the list's own edits too, because the extents read below are not moved along
  // with the first positions.
  CKeisenCellContent* item = Item(index, false);
  if (!item || item->Tdp() < 0) return platform::E_INVALIDARG;
  CTextStore* store = StoreOf(text_.get());
  if (!store) return platform::E_UNEXPECTED;
  // Appends n units with their records. Both vectors are cut to what was really read, so they keep
  // the same length; a short read answers false.
  const auto copy = [&](std::int32_t from, std::int32_t n) {
    const std::size_t at = units.size();
    units.resize(at + static_cast<std::size_t>(n));
    records.resize(at + static_cast<std::size_t>(n));
    const std::int32_t got = store->ReadUnitsAndCharAttrs(from, n, units.data() + at, records.data() + at);
    units.resize(at + static_cast<std::size_t>(std::max(got, 0)));
    records.resize(units.size());
    return got == n;
  };
  for (const CKeisenCellContent::Extent& e : item->Extents()) {
    CParaRecordBlock block(store);
    std::int32_t from = 0;
    std::int32_t n = 0;
    // A line without a record block is passed over and its tag and text still follow; only a short
    // copy ends the loop, and what was gathered until then is the answer.
    if (text_->SetLine(e.line) == e.line && block.Locate(text_->GetLineStart()) == 1 &&
        block.GetPosition(from, n) == 1 && n > 0 && !copy(from, n)) {
      break;
    }
    const std::int32_t tag = TagBefore(*store, e.start);
    // Copies the tag with its trailer, up to the first text unit: a tag at 88 before text at 100
    // gives 12 units.
    if (tag >= 0 && !copy(tag, e.start - tag)) break;
    if (e.end > e.start && !copy(e.start, e.end - e.start)) break;
    units.push_back(14);
    // The added 14 needs a record as well, or units and records would no longer pair up.
    records.push_back(kDefaultCharAttr);
  }
  return platform::S_OK;
}

// ---- The access interface ----------------------------------------------------------

platform::HRESULT CKeisenCellContents::Access::QueryInterface(const platform::IID& iid, void** out) {
  // Asks the list itself, so both interfaces answer the same set of interfaces.
  return owner_.ExternalQueryInterface(iid, out);
}

platform::HRESULT CKeisenCellContents::Access::Refresh(std::int32_t markChanged) {
  if (markChanged) owner_.MarkChanged();
  switch (owner_.RebuildIfNeeded()) {
    case 0: return platform::S_OK;
    case kRebuildMemory: return platform::E_OUTOFMEMORY;
    default: return platform::E_UNEXPECTED;
  }
}

std::int32_t CKeisenCellContents::Access::GetCount() { return owner_.RebuildIfNeeded() == 0 ? owner_.Count() : 0; }

std::int32_t CKeisenCellContents::Access::GetCellPosition(std::int32_t index) {
  CKeisenCellContent* item = owner_.Item(index, false);
  return item ? item->Tdp() : -1;
}

platform::HRESULT CKeisenCellContents::Access::SetSelect(std::int32_t index, std::int32_t select) {
  CKeisenCellContent* item = owner_.Item(index, false);
  if (!item) return platform::E_INVALIDARG;
  item->SetSelect(select);
  return platform::S_OK;
}

platform::HRESULT CKeisenCellContents::Access::ClearCells(const std::int32_t* indices, std::int16_t count) {
  if (count < 1 || !indices) return platform::E_INVALIDARG;
  try {
    return owner_.Clear(std::vector<std::int32_t>(indices, indices + count));
  } catch (const std::bad_alloc&) {
    return platform::E_OUTOFMEMORY;
  }
}

platform::HRESULT CKeisenCellContents::Access::GetCellContents(std::int32_t index, char16_t** units,
                                                               std::int32_t* count, SGMLCharAttributes** attributes) {
  if (!units || !count || !attributes) return platform::E_POINTER;
  *units = nullptr;
  *attributes = nullptr;
  *count = 0;
  std::vector<char16_t> text;
  std::vector<CharAttr> records;
  try {
    const platform::HRESULT hr = owner_.Contents(index, text, records);
    *count = static_cast<std::int32_t>(text.size());
    if (hr != platform::S_OK) return hr;
    // Each line copied in full adds at least its closing 14, so nothing at all means that the very
    // first read brought nothing.
    if (text.empty()) return platform::E_INVALIDARG;
    // Both arrays exist before either is handed out, so running out of memory leaves both pointers
    // null. The caller then owns them; they come from new[].
    auto u = std::make_unique<char16_t[]>(text.size());
    auto a = std::make_unique<SGMLCharAttributes[]>(records.size());
    std::copy(text.begin(), text.end(), u.get());
    ToSGMLCharAttributes(records.data(), a.get(), records.size(), SGMLCopy::kEach);
    *units = u.release();
    *attributes = a.release();
    return platform::S_OK;
  } catch (const std::bad_alloc&) {
    return platform::E_OUTOFMEMORY;
  }
}

platform::HRESULT CKeisenCellContents::Access::InsertCellText(std::int32_t index, const char16_t* units,
                                                              std::int32_t* count,
                                                              const SGMLCharAttributes* attributes) {
  // count is only read here; the number of units inserted is not written back.
  if (!units || !count || *count <= 0) return platform::E_INVALIDARG;
  return owner_.Insert(index, units, *count, attributes);
}

std::uint16_t CKeisenCellContents::Access::GetCellTagSpan(std::int32_t index) {
  const int rebuilt = owner_.RebuildIfNeeded();
  if (rebuilt != 0) return static_cast<std::uint16_t>(rebuilt);
  // The rebuild above also covers moved positions: the tag is looked for right before the cell's
  // text, so a shifted first position would miss it.
  CKeisenCellContent* item = owner_.At(index);
  const std::int32_t tdp = item ? item->Tdp() : -1;
  if (tdp < 0) return kNoItemSpan;
  CTextStore* store = StoreOf(owner_.Text());
  const std::int32_t start = store ? TagBefore(*store, tdp) : -1;
  if (start < 0) return 0;
  CKeisenTags tags(store);
  // The difference of two values of the tag, cut to 16 bits: 8 and 24 give 16.
  return static_cast<std::uint16_t>(tags.GetValue2(start) - tags.GetValue1(start));
}

// ---- Member tables -----------------------------------------------------------------

namespace {

using namespace automation;
using namespace children;
using namespace platform;
using CC = CKeisenCellContents;
using CI = CKeisenCellContent;

constexpr std::uint8_t kTypesItem[] = {kUvraTypeObject, kUvraTypeAnyValue};
constexpr UvraEntry kCount{Fn<CC, &CC::MemberGetCount>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kItem{Fn<CC, &CC::MemberItem>, &kMin1, &kOneArg, kTypesItem};
constexpr UvraEntry kEnum{Fn<CC, &CC::MemberNewEnum>, &kMin0, &kNoParams, kTypesAny};
// Macros find members by these names, so a changed spelling breaks them.
constexpr Row kContentsRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"Count", &kCount},
    {u"Item", &kItem, nullptr, kUvraKindMethod},
    {u"_NewEnum", &kEnum, nullptr, kUvraKindMethod},
};
constexpr IID kContentsIid{0x94940765, 0xB6E4, 0x4FE2, {0xBA, 0x43, 0x02, 0x7A, 0xD9, 0x54, 0x1A, 0x6F}};

// An item's parent is its list, hence an entry of its own where the list uses kDocument.
constexpr UvraEntry kParent{Fn<CI, &CI::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kLdp{Fn<CI, &CI::MemberGetLdp>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kTdp{Fn<CI, &CI::MemberGetTdp>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kIndex{Fn<CI, &CI::MemberGetIndex>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kColumn{Fn<CI, &CI::MemberGetColumn>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kText{Fn<CI, &CI::MemberGetText>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kGetSelect{Fn<CI, &CI::MemberGetSelect>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutSelect{Fn<CI, &CI::MemberPutSelect>, &kMin0, &kOneValue, kTypesPutLong};
// Select is the only row with a put entry; the others can only be read.
constexpr Row kContentRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kParent},
    {u"Ldp", &kLdp},
    {u"Tdp", &kTdp},
    {u"Index", &kIndex},
    {u"Column", &kColumn},
    {u"Text", &kText},
    {u"Select", &kGetSelect, &kPutSelect},
};
constexpr IID kContentIid{0x94940766, 0xB6E4, 0x4FE2, {0xBA, 0x43, 0x02, 0x7A, 0xD9, 0x54, 0x1A, 0x6F}};

const UvraClassInfo& ContentsClassInfo() { return ClassTable<kContentsRows, kContentsIid>::info; }
const UvraClassInfo& ContentClassInfo() { return ClassTable<kContentRows, kContentIid>::info; }

}  // namespace

}  // namespace mavo::ovmavo
