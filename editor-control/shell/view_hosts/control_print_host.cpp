/*
 * Connects the print output to the control, both for printing directly and for printing in the
 * background from a copy. For a direct print the host supplies layout, paper and paint settings,
 * and BeginPrint and EndPrint bracket the job by holding the document in an operation and undo
 * storage switched off. For a background print the document is saved to temporary storage, a
 * second control is created and loaded from it, and that control's own print output does the work.
 * The view settings for paper are derived from those on screen.
 */
#include <memory>

#include "editor-control/shell/view_hosts/control_print_host.h"

#include <algorithm>
#include <new>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/common/layout_length_bounds.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/elements/doc_info_field_accessor.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/page_geometry.h"
#include "editor-control/model/document_model.h"
#include "editor-control/rendering/paint_context.h"
#include "editor-control/rendering/print_output.h"
#include "editor-control/rendering/print_paper_painter.h"
#include "editor-control/rendering/print_settings.h"
#include "editor-control/rulelines/ruled_line_accessor.h"
#include "editor-control/shell/interfaces/control_container.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/core/document_field_renewal.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/sheet_page_painter.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "platform/print/print_manager.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"

namespace mavo::ovmavo {
namespace {

constexpr int kKindRange = PrintSettingsRecord::kKindRange;
// A simplified print draws embedded, layout and figure frames as outlines.
constexpr std::uint32_t kSimpleFrameCleared = 0x1B;
constexpr std::uint32_t kSimpleFrameSet = 0x4;

// The name is empty when the control has no document or the document has no file object.
std::u16string PrintedDocumentName(CVantorControl& control) {
  ControlDocument* document = control.GetDocument();
  CDocFile* file = document ? document->GetDocFile() : nullptr;
  return file ? file->FileName() : std::u16string();
}

class ControlPrintErrors final : public PrintErrorTarget {
 public:
  explicit ControlPrintErrors(CVantorControl& control) : control_(control) {}
  bool PostPrintError(const PrintErrorRecord& record) override { return control_.PostPrintError(record.name); }

 private:
  CVantorControl& control_;
};

class ControlPrintHost final : public PrintHost {
 public:
  explicit ControlPrintHost(CVantorControl& control) : control_(control) {}

  CALayoutManager* PrintLayout() override { return control_.GetLayoutManager(); }

  // The document object holds the document's storage.
  bool HasDocumentStorage() override { return control_.GetDocument() != nullptr; }

  // Only the main text's end unit.
  bool IsDocumentEmpty() override {
    CDocumentModel* model = control_.GetDocumentModel();
    CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
    CTextStore* main = nullptr;
    // A missing table or store counts as empty too. A count of 1 is the end unit alone and gives
    // true; a count of 2 means there is text.
    return !stores || !stores->GetStore(0, main) || !main || main->Count() <= 1;
  }

  std::u16string DocumentName() override { return PrintedDocumentName(control_); }

  bool GetDocumentPaper(PrintPaper& out) override {
    CDocumentModel* model = control_.GetDocumentModel();
    CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
    if (!styles) return false;
    DocumentPageStyleRecord record{};
    if (!styles->GetDocumentPageStyle(record)) return false;
    std::copy(std::begin(record.PrinterBlock), std::end(record.PrinterBlock), out.printerBlock.begin());
    // The print manager names its default printer in a block that names none.
    platform::PaperInfo info;
    if (!platform::GetPaperInfo(out.printerBlock, info)) platform::DefaultPaper(out.printerBlock);
    // The paper the layout made the pages on, whatever a damage left in the record.
    out.width = SoundPaperLength(record.PageWidth, kDefaultPaperWidth);
    out.height = SoundPaperLength(record.PageHeight, kDefaultPaperHeight);
    return true;
  }

  // Returns 1 with the page's paper, 0 when the page or its size is not usable, and -1 when the
  // document's own paper cannot be read.
  int GetPagePaper(std::int32_t page, PrintPaper& out) override {
    CALayoutManager* layout = control_.GetLayoutManager();
    if (!layout || page < 0) return 0;
    const PageStyleValues values = layout->ReadPageStyle(layout->GetPageStyleNumber(page));
    if (values.width <= 0 || values.height <= 0) return 0;
    // This fills the printer block and also the document's size, so the page's width and height
    // have to be written after it.
    if (!GetDocumentPaper(out)) return -1;
    out.width = values.width;
    out.height = values.height;
    return 1;
  }

