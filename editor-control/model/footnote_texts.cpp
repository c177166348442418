#include "editor-control/model/footnote_texts.h"

#include <algorithm>

#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

// A footnote's text ends with a carriage return; line feeds typed into it
// stay inside it. Texts written before the return was the end have a line
// feed there instead: the next footnote's head then ends them.
constexpr char16_t kTextEnd = 13;
constexpr std::uint32_t kMarkFlags = 0x100187;
constexpr std::uint32_t kHeadFlags = 0x300D87;

// One step forward over text, a whole tag or a part close tag.
std::int32_t Step(CTextStore& store, std::int32_t pos) {
  const char16_t u = store.GetUnit(pos);
  if (u == tag::kPartClose) return tag::kPartCloseLength;
  if (u != tag::kOpen) return 1;
  TagReader reader(&store);
  return reader.Bind(pos) && reader.Length() > 0 ? reader.Length() : 1;
}

// The head of footnote id's text, -1 when the store has none.
std::int32_t FindHead(CTextStore& footnotes, std::uint16_t id) {
  CTextElements elements(&footnotes);
  char16_t payload[1] = {};
  for (std::int32_t element = 0; elements.FindElementOfType(element, -1, element_type::kFootnoteText);) {
    if (elements.ReadLinkPayload(element, element_type::kFootnoteText, payload) && payload[0] == id) return element;
    element += std::max<std::int32_t>(elements.GetElementHeaderLength(element), 1);
  }
  return -1;
}

bool IsHeadAt(CTextStore& footnotes, std::int32_t pos) {
  if (footnotes.GetUnit(pos) != tag::kOpen) return false;
  const CTextElements elements(&footnotes);
  return elements.IsElementAt(pos) && elements.GetElementType(pos) == element_type::kFootnoteText;
}

}  // namespace

bool FindFootnoteText(CTextStore& footnotes, std::uint16_t id, std::int32_t& start, std::int32_t& end) {
  const std::int32_t element = FindHead(footnotes, id);
  const std::int32_t last = footnotes.Count() - 1;  // the end unit is no footnote's
  if (element < 0 || element >= last) return false;
  // From after the return before the head; a head met since then whose text
  // had no return of its own starts a text too.
  start = 0;
  bool open = false;
  for (std::int32_t p = 0; p < element; p += Step(footnotes, p)) {
    if (footnotes.GetUnit(p) == kTextEnd) {
      start = p + 1;
      open = false;
    } else if (IsHeadAt(footnotes, p)) {
      if (open) start = p;
      open = true;
    }
  }
  if (open) start = element;
  // Through the return after it, or up to the next head.
  end = element + Step(footnotes, element);
  while (end < last && !IsHeadAt(footnotes, end)) {
    const bool textEnd = footnotes.GetUnit(end) == kTextEnd;
    end += Step(footnotes, end);
    if (textEnd) break;
  }
  end = std::min(end, last);
  return true;
}

std::int32_t FootnoteTextsEnd(CTextStore& footnotes) {
  const std::int32_t closing = FindHead(footnotes, kFootnoteTextsEndId);
  return closing >= 0 ? closing : footnotes.Count() - 1;
}

std::int32_t InsertFootnoteMark(CElementEditor& body, std::int32_t pos, char16_t link, std::u16string_view shown,
                                const CharAttr& record) {
  return body.InsertElement(pos, element_type::kFootnoteMark, kMarkFlags, 0, &link, 1, 0, 1,
                            static_cast<std::int32_t>(shown.size()), shown.data(), &record, nullptr);
}

std::int32_t InsertFootnoteParagraph(CElementEditor& notes, CTextStore& store, std::int32_t pos, char16_t link,
                                     std::u16string_view shown, const CharAttr& headRecord, const CharAttr& record) {
  const std::int32_t units = notes.InsertElement(pos, element_type::kFootnoteText, kHeadFlags, 0, &link, 1, 0, 1,
                                                 static_cast<std::int32_t>(shown.size()), shown.data(), &headRecord,
                                                 nullptr);
  if (units <= 0) return 0;
  if (store.InsertUnits(pos + units, 1, &kTextEnd, &record) != 1) {
    static_cast<void>(store.DeleteUnits(pos, units));  // taking back what went in; the failure is answered
    return 0;
  }
  return units + 1;
}

}  // namespace mavo::ovmavo
