// ISystemFile.StyleFormats: the style formats of a style file, read into a
// style table of the system-file object's own.

#include <memory>
#include <new>

#include "editor-control/attributes/style_file_table.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/docfile/style_file.h"
#include "editor-control/shell/document/style_collections.h"
#include "editor-control/shell/system_file.h"
#include "editor-control/shell/vantor_control.h"

namespace mavo::ovmavo {

void CSystemFile::MemberGetStyleFormats(automation::MacroArgList&, automation::MacroValue& result) {
  // The control may be gone while a macro still holds this object.
  if (CVantorControl::FromInstanceNumber(controlNumber_) != &control_) return;
  if (!styleFormats_) {
    if (!styleTable_) {
      auto table = std::make_unique<CStyleFileTable>(MakeStyleFile);
      if (table->Attach(&control_, control_.GetFontTable(), control_.GetTextStoreTable()) != 1) return;
      styleTable_ = std::move(table);
    }
    styleFormats_ = new (std::nothrow) CStyleFormats(control_, *styleTable_, *this);
    if (!styleFormats_) return;
  }
  panes::SetObjectResult(result, *styleFormats_);
}

void CSystemFile::ReleaseStyleFormats() {
  if (styleFormats_) {
    styleFormats_->DetachFileTable();
    styleFormats_->ExternalRelease();
    styleFormats_ = nullptr;
  }
  styleTable_.reset();
}

}  // namespace mavo::ovmavo
