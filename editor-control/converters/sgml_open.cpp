// The host object, its interface identities and its document, file,
// selection, error-mark, undo, caret, mode, line and reset slots.
#include "editor-control/converters/sgml_open.h"

#include <algorithm>
#include <vector>

#include "editor-control/converters/sgml_control.h"
#include "editor-control/converters/sgml_control_link.h"
#include "editor-control/converters/sgml_records.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/mark_list.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/paragraphs/para_props.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/tables/tracked_range_table.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {

namespace {

// The unit that opens a tagged run in the text. The unit after it tells the kind: 28, 32 is a page
// control, 28, 16 a paragraph block, and EnclosingElement looks for 28, 0.
constexpr char16_t kTagUnit = 28;
constexpr char16_t kPageControlKind = 32;
constexpr char16_t kParagraphBlockKind = 16;
// Equal in value to the paragraph block kind but read elsewhere: this one is compared with the
// fifth unit of a page control, that one with the second unit of a tag.
constexpr char16_t kPageStyleSubtype = 16;
constexpr std::uint32_t kTrackedRangesSgml = 2;
constexpr std::int32_t kSevereErrorCode = 1000;
constexpr std::int16_t kErrorsAtPositions = 1;
constexpr std::int16_t kErrorsAtOffsets = 2;
constexpr std::uint16_t kModeErrorMarks = 1;
constexpr std::uint32_t kStateSavedMask = 0x7FFFFFFF;

// Whether the units at a position open a page-style mark.
bool IsPageStyleMark(CTextStore& store, std::int32_t position) {
  // A run of 28, 32, x, y, 16 matches whatever x and y are. Near the end of the text fewer than
  // five units come back, and the answer is then false.
  char16_t u[5] = {};
  return store.ReadUnits(position, 5, u) == 5 && u[0] == kTagUnit && u[1] == kPageControlKind &&
         u[4] == kPageStyleSubtype;
}

bool IsParagraphBlock(CTextStore& store, std::int32_t position) {
  char16_t u[2] = {};
  return store.ReadUnits(position, 2, u) == 2 && u[0] == kTagUnit && u[1] == kParagraphBlockKind;
}

// Moves the cursor of text as well as testing: after true it stands on line, and the walks below
// read the line start from there. A caller that probes line + 1 must set its own line again before
// reading it.
bool LineExists(CEditText& text, std::int32_t line) {
  int isLast = 0;
  return text.SetLine(line) == line && !text.IsBeyondLastLine(isLast);
}

}  // namespace

// ---- Identities ------------------------------------------------------------------

platform::HRESULT CSGMLOpen::QueryMap(const platform::IID& iid, void** out) {
  // IUnknown is answered with the ISGMLHost pointer whether the question came through the host or
  // its base part, because COM compares objects by that pointer. Keep one answer for both routes.
  if (iid == platform::IID_IUnknown || iid == ISGMLHost::kIid) {
    *out = static_cast<ISGMLHost*>(this);
  } else if (iid == ISGMLHostBase::kIid) {
    *out = &base_;
  } else {
    // The out pointer is not written here; both QueryInterface methods have set it to null before
    // they call.
    return platform::E_NOINTERFACE;
  }
  // The reference is counted on the host even when base_ is handed out, since base_ is a member
  // and lives only as long as the host does.
  AddRef();
  return platform::S_OK;
}

platform::HRESULT CSGMLOpen::QueryInterface(const platform::IID& iid, void** out) {
  if (!out) return platform::E_POINTER;
  *out = nullptr;
  // The control is asked first, so its document object and cell access are reached through the
  // host while a control is attached. Once it is gone, the same identifiers fall through to
  // QueryMap and get E_NOINTERFACE.
  if (SGMLControlLink* link = Link()) {
    if (link->QueryDocument(iid, out) == platform::S_OK) return platform::S_OK;
    if (link->QueryKeisenCellAccess(iid, out) == platform::S_OK) return platform::S_OK;
  }
  if (iid == ISGMLHostBase::kIid) return base_.QueryInterface(iid, out);
  return QueryMap(iid, out);
}

