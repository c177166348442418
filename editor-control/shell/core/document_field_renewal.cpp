#include "editor-control/shell/core/document_field_renewal.h"

#include "editor-control/docfile/doc_file.h"
#include "editor-control/elements/doc_info_field_accessor.h"
#include "editor-control/elements/fields/field_value_formatter.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/interfaces/control_document.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {

namespace {

// The model, its field values to be read from the file the document has now.
CDocumentModel* BoundModel(CVantorControl& control) {
  BindDocumentFile(control);
  return control.GetDocumentModel();
}

}  // namespace

void BindDocumentFile(CVantorControl& control) {
  CDocumentModel* model = control.GetDocumentModel();
  if (auto* formatter = model ? dynamic_cast<CFieldValueFormatter*>(model->GetFieldFormatting()) : nullptr) {
    const ControlDocument* document = control.GetDocument();
    const CDocFile* file = document ? document->GetDocFile() : nullptr;
    formatter->SetDocumentFile(file ? file->FullPath() : std::u16string());
  }
}

std::int32_t RenewDocumentFields(CVantorControl& control, std::uint32_t kinds, bool relayout) {
  CDocumentModel* model = BoundModel(control);
  if (!model) return 0;
  std::int32_t changed = 0;
  // fields that cannot be renewed keep their text
  static_cast<void>(CDocInfoFieldAccessor::DocumentBound(model).RenewFields(kinds, CDocInfoFieldAccessor::kAllTexts, &changed));
  CALayoutManager* layout = control.GetLayoutManager();
  if (relayout && changed > 0 && layout) {
    layout->Reset();
    static_cast<void>(layout->FormatToPage(0, 0));  // the views lay out again what failed here
  }
  return changed;
}

void RenewDecorationFields(CVantorControl& control, CTextStore& decoration) {
  constexpr std::uint32_t kFieldsToRenew = 0x400;
  control.SetDocumentStateFlags(control.GetDocumentStateFlags() | kFieldsToRenew);
  CDocumentModel* model = BoundModel(control);
  if (!model) return;
  std::int32_t changed = 0;
  // fields that cannot be renewed keep their text
  static_cast<void>(CDocInfoFieldAccessor::DocumentBound(model).RenewInText(
      decoration, CDocInfoFieldAccessor::kDocumentInformation | CDocInfoFieldAccessor::kCurrentDateTime, changed));
}

}  // namespace mavo::ovmavo
