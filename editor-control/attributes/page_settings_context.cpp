/*
 * Starts from a whole copy of the document page style and lays at most one override over it,
 * chosen by the context's kind. A page style or frame layout that cannot be found leaves that copy
 * as the result.
 */
#include "editor-control/attributes/page_settings_context.h"

#include "editor-control/attributes/page_style_forms.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"

namespace mavo::ovmavo {

int ApplyPageSettingsForContext(DocumentPageStyleRecord& out, const CStyleTable& styles,
                                const PageSettingsSources& sources, const PageSettingsContext& context) {
  out = styles.DocumentPageStyle();
  switch (context.kind) {
    case PageSettingsContext::kPage:
      if (const CPageStyleBuffer* style = styles.FindPageStyleByKey(sources.GetPageStyleNumber(context.page))) {
        ApplyPageStyleToDocumentForm(style->record, out);
      }
      break;
    case PageSettingsContext::kFormatPart:
      // Source and target share one record here: only the character fields outside FormatPart are
      // written, so the part stays unchanged while it is read.
      ApplyFormatPartCharacter(out.FormatPart, out);
      break;
    case PageSettingsContext::kFrame:
      if (const FrameTextLayout* layout = sources.GetFrameTextLayout(context.frame)) {
        ApplyFrameTextLayout(*layout, out);
      }
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace mavo::ovmavo
