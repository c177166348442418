#include "editor-control/model/footnote_texts.h"

#include <algorithm>

#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

// A footnote's text is one paragraph, ended as any paragraph of a store is:
// by a line feed (what the footnote accessor writes) or a carriage return.
bool IsParagraphEnd(char16_t unit) { return unit == 10 || unit == 13; }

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

}  // namespace

bool FindFootnoteText(CTextStore& footnotes, std::uint16_t id, std::int32_t& start, std::int32_t& end) {
  const std::int32_t element = FindHead(footnotes, id);
  const std::int32_t last = footnotes.Count() - 1;  // the end unit is no footnote's
  if (element < 0 || element >= last) return false;
  start = 0;
  for (std::int32_t p = 0; p < element; p += Step(footnotes, p)) {
    if (IsParagraphEnd(footnotes.GetUnit(p))) start = p + 1;
  }
  end = element;
  while (end < last) {
    const bool lineEnd = IsParagraphEnd(footnotes.GetUnit(end));
    end += Step(footnotes, end);
    if (lineEnd) break;
  }
  end = std::min(end, last);
  return true;
}

std::int32_t FootnoteTextsEnd(CTextStore& footnotes) {
  const std::int32_t closing = FindHead(footnotes, kFootnoteTextsEndId);
  return closing >= 0 ? closing : footnotes.Count() - 1;
}

}  // namespace mavo::ovmavo
