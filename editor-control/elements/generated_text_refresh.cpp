#include "editor-control/elements/generated_text_refresh.h"

#include "editor-control/attributes/link_target.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/elements/notes/numbering_format_table.h"
#include "editor-control/editing/area_ref.h"
#include "editor-control/model/document_model.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kExistingOnly = 1;
// The keys of a frame text's numbering set; the main text's are (0, 0).
constexpr std::int32_t kFrameTextKey = 3;

void MarkEntries(CDocumentModel& model, int kind, const LinkTarget& keys) {
  switch (kind) {
    case generated_text::kNumbering:
      if (CNumberingFormatTable* t = NumberingFormatsOf(model, kExistingOnly)) t->MarkLinksFrom(0, keys);
      break;
    case generated_text::kFootnotes:
      // Footnotes are numbered through the whole document, whatever the keys.
      if (CFootnoteLinkTable* t = FootnoteLinksOf(model, kExistingOnly)) {
        t->MarkForRenumber(0);
        t->MarkLinksFrom(0);
      }
      break;
    case generated_text::kPageReferences:
      if (CPageRefLinkTable* t = model.GetPageRefLinks(kExistingOnly)) t->MarkLinksFrom(0, keys);
      break;
    default: break;
  }
}

}  // namespace

int RefreshAfterFormatChange(CEditPublic& edit, const CEditLocation& caret, int kind, bool mark, int mode) {
  const AreaRef area = caret.GetArea(edit);
  LinkTarget keys;
  if (area.kind == AreaRef::kFrameText) {
    keys = LinkTarget{kFrameTextKey, caret.PartNumber()};
  } else if (area.kind != AreaRef::kBodyColumn) {
    return 0;
  }
  CEditText text(&edit);
  if (!text.AttachToArea(area, caret.page)) return 0;
  CDocumentModel* model = edit.Host().GetDocumentModel();
  if (mark && model) MarkEntries(*model, kind, keys);
  if (text.SetLine(0) != 0) return 1;  // a text without lines has nothing to show
  // A change of no units at the start: the lines are composed again.
  if (mark) static_cast<void>(text.OnTextInserted(0, 0, 0));  // ruled pieces do not move
  if (mode == generated_text::kMarkOnly) return 1;
  static_cast<void>(text.RelayoutFromLine(mode == generated_text::kStyleChanged ? CEditText::kToTextEnd
                                                                                : CEditText::kUntilStable));  // always 1
  static_cast<void>(edit.RefreshAfterChange(0));  // caret and view follow as they can
  return 1;
}

}  // namespace mavo::ovmavo
