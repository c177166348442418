#pragma once
// The control behind a document's select list: the paragraph checks through
// the search engine, the panes' filter display, the undo log.

#include <memory>

#include "editor-control/model/select_list.h"

namespace mavo::ovmavo {

class CVantorControl;
class CVantorDocument;

std::unique_ptr<SelectListHost> MakeSelectListHost(CVantorControl& control, CVantorDocument& document);

}  // namespace mavo::ovmavo