platform::HRESULT CSGMLOpen::BasePartImpl::QueryInterface(const platform::IID& iid, void** out) {
  if (!out) return platform::E_POINTER;
  *out = nullptr;
  // This route asks the control for the document only, not for the ruled-cell access, and then
  // shares the host's own map.
  if (SGMLControlLink* link = owner_.Link()) {
    if (link->QueryDocument(iid, out) == platform::S_OK) return platform::S_OK;
  }
  return owner_.QueryMap(iid, out);
}

std::uint32_t CSGMLOpen::Release() {
  // The count is copied to a local because the member no longer exists after the delete, and the
  // method still has to return it.
  const std::uint32_t left = --count_;
  if (left == 0) delete this;
  return left;
}

// Null both when the host has no owner and when the owner has let go of its control. The slots ask
// again on each call instead of keeping the pointer, so a dropped control shows up as a failure
// answer at the next call.
SGMLControlLink* CSGMLOpen::Link() const { return owner_ ? owner_->Control() : nullptr; }

CTextStore* CSGMLOpen::MainText() const {
  SGMLControlLink* link = Link();
  CDocumentModel* model = link ? link->Model() : nullptr;
  return model ? model->GetTextStore(TextId{}) : nullptr;
}

// The line methods call this on a new CEditText before any line call, so that line numbers and
// starts refer to the main text; 1 is the success answer.
bool CSGMLOpen::SelectMainText(CEditText& text) const { return text.SelectPart(0) == 1; }

// ---- Document and file ------------------------------------------------------------

platform::HWND CSGMLOpen::GetWindowHandle() {
  SGMLControlLink* link = Link();
  return link ? link->Window() : platform::HWND{};
}

void CSGMLOpen::GetDefaultCharAttributes(SGMLCharAttributes* out) {
  if (out) ToSGMLCharAttributes(&kDefaultCharAttr, out, 1, SGMLCopy::kEach);
}

// The font class is ignored. The face alone gives a first id, and bold and italic then select a
// second id from it, which is the number answered.
std::int32_t CSGMLOpen::GetFontNumber(std::int16_t, const char16_t* face, std::int32_t bold, std::int32_t italic,
                                      std::uint16_t* fontNumber) {
  SGMLControlLink* link = Link();
  CDocumentModel* model = link ? link->Model() : nullptr;
  CFontTable* fonts = model ? model->GetFontTable() : nullptr;
  std::int16_t id = -1;
  std::int16_t styled = -1;
  // A face that can be neither found nor registered answers -1 with the unset number.
  if (!fonts || !face || !fonts->FindOrRegisterBySpec(id, face) || !fonts->GetStyledFont(id, bold, italic, styled)) {
    if (fontNumber) *fontNumber = 0xFFFF;
    return kSgmlHostFailed;
  }
  if (fontNumber) *fontNumber = static_cast<std::uint16_t>(styled);
  return 0;
}

std::int32_t CSGMLOpen::GetLoadResult(std::int32_t status) {
  SGMLControlLink* link = Link();
  return link ? link->LoadResult(status) : kSgmlHostRefused;
}

std::int32_t CSGMLOpen::GetSaveResult(std::int32_t status) {
  SGMLControlLink* link = Link();
  return link ? link->SaveResult(status) : kSgmlHostRefused;
}

void CSGMLOpen::SetFileFormat(std::int32_t code) {
  if (SGMLControlLink* link = Link()) link->SetFileFormat(code);
}

std::int16_t CSGMLOpen::OpenDocumentStream(const char16_t* path, platform::Stream** stream, std::int32_t mode) {
  platform::Stream* opened = nullptr;
  SGMLControlLink* link = Link();
  const std::int16_t status = link ? link->OpenDocumentStream(path, opened, mode) : static_cast<std::int16_t>(kSgmlHostRefused);
  // Written on failure too: opened starts as null, so without a control the caller gets null and
  // not a leftover pointer.
  if (stream) *stream = opened;
  return status;
}

std::int16_t CSGMLOpen::CommitDocumentStream() {
  // A failed commit is answered: the library must not take its file as written.
  SGMLControlLink* link = Link();
  return link ? link->CommitDocumentStream() : static_cast<std::int16_t>(kSgmlHostRefused);
}

