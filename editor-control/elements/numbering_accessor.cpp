#include "editor-control/elements/numbering_accessor.h"

#include <string>

#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_step.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/elements/caret_element.h"
#include "editor-control/elements/element_records.h"
#include "editor-control/elements/notes/numbering_format_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kNumberingFlags = 0x20100187;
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
  const CEditLocation at = Place();
  std::int32_t position = -1;
  if (text->SetLine(at.line) == at.line) position = text->FillToColumn(at.column, at.unitIndex, nullptr);
  if (position < 0) return 0;
  const CharAttr record = caret_element::InputRecord(edit);
  const auto link = static_cast<char16_t>(id);
  CElementEditor editor(store, model);
  const std::int32_t line = text->GetCurrentLine();
  const std::int32_t units =
      editor.InsertElement(position, element_type::kNumbering, kNumberingFlags, 0, &link, 1, 0, 1,
                           static_cast<std::int32_t>(kPlaceholder.size()), kPlaceholder.data(), &record, nullptr);
  if (units <= 0) return 0;
  static_cast<void>(text->OnTextInserted(position, line, units));  // ruled pieces follow on their own
  if (!editor.RelinkElements(position, position + units)) return 0;
  // The numbers of the elements after it, and the references' texts, follow.
  if (table->HasReferences()) static_cast<void>(RefreshNumberingTexts(*model));  // the count is not needed
  if (text->SetLine(line) == line) static_cast<void>(text->RelayoutFromLine(CEditText::kToTextEnd));  // always 1
  edit->RefreshAfterRelayout();
  static_cast<void>(edit->PlaceCaretAtPosition(text->GetPartNumber(), position + units));  // a caret elsewhere stays
  if (CUndoManager* log = EngineUndoLog(*edit)) {
    static_cast<void>(log->Record(undo::kFullRepaint));  // a failed record clears the whole log
  }
  return 1;
}

CReferNumberingAccessor::CReferNumberingAccessor(WorkJournal& journal, CEditPublic& edit)
    : CElementAccessor(AccessorKind::kNumberingReference, journal, edit) {}

int CReferNumberingAccessor::Run(AccessorOperation op, void* record) {
  if (op == AccessorOperation::kRead) return record ? Read(*static_cast<NumberingReadRecord*>(record)) : 0;
  return CElementAccessor::Run(op, record);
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
