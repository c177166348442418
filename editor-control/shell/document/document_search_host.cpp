#include "editor-control/shell/document/document_search_host.h"

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/control_events.h"
#include "editor-control/shell/document/search_result.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/shell/vantor_document.h"

namespace mavo::ovmavo {

SearchResultSink* DocumentSearchHost::Result() { return document_.GetSearchResultObject(); }

std::intptr_t DocumentSearchHost::RuleEngine() { return document_.GetSearchRuleEngine(); }

CEditPublic* DocumentSearchHost::EditPublic() { return control_.GetEditPublic(); }

CStyleTable* DocumentSearchHost::StyleTable() {
  CDocumentModel* model = control_.GetDocumentModel();
  return model ? model->GetStyleTable() : nullptr;
}

SearchCaretPlace DocumentSearchHost::CaretPlace() {
  SearchCaretPlace place;
  const CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return place;
  place.part = caret->GetPartNumber();
  place.line = caret->GetLine();
  place.column = caret->GetColumn();
  place.position = caret->GetPositionOfLocation();
  return place;
}

void DocumentSearchHost::FireWaitGuidance(std::int32_t mode) {
  automation::MacroValue value;
  value.SetLong(mode);
  // a host without a sink for the event misses the guidance only
  static_cast<void>(control_.FireEvent(kEventWaitGuidance, &value, 1));
}

}  // namespace mavo::ovmavo
