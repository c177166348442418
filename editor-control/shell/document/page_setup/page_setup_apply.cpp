#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/document/page_setup/page_setup.h"
#include "editor-control/shell/document/styles/style_collections.h"
#include "editor-control/shell/core/vantor_control.h"
#include "platform/print/page_layout.h"

namespace mavo::ovmavo {

namespace {
constexpr std::int32_t kResultStoreFailed = 0x010109C5;
// Set while the stored paper lies landscape.
constexpr std::uint32_t kPaperLandscapeFlag = 67;
}  // namespace

void UpdatePaperFlag(CVantorControl& control, const std::uint8_t* printerBlock) {
  platform::PaperInformation paper;
  platform::GetPaperInformation(std::span<const std::uint8_t, platform::kPaperBlockSize>(printerBlock, platform::kPaperBlockSize),
                                paper);
  if (paper[platform::kPaperInformationLandscape] == 1) {
    control.SetStatusFlag(kPaperLandscapeFlag);
  } else {
    control.ClearStatusFlag(kPaperLandscapeFlag);
  }
}

// Stores the working copy and lays the document out again from the caret's
// page, with the host told to wait meanwhile.
std::int32_t CPageSetup::ApplyRecord(const DocumentPageStyleRecord& record) {
  Context c;
  if (!Resolve(c)) return kResultStoreFailed;
  Value arg;
  arg.SetLong(1);
  static_cast<void>(c.control->FireEvent(kEventWaitGuidance, &arg, 1));  // nobody listening is no failure
  std::int32_t result = 0;
  if (!StoreRecord(record)) {
    result = kResultStoreFailed;
  } else {
    UpdatePaperFlag(*c.control, record.PrinterBlock);
    CEditCaret* caret = c.control->GetEditCaret();
    const std::int32_t page = caret ? caret->GetLocation().page : 0;
    if (CALayoutManager* layout = c.control->GetLayoutManager()) {
      static_cast<void>(layout->ResetLayout(page));  // the views lay out again what is still missing
    }
    c.control->SetFirstPageNumber(record.StartPageNumber);
    // Every page of every pane may have moved.
    c.control->RefreshViews(0);
    CEditPublic* edit = c.control->GetEditPublic();
    if (edit) edit->RefreshViewState();
    if (caret) {
      caret->UpdateCaretPosition();
      caret->CancelRanges();
    }
    if (edit) static_cast<void>(edit->RefreshAfterChange(0));  // the repaint is a request
  }
  arg.SetLong(0);
  static_cast<void>(c.control->FireEvent(kEventWaitGuidance, &arg, 1));  // nobody listening is no failure
  return result;
}

}  // namespace mavo::ovmavo
