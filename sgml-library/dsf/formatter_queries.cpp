// The formatter's questions about the tag at the caret: its name and
// attributes, the entity referred to, the matching tag, the tags before it
// and the tags that may follow them.

#include <string>

#include "editor-control/converters/sgml_interfaces.h"
#include "sgml-library/dsf/formatter_owner.h"
#include "sgml-library/dsf/sgml_formatter.h"
#include "sgml-library/dsf/tag_path.h"
#include "sgml-library/dtd/dtd_public.h"
#include "sgml-library/elements/tag_elements.h"

namespace mavo::sgml {

namespace {

// The blanks of an attribute text that separate items: outside double quotes.
std::vector<std::size_t> SeparatingBlanks(const std::u16string& text) {
  // For A="x y" B="z" the result holds only 7: the blank at 4 lies inside the quotes. An attribute
  // text therefore has one more item than it has separating blanks.
  std::vector<std::size_t> at;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'"') quoted = !quoted;
    if (text[i] == u' ' && !quoted) at.push_back(i);
  }
  return at;
}

// Folds only a to z, so Title equals TITLE, while accented letters must match exactly.
bool SameIgnoringCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto up = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::u16string> CSGMLFormatter::TagNameAtCaret() {
  ovmavo::ISGMLHost* host = Host();
  // Without a host the caret becomes -1, and the test below returns before the host pointer is
  // used.
  const std::int32_t caret = host ? host->GetCaretPosition() : -1;
  if (caret < 0 || host->GetElementKind(caret) != static_cast<std::int16_t>(kTypeTag)) return std::nullopt;
  return PartText(caret, kPartName);
}

std::optional<std::u16string> CSGMLFormatter::AttributesAtCaret() {
  ovmavo::ISGMLHost* host = Host();
  const std::int32_t caret = host ? host->GetCaretPosition() : -1;
  if (caret < 0 || !host->IsElementAt(caret) || host->GetElementKind(caret) != static_cast<std::int16_t>(kTypeTag)) {
    return std::nullopt;
  }
  std::optional<std::u16string> text = PartText(caret, kPartAttributes);
  // A tag without attributes gives no value, the same answer as no tag at all.
  // AttributeCountAtCaret tells the two apart with 0 and -1.
  if (text && text->empty()) return std::nullopt;
  return text;
}

std::int32_t CSGMLFormatter::AttributeCountAtCaret() {
  ovmavo::ISGMLHost* host = Host();
  const std::int32_t caret = host ? host->GetCaretPosition() : -1;
  if (caret < 0 || !host->IsElementAt(caret) || host->GetElementKind(caret) != static_cast<std::int16_t>(kTypeTag)) {
    return -1;
  }
  const std::optional<std::u16string> text = PartText(caret, kPartAttributes);
  if (!text || text->empty()) return 0;
  return 1 + static_cast<std::int32_t>(SeparatingBlanks(*text).size());
}

// Returns the name, a blank and the value without its quotes. For A="x y" B="z" and index 1, the
// item starts behind the blank at 7, and the result is "B z". An attribute without a value gives
// the name and a trailing blank.
std::optional<std::u16string> CSGMLFormatter::AttributeAtCaret(std::int32_t index) {
  const std::optional<std::u16string> text = AttributesAtCaret();
  if (!text || index < 0) return std::nullopt;
  const std::vector<std::size_t> blanks = SeparatingBlanks(*text);
  // An index equal to the number of blanks is still valid, as it names the last item.
  if (static_cast<std::size_t>(index) > blanks.size()) return std::nullopt;
  std::size_t p = index == 0 ? 0 : blanks[static_cast<std::size_t>(index) - 1] + 1;
  std::u16string name;
  while (p < text->size() && (*text)[p] != u' ' && (*text)[p] != u'=') name += (*text)[p++];
  std::u16string value;
  if (p < text->size() && (*text)[p] == u'=') {
    const std::size_t open = text->find(u'"', p);
    if (open != std::u16string::npos) {
      const std::size_t close = text->find(u'"', open + 1);
      // If the closing quote is missing, the value runs to the end of the text.
      value = text->substr(open + 1, close == std::u16string::npos ? std::u16string::npos : close - open - 1);
    }
  }
  return name + u" " + value;
}

