#include "editor-control/attributes/frame_text_layout_defaults.h"

#include "editor-control/attributes/format_attrs.h"
#include "editor-control/attributes/frame_text_layout_codec.h"
#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/style_record_defaults.h"

namespace mavo::ovmavo {

// The frame's own fields are those of the unset layout; its text starts
// from the page-format defaults.
void ResetFrameTextLayout(FrameTextLayout& record) {
  InitFrameTextLayoutUnset(record);
  PageFormatRecord format;
  InitPageFormatDefaults(format);
  CopyFormatAttrs(record, format);
  record.LineLengthKind = 1;
  record.LineLength = 12;
}

}  // namespace mavo::ovmavo
