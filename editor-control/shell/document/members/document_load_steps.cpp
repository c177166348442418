// What a successful load brings up to date after the driver has read the
// document: fields, layout, modified state, views and the background layout.

#include "editor-control/docfile/doc_file.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/elements/doc_info_field_accessor.h"
#include "editor-control/elements/generated_text_refresh.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/document/page_setup/page_setup.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/core/document_field_renewal.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/views/pane_redraw_lock.h"

namespace mavo::ovmavo {
namespace {

// The load type whose document counts as changed from its file.
constexpr std::int32_t kLoadTypeModified = 8;
// Files of this kind are laid out page by page in the background.
constexpr int kKindBackgroundLayout = 18;
constexpr int kFieldRenewalByLoad = 2;

}  // namespace

void CVantorDocument::CompleteLoad(CPaneRedrawLock& redraw) {
  bool relayout = false;
  if (stateFlags_ & kStateRenewInformation) {
    fieldRenewal_ = kFieldRenewalByLoad;
    // fields that cannot be renewed keep their last text
    static_cast<void>(RenewDocumentFields(
        control_, CDocInfoFieldAccessor::kDocumentInformation | CDocInfoFieldAccessor::kCurrentDateTime, false));
    fieldRenewal_ = 0;
    relayout = true;
  }
  // The generated texts as their tables number them, before anything reads them.
  constexpr std::uint32_t kAllGeneratedTexts = generated_text::kAllNumbering | generated_text::kAllFootnotes |
                                                generated_text::kAllNumberingReferences |
                                                generated_text::kAllPageReferences;
  if (CDocumentModel* model = control_.GetDocumentModel(); model && RefreshAllFields(*model, kAllGeneratedTexts) > 0) {
    relayout = true;
  }
  CALayoutManager* layout = control_.GetLayoutManager();
  if (relayout || layout->FootnoteLinksChanged()) layout->Reset();
  // Paper 0 is laid out ahead of the views; they lay it out again when it failed.
  static_cast<void>(layout->FormatToPage(0, 0));

  SetStateFlags(stateFlags_ & ~kStateChangedSinceBackup);
  if (docFile_->LoadedType() == kLoadTypeModified) {
    control_.MarkModified();
  } else {
    control_.ClearModified();
  }
  // The panes take what the load held back and are laid out for the new document.
  redraw.Rebuild();
  if (CEditPublic* edit = control_.GetEditPublic()) {
    // The refresh lays text out anew; the summary shown stays the loaded
    // document's, not one of text that changed.
    CSmIFace* summarizer = control_.GetSummarizer();
    if (summarizer) static_cast<void>(summarizer->SetFlags(CSmIFace::kRunning));  // always 1
    edit->RefreshViewState();
    if (summarizer) summarizer->ClearFlags(CSmIFace::kRunning);
    // the repaint is a request; nothing to report
    static_cast<void>(edit->RefreshAfterChange(0));
  }

  SetCurrentFileType(docFile_->FormatCode());
  if (docFile_->FormatCode() == kKindBackgroundLayout) {
    control_.EnableBackgroundTimer();
    control_.SetTimer(kBackgroundTimerElapse);
  }
  if (CDocumentModel* model = control_.GetDocumentModel(); model && model->GetStyleTable()) {
    UpdatePaperFlag(control_, model->GetStyleTable()->DocumentPageStyle().PrinterBlock);
  }
}

}  // namespace mavo::ovmavo
