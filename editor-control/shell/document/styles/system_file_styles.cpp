// ISystemFile.StyleFormats: the style formats of a style file, read into the
// system-file object's own store.

#include <new>

#include "editor-control/attributes/style_file_table.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/styles/style_collections.h"
#include "editor-control/shell/document/styles/system_file.h"

namespace mavo::ovmavo {

void CSystemFile::MemberGetStyleFormats(automation::MacroArgList&, automation::MacroValue& result) {
  // The control may be gone while a macro still holds this object.
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  CStyleFileTable* store = Store();
  if (!control || !store) return;
  if (!styleFormats_) {
    styleFormats_ = new (std::nothrow) CStyleFormats(*control, *store, *this);
    if (!styleFormats_) return;
  }
  panes::SetObjectResult(result, *styleFormats_);
}

}  // namespace mavo::ovmavo
