#include "editor-control/elements/generated_text_refresh.h"

#include <vector>

#include "editor-control/attributes/link_target.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_step.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/note_part_changes.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/elements/notes/numbering_format_table.h"
#include "editor-control/editing/area_ref.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"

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
      // Footnotes are numbered through the whole document, whatever the keys;
      // a literal mark keeps its text.
      if (CFootnoteLinkTable* t = FootnoteLinksOf(model, kExistingOnly)) t->MarkForRenumber(0);
      break;
    case generated_text::kPageReferences:
      if (CPageRefLinkTable* t = model.GetPageRefLinks(kExistingOnly)) t->MarkLinksFrom(0, keys);
      break;
    default: break;
  }
}

// The flag of RefreshAllFields under which an element of the kind is made
// anew in the main text or in the notes; 0 for none.
std::uint32_t RefreshFlagOf(std::uint16_t kind, bool notes) {
  switch (kind) {
    case element_type::kNumbering: return notes ? 0 : generated_text::kAllNumbering;
    case element_type::kNumberingRef: return generated_text::kAllNumberingReferences;
    case element_type::kPageRef: return generated_text::kAllPageReferences;
    case element_type::kFootnoteMark: return notes ? 0 : generated_text::kAllFootnotes;
    case element_type::kFootnoteText: return notes ? generated_text::kAllFootnotes : 0;
    default: return 0;
  }
}

std::int32_t RefreshStore(CDocumentModel& model, CTextStore& store, bool notes, std::uint32_t flags) {
  std::int32_t changed = 0;
  CElementEditor elements(&store, &model);
  for (std::int32_t pos = 0; pos < store.Count() && elements.FindElementWithFlags(pos, -1, tag::kComputedResult);) {
    if ((RefreshFlagOf(elements.GetElementType(pos), notes) & flags) != 0) {
      CElementEditor::FieldRefresh out;
      const int answer = elements.RefreshFieldText(pos, out);
      if (answer != 0) ++changed;
      // An orphan turned into text or taken out leaves its successor where it stood.
      if (answer < 0) continue;
    }
    const std::int32_t end = elements.GetElementEnd(pos);
    if (end <= pos) break;
    pos = end;
  }
  return changed;
}

// The kinds whose texts their link tables make: a number moved by an edit
// elsewhere in the text. Page references and page numbers follow the pages.
bool TableMadeText(std::uint16_t kind) {
  return kind == element_type::kNumbering || kind == element_type::kNumberingRef ||
         kind == element_type::kFootnoteMark || kind == element_type::kFootnoteText;
}

// One part's table-made texts made anew; the part's laid-out lines move with
// each change of length and the changed lines are composed again.
std::int32_t RefreshPartTexts(CEditPublic& edit, CDocumentModel& model, std::uint16_t part) {
  const CTextStoreTable* stores = model.GetTextStoreTable();
  CTextStore* store = nullptr;
  if (!stores || !stores->FindStore(part, store) || !store) return 0;
  CEditText text(&edit);
  const bool laidOut = text.SelectPart(part) != 0;
  CElementEditor elements(store, &model);
  std::vector<std::int32_t> changedAt;
  for (std::int32_t pos = 0; pos < store->Count() && elements.FindElementWithFlags(pos, -1, tag::kComputedResult);) {
    if (TableMadeText(elements.GetElementType(pos))) {
      const std::int32_t before = store->Count();
      CElementEditor::FieldRefresh out;
      const int answer = elements.RefreshFieldText(pos, out);
      const std::int32_t delta = store->Count() - before;
      if (answer != 0) {
        changedAt.push_back(pos);
        const std::int32_t line = laidOut && delta != 0 ? text.SetLineOfPosition(pos) : -1;
        if (line >= 0) static_cast<void>(text.OnTextInserted(pos, line, delta));  // ruled pieces follow on their own
      }
      // An orphan turned into text or taken out leaves its successor where it stood.
      if (answer < 0) continue;
    }
    const std::int32_t end = elements.GetElementEnd(pos);
    if (end <= pos) break;
    pos = end;
  }
  // Earlier changes moved none of the later places: each stands as walked.
  if (laidOut) {
    for (const std::int32_t at : changedAt) RelayoutMarkedLines(edit, part, at, at);
  }
  return static_cast<std::int32_t>(changedAt.size());
}

