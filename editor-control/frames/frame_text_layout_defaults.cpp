/*
 * Resets a text layout record to its defaults: cleared first, then units, page format attributes
 * and line length.
 */
#include "editor-control/frames/frame_text_layout_defaults.h"

#include "editor-control/attributes/format_attrs.h"
#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/style_record_defaults.h"

namespace mavo::ovmavo {

void ResetFrameTextLayout(FrameTextLayoutRecord& record) {
  record = FrameTextLayoutRecord{};
  record.TabUnit = 4;
  record.MarginUnit = 0;
  record.CharSizeUnit = 2;
  record.FrameUnit4 = 4;
  record.InterCharUnit = 4;
  record.AutoExpand = 1;
  PageFormatRecord format;
  InitPageFormatDefaults(format);
  CopyFormatAttrs(record, format);
  // Set after CopyFormatAttrs, so both values stand whatever the copy put in the record.
  record.LineLengthKind = 1;
  record.LineLength = 12;
}

}  // namespace mavo::ovmavo
