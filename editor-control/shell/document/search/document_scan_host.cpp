/*
 * Serves a pass over the document with text search, page numbers, a layout reset and the index
 * entries, all taken from the control and document it refers to. Each search runs through a
 * DocumentSearchHost built for that call, while page numbers are worked out from the laid-out
 * lines of part 0. The index methods share one entry table, fetched and rebuilt at first use and
 * then kept. The rebuild happens once per host, so a fresh rebuild needs a new host.
 */
#include "editor-control/shell/document/search/document_scan_host.h"

#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/index_table.h"
#include "editor-control/language/search_drivers.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/document/search/document_search_host.h"
#include "editor-control/shell/document/elements/index_setup.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/undo_manager.h"

#include <string>

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kUndoLayoutReset = 103;
constexpr char16_t kEntryNamePrefix[] = u"IndexEntry";

}  // namespace

// With no caret, the default-constructed place is returned.
TextScanCaret DocumentScanHost::Caret() {
  TextScanCaret place;
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return place;
  place.part = caret->GetPartNumber();
  place.areaKind = caret->CaretAreaKind();
  place.position = caret->GetPositionOfLocation();
  place.line = caret->GetLine();
  place.column = caret->GetColumn();
  return place;
}

// Answers 1 for a match, 0 for none and -1 when the search fails. On 0 the outputs are still
// overwritten, so start and end count only after a 1.
int DocumentScanHost::FindNext(std::uint16_t part, std::u16string_view text, std::int32_t from, std::int32_t& start,
                               std::int32_t& end) {
  DocumentSearchHost host(control_, document_);
  SearchRequest request{&control_, nullptr, &host};
  SearchRunOutcome out;
  const std::int32_t code =
      SearchTextRun(request, std::u16string(text), false, kSearchKindFromPosition, from, -1, out, part);
  if (code != 0) return -1;
  start = out.start;
  end = out.end;
  return out.found == 1 ? 1 : 0;
}

// Goes from position to line, from line to page, then adds the start number: a page value of 2
// with a start number of 5 gives 7. On false, page is left untouched.
bool DocumentScanHost::NumberedPageOf(std::int32_t position, std::int32_t& page) {
  CEditPublic* edit = control_.GetEditPublic();
  if (!edit) return false;
  CEditText text(edit);
  if (text.SelectPart(0) != 1) return false;
  const std::int32_t line = text.SetLineOfPosition(position);
  // A negative line means the position was not found; it becomes -1 here so that GetPageOfLine is
  // not asked about it.
  const std::int32_t shown = line < 0 ? -1 : text.GetPageOfLine(line);
  if (shown < 0) return false;
  CDocumentModel* model = control_.GetDocumentModel();
  const CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  std::int32_t start = styles ? styles->DocumentPageStyle().StartPageNumber : 1;
  // When the control gives no start number, the style table's value is set again, so nothing the
  // call left in start is used.
  if (!control_.PageNumberStart(false, start) && styles) start = styles->DocumentPageStyle().StartPageNumber;
  page = shown + start;
  return true;
}

void DocumentScanHost::ResetPageLayout() {
  if (CALayoutManager* layout = control_.GetLayoutManager()) {
    static_cast<void>(layout->ResetLayout(0));  // a failed reset leaves the old pages, laid out again on demand
  }
  if (CUndoManager* log = control_.GetUndoManager()) {
    static_cast<void>(log->Record(kUndoLayoutReset));  // the undo step only loses its layout marker
  }
}

CIndexEntries* DocumentScanHost::Entries() {
  if (!entriesRead_) {
    // Set before the lookup, so a document without entries is asked once and the null is
    // remembered.
    entriesRead_ = true;
    entries_ = document_.GetIndexEntries();
    if (entries_) entries_->RebuildEntries();
  }
  return entries_;
}

std::int32_t DocumentScanHost::CountIndexEntries() {
  CIndexEntries* entries = Entries();
  return entries ? entries->CountIndexEntries() : 0;
}

// The word and level are filled before the number is checked, so out is complete only when the
// answer is true.
bool DocumentScanHost::ReadIndexEntry(std::int32_t index, IndexEntry& out) {
  CIndexEntries* entries = Entries();
  IndexEntryLine line;
  if (!entries || !entries->ReadIndexEntry(index, line)) return false;
  out.word = line.text;
  out.level = line.level;
  // an entry is named by the number its elements hold
  const std::int32_t number = entries->NumberAt(index);
  if (number < 0) return false;
  out.name = kEntryNamePrefix;
  // Number 0 gives the bare prefix "IndexEntry", number 7 gives "IndexEntry7".
  if (number != 0) {
    const std::string digits = std::to_string(number);
    out.name.append(digits.begin(), digits.end());
  }
  return true;
}

void DocumentScanHost::ClearIndexPages(std::int32_t index) {
  if (CIndexEntries* entries = Entries()) entries->ClearPageNumbersAt(index);
}

void DocumentScanHost::AddIndexPage(std::int32_t index, std::int16_t page) {
  if (CIndexEntries* entries = Entries()) entries->AddPageNumberAt(index, page);
}

void DocumentScanHost::MarkIndexEntryUsed(std::int32_t index) {
  if (CIndexEntries* entries = Entries()) entries->SetEnabledAt(index, true);
}

}  // namespace mavo::ovmavo