bool AnyStaleText(CDocumentModel& model) {
  const CFootnoteLinkTable* notes = FootnoteLinksOf(model, kExistingOnly);
  const CNumberingFormatTable* numbering = NumberingFormatsOf(model, kExistingOnly);
  return (notes && notes->HasStaleTexts()) || (numbering && numbering->HasStaleTexts());
}

// The engine whose texts are being made anew: the edits of the refresh
// itself end operations too. Engines run on the user-interface thread only;
// no thread-local storage, which a module unloaded at run time would leave
// behind for the leak checker to read.
const CEditPublic* refreshing = nullptr;

}  // namespace

std::int32_t RefreshStaleTexts(CEditPublic& edit) {
  if (refreshing == &edit) return 0;
  CDocumentModel* model = edit.Host().GetDocumentModel();
  CUndoManager* log = EngineUndoLog(edit);
  if (!model || (log && log->Mode() != CUndoManager::kRecording) || !AnyStaleText(*model)) return 0;
  refreshing = &edit;
  // Texts made from the tables are made again after every undo and redo.
  if (log) log->EnableUndoStorage(false);
  std::int32_t changed = 0;
  try {
    changed = RefreshPartTexts(edit, *model, CTextStoreTable::kMainText);
    // A reference before its numbering learns the numbering's new text on a second walk.
    if (changed > 0) changed += RefreshPartTexts(edit, *model, CTextStoreTable::kMainText);
    changed += RefreshPartTexts(edit, *model, CTextStoreTable::kFootnoteText);
    // Boxes number in sets of their own; only those with a stale numbering are walked.
    if (CNumberingFormatTable* numbering = NumberingFormatsOf(*model, kExistingOnly)) {
      for (const std::uint16_t part : numbering->StaleBoxParts()) {
        if (part != CTextStoreTable::kMainText && part != CTextStoreTable::kFootnoteText) {
          changed += RefreshPartTexts(edit, *model, part);
        }
      }
    }
  } catch (...) {
    if (log) log->EnableUndoStorage(true);
    refreshing = nullptr;
    throw;
  }
  if (log) log->EnableUndoStorage(true);
  refreshing = nullptr;
  return changed;
}

std::int32_t RefreshAllFields(CDocumentModel& model, std::uint32_t flags) {
  if ((flags & generated_text::kAllNumbering) != 0) MarkEntries(model, generated_text::kNumbering, LinkTarget{});
  if ((flags & generated_text::kAllFootnotes) != 0) MarkEntries(model, generated_text::kFootnotes, LinkTarget{});
  if ((flags & generated_text::kAllPageReferences) != 0) {
    constexpr std::int32_t kFootnoteFlow = 1;
    MarkEntries(model, generated_text::kPageReferences, LinkTarget{});
    MarkEntries(model, generated_text::kPageReferences, LinkTarget{kFootnoteFlow, 0});
  }
  std::int32_t changed = 0;
  const CTextStoreTable* stores = model.GetTextStoreTable();
  for (const bool notes : {false, true}) {
    // A document without notes keeps having none.
    CTextStore* store = nullptr;
    if (stores && stores->FindStore(notes ? CTextStoreTable::kFootnoteText : CTextStoreTable::kMainText, store)) {
      changed += RefreshStore(model, *store, notes, flags);
    }
  }
  return changed;
}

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
  // It answers 1.
  static_cast<void>(text.RelayoutFromLine(mode == generated_text::kStyleChanged ? CEditText::kToTextEnd
                                                                                : CEditText::kUntilStable));
  static_cast<void>(edit.RefreshAfterChange(0));  // caret and view follow as they can
  return 1;
}

}  // namespace mavo::ovmavo
