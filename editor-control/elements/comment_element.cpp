#include "editor-control/elements/comment_element.h"

#include <memory>
#include <new>
#include <string_view>

#include "editor-control/editing/area_ref.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/elements/caret_element.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo::comment_element {
namespace {

constexpr std::uint32_t kFlags = 0x510107;
constexpr std::uint16_t kPartId = 0;
constexpr std::uint16_t kPartFlags = 1;
constexpr char16_t kReferenceMark = 0x203B;
// The mark's unit: past the 13-unit header and the part's 7-unit open tag.
constexpr std::int32_t kMarkOffset = 20;
constexpr std::uint32_t kRed = 255;
constexpr int kTypeSwitchShift = 16;
constexpr int kUnderline = 1;

std::unique_ptr<CEditText> TextAt(CEditPublic& edit, const CEditLocation& at) {
  const AreaRef area = at.GetArea(edit);
  if (area.IsEmpty()) return nullptr;
  auto text = std::unique_ptr<CEditText>(new (std::nothrow) CEditText(&edit));
  if (!text || !text->AttachToArea(area, at.page) || text->SetLine(at.line) != at.line) return nullptr;
  return text;
}

// The note a comment element at pos refers to; 1 when found.
int CommentNote(const CTextElements& elements, std::int32_t pos, std::int16_t& note) {
  char16_t unit = 0;
  if (!elements.IsElementAt(pos) || elements.GetElementType(pos) != kKind ||
      !elements.ReadLinkPayload(pos, kKind, &unit)) {
    return 0;
  }
  note = static_cast<std::int16_t>(unit);
  return 1;
}

// The comment element among the units of the caret's column.
std::int32_t CommentInColumn(CEditText& text, const CEditLocation& at) {
  return caret_element::FindInCell(text, at, kKind, caret_element::CellWalk::kHeadersBack);
}

// The element for note at position, every unit with record; the units
// inserted, 0 with the text as it was.
std::int32_t Insert(CTextStore& store, std::int32_t position, std::int16_t note, const CharAttr& record) {
  CElementEditor editor(&store, nullptr);
  const char16_t payload = static_cast<char16_t>(note);
  const std::int32_t inserted = editor.InsertElement(position, kKind, kFlags, 0, &payload, 1, kPartId, kPartFlags, 1,
                                                     &kReferenceMark, &record, nullptr);
  // The insertion writes all or nothing.
  return inserted == kUnits ? inserted : 0;
}

// The look of a comment: underlined, red, red line.
CharAttr CommentLook() {
  CharAttr look{};
  CharAttrRef(look).SetUnderline(kUnderline);
  look.charColor = kRed;
  look.decoColor = kRed;
  look.flags |= kCharAttrMayDiffer;
  return look;
}

}  // namespace

std::int32_t InsertIntoText(CTextStore& store, std::int32_t position, std::int16_t note) {
  return Insert(store, position, note, CommentLook());
}

bool InsertAtCaret(CEditPublic& edit, const CEditLocation& at, std::int16_t note, bool abstractShown) {
  std::unique_ptr<CEditText> text = TextAt(edit, at);
  CTextStore* store = text ? caret_element::StoreOf(*text) : nullptr;
  if (!store) return false;
  const CharAttr input = caret_element::InputRecord(&edit);
  const std::int32_t position = text->FillToColumn(at.column, at.unitIndex, nullptr);
  if (position < 0 || text->SetLine(at.line) != at.line) return false;
  CharAttr look = CommentLook();
  if (abstractShown) CharAttrRef(look).SetSwitch16(1);
  const char16_t payload = static_cast<char16_t>(note);
  CEditText::NewElement element;
  element.type = kKind;
  element.flags = kFlags;
  element.payload = &payload;
  element.payloadLength = 1;
  element.partId = kPartId;
  element.partSubtype = kPartFlags;
  element.text = std::u16string_view(&kReferenceMark, 1);
  element.record = &look;
  // The insertion writes all or nothing.
  // laid out below, once the mark has its switch
  if (text->InsertElement(position, element, false) != kUnits) return false;
  // The mark itself keeps the summary's or the typed text's type switch.
  CharAttr mark{};
  const int inputSwitch = static_cast<int>((input.flags >> kTypeSwitchShift) & 3u);
  if (abstractShown) {
    CharAttrRef(mark).SetSwitch16(1);
  } else if (inputSwitch != 0) {
    CharAttrRef(mark).SetSwitch16(inputSwitch);
  }
  static_cast<void>(text->SetSpanAttributes(position + kMarkOffset, 1, &mark, false));  // the mark shows either way
  if (text->SetLine(at.line) == at.line) static_cast<void>(text->RelayoutLineSpan(at.line, at.line));  // always 1
  edit.RefreshAfterRelayout();
  return true;
}

std::int32_t DeleteAtCaret(CEditPublic& edit, const CEditLocation& at) {
  std::unique_ptr<CEditText> text = TextAt(edit, at);
  const std::int32_t position = text ? CommentInColumn(*text, at) : -1;
  std::int16_t note = -1;
  if (position < 0 || CommentNote(CTextElements(caret_element::StoreOf(*text)), position, note) != 1) return -1;
  if (text->DeleteElement(position, true) != kUnits) return -1;
  edit.RefreshAfterRelayout();
  return note;
}

int NoteAt(CEditPublic& edit, const CEditLocation& at, std::int32_t position, std::int16_t& note) {
  std::unique_ptr<CEditText> text = TextAt(edit, at);
  CTextStore* store = text ? caret_element::StoreOf(*text) : nullptr;
  if (!store || position < 0) return 0;
  const CTextElements elements(store);
  if (CommentNote(elements, position, note) == 1) return 1;
  // A caret on the mark itself stands inside the element.
  const std::int32_t head = CommentInColumn(*text, at);
  return head >= 0 && position > head && position < head + kUnits ? CommentNote(elements, head, note) : 0;
}

}  // namespace mavo::ovmavo::comment_element
