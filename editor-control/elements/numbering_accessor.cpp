#include "editor-control/elements/numbering_accessor.h"

#include <string>
#include <utility>

#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_step.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/elements/caret_element.h"
#include "editor-control/elements/element_records.h"
#include "editor-control/elements/linked_ids.h"
#include "editor-control/elements/notes/numbering_format_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kNumberingFlags = 0x20100187;
constexpr std::uint32_t kReferenceFlags = 0x100187;
constexpr std::u16string_view kPlaceholder = u"2";
// The sets of the flows: the main text's, and each frame text's by its part.
constexpr std::int32_t kMainTextSet = 0;
constexpr std::int32_t kFrameTextSet = 3;

// The link of the element of the kind in the place's cell; null when none.
const CNumberingLinkTable::Link* LinkInCell(CEditText& text, const CEditLocation& at, CDocumentModel& model,
                                            std::uint16_t kind, std::uint16_t& id) {
  CTextStore* store = caret_element::StoreOf(text);
  const std::int32_t element =
      store ? caret_element::FindInCell(text, at, kind, caret_element::CellWalk::kHeadersBack) : -1;
  char16_t unit = 0;
  if (element < 0 || !CTextElements(store).ReadLinkPayload(element, kind, &unit)) return nullptr;
  id = unit;
  constexpr std::int32_t kExistingOnly = 1;
  CNumberingFormatTable* table = NumberingFormatsOf(model, kExistingOnly);
  if (!table) return nullptr;
  if (kind == element_type::kNumberingRef) {
    const CNumberingLinkTable::Reference* ref = table->FindReference(id);
    if (!ref || ref->target < 0) return nullptr;
    id = static_cast<std::uint16_t>(ref->target);
  }
  return table->FindLink(id);
}

void FillRead(CNumberingFormatTable& table, std::uint16_t id, const CNumberingLinkTable::Link& link,
              NumberingReadRecord& out) {
  out.number = table.ComputeNumber(id);
  out.initial = link.hasInitial ? link.initial : -1;
  out.level = link.level;
  out.referenced = link.referenced;
}

// The element of the kind whose payload is id in the store; -1 when none.
std::int32_t FindLinked(CTextStore& store, std::uint16_t kind, std::uint16_t id) {
  std::int32_t found = -1;
  ForEachLinkedElement(store, kind, [&found, id](std::int32_t position, std::uint16_t carried) {
    if (carried == id) found = position;
    return found < 0;
  });
  return found;
}

// Numberings are referred to in the main text only; references stand in the
// main text or in the footnotes.
bool NumberingJump(CEditPublic* edit, CEditText* text, const CEditLocation& at, std::uint16_t& part,
                   std::int32_t& position) {
  CDocumentModel* model = edit ? edit->Host().GetDocumentModel() : nullptr;
  CNumberingFormatTable* table = model ? NumberingFormatsOf(*model, 1) : nullptr;
  CTextStore* here = text ? caret_element::StoreOf(*text) : nullptr;
  if (!table || !here) return false;
  const CTextElements elements(here);
  char16_t unit = 0;
  const std::int32_t numbering = caret_element::FindInCell(*text, at, element_type::kNumbering, caret_element::CellWalk::kHeadersBack);
  if (numbering >= 0 && elements.ReadLinkPayload(numbering, element_type::kNumbering, &unit)) {
    const CNumberingLinkTable::Link* link = table->FindLink(unit);
    if (!link || link->firstReference < 0) return false;
    const auto ref = static_cast<std::uint16_t>(link->firstReference);
    for (const auto& [kind, number] : {std::pair{TextId::kMain, CTextStoreTable::kMainText},
                                       std::pair{TextId::kFootnote, CTextStoreTable::kFootnoteText}}) {
      CTextStore* store = model->GetTextStore(TextId{kind});
      const std::int32_t found = store ? FindLinked(*store, element_type::kNumberingRef, ref) : -1;
      if (found >= 0) {
        part = number;
        position = found;
        return true;
      }
    }
    return false;
  }
  const std::int32_t reference =
      caret_element::FindInCell(*text, at, element_type::kNumberingRef, caret_element::CellWalk::kHeadersBack);
  if (reference < 0 || !elements.ReadLinkPayload(reference, element_type::kNumberingRef, &unit)) return false;
  const CNumberingLinkTable::Reference* ref = table->FindReference(unit);
  const CNumberingLinkTable::Link* link =
      ref && ref->target >= 0 ? table->FindLink(static_cast<std::uint16_t>(ref->target)) : nullptr;
  CTextStore* body = model->GetTextStore(TextId{TextId::kMain});
  const std::int32_t found = link && body ? FindLinked(*body, element_type::kNumbering, static_cast<std::uint16_t>(ref->target)) : -1;
  if (found < 0) return false;
  // The way back leads here.
  CNumberingLinkTable::Link kept = *link;
  kept.firstReference = static_cast<std::int16_t>(unit);
  table->SetLink(static_cast<std::uint16_t>(ref->target), kept);
  part = CTextStoreTable::kMainText;
  position = found;
  return true;
}

