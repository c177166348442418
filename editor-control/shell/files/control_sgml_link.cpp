/*
 * Answers the SGML object's requests out of the control's current document, edit engine and caret.
 * These are looked up afresh on each request, so nothing found in one call is kept for the next.
 * Where a needed part is missing, the answer is a refusal value such as kRefused, -1, 0 or
 * E_NOINTERFACE, or the request is dropped. Text and layout work goes through a short-lived
 * CEditText placed on part 0 and the caret's line. PrepareSelection ends the open range before the
 * range list is worked on, and EndRangeEdit tidies the list and opens its last range again.
 */
#include "editor-control/shell/files/control_sgml_link.h"

#include <string>
#include <utility>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/converters/sgml_control.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/file_transfer.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "editor-control/shell/interfaces/document_child_kinds.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/views/pane_redraw_lock.h"
#include "platform/macro/uvra_tables.h"
#include "platform/storage/file_properties.h"

namespace mavo::ovmavo {

namespace {

// Answered when there is no document file, and for a failed LoadDocumentStorage. It fits the
// 16-bit results of the stream calls, so the narrowing casts keep it at -3.
constexpr std::int32_t kRefused = -3;
// Releases of this program whose documents a storage may hold, and their file kinds.
constexpr std::int32_t kPreviousRelease = 7;
constexpr std::int32_t kCurrentRelease = 8;
// The kind a storage keeps when its properties cannot be read, name no creator or name another
// one.
constexpr int kForeignFileKind = 6;
constexpr int kRemoveEmptyRanges = 1;

}  // namespace

// A missing document and a mode word of 0 give the same answer, so callers cannot tell the two
// apart.
std::uint16_t CControlCommandWorkers::SGMLModeWord() {
  ControlDocument* document = control_.GetDocument();
  return document ? document->SGMLModeWord() : 0;
}

std::int32_t CControlCommandWorkers::InsertDroppedSgmlItem(std::int32_t position, platform::Storage& item) {
  ControlDocument* document = control_.GetDocument();
  CSGMLControl* sgml = document ? document->GetSGMLControl() : nullptr;
  return sgml ? sgml->InsertDroppedItem(position, item) : -1;
}

// The object is attached after construction through SetObject; a mode change that arrives while it
// is null is dropped.
void CControlSGMLLink::OnSGMLModeChanged(std::uint16_t mode) {
  if (object_) object_->OnSGMLModeChanged(mode);
}

platform::HWND CControlSGMLLink::Window() { return control_.Window(); }
CDocumentModel* CControlSGMLLink::Model() { return control_.GetDocumentModel(); }
CEditPublic* CControlSGMLLink::Engine() { return control_.GetEditPublic(); }
CUndoManager* CControlSGMLLink::UndoLog() { return control_.GetUndoManager(); }
void CControlSGMLLink::SetStatusFlag(std::uint32_t n) { control_.SetStatusFlag(n); }
void CControlSGMLLink::ClearStatusFlag(std::uint32_t n) { control_.ClearStatusFlag(n); }

platform::HRESULT CControlSGMLLink::QueryDocument(const platform::IID& iid, void** out) {
  ControlDocument* document = control_.GetDocument();
  const platform::UvraClassInfo* info = document ? document->GetDispatch()->GetClassInfo() : nullptr;
  // Only the interface named by the document's own class info is let through. A missing document
  // leaves info null and ends here too, which is why the next line can use the document without a
  // test.
  if (!info || !info->iid || iid != *info->iid) return platform::E_NOINTERFACE;
  return document->ExternalQueryInterface(iid, out);
}

platform::HRESULT CControlSGMLLink::QueryKeisenCellAccess(const platform::IID& iid, void** out) {
  // The interface is checked first, so a request for another one never asks the document for its
  // child.
  if (iid != CKeisenCellAccess::kIid) return platform::E_NOINTERFACE;
  ControlDocument* document = control_.GetDocument();
  automation::CAutomationTarget* cells =
      document ? document->GetChild(static_cast<int>(DocumentChild::kKeisenCellContents), true) : nullptr;
  return cells ? cells->ExternalQueryInterface(iid, out) : platform::E_NOINTERFACE;
}

std::uint16_t CControlSGMLLink::SGMLModeWord() {
  ControlDocument* document = control_.GetDocument();
  return document ? document->SGMLModeWord() : 0;
}

void CControlSGMLLink::SetSGMLModeWord(std::uint16_t mode) {
  if (ControlDocument* document = control_.GetDocument()) document->SetSGMLMode(mode);
}

std::uint32_t CControlSGMLLink::StateFlags() { return control_.GetDocumentStateFlags(); }

// The whole word is replaced: to change one bit, read StateFlags, alter the bit and write the
// result back, as CloseDocumentFile does with the modified bit.
void CControlSGMLLink::SetStateFlags(std::uint32_t flags) {
  // the word it answers is the one before, which the library does not ask for
  if (ControlDocument* document = control_.GetDocument()) static_cast<void>(document->SetStateFlags(flags));
}

std::int32_t CControlSGMLLink::LoadResult(std::int32_t status) {
  ControlDocument* document = control_.GetDocument();
  CDocFile* file = document ? document->GetDocFile() : nullptr;
  // Without a file the status passed in is ignored: even a successful one is answered with
  // kRefused.
  return file ? file->GetLoadResult(status) : kRefused;
}

std::int32_t CControlSGMLLink::SaveResult(std::int32_t status) {
  ControlDocument* document = control_.GetDocument();
  CDocFile* file = document ? document->GetDocFile() : nullptr;
  return file ? file->GetSaveResult(status) : kRefused;
}

void CControlSGMLLink::SetFileFormat(std::int32_t code) {
  ControlDocument* document = control_.GetDocument();
  if (CDocFile* file = document ? document->GetDocFile() : nullptr) file->SetFormatCode(code);
}

std::int16_t CControlSGMLLink::OpenDocumentStream(const char16_t* path, platform::Stream*& stream, std::int32_t mode) {
  // Cleared before the first return, so a refusal cannot leave the caller holding an old pointer.
  stream = nullptr;
  ControlDocument* document = control_.GetDocument();
  CDocFile* file = document ? document->GetDocFile() : nullptr;
  if (!file) return static_cast<std::int16_t>(kRefused);
  const std::u16string named = path ? std::u16string(path) : std::u16string();
  // A null path stays null while an empty one becomes a pointer to an empty string, so the file
  // can tell them apart. The string is a local and lives only until this function returns.
  return static_cast<std::int16_t>(file->OpenDocumentStream(path ? &named : nullptr, stream, mode));
}

std::int16_t CControlSGMLLink::CommitDocumentStream() {
  ControlDocument* document = control_.GetDocument();
  CDocFile* file = document ? document->GetDocFile() : nullptr;
  return static_cast<std::int16_t>(file ? file->CommitDocumentStream() : kRefused);
}

std::int16_t CControlSGMLLink::CloseDocumentFile() {
  ControlDocument* document = control_.GetDocument();
  CDocFile* file = document ? document->GetDocFile() : nullptr;
  if (!file) return static_cast<std::int16_t>(kRefused);
  // Masking takes out the modified bit and writes the other flags back as they were. This happens
  // before the close and does not depend on its result; without a file the flags are not touched.
  static_cast<void>(document->SetStateFlags(document->GetStateFlags() & ~ControlDocument::kStateModified));  // the old word
  return static_cast<std::int16_t>(file->CloseDocumentStream());
}

// The file kind is settled from the storage's properties before anything in the control changes.
// With this program's own creator, release 7 gives kFormatPrevious and 8 gives kFormatCurrent,
// while 9 returns kRefused at once. A storage of another creator is still tried, as
// kForeignFileKind.
std::int32_t CControlSGMLLink::LoadDocumentStorage(platform::Storage& storage) {
  platform::FileProperties props;
  std::u16string creator;
  int kind = kForeignFileKind;
  if (platform::Succeeded(props.Read(storage)) && props.GetString(CFileTransfer::kPropCreator, creator) &&
      creator == CFileTransfer::kOwnCreator) {
    std::int32_t release = 0;
    static_cast<void>(props.GetInt(CFileTransfer::kPropCreatorVersion, release));  // none: 0, a foreign release
    if (release == kPreviousRelease) {
      kind = CFileTransfer::kFormatPrevious;
    } else if (release == kCurrentRelease) {
      kind = CFileTransfer::kFormatCurrent;
    } else {
      return kRefused;
    }
  }
  // Made only after the release has been accepted, so a refused storage leaves the panes alone.
  CPaneRedrawLock redraw(control_.GetTileManager(), control_.Window(), control_.GetPaneRedrawHost());
  ControlDocument* document = control_.GetDocument();
  if (CDocFile* file = document ? document->GetDocFile() : nullptr) file->PrepareStorageLoad();
  // The control answers 0 for success; its other results all become kRefused below, so the caller
  // does not learn the reason.
  const bool loaded = control_.LoadDocumentStorage(storage, kind, 0, nullptr, false) == 0;
  if (loaded) {
    // the document is loaded; a layout not reset is laid out again when shown
    if (CALayoutManager* layout = control_.GetLayoutManager()) static_cast<void>(layout->ResetLayout(0));
    if (CEditPublic* edit = control_.GetEditPublic()) {
      edit->RefreshViewState();
      static_cast<void>(edit->RefreshAfterChange(0));  // a repaint request
    }
    // False because the repaint was already requested above; only the relayout from the caret's
    // line is wanted.
    UpdateDisplay(false);
  }
  // Reached after a failed load as well, so the panes are rebuilt on both outcomes.
  redraw.Rebuild();
  return loaded ? 0 : kRefused;
}

void CControlSGMLLink::RefreshViews() {
  CPaneRedrawLock redraw(control_.GetTileManager(), control_.Window(), control_.GetPaneRedrawHost());
  redraw.Rebuild();
}

void CControlSGMLLink::CancelRanges() {
  if (CEditCaret* caret = control_.GetEditCaret()) caret->CancelRanges();
}

// All three parts are checked before the open range is ended, so an answer of false means the
// selection was not changed.
bool CControlSGMLLink::PrepareSelection() {
  CEditPublic* edit = control_.GetEditPublic();
  CEditCaret* caret = control_.GetEditCaret();
  if (!edit || !caret || !edit->GetRangeList()) return false;
  caret->EndRange();
  return true;
}

std::int32_t CControlSGMLLink::SelectionCount() {
  CEditPublic* edit = control_.GetEditPublic();
  CEditRange* ranges = edit ? edit->GetRangeList() : nullptr;
  // 0 is an empty list; -1 means there is no list to count.
  return ranges ? ranges->Count() : -1;
}

std::int32_t CControlSGMLLink::SelectionUnit(std::int32_t index) {
  CEditPublic* edit = control_.GetEditPublic();
  CEditRange* ranges = edit ? edit->GetRangeList() : nullptr;
  CRangeUnit* range = ranges ? ranges->GetRange(index, false) : nullptr;
  return range ? range->GetUnit() : -1;
}

bool CControlSGMLLink::SelectionRange(std::int32_t index, std::int32_t& start, std::int32_t& end) {
  CEditPublic* edit = control_.GetEditPublic();
  CEditRange* ranges = edit ? edit->GetRangeList() : nullptr;
  CRangeUnit* range = ranges ? ranges->GetRange(index, true) : nullptr;
  if (!range) return false;
  start = range->GetStart().position;
  end = range->GetEnd().position;
  // The flag decides the swap, not a comparison of the positions: a range flagged backwards with
  // its start at 12 and its end at 4 is answered as 4 and 12.
  if ((range->Flags() & CRangeUnit::kBackwards) != 0) std::swap(start, end);
  return true;
}

// The order matters. Empty ranges go first, so that the range reopened as the last one is not an
// empty one about to be removed; the range commands are updated last, from the final list.
bool CControlSGMLLink::EndRangeEdit() {
  CEditPublic* edit = control_.GetEditPublic();
  CEditRange* ranges = edit ? edit->GetRangeList() : nullptr;
  CEditCaret* caret = control_.GetEditCaret();
  if (!ranges || !caret) return false;
  static_cast<void>(ranges->RemoveRanges(kRemoveEmptyRanges, nullptr));  // how many went is not asked
  // The last range is the open one again; with none left the selection is cancelled.
  static_cast<void>(caret->ReopenLastRange());
  static_cast<void>(caret->UpdateRangeCommands(1));  // always 1
  return true;
}

std::int32_t CControlSGMLLink::SelectRange(std::int32_t start, std::int32_t end, std::int32_t unit) {
  CEditCaret* caret = control_.GetEditCaret();
  return caret && caret->SelectRange(start, end, unit) == 1 ? 1 : 0;
}

std::uint32_t CControlSGMLLink::JumpToMark(std::int32_t index) {
  CEditCaret* caret = control_.GetEditCaret();
  // The upper bound guards the 16-bit cast below: 65536 would wrap to 0 and jump to the wrong
  // mark.
  if (!caret || index < 0 || index > 0xFFFF) return CEditCaret::kMarkNotNow;
  return caret->JumpToMark(static_cast<std::uint16_t>(index));
}

// Turns the caret's line, column and unit index into a text position and inserts there with
// default attributes. The result is what InsertUnits answers, or 0 when the insertion was not
// tried. Nothing here moves the caret; position receives the start of the inserted text, not its
// end, and is written only when something went in.
std::int32_t CControlSGMLLink::InsertAtCaret(const char16_t* units, std::int32_t count, bool relayout,
                                             std::int32_t& position) {
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* edit = control_.GetEditPublic();
  if (!caret || !edit || count < 1 || caret->GetColumn() < 0) return 0;
  CEditText text(edit);
  // The part has to be selected before the line is set, since the input position below is worked
  // out within that line.
  if (text.SelectPart(0) != 1 || text.SetLine(caret->GetLine()) < 0) return 0;
  const std::int32_t at = text.GetInputPosition(caret->GetColumn(), caret->GetUnitIndex());
  if (at < 0) return 0;
  // One attribute record per unit. The count was checked to be at least 1, so the cast to an
  // unsigned size cannot turn a negative number into a huge one.
  const std::vector<CharAttr> records(static_cast<std::size_t>(count), kDefaultCharAttr);
  const std::int32_t inserted = text.InsertUnits(at, count, units, records.data(), relayout);
  if (inserted > 0) position = at;
  return inserted;
}

std::int32_t CControlSGMLLink::CaretPosition() {
  CEditCaret* caret = control_.GetEditCaret();
  return caret ? caret->GetPositionOfLocation() : -1;
}

void CControlSGMLLink::JumpCaret(std::int32_t position) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return;
  // a refused jump leaves the caret where it was
  static_cast<void>(caret->JumpToPosition(position, 0));
  // Shown even after a refused jump, so the caret is displayed at its old place.
  caret->ShowCaret();
}

// Lays the text out again from the caret's line. With refresh set, a repaint is requested even
// when the line could not be set or the relayout failed; without an engine or caret nothing
// happens.
void CControlSGMLLink::UpdateDisplay(bool refresh) {
  CEditPublic* edit = control_.GetEditPublic();
  CEditCaret* caret = control_.GetEditCaret();
  if (!edit || !caret) return;
  CEditText text(edit);
  // a failed relayout keeps the old layout on screen
  if (text.SelectPart(0) == 1 && text.SetLine(caret->GetLine()) >= 0) static_cast<void>(text.RelayoutFromLine(-1));
  // The caret and view follow as they can.
  if (refresh) static_cast<void>(edit->RefreshAfterChange(0));
}

}  // namespace mavo::ovmavo
