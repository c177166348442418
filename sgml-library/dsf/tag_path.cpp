/*
 * Walks the host's tag elements in document order and joins their names into one path string.
 * CollectTagPath chooses the first tag; NextTag then searches from a position, and After steps
 * over a whole element by its length, with -1 ending the walk. The caret either bounds the walk
 * or, with kPathFromCaret, is where it starts.
 */
#include "sgml-library/dsf/tag_path.h"

#include <cstdlib>
#include <vector>

#include "editor-control/converters/sgml_interfaces.h"
#include "sgml-library/elements/tag_elements.h"

namespace mavo::sgml {

namespace {

constexpr std::int32_t kPayloadOffset = 8;
constexpr std::int32_t kLongestPath = 32767;

// The next tag element at or after p; -1 when there is none.
std::int32_t NextTag(ovmavo::ISGMLHost& host, std::int32_t p) {
  std::int32_t at = p;
  std::int32_t end = -1;
  return host.FindNextElement(&at, &end, kTypeTag) == 1 ? at : -1;
}

// A length of 0 or less ends the walk, since searching again from p would find the same element
// for ever.
std::int32_t After(ovmavo::ISGMLHost& host, std::int32_t p) {
  const std::int32_t length = host.GetElementLength(p);
  return length > 0 ? NextTag(host, p + length) : -1;
}

}  // namespace

std::optional<std::u16string> CollectTagPath(ovmavo::ISGMLHost& host, std::uint32_t flags, std::int32_t count) {
  const std::int32_t caret = host.GetCaretPosition();
  if (caret < 0) return std::nullopt;
  const bool fromCaret = (flags & kPathFromCaret) != 0;
  std::int32_t first = NextTag(host, fromCaret ? caret : 0);
  if (!fromCaret && count > 0) {
    // The n-th tag before the caret, or the document's first when fewer stand there.
    std::vector<std::int32_t> before;
    // With tags at 10, 30 and 50, the caret at 60 and count 2, index 3 - 2 = 1 makes first 30.
    for (std::int32_t p = first; p >= 0 && p < caret; p = After(host, p)) before.push_back(p);
    if (before.size() >= static_cast<std::size_t>(count)) first = before[before.size() - static_cast<std::size_t>(count)];
  }
  if (first < 0) return std::u16string();
  if (!fromCaret && first >= caret) return std::nullopt;
  const std::int32_t limit = count > 0 ? count : kLongestPath;
  std::u16string path;
  std::int32_t n = 0;
  for (std::int32_t p = first; p >= 0 && n < limit; p = After(host, p), ++n) {
    if (!fromCaret && p >= caret) break;
    char16_t kind = 0;
    std::int32_t got = 0;
    if (host.GetTextUnits(p + kPayloadOffset, 1, &kind, &got) != 0 || got != 1) return std::nullopt;
    // Other kinds add nothing to the path, yet ++n still counts them towards limit.
    if (kind != kTagStart && kind != kTagEnd && kind != kTagStandAlone) continue;
    std::int32_t length = 0;
    // A null name gives up the whole path, including the part already gathered.
    char16_t* name = host.GetElementPartText(p, kPartName, &length);
    if (!name) return std::nullopt;
    path += kind == kTagEnd ? u"</" : u"<";
    path += name;
    std::free(name);  // the host's allocation
  }
  return path;
}

}  // namespace mavo::sgml