  // Sets up the paint data and puts the document into its printing state. EndPrint has to follow,
  // or the operation stays open and undo storage stays off.
  void BeginPrint(int kind) override {
    // Renewed for each print: a load may have replaced the tables painting reads.
    document_.layout = control_.GetLayoutManager();
    document_.currentPageOffset = control_.FirstPageNumber();
    CDocumentModel* model = control_.GetDocumentModel();
    document_.frames = model ? FrameTableOf(*model) : nullptr;
    ruledLines_ = std::make_unique<CStoreRuledLineAccessor>(model ? model->GetKeisenStore() : nullptr);
    // The assignment above destroyed the previous accessor, so the raw pointer must be set again
    // at once.
    document_.ruledLines = ruledLines_.get();
    document_.summary = control_.GetSummaryPaintSource();
    if (CUndoManager* log = control_.GetUndoManager()) {
      // A range print keeps the undo steps made so far; the other kinds discard them. Storage is
      // turned off in both cases, so the field renewal below comes after that.
      if (kind != kKindRange) log->Clear();
      log->EnableUndoStorage(false);
    }
    if (ControlDocument* document = control_.GetDocument()) {
      document->BeginOperation();
      // Noted before the fields are renewed, because one of the renewed kinds shows the last print
      // time.
      document->NotePrinted();
      // The pages show the document's information and last print as they are now.
      static_cast<void>(RenewDocumentFields(
          control_, CDocInfoFieldAccessor::kDocumentInformation | CDocInfoFieldAccessor::kLastPrintDateTime, true));
    }
  }

  // Closes what BeginPrint opened, in reverse order: the document operation ends while undo
  // storage is still off, and storage comes back last.
  void EndPrint() override {
    if (ControlDocument* document = control_.GetDocument()) document->EndOperation();
    if (CUndoManager* log = control_.GetUndoManager()) log->EnableUndoStorage(true);
  }

  void PreparePrintSettings(const PrintSettingsRecord& settings, PaintSettings& out) override {
    const CTileManager* tiles = control_.GetTileManager();
    out = MakePaintSettings(PrintViewSettings(tiles ? &tiles->Settings() : nullptr, settings.simplePrint));
  }

  bool AskAnotherPass() override { return control_.AskPostCardContinue() != 0; }

  platform::HWND ProgressParent() override { return control_.Window(); }

  std::int32_t InquireInstruction(std::int32_t messageId, std::int32_t buttonSet) override {
    return control_.InquireInstruction(messageId, buttonSet);
  }

  PrintPaperPainter& Painter() { return painter_; }