std::optional<std::u16string> CSGMLFormatter::EntityNameAtCaret() {
  ovmavo::ISGMLHost* host = Host();
  const std::int32_t caret = host ? host->GetCaretPosition() : -1;
  if (caret < 0 || host->GetElementKind(caret) != static_cast<std::int16_t>(kTypeEntityRef)) return std::nullopt;
  return PartText(caret, kPartName);
}

// Searches forward from a start tag and backward from an end tag, counting nested tags of the same
// name. From the first of two nested B tags, the inner start raises depth to 2, the inner end
// lowers it to 1 and the outer end to 0, which is the match. Returns its position, or -1 if none
// is found.
std::int32_t CSGMLFormatter::FindMatchingTag(bool select) {
  ovmavo::ISGMLHost* host = Host();
  const std::int32_t kind = TagKindAtCaret();
  if (!host || (kind != kKindStartTag && kind != kKindEndTag)) return -1;
  const std::int32_t caret = host->GetCaretPosition();
  const std::optional<std::u16string> name = PartText(caret, kPartName);
  if (!name) return -1;
  const bool forward = kind == kKindStartTag;
  std::int32_t depth = 1;
  std::int32_t p = caret;
  std::int32_t match = -1;
  while (match < 0) {
    if (forward) {
      // Steps over the current tag first, so that the search does not find it again.
      p = host->SkipElement(p);
      std::int32_t end = -1;
      if (p < 0 || host->FindNextElement(&p, &end, kTypeTag) != 1) return -1;
    } else if (host->FindPreviousElement(&p, kTypeTag) != 1) {
      return -1;
    }
    const std::optional<std::u16string> other = PartText(p, kPartName);
    // Tags of other names do not affect the depth, whether or not they are balanced.
    if (!other || !SameIgnoringCase(*other, *name)) continue;
    const std::int32_t k = TagKindAt(p);
    // The same kind as the tag at the caret opens another level in the direction of the search;
    // the opposite kind closes one.
    if (k == kind) {
      ++depth;
    } else if (k == kKindStartTag || k == kKindEndTag) {
      if (--depth == 0) match = p;
    } else {
      return -1;
    }
  }
  if (select) {
    const std::int32_t from = forward ? caret : match;
    // The selection runs from the front of the start tag to behind the end tag, whichever of them
    // the caret is on. If it cannot be made, the result is -1 even though a match was found.
    const std::int32_t endTag = forward ? match : caret;
    const std::int32_t length = host->GetElementLength(endTag);
    if (length <= 0 || host->SelectRange(from, endTag + length, 0) == 0) return -1;
  }
  return match;
}

std::optional<std::u16string> CSGMLFormatter::CollectTags(std::uint32_t flags, std::int32_t count) {
  ovmavo::ISGMLHost* host = Host();
  if (!host) return std::nullopt;
  return CollectTagPath(*host, flags, count);
}

// Here the list is what counts, while Availability keeps only the code. A negative code or a
// missing list gives no value. The list is freed on both paths, after its text has been copied.
std::optional<std::u16string> CSGMLFormatter::AvailableTags(const char16_t* path, std::int32_t flags) {
  CDTDPublic* dtd = owner_.FormatterDtd();
  if (!dtd || !path) return std::nullopt;
  platform::HGLOBAL list = nullptr;
  std::int32_t extra = 0;
  if (dtd->QueryAvailTag(path, &list, &extra, flags) < 0 || !list) {
    platform::GlobalFree(list);
    return std::nullopt;
  }
  std::u16string text(platform::GlobalTextOf(list));
  platform::GlobalFree(list);
  return text;
}

}  // namespace mavo::sgml
