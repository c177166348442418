/*
 * Runs a line by line search in which FindNext drives the loop, a derived Matches reads the style
 * keys of one line, and Take both tests a key and records it. Begin must come first, as it sets
 * the keys, the bounds and the starting line; without it FindNext answers 0.
 */
#include "editor-control/styles/style_use_finder.h"

#include <algorithm>

#include "editor-control/editing/edit_text.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {

namespace {
constexpr std::uint16_t kNoStyle = 0xFFFF;
}  // namespace

int CStyleUseFinder::Begin(CEditText& text, const std::uint16_t* keys, std::int32_t first, std::int32_t last) {
  text_ = &text;
  keys_.clear();
  // The list {5, 9, 0} gives two keys. A null or empty list gives none, and FindNext then runs to
  // the end without asking Matches.
  for (const std::uint16_t* k = keys; k && *k != 0; ++k) keys_.push_back(*k);
  last_ = last;
  found_ = kNoKeyFound;
  matched_ = false;
  line_ = std::max(first, 0);
  // a part without lines has nothing to find: FindNext answers 0
  static_cast<void>(text.SetLine(line_));
  static_cast<void>(text.RelayoutFromLine(last < 0 ? CEditText::kToTextEnd : last));  // always 1
  return 1;
}

int CStyleUseFinder::FindNext() {
  if (!text_ || line_ < 0) return 0;
  // A second call goes on after the line the first one stopped at.
  if (matched_) {
    matched_ = false;
    // A match on the last line ends the walk here; stepping past it would skip the equality test
    // below and run on to the part's end.
    if (line_ == last_) {
      line_ = -1;
      return 0;
    }
    ++line_;
  }
  while (text_->Lines().GetLineRecord(line_)) {
    if (!keys_.empty() && Matches(line_)) {
      matched_ = true;
      return 1;
    }
    // With kAllLines last_ is -1, which no line equals, so the missing line record ends the loop
    // instead.
    if (line_ == last_) break;
    ++line_;
  }
  line_ = -1;
  return 0;
}

bool CStyleUseFinder::Take(std::uint32_t key) {
  if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) return false;
  found_ = static_cast<std::int32_t>(key);
  return true;
}

bool CParaStyleUseFinder::Matches(std::int32_t line) {
  const std::uint16_t key = Text().Lines().ParagraphStyleKeyOfLine(line);
  // The no-style mark is tested before Take, so it is never recorded as a found key.
  return key != kNoStyle && Take(key);
}

bool CCharStyleUseFinder::Matches(std::int32_t line) {
  CEditText& text = Text();
  if (text.SetLine(line) != line) return false;
  const std::int32_t lastCell = text.GetLastCell();
  for (std::int32_t column = 0; column <= lastCell; ++column) {
    const std::int32_t position = text.GetColumnPosition(column, -1, false);
    if (position < 0) continue;
    CTextStoreAccess* access = text.GetAccess();
    CTextElements elements(access ? access->GetStore() : nullptr);
    if (access && elements.IsElementAt(position)) {
      if (RecordMatches(position)) return true;
      // The unit after the head holds the element's own attributes, the
      // first unit of its first part its content's.
      const std::int32_t head = elements.GetElementHeaderLength(position);
      // Without a header length there is no place after the head to read, so the column is done.
      if (head <= 0) continue;
      if (RecordMatches(position + head)) return true;
      if (elements.IsPartTagAt(position + head) && RecordMatches(position + head + tag::kPartOpenLength)) return true;
      continue;
    }
    if (RecordMatches(position)) return true;
  }
  return false;
}

bool CCharStyleUseFinder::RecordMatches(std::int32_t position) {
  CTextStoreAccess* access = Text().GetAccess();
  CharAttr record;
  if (!access || !access->GetCharAttr(position, record)) return false;
  return !CharAttrRef::HasNoCharStyle(record) && Take(record.charStyleKey);
}

}  // namespace mavo::ovmavo