// Undo record 100 ends an insertion: the whole view is drawn again.
void RecordRepaint(CEditPublic& edit) {
  if (CUndoManager* log = EngineUndoLog(edit)) {
    static_cast<void>(log->Record(undo::kFullRepaint));  // a failed record clears the whole log
  }
}

// A one-unit link element with its placeholder put in at the caret's column:
// the units inserted (0 when it could not go in), where and on which line.
std::int32_t InsertLinkElement(CEditText& text, CEditPublic& edit, CDocumentModel& model, CTextStore& store,
                               const CEditLocation& at, std::uint16_t type, std::uint32_t flags, std::int32_t id,
                               std::int32_t& position, std::int32_t& line) {
  position = -1;
  if (text.SetLine(at.line) == at.line) position = text.FillToColumn(at.column, at.unitIndex, nullptr);
  if (position < 0) return 0;
  const CharAttr record = caret_element::InputRecord(&edit);
  const auto link = static_cast<char16_t>(id);
  line = text.GetCurrentLine();
  const CEditText::NewElement element{
      .type = type, .flags = flags, .payload = &link, .payloadLength = 1, .text = kPlaceholder, .record = &record};
  const std::int32_t units = text.InsertElement(position, element, false);
  if (units <= 0) return 0;
  // The placeholder gives way to the element's own text at once, so that a
  // range's text or a save before any layout never shows it: the number
  // counts only once the element is linked.
  CElementEditor editor(&store, &model);
  const std::int32_t before = store.Count();
  if (editor.RelinkElements(position, position + units) != 0) {
    CElementEditor::FieldRefresh out;
    static_cast<void>(editor.RefreshFieldText(position, out));  // no new text keeps the placeholder
  }
  const std::int32_t refreshed = store.Count() - before;
  if (refreshed != 0) static_cast<void>(text.OnTextInserted(position, line, refreshed));  // ruled pieces follow
  return units + refreshed;
}

// References in the notes may have changed their lengths: the notes' lines
// are laid out again from their first one, when they are laid out at all.
void RelayoutNotes(CEditPublic& edit) {
  CEditText notes(&edit);
  if (notes.SelectPart(CTextStoreTable::kFootnoteText) != 1 || notes.SetLine(0) != 0) return;
  static_cast<void>(notes.RelayoutFromLine(CEditText::kToTextEnd));  // always 1
}

// The lines from the element's on laid out again and the caret after it.
void FinishLinkInsert(CEditText& text, CEditPublic& edit, std::int32_t line, std::int32_t end) {
  if (text.SetLine(line) == line) static_cast<void>(text.RelayoutFromLine(CEditText::kToTextEnd));  // always 1
  edit.RefreshAfterRelayout();
  static_cast<void>(edit.PlaceCaretAtPosition(text.GetPartNumber(), end));  // a caret elsewhere stays
  RecordRepaint(edit);
}

}  // namespace

CNumberingAccessor::CNumberingAccessor(WorkJournal& journal, CEditPublic& edit)
    : CElementAccessor(AccessorKind::kNumbering, journal, edit) {}

int CNumberingAccessor::Run(AccessorOperation op, void* record) {
  if (op == AccessorOperation::kInsert) {
    if (!record) return 0;
    auto& r = *static_cast<NumberingRecord*>(record);
    std::int32_t result = 0;
    const int done = InsertAtCaret(r.formatIndex, r.initialValue, result);
    r.result = result;
    return done;
  }
  if (op == AccessorOperation::kRead) return record ? Read(*static_cast<NumberingReadRecord*>(record)) : 0;
  return CElementAccessor::Run(op, record);
}

int CNumberingAccessor::Read(NumberingReadRecord& out) {
  CEditText* text = Text();
  CDocumentModel* model = Edit() ? Edit()->Host().GetDocumentModel() : nullptr;
  std::uint16_t id = 0;
  const CNumberingLinkTable::Link* link =
      text && model ? LinkInCell(*text, Place(), *model, element_type::kNumbering, id) : nullptr;
  CNumberingFormatTable* table = model ? NumberingFormatsOf(*model, 1) : nullptr;
  if (!link || !table) return 0;
  FillRead(*table, id, *link, out);
  return 1;
}