std::int16_t CSGMLOpen::CloseDocumentStream() {
  SGMLControlLink* link = Link();
  return link ? link->CloseDocumentFile() : static_cast<std::int16_t>(kSgmlHostRefused);
}

std::int32_t CSGMLOpen::LoadDocumentStorage(platform::Storage* storage) {
  SGMLControlLink* link = Link();
  return link && storage ? link->LoadDocumentStorage(*storage) : kSgmlHostRefused;
}

std::int32_t CSGMLOpen::PrepareLoad() { return 0; }

std::int32_t CSGMLOpen::RefreshViews() {
  if (SGMLControlLink* link = Link()) link->RefreshViews();
  return 0;
}

// ---- Selection ----------------------------------------------------------------------

std::int32_t CSGMLOpen::CancelMode() {
  // The answer is 1 with or without a control, so it does not tell whether a range was cancelled.
  if (SGMLControlLink* link = Link()) link->CancelRanges();
  return 1;
}

std::int32_t CSGMLOpen::PrepareSelection() {
  SGMLControlLink* link = Link();
  return link && link->PrepareSelection() ? 1 : 0;
}

std::int32_t CSGMLOpen::GetSelectionCount() {
  SGMLControlLink* link = Link();
  return link ? link->SelectionCount() : kSgmlHostFailed;
}

std::uint32_t CSGMLOpen::MarkTrackedRanges(std::int32_t) {
  SGMLControlLink* link = Link();
  CDocumentModel* model = link ? link->Model() : nullptr;
  CTrackedRangeTable* ranges = model ? model->GetTrackedRanges(1) : nullptr;
  if (!ranges) return 0;
  // The answer is the flag word as it was before the mark. Flags of 1 become 3 and 1 is returned;
  // flags of 3 stay 3 and 3 is returned, so bit 2 in the answer means the ranges were marked
  // already. A missing table also gives 0.
  const std::uint32_t before = ranges->GetFlags();
  ranges->SetFlags(before | kTrackedRangesSgml);
  return before;
}

std::int32_t CSGMLOpen::GetSelectionUnit(std::int32_t index) {
  SGMLControlLink* link = Link();
  return link ? link->SelectionUnit(index) : kSgmlHostFailed;
}

std::int32_t CSGMLOpen::GetSelectionRange(std::int32_t index, std::int32_t* start, std::int32_t* end) {
  SGMLControlLink* link = Link();
  std::int32_t s = 0, e = 0;
  // The caller's variables are written only on success; after a 0 they hold what they held before.
  if (!link || !link->SelectionRange(index, s, e)) return 0;
  if (start) *start = s;
  if (end) *end = e;
  return 1;
}

std::int32_t CSGMLOpen::EndRangeEdit() {
  SGMLControlLink* link = Link();
  return link && link->EndRangeEdit() ? 1 : 0;
}

std::int32_t CSGMLOpen::SelectRange(std::int32_t start, std::int32_t end, std::int32_t unit) {
  constexpr std::int32_t kNoRangeUnit = 5;
  SGMLControlLink* link = Link();
  if (!link || unit == kNoRangeUnit) return 0;
  return link->SelectRange(start, end, unit);
}

// ---- Error marks --------------------------------------------------------------------

