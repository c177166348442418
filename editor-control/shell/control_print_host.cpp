#include "editor-control/shell/control_print_host.h"

#include <algorithm>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/page_geometry.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/shell/vantor_document.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/print/print_manager.h"

namespace mavo::ovmavo {
namespace {

constexpr int kKindRange = 1;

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
    return !stores || !stores->GetStore(0, main) || !main || main->Count() <= 1;
  }

  std::u16string DocumentName() override {
    CVantorDocument* document = control_.GetDocument();
    CDocFile* file = document ? document->GetDocFile() : nullptr;
    return file ? file->FileName() : std::u16string();
  }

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
    out.width = record.PageWidth;
    out.height = record.PageHeight;
    return out.width > 0 && out.height > 0;
  }

  int GetPagePaper(std::int32_t page, PrintPaper& out) override {
    CALayoutManager* layout = control_.GetLayoutManager();
    if (!layout || page < 0) return 0;
    const PageStyleValues values = layout->ReadPageStyle(layout->GetPageStyleNumber(page));
    if (values.width <= 0 || values.height <= 0) return 0;
    if (!GetDocumentPaper(out)) return -1;
    out.width = values.width;
    out.height = values.height;
    return 1;
  }

  void BeginPrint(int kind) override {
    if (CUndoManager* log = control_.GetUndoManager()) {
      if (kind != kKindRange) log->Clear();
      log->EnableUndoStorage(false);
    }
    if (CVantorDocument* document = control_.GetDocument()) document->BeginOperation();
  }

  void EndPrint() override {
    if (CVantorDocument* document = control_.GetDocument()) document->EndOperation();
    if (CUndoManager* log = control_.GetUndoManager()) log->EnableUndoStorage(true);
  }

 private:
  CVantorControl& control_;
};

}  // namespace

std::unique_ptr<PrintHost> MakeControlPrintHost(CVantorControl& control) {
  return std::make_unique<ControlPrintHost>(control);
}

}  // namespace mavo::ovmavo
