#include "editor-control/elements/refer_page_accessor.h"

#include <array>
#include <set>
#include <string_view>

#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_step.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/elements/caret_element.h"
#include "editor-control/elements/element_records.h"
#include "editor-control/elements/linked_ids.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kTargetFlags = 0x586;
constexpr std::uint32_t kReferenceFlags = 0x100187;
// Both start with a blank the layout replaces: the target takes its page,
// the reference shows it.
constexpr std::u16string_view kPlaceholder = u" ";

}  // namespace

CReferPageAccessor::CReferPageAccessor(WorkJournal& journal, CEditPublic& edit)
    : CElementAccessor(AccessorKind::kPageReference, journal, edit) {}

int CReferPageAccessor::Run(AccessorOperation op, void* record) {
  if (op == AccessorOperation::kInsert) {
    return record ? InsertAtCaret(static_cast<const ReferPageRecord*>(record)->point) : 0;
  }
  if (op == AccessorOperation::kRead) return record ? Read(static_cast<ReferPageReadRecord*>(record)->page) : 0;
  return CElementAccessor::Run(op, record);
}

int CReferPageAccessor::Read(std::int32_t& page) {
  CEditText* text = Text();
  CDocumentModel* model = Edit() ? Edit()->Host().GetDocumentModel() : nullptr;
  CTextStore* store = text ? caret_element::StoreOf(*text) : nullptr;
  CPageRefLinkTable* links = model ? model->GetPageRefLinks(1) : nullptr;
  if (!store || !links) return 0;
  const std::int32_t element =
      caret_element::FindInCell(*text, Place(), element_type::kPageRef, caret_element::CellWalk::kHeadersBack);
  char16_t id = 0;
  std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> record{};
  if (element < 0 || !CTextElements(store).ReadLinkPayload(element, element_type::kPageRef, &id) ||
      !links->ReadLink(id, record)) {
    return 0;
  }
  page = static_cast<std::int16_t>(GetLE16(&record[CPageRefLinkTable::kPageAt]));
  return 1;
}

int CReferPageAccessor::InsertAtCaret(const CEditLocation* point) {
  CEditText* text = Text();
  CEditPublic* edit = Edit();
  if (!text || !edit || !point || CheckExecutable() != 0) return 0;
  CDocumentModel* model = edit->Host().GetDocumentModel();
  CPageRefLinkTable* links = model ? model->GetPageRefLinks(0) : nullptr;
  CTextStore* here = caret_element::StoreOf(*text);
  CTextStore* body = model ? model->GetTextStore(TextId{TextId::kMain}) : nullptr;
  // Targets stand in the main text only: the point's checks refuse the others.
  if (!links || !here || !body || point->PartNumber() != CTextStoreTable::kMainText) return 0;
  // Links lost with a damaged stream leave their targets and references
  // behind: a new link taking one of their ids would pair with them.
  std::set<std::uint16_t> used = IdsCarriedInTexts(*model, element_type::kPageRefTarget);
  used.merge(IdsCarriedInTexts(*model, element_type::kPageRef));
  for (const std::uint16_t taken : links->LinkIds()) used.insert(taken);
  const std::int32_t id = LowestIdFree(used, CPageRefLinkTable::kNoLink - 1);
  if (id < 0 || links->AddLink(static_cast<std::uint16_t>(id), point->page) != 1) return 0;
  const auto link = static_cast<char16_t>(id);
  const CEditLocation at = Place();
  std::int32_t position = -1;
  if (text->SetLine(at.line) == at.line) position = text->FillToColumn(at.column, at.unitIndex, nullptr);
  if (position < 0) return 0;
  // The target at the point, its line made to exist first.
  CEditText pointText(edit);
  std::int32_t target = -1;
  if (pointText.SelectPart(CTextStoreTable::kMainText) && pointText.SetLine(point->line) >= 0 &&
      pointText.ExtendTextToLine() == 1 && pointText.SetLine(point->line) == point->line) {
    target = pointText.FillToColumn(point->column, point->unitIndex, nullptr);
  }
  if (target < 0) return 0;
  // Filling the point's line may have moved the caret's place.
  if (here == body && text->SetLine(at.line) == at.line) position = text->FillToColumn(at.column, at.unitIndex, nullptr);
  if (position < 0) return 0;
  const CharAttr none{};
  CEditText::NewElement element;
  element.type = element_type::kPageRefTarget;
  element.flags = kTargetFlags;
  element.payload = &link;
  element.payloadLength = 1;
  element.text = kPlaceholder;
  element.record = &none;
  const std::int32_t made = pointText.InsertElement(target, element, false);
  if (made <= 0) return 0;
  if (here == body && target <= position) position += made;
  if (text->SetLine(at.line) != at.line) return 0;
  const std::int32_t line = text->GetCurrentLine();
  // The placeholder gives way to the page known so far at once.
  const CharAttr record = caret_element::InputRecord(edit);
  element.type = element_type::kPageRef;
  element.flags = kReferenceFlags;
  element.record = &record;
  const std::int32_t inserted = text->InsertElement(position, element, false);
  if (inserted <= 0) return 0;
  if (text->SetLine(line) == line) static_cast<void>(text->RelayoutFromLine(CEditText::kToTextEnd));  // always 1
  edit->RefreshAfterRelayout();
  static_cast<void>(edit->PlaceCaretAtPosition(text->GetPartNumber(), position + inserted));  // a caret elsewhere stays
  if (CUndoManager* log = EngineUndoLog(*edit)) {
    static_cast<void>(log->Record(undo::kFullRepaint));  // a failed record clears the whole log
  }
  return 1;
}

bool CReferPageAccessor::JumpTarget(std::uint16_t& part, std::int32_t& position) {
  CEditText* text = Text();
  CDocumentModel* model = Edit() ? Edit()->Host().GetDocumentModel() : nullptr;
  CTextStore* here = text ? caret_element::StoreOf(*text) : nullptr;
  CTextStore* body = model ? model->GetTextStore(TextId{TextId::kMain}) : nullptr;
  if (!here || !body) return false;
  const std::int32_t element =
      caret_element::FindInCell(*text, Place(), element_type::kPageRef, caret_element::CellWalk::kHeadersBack);
  char16_t id = 0;
  if (element < 0 || !CTextElements(here).ReadLinkPayload(element, element_type::kPageRef, &id)) return false;
  const std::int32_t found = CElementEditor(body, model).FindPageRefTarget(0, body->Count(), id);
  if (found < 0) return false;
  part = CTextStoreTable::kMainText;
  position = found;
  return true;
}

}  // namespace mavo::ovmavo