std::int32_t CSGMLOpen::SetErrorMarks() {
  SGMLControlLink* link = Link();
  CDocumentModel* model = link ? link->Model() : nullptr;
  CMarkTagTable* table = model ? model->GetMarkTags(1) : nullptr;
  if (!table) return kSgmlHostFailed;
  // Entry 0 is deleted each time because the table shrinks under the loop. The break on failure
  // matters: an entry that stays would keep the count above zero forever. Old marks go before the
  // library is asked, so they are gone even when it is missing or reports a failure.
  while (table->GetCount() > 0) {
    std::uint16_t key = 0;
    MarkTagEntry entry;
    if (!table->GetEntryAt(0, key, entry) || !table->DeleteByKey(key)) break;
  }
  // owner_ needs no test here: a model was reached through Link(), which gives null without an
  // owner.
  ISGMLLibrary* library = owner_->Library();
  if (!library) return kSgmlHostRefused;
  std::int16_t kind = 0;
  const std::int32_t count = library->GetErrorCount(&kind);
  if (count == 0) return 0;
  if (count < 0) return kSgmlHostRefused;
  CMarkList marks(model, true);
  auto setMark = [&](std::int32_t number, std::int32_t position) {
    // a mark that cannot be set leaves its number free; the others still go in
    static_cast<void>(marks.Add(static_cast<std::uint16_t>(number), 0, position, u""));
  };
  if (kind == kErrorsAtPositions) {
    std::int32_t number = 0;
    // Two passes give the severe errors the lowest numbers, each group in library order. Codes 5,
    // 1200, 30 become mark 0 for 1200, mark 1 for 5 and mark 2 for 30, so a mark number is not the
    // library's error index here.
    for (bool severe : {true, false}) {
      for (std::int32_t i = 0; i < count; ++i) {
        if ((library->GetErrorCode(i) >= kSevereErrorCode) == severe) setMark(number++, library->GetErrorPosition(i));
      }
    }
    // Replaces the whole mode word and does not add a bit. Only errors given as text positions set
    // it; offsets leave the word alone.
    link->SetSGMLModeWord(kModeErrorMarks);
  } else if (kind == kErrorsAtOffsets) {
    // Both variables live outside the loop so that each MapTextOffset call receives what the one
    // before left in them. In this branch the mark number equals the library's error index.
    std::int32_t position = 0, walked = 0;
    for (std::int32_t i = 0; i < count; ++i) {
      setMark(i, library->MapTextOffset(library->GetErrorPosition(i), &position, &walked));
    }
  }
  return 0;
}

std::int32_t CSGMLOpen::JumpToErrorMark(std::int32_t index) {
  SGMLControlLink* link = Link();
  if (!link) return kSgmlHostRefused;
  return link->JumpToMark(index) != 0 ? kSgmlHostJumpFailed : 0;
}

std::int32_t CSGMLOpen::GetErrorMarkPosition(std::int32_t index) {
  SGMLControlLink* link = Link();
  CMarkList marks(link ? link->Model() : nullptr, false);
  MarkListEntry entry;
  // The range is tested before the cast: 65536 would be cut to 0 and find the wrong mark.
  if (index < 0 || index > 0xFFFF || !marks.Find(static_cast<std::uint16_t>(index), entry)) return kSgmlHostFailed;
  return entry.position;
}

// ---- Undo, caret and display -----------------------------------------------------------

std::int32_t CSGMLOpen::GroupUndo(std::int32_t begin) {
  SGMLControlLink* link = Link();
  CUndoManager* log = link ? link->UndoLog() : nullptr;
  return log ? log->Group(begin != 0) : 0;
}

std::int32_t CSGMLOpen::GetLastPosition() {
  CTextStore* store = MainText();
  // Ten units give 9; an empty text gives -1.
  return store ? store->Count() - 1 : kSgmlHostFailed;
}

std::int32_t CSGMLOpen::GetCaretPosition() {
  SGMLControlLink* link = Link();
  if (!link) return kSgmlHostFailed;
  const std::int32_t position = link->CaretPosition();
  // The caret shows on an element's display text, inside the element: for
  // the library it stands at the element, as the user sees it.
  const std::int32_t element = EnclosingElement(position);
  // The test is >= 0 because an element may start at position 0; -1 means that none encloses the
  // caret.
  return element >= 0 ? element : position;
}

