/*
 * Copies a stretch of a text's current part into a string, choosing the CElementEditor reader and
 * its line-end rule by the form asked for.
 */
#include "editor-control/editing/range_text.h"

#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_store_access.h"

namespace mavo::ovmavo {

bool ReadRangeText(CEditText& text, std::int32_t start, std::int32_t end, RangeTextForm form, std::u16string& out,
                   std::int32_t* stoppedAt) {
  out.clear();
  CTextStoreAccess* access = text.GetAccess();
  if (!access || !access->GetStore()) return false;
  if (stoppedAt) *stoppedAt = end;
  // An empty or reversed stretch counts as read: start 5 and end 5 answer true with an empty text
  // and stoppedAt 5. A missing store is answered earlier with false and leaves stoppedAt
  // unwritten.
  if (start < 0 || end <= start) return true;
  CDocumentModel* model = text.GetEngine() ? text.GetEngine()->Host().GetDocumentModel() : nullptr;
  CElementEditor reader(access->GetStore(), model);
  // Starts as the full end, so stoppedAt differs from it only when the reader reports an earlier
  // stop.
  std::int32_t stop = end;
  switch (form) {
    case RangeTextForm::kPlain:
      static_cast<void>(reader.CopyPlainText(start, end, out, stop, false));  // the count is out's length
      break;
    case RangeTextForm::kPlainToLineEnd:
      static_cast<void>(reader.CopyPlainText(start, end, out, stop, true));  // the count is out's length
      break;
    case RangeTextForm::kDisplay:
      static_cast<void>(reader.CopyDisplayText(start, end, out, stop, false));  // the count is out's length
      break;
  }
  if (stoppedAt) *stoppedAt = stop;
  return true;
}

}  // namespace mavo::ovmavo
