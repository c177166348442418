/*
 * Works out the page settings for a context by handing the document's style table and a small
 * source object to the shared routine, which asks that object for page style numbers and frame
 * text layouts.
 */
#include "editor-control/shell/layout_hosts/control_page_settings.h"

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {

std::uint16_t ControlPageSettingsSources::GetPageStyleNumber(std::int32_t page) const {
  // A negative page never reaches the layout and gets style number 0.
  return page >= 0 ? control_.PageStyleNumberOf(page) : 0;
}

const FrameTextLayout* ControlPageSettingsSources::GetFrameTextLayout(std::int32_t frame) const {
  CDocumentModel* model = control_.GetDocumentModel();
  CFrameTable* frames = model ? FrameTableOf(*model) : nullptr;
  // The sign is tested before the cast, since -1 would turn into a huge index.
  if (!frames || frame < 0 || static_cast<std::size_t>(frame) >= frames->GetFrameCount()) return nullptr;
  return frames->GetTextLayout(static_cast<std::size_t>(frame));
}

bool GetPageSettings(CVantorControl& control, const PageSettingsContext& context, DocumentPageStyleRecord& out) {
  CDocumentModel* model = control.GetDocumentModel();
  const CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  if (!styles) return false;
  const ControlPageSettingsSources sources(control);
  // Only a result of 1 counts as success.
  return ApplyPageSettingsForContext(out, *styles, sources, context) == 1;
}

}  // namespace mavo::ovmavo