// Answers the start of the outermost element that began before position and reaches past it, or
// -1. An element at 100 of length 20 encloses 110, but not 120, where it has ended, nor 100, its
// own first unit. One that starts more than 4096 units back is not found.
std::int32_t CSGMLOpen::EnclosingElement(std::int32_t position) {
  constexpr std::int32_t kLongestLook = 4096;
  CTextStore* store = MainText();
  if (!store || position <= 0 || position > store->Count()) return -1;
  const std::int32_t from = std::max(0, position - kLongestLook);
  std::vector<char16_t> units(static_cast<std::size_t>(position - from + 1));
  // One unit more than the search span is read, so that a tag just before position can be checked
  // together with the unit after it. At the end of the text that extra unit is missing, hence the
  // tests against got.
  const std::int32_t got = store->ReadUnits(from, position - from + 1, units.data());
  std::int32_t found = -1;
  // The walk runs back to the start of the window without stopping at a hit, so each element
  // further out overwrites the one found inside it.
  for (std::int32_t i = std::min(got, position - from) - 1; i >= 0; --i) {
    if (units[static_cast<std::size_t>(i)] != kTagUnit || i + 1 >= got || units[static_cast<std::size_t>(i) + 1] != 0) continue;
    const std::int32_t length = GetElementLength(from + i);
    // The outermost element holding the position is the one the caret is on.
    if (length > 0 && from + i + length > position) found = from + i;
  }
  return found;
}

void CSGMLOpen::SetCaretPosition(std::int32_t position) {
  SGMLControlLink* link = Link();
  // A negative position, such as the -1 of a failed position query, leaves the caret where it is.
  if (link && position >= 0) link->JumpCaret(position);
}

void CSGMLOpen::UpdateDisplay(std::int32_t refresh) {
  if (SGMLControlLink* link = Link()) link->UpdateDisplay(refresh != 0);
}

// ---- SGML mode and document state ---------------------------------------------------------

std::int16_t CSGMLOpen::GetSGMLMode() {
  SGMLControlLink* link = Link();
  return link ? static_cast<std::int16_t>(link->SGMLModeWord()) : 0;
}

void CSGMLOpen::SetSGMLMode(std::int16_t mode) {
  if (SGMLControlLink* link = Link()) link->SetSGMLModeWord(static_cast<std::uint16_t>(mode));
}

void CSGMLOpen::SetModified() {
  if (SGMLControlLink* link = Link()) link->SetStateFlags(link->StateFlags() | CMarkTagTable::kModifiedStateBits);
}

void CSGMLOpen::SetSaved() {
  // Clears the top bit alone: 0x80000005 becomes 5.
  if (SGMLControlLink* link = Link()) link->SetStateFlags(link->StateFlags() & kStateSavedMask);
}

// ---- Lines and paragraphs -------------------------------------------------------------------

std::int32_t CSGMLOpen::GetParagraphRange(std::int32_t index, std::int32_t* start, std::int32_t* end) {
  SGMLControlLink* link = Link();
  CTextStore* store = MainText();
  if (!link || !store || index < 0) return 0;
  CEditText text(link->Engine());
  if (!SelectMainText(text)) return 0;
  std::int32_t counted = -1;
  for (std::int32_t line = 0; LineExists(text, line); ++line) {
    if (!text.IsParagraphStart()) continue;
    const std::int32_t first = text.GetLineStart();
    if (IsPageStyleMark(*store, first) || ++counted != index) continue;
    std::int32_t last = line;
    while (LineExists(text, last + 1) && !text.IsParagraphStart()) ++last;
    // The search for the paragraph's end left the cursor on the line after it or failed to move,
    // so it is set back before the last line is measured.
    if (text.SetLine(last) != last) return 0;
    if (start) *start = first;
    // The end is the last unit itself, not one past it: a last line starting at 50 with 10 units
    // gives 59.
    if (end) *end = text.GetLineStart() + text.GetLineLength() - 1;
    return 1;
  }
  return 0;
}

std::int32_t CSGMLOpen::GetLineStartAt(std::int32_t position) {
  SGMLControlLink* link = Link();
  if (!link) return kSgmlHostFailed;
  CEditText text(link->Engine());
  if (!SelectMainText(text) || text.SetLineOfPosition(position) < 0) return kSgmlHostFailed;
  return text.GetLineStart();
}

std::int32_t CSGMLOpen::GetLineStart(std::int32_t line) {
  SGMLControlLink* link = Link();
  if (!link) return kSgmlHostFailed;
  CEditText text(link->Engine());
  if (!SelectMainText(text) || text.SetLine(line) < 0) return kSgmlHostFailed;
  return text.GetLineStart();
}

