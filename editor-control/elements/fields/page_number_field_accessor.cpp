/*
 * Creates, reads, changes and renders page-number fields. A new field is made in two steps: Make
 * prepares an empty payload and flags, and MakeOnPage adds the mode and the text once the page is
 * known. Existing fields are reached through a CElementEditor, and the methods that change or read
 * the head check the element's type first. InsertInStore stands apart: it builds a field from a
 * page-number record directly in a text store, with or without a document model.
 */
#include "editor-control/elements/fields/page_number_field_accessor.h"

#include <algorithm>

#include "editor-control/elements/fields/page_number_text.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

using namespace field;

// The parts of a field that can be changed here. ChangeFieldAt masks its request with this, so
// other bits a caller sets have no effect.
constexpr std::uint32_t kHeadMask = kMaskAssignment | kMaskPosition | kMaskKeyWord;

FieldInfo HeadInfo(const FieldSetup& setup) {
  FieldInfo info;
  info.kind = kPageNumber;
  info.assignment = setup.assignment;
  info.position = setup.position;
  info.keyWord = setup.keyWord;
  return info;
}

}  // namespace

CPageNumberFieldAccessor::CPageNumberFieldAccessor(WorkJournal& journal, CEditPublic& edit)
    : CFieldAccessorBase(AccessorKind::kPageNumberField, kPageNumber, journal, edit) {}

// Pages are counted from 0, and a negative page or a missing model gives false.
bool CPageNumberFieldAccessor::PageText(std::int32_t page, std::int16_t mode, std::u16string& text) const {
  CDocumentModel* model = Model();
  // The field operations count from the control's start number.
  return model && page >= 0 && GetPageNumberText(*model, page, text, mode, false) == 1;
}

bool CPageNumberFieldAccessor::Make(const FieldSetup&, Making& out) {
  // Over a range the document's format; at the caret the plain number (MakeOnPage tells them apart by the flags).
  out.payload.assign(static_cast<std::size_t>(page_number::kPayloadUnits), u'\0');
  out.flags = kRangeFlags;
  out.result.clear();
  return true;
}

// Must follow Make on the same Making. The mode is stored in the payload as well as used for the
// text, so the field records which form it was made with. On false the mode is already written,
// but the result is not to be relied on.
bool CPageNumberFieldAccessor::MakeOnPage(std::int32_t page, Making& making) {
  const bool atCaret = (making.flags & kInsertedAtCaret) != 0;
  const std::int16_t mode = atCaret ? page_number::kPlainNumber : page_number::kDocumentFormat;
  making.payload[static_cast<std::size_t>(page_number::kModeUnit)] = static_cast<char16_t>(mode);
  return PageText(page, mode, making.result);
}

// The units already stored are kept, the mode among them if the old payload reached that far. A
// shorter payload is padded with zeros and a longer one is cut.
std::int32_t CPageNumberFieldAccessor::ResetPayload(CElementEditor& editor, std::int32_t position, const FieldSetup&) {
  std::u16string payload = ReadPayload(editor, position);
  payload.resize(static_cast<std::size_t>(page_number::kPayloadUnits), 0);
  return WritePayload(editor, position, payload);
}

// Passes the full head mask, so the assignment, position and keyword of the setup are all put
// forward, including those that are empty.
std::int32_t CPageNumberFieldAccessor::ApplySetup(CElementEditor& editor, std::int32_t position,
                                                  const FieldSetup& setup) {
  return ChangeFieldAt(editor, position, HeadInfo(setup), kHeadMask);
}

// The text is made in the document's format whatever mode the payload holds. If no text can be
// made, 0 is returned before the element is touched.
std::int32_t CPageNumberFieldAccessor::RenderResult(CElementEditor& editor, std::int32_t position, const FieldSetup&) {
  if (!editor.IsElementAt(position) || editor.GetElementType(position) != kPageNumber) return 0;
  std::u16string text;
  if (!PageText(FieldPage(), page_number::kDocumentFormat, text)) return 0;
  return ReplaceResult(editor, position, text, false);
}

std::int32_t CPageNumberFieldAccessor::ChangeFieldAt(CElementEditor& editor, std::int32_t position,
                                                     const FieldInfo& info, std::uint32_t mask) {
  if (!editor.IsElementAt(position) || editor.GetElementType(position) != kPageNumber) return 0;
  // Only the part flags and the keyword change: the payload read stays as it is.
  std::u16string payload = ReadPayload(editor, position);
  // ChangeHead reports through this whether something changed; callers here get just its return
  // value.
  bool changed = false;
  return ChangeHead(editor, position, info, mask & kHeadMask, payload, changed);
}

bool CPageNumberFieldAccessor::ReadFieldAt(CElementEditor& editor, std::int32_t position, FieldInfo& info) {
  if (!editor.IsElementAt(position) || editor.GetElementType(position) != kPageNumber) return false;
  if (!ReadHead(editor, position, info)) return false;
  // No merge members.
  info.insertSpecification = 0;
  // Set explicitly so that a FieldInfo reused by the caller does not carry over an item from
  // another field.
  info.insertItem = -1;
  return true;
}

// Returns 1 when an element was inserted and 0 otherwise. length is cleared first, so it is 0 on
// the failing paths.
int CPageNumberFieldAccessor::InsertInStore(CTextStore& store, std::int32_t position, int recordKind,
                                            CDocumentModel* model, const CharAttr* record, std::int32_t& length) {
  length = 0;
  if (recordKind != kPageNumberRecord) return 0;
  constexpr std::uint32_t kOlderFlags = 0x0190008D;
  constexpr std::u16string_view kKeyWord = u"%P";
  constexpr std::uint16_t kKeyWordPart = 1;
  std::u16string payload(static_cast<std::size_t>(page_number::kPayloadUnits), u'\0');
  payload[static_cast<std::size_t>(page_number::kModeUnit)] = static_cast<char16_t>(page_number::kPlainNumber);
  std::u16string text;
  // Without a document to count in the first page is page 1.
  if (!model || GetPageNumberText(*model, 0, text, page_number::kPlainNumber, false) != 1) {
    text = ComposePageNumberText(u"?", 1, false);
  }
  // The editor is a temporary one over the given store and has no second collaborator, so the
  // insertion works without an open document.
  CElementEditor editor(&store, nullptr);
  const std::int32_t inserted =
      editor.InsertElement(position, kPageNumber, kOlderFlags, 0, payload.data(), page_number::kPayloadUnits, 0,
                           kShownPart, static_cast<std::int32_t>(text.size()), text.data(), record, nullptr);
  if (inserted <= 0) return 0;
  // The keyword goes in as a second step because InsertElement fills just the shown part. It needs
  // the element to be in place at position.
  const std::int32_t part = editor.ReplacePart(position, kKeyWordPart, 0, static_cast<std::int32_t>(kKeyWord.size()),
                                               kKeyWord.data(), nullptr, nullptr);
  // The caller gets the length of the element with its keyword. A negative result from ReplacePart
  // counts as 0, so the length never falls below what was inserted, and the field still counts as
  // made.
  length = inserted + std::max(part, 0);
  return 1;
}

}  // namespace mavo::ovmavo