int CNumberingAccessor::InsertAtCaret(std::int32_t level, std::int32_t initial, std::int32_t& result) {
  result = 0;
  CEditText* text = Text();
  CEditPublic* edit = Edit();
  if (!text || !edit) return 0;
  if (const std::int32_t refused = CheckExecutable(); refused != 0) {
    result = refused;
    return 0;
  }
  CDocumentModel* model = edit->Host().GetDocumentModel();
  CNumberingFormatTable* table = model ? NumberingFormatsOf(*model, 0) : nullptr;
  CTextStore* store = caret_element::StoreOf(*text);
  if (!table || !store) return 0;
  // The flow numbers in its own set; taking another one is told.
  const bool frame = GetAreaKind() == AreaRef::kFrameText;
  const std::int32_t key1 = frame ? kFrameTextSet : kMainTextSet;
  const std::int32_t key2 = frame ? text->GetPartNumber() : 0;
  const NumberingFormatSet& current = table->Current();
  if (current.key1 != key1 || current.key2 != key2) {
    if (!table->Select(key1, key2)) return 0;
    result = kSetSwitched;
  }
  const std::int32_t id = table->NewLinkId();
  if (id < 0 || !table->AddLink(level, initial, static_cast<std::uint16_t>(id))) return 0;
  if (const CNumberingLinkTable::Link* made = table->FindLink(static_cast<std::uint16_t>(id))) {
    CNumberingLinkTable::Link keyed = *made;
    keyed.text = LinkTarget{key1, key2};
    table->SetLink(static_cast<std::uint16_t>(id), keyed);
  }
  std::int32_t position = -1;
  std::int32_t line = -1;
  const std::int32_t units = InsertLinkElement(*text, *edit, *model, *store, Place(), element_type::kNumbering,
                                               kNumberingFlags, id, position, line);
  // A link whose element did not go in would be numbered all the same.
  if (units <= 0) {
    static_cast<void>(table->RemoveNumbering(static_cast<std::uint16_t>(id)));  // it was just added
    return 0;
  }
  CElementEditor editor(store, model);
  if (!editor.RelinkElements(position, position + units)) return 0;
  // The numbers of the elements after it, and the references' texts, follow.
  // A reference before it may have changed its length: the lines are laid
  // out from the text's first one, and the element is where it went.
  std::int32_t end = position + units;
  if (table->HasReferences() && RefreshNumberingTexts(*model) > 0) {
    line = 0;
    const CTextElements elements(store);
    const std::int32_t moved = FindLinked(*store, element_type::kNumbering, static_cast<std::uint16_t>(id));
    if (moved >= 0) end = elements.GetElementEnd(moved);
    RelayoutNotes(*edit);
  }
  FinishLinkInsert(*text, *edit, line, end);
  return 1;
}

bool CNumberingAccessor::JumpTarget(std::uint16_t& part, std::int32_t& position) {
  return NumberingJump(Edit(), Text(), Place(), part, position);
}

CReferNumberingAccessor::CReferNumberingAccessor(WorkJournal& journal, CEditPublic& edit)
    : CElementAccessor(AccessorKind::kNumberingReference, journal, edit) {}

int CReferNumberingAccessor::Run(AccessorOperation op, void* record) {
  if (op == AccessorOperation::kRead) return record ? Read(*static_cast<NumberingReadRecord*>(record)) : 0;
  if (op == AccessorOperation::kInsert) {
    return record ? InsertAtCaret(static_cast<const ReferNumberingRecord*>(record)->point) : 0;
  }
  return CElementAccessor::Run(op, record);
}

bool CReferNumberingAccessor::JumpTarget(std::uint16_t& part, std::int32_t& position) {
  return NumberingJump(Edit(), Text(), Place(), part, position);
}

int CReferNumberingAccessor::InsertAtCaret(const CEditLocation* point) {
  CEditPublic* edit = Edit();
  if (!Text() || !edit || !point || CheckExecutable() != 0) return 0;
  CDocumentModel* model = edit->Host().GetDocumentModel();
  CNumberingFormatTable* table = model ? NumberingFormatsOf(*model, 0) : nullptr;
  if (!table) return 0;
  // The numbering referred to stands in the refer point's cell.
  const CEditLocation at = Place();
  std::uint16_t target = 0;
  const bool found = AttachAt(*point) && LinkInCell(*Text(), Place(), *model, element_type::kNumbering, target);
  if (!AttachAt(at) || !found) return 0;
  CEditText* text = Text();
  CTextStore* store = caret_element::StoreOf(*text);
  const std::int32_t id = table->NewReferenceId();
  if (!store || id < 0 || !table->AddReference(static_cast<std::uint16_t>(id), target)) return 0;
  std::int32_t position = -1;
  std::int32_t line = -1;
  const std::int32_t units = InsertLinkElement(*text, *edit, *model, *store, at, element_type::kNumberingRef,
                                               kReferenceFlags, id, position, line);
  if (units <= 0) {
    static_cast<void>(table->RemoveNumberingRef(static_cast<std::uint16_t>(id)));  // it was just added
    return 0;
  }
  FinishLinkInsert(*text, *edit, line, position + units);
  return 1;
}

int CReferNumberingAccessor::Read(NumberingReadRecord& out) {
  CEditText* text = Text();
  CDocumentModel* model = Edit() ? Edit()->Host().GetDocumentModel() : nullptr;
  std::uint16_t id = 0;
  const CNumberingLinkTable::Link* link =
      text && model ? LinkInCell(*text, Place(), *model, element_type::kNumberingRef, id) : nullptr;
  CNumberingFormatTable* table = model ? NumberingFormatsOf(*model, 1) : nullptr;
  if (!link || !table) return 0;
  FillRead(*table, id, *link, out);
  return 1;
}

}  // namespace mavo::ovmavo