std::int32_t CSGMLOpen::FindNextParagraphStart(std::int32_t line) {
  SGMLControlLink* link = Link();
  CTextStore* store = MainText();
  if (!link || !store || line < -1) return kSgmlHostFailed;
  CEditText text(link->Engine());
  if (!SelectMainText(text)) return kSgmlHostFailed;
  if (text.SetLineOfPosition(store->Count() - 1) < 0) return kSgmlHostFailed;
  const std::int32_t endLine = text.GetCurrentLine();
  for (std::int32_t next = line + 1; next <= endLine; ++next) {
    if (text.SetLine(next) == next && text.IsParagraphStart()) return text.GetLineStart();
  }
  return kSgmlHostFailed;
}

std::int32_t CSGMLOpen::GetLineNumber(std::int32_t position, std::int32_t relative) {
  SGMLControlLink* link = Link();
  if (!link || position < 0) return kSgmlHostFailed;
  CEditText text(link->Engine());
  if (!SelectMainText(text)) return kSgmlHostFailed;
  const std::int32_t line = text.SetLineOfPosition(position);
  if (line < 0) return kSgmlHostFailed;
  return relative != 0 ? line - text.GetCurrentPageFirstLine() : line;
}

// ---- Whole-text resets -------------------------------------------------------------------------

std::int32_t CSGMLOpen::RemovePageStyleMarks() {
  SGMLControlLink* link = Link();
  if (!link) return kSgmlHostFailed;
  CEditText text(link->Engine());
  if (!SelectMainText(text)) return kSgmlHostFailed;
  // The line number stays the same after a successful delete, because the text that followed may
  // have moved up into it; stepping on would pass over the second of two adjacent marks.
  for (std::int32_t line = 0; LineExists(text, line);) {
    if (text.GetPageControlKind(line) != kPageStyleSubtype) {
      ++line;
      continue;
    }
    const std::int32_t start = text.GetLineStart();
    // A mark that will not go would hold the walk on its line.
    if (DeletePageStyleElement(start) != 0) ++line;
  }
  return 0;
}

// Shares PrepareLoad's answer, so a change there changes this slot too.
std::int32_t CSGMLOpen::PrepareFormatReset() { return PrepareLoad(); }

std::int32_t CSGMLOpen::RemoveParagraphBlocks() {
  // The pair of code 45 at 2 or 3: the paragraph keeps its block.
  constexpr std::uint32_t kCode45On = 0x200000;
  SGMLControlLink* link = Link();
  CTextStore* store = MainText();
  if (!link || !store) return kSgmlHostFailed;
  CEditText text(link->Engine());
  if (!SelectMainText(text)) return kSgmlHostFailed;
  // The second test ends the walk before the last line, whose block is therefore left in place. It
  // also moves the cursor to line + 1, which is why the body first sets it back.
  for (std::int32_t line = 0; LineExists(text, line) && LineExists(text, line + 1); ++line) {
    if (text.SetLine(line) != line) break;
    const std::int32_t start = text.GetLineStart();
    if (!IsParagraphBlock(*store, start)) continue;
    CParaRecordBlock block(store);
    // Made anew for each line, so a record that fails to parse is judged by the defaults and not
    // by the previous paragraph's values.
    ParaProps props;
    if (block.AttachAt(start) != 1) continue;
    static_cast<void>(block.Parse(props));  // a record that does not parse reads as the defaults
    if ((props.presentMask & kCode45On) != 0) continue;
    std::int32_t length = 0;
    // a block that cannot go stays; the walk goes on
    static_cast<void>(block.DeleteBlock(length));
  }
  return 0;
}

std::int32_t CSGMLOpen::ResetCharAttributes() {
  CTextStore* store = MainText();
  if (!store) return kSgmlHostFailed;
  // Failed writes are not reported: the answer is -1 only without a main text, and 0 does not
  // prove that every unit was reset.
  for (std::int32_t i = 0; i < store->Count(); ++i) {
    // each unit is its own undo record; a unit that cannot be written keeps its record
    static_cast<void>(store->WriteCharAttrs(i, 1, &kDefaultCharAttr));
  }
  return 0;
}

}  // namespace mavo::ovmavo