 private:
  CVantorControl& control_;
  // What the painter reads of the document beside the layout it is handed.
  PaintDocument document_;
  // The printing thread reads the rows through an accessor of its own.
  std::unique_ptr<CStoreRuledLineAccessor> ruledLines_;
  // Has to stay declared after document_, which its initialiser uses. BeginPrint later fills that
  // same object in place.
  CPaperUnitPainter painter_{document_};
};

}  // namespace

// Returns 1 as soon as one embedded frame carries an item number that the client document can
// find, and 0 otherwise, including when there is no client document or frame table.
int CVantorControl::HasReportedEmbeddedItem() {
  if (!clientDoc_) return 0;
  CFrameTable* frames = GetDocumentFrameTable();
  if (!frames) return 0;
  for (std::int32_t i = 0; i < frames->FrameCount(); ++i) {
    const auto* embed = dynamic_cast<const CEmbedFrame*>(frames->GetFrame(i));
    // The sign is tested before the cast, since -1 would otherwise be looked up as item
    // 4294967295.
    if (embed && embed->ClientItemNumber() >= 0 &&
        clientDoc_->FindItem(static_cast<std::uint32_t>(embed->ClientItemNumber()))) {
      return 1;
    }
  }
  return 0;
}

ViewSettings PrintViewSettings(const ViewSettings* shown, bool simplePrint) {
  // Starts from default settings and takes over just the print and option parts of the shown ones,
  // so the other view state on screen does not reach the paper.
  ViewSettings view;
  // The print screen as the user set it up in the views.
  if (shown) {
    view.print = shown->print;
    view.option = shown->option;
  }
  view.SetScreenType(kScreenPrint);
  view.SetPrintScreenFlag(false);
  view.SetZoom(100, kSelectCurrent);
  if (simplePrint) {
    for (const FrameBlock block : {kOleFrames, kLayoutFrames, kAtlasFrames}) {
      const FrameDisplay* frame = view.GetFrameDisplay(block, kSelectCurrent);
      if (!frame) continue;
      FrameDisplay outline = *frame;
      // Clears bits 0, 1, 3 and 4, sets bit 2 and keeps the rest: flags of 0x23 become 0x20 and
      // then 0x24.
      outline.flags = (outline.flags & ~kSimpleFrameCleared) | kSimpleFrameSet;
      outline.lineColor = 0;
      view.SetFrameDisplay(block, outline, kSelectCurrent);
    }
    view.SetDisplayFlag(kShowKeisenAsPrint, 1, kSelectCurrent);
  }
  return view;
}

std::unique_ptr<CPrintOutput> MakeControlPrintOutput(CVantorControl& control) {
  std::unique_ptr<ControlPrintHost> host(new (std::nothrow) ControlPrintHost(control));
  if (!host) return nullptr;
  // The host lives as long as the output that owns it, and so does its painter.
  PrintPaperPainter& painter = host->Painter();
  std::unique_ptr<CPrintOutput> output(new (std::nothrow) CPrintOutput(std::move(host)));
  if (output) output->SetPaperPainter(&painter);
  return output;
}

namespace {
constexpr std::uint32_t kTempCopyMode = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
constexpr int kPrintCopyRole = 4;
}  // namespace

// Writes the document into a temporary compound file and hands it over through saved, which is
// assigned on success alone. The fields are renewed after the commit, so a failed copy returns
// before the document is changed.
bool ControlPrintCopySource::SaveTempCopy(std::shared_ptr<platform::Storage>& saved) {
  ControlDocument* document = control_.GetDocument();
  CDocFile* file = document ? document->GetDocFile() : nullptr;
  std::shared_ptr<platform::Storage> storage;
  // The order of the tests matters: storage may be dereferenced only after creation has succeeded
  // and given a non-null pointer, and the commit follows a complete save.
  if (!file || platform::Failed(platform::CreateTemporaryCompoundFile(kTempCopyMode, &storage)) || !storage ||
      !file->SaveToStorage(*storage) || platform::Failed(storage->Commit())) {
    return false;
  }
  // The document's own fields show the information and the last print as they are now.
  document->BeginOperation();
  // a field that cannot be renewed prints as it stood
  static_cast<void>(RenewDocumentFields(
      control_, CDocInfoFieldAccessor::kDocumentInformation | CDocInfoFieldAccessor::kLastPrintDateTime, true));
  document->EndOperation();
  saved = std::move(storage);
  return true;
}

std::u16string ControlPrintCopySource::DocumentName() { return PrintedDocumentName(control_); }

std::unique_ptr<PrintErrorTarget> MakeControlPrintErrors(CVantorControl& control) {
  return std::unique_ptr<PrintErrorTarget>(new (std::nothrow) ControlPrintErrors(control));
}

// Builds the second control and gives its reference to a ControlPrintCopy. Until that holder
// exists a failure must release the control by hand; afterwards returning null is enough, as the
// holder's destructor releases it.
std::unique_ptr<PrintCopy> ControlPrintCopySource::CreatePrintCopy() {
  auto* copy = new (std::nothrow) CVantorControl(control_.Parts());
  if (!copy) return nullptr;
  std::unique_ptr<ControlPrintCopy> held(new (std::nothrow) ControlPrintCopy(copy, control_));
  if (!held) {
    copy->Release();
    return nullptr;
  }
  // The role is set before CreateEngine, so the engine is created with the role already in place.
  copy->SetAuxiliaryRole(kPrintCopyRole);
  copy->CreateEngine();
  if (!copy->IsEngineCreated()) return nullptr;
  return held;
}

// Gives up the reference that came with creating the control; the source control is merely
// referred to and is not released.
ControlPrintCopy::~ControlPrintCopy() { copy_->Release(); }

bool ControlPrintCopy::Load(platform::Storage& saved) {
  ControlDocument* document = copy_->GetDocument();
  CDocFile* file = document ? document->GetDocFile() : nullptr;
  if (!file || !file->LoadFromStorage(saved)) return false;
  CALayoutManager* layout = copy_->GetLayoutManager();
  // The loaded text has to be laid out before it can be printed, so a layout that does not report
  // 1 makes the whole load fail.
  return layout && layout->ResetLayout(0) == 1;
}

// Starts the job on the copy's own output, leaving the source control's output out of it. The
// result is 0 when the job starts and an error value otherwise; a missing output is reported
// through the no-storage status.
std::int32_t ControlPrintCopy::Print(const PrintSettingsRecord& settings, const std::u16string& name,
                                     const PrintOffsets& offsets, PrintCancelEvent& cancel) {
  CPrintOutput* output = copy_->GetPrintQueue();
  if (!output) return CPrintOutput::ResultOfStatus(CPrintOutput::kStatusNoStorage);
  return output->Start(settings, CPrintOutput::kModeBackground, offsets, &name, &cancel) ? 0 : output->GetPrintError();
}

}  // namespace mavo::ovmavo
