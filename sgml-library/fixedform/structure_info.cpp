/*
 * Reads the structure text of a form, a run of entries written
 * level:[name]:operation:code:flag:frame:options:, and the option text of single entries.
 * ParseStructureEntry takes one entry at a time and moves the caller's position on, so repeated
 * calls walk the text until it reports the end. The options string it returns can be handed to
 * FieldOptions, which splits it according to the entry kind. ReduceStructureInfo works on the
 * whole text instead and keeps each entry only up to its flag. Escaping, number and word helpers
 * are shared by these readers, and three small functions handle a pointer list.
 */
#include "sgml-library/fixedform/structure_info.h"

#include <new>

namespace mavo::sgml {
namespace {

// A zero unit ends the text like its real end, so a view may include a terminator.
bool AtEnd(std::u16string_view text, std::size_t pos) { return pos >= text.size() || text[pos] == u'\0'; }

StructureEntryKind KindOfOperation(char16_t op) {
  switch (op) {
    case u'+': return ElementEntry;
    case u'<':
    // Both signs give the same kind, and the entry does not record which one was read.
    case u'>': return AttributeEntry;
    case u'-': return CellEntry;
    case u'=': return FixedTextEntry;
    case u'*': return LabelTextEntry;
    case u'#': return ControlEntry;
    case u'?': return IgnoredEntry;
    default: return kMalformedEntry;
  }
}

// Steps over the double-quoted string at pos (a backslash in it takes the
// next character); the position after its closing quote or the end.
std::size_t SkipQuoted(std::u16string_view text, std::size_t pos) {
  // The caller must stand on the opening quote, which is passed unchecked. For "a\"b" the
  // backslash carries the inner quote along, and the result lies behind the last one.
  ++pos;
  while (!AtEnd(text, pos) && text[pos] != u'"') pos += text[pos] == u'\\' && !AtEnd(text, pos + 1) ? 2 : 1;
  return AtEnd(text, pos) ? pos : pos + 1;
}

// Characters up to the stop unit or the end; the position of the stop unit.
std::size_t UpTo(std::u16string_view text, std::size_t pos, char16_t stop) {
  while (!AtEnd(text, pos) && text[pos] != stop) ++pos;
  return pos;
}

}  // namespace

// Skips blanks and one sign, then reads digits up to the first other character; no digits give 0.
std::int32_t StructureDecimal(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    // The cap is one above the largest positive value, so that -2147483648 can still be reached;
    // the positive case is brought down to 2147483647 after the sign is applied.
    if (value > 0x7FFFFFFF) value = 0x80000000LL;  // saturates instead of wrapping
  }
  if (negative) value = -value;
  if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
  return static_cast<std::int32_t>(value);
}

// Reads 1:[n]:-:7:0:/6 b 0/:"x:y": as level 1, name n, a cell entry, code 7, frame /6 b 0/ and
// options "x:y" with their quotes. The flag is passed over, not returned. Entry, frame and options
// may be null, pos may not. At the end of the text the entry and position stay untouched, but both
// strings are cleared.
StructureEntryKind ParseStructureEntry(std::u16string_view text, std::size_t* pos, StructureEntry* entry,
                                       std::u16string* frame, std::u16string* options) {
  std::size_t p = *pos;
  if (frame) frame->clear();
  if (options) options->clear();
  if (AtEnd(text, p)) return kEndOfStructure;
  StructureEntry read;
  std::size_t colon = UpTo(text, p, u':');
  // Blanks left between two entries are absorbed here, because the number reader skips them.
  read.level = StructureDecimal(text.substr(p, colon - p));
  p = AtEnd(text, colon) ? colon : colon + 1;
  // A malformed entry still hands back the fields read so far and the position where reading
  // stopped.
  auto fail = [&] {
    *pos = p;
    if (entry) *entry = read;
    return kMalformedEntry;
  };
  if (AtEnd(text, p) || text[p] != u'[') return fail();
  ++p;
  // The name ends at the first "]:" that no backslash takes.
  while (!AtEnd(text, p)) {
    char16_t c = text[p];
    // The escaped character is taken without its backslash and cannot end the name, so a\]b is
    // stored as a]b.
    if (c == u'\\' && !AtEnd(text, p + 1)) {
      c = text[p + 1];
      p += 2;
    } else if (c == u']' && !AtEnd(text, p + 1) && text[p + 1] == u':') {
      break;
    } else {
      ++p;
    }
    // A name over the limit is cut, but reading goes on to its end so that the next fields are
    // found.
    if (read.name.size() < kStructureNameLimit) read.name.push_back(c);
  }
  if (AtEnd(text, p)) return fail();
  p += 2;
  if (AtEnd(text, p)) return fail();
  StructureEntryKind kind = KindOfOperation(text[p]);
  ++p;
  if (kind == kMalformedEntry) return fail();
  if (AtEnd(text, p) || text[p] != u':') return fail();
  ++p;
  colon = UpTo(text, p, u':');
  read.code = StructureDecimal(text.substr(p, colon - p));
  p = colon;
  // The parts from here on are optional: an entry that stops after its code or flag is still
  // valid.
  if (!AtEnd(text, p) && text[p] == u':') {
    ++p;
    while (!AtEnd(text, p) && text[p] != u' ' && text[p] != u':') ++p;
    if (!AtEnd(text, p) && text[p] == u':') {
      ++p;
      const std::size_t start = p;
      bool slashes = false;
      while (!AtEnd(text, p)) {
        const char16_t c = text[p];
        if (c == u'"') {
          p = SkipQuoted(text, p);
        } else if (c == u'/') {
          // Every slash toggles the state, so blanks and colons inside a rule group belong to the
          // frame. In "/6 b 0//7 i 0/" the state is off again after the last slash, and the next
          // blank or colon ends the frame.
          slashes = !slashes;
          ++p;
        } else if (c == u' ' || c == u':') {
          if (!slashes) break;
          ++p;
        } else {
          ++p;
        }
      }
      if (frame) frame->assign(text.substr(start, p - start));
      if (!AtEnd(text, p) && text[p] == u':') {
        ++p;
        const std::size_t optionStart = p;
        while (!AtEnd(text, p) && text[p] != u':') {
          // A colon inside quotes does not end the options.
          if (text[p] == u'"') {
            p = SkipQuoted(text, p);
          } else {
            p += text[p] == u'\\' && !AtEnd(text, p + 1) ? 2 : 1;
          }
        }
        if (options) options->assign(text.substr(optionStart, p - optionStart));
        // Passes the closing colon, leaving the position at the blank before the next entry or at
        // the end.
        if (!AtEnd(text, p)) ++p;
      }
    }
  }
  *pos = p;
  if (entry) *entry = std::move(read);
  return kind;
}

// The name needs at least two leading marks: "##12.3" gives 12, while "#12" and "##.3" give -1.
std::int32_t GetCellNumber(std::u16string_view name) {
  std::size_t i = 0;
  while (i < name.size() && (name[i] == u'#' || name[i] == u'+' || name[i] == u'<' || name[i] == u'?')) ++i;
  if (i < 2) return -1;
  std::size_t end = i;
  while (end < name.size() && name[end] != u'.') ++end;
  if (end == i) return -1;
  // The digits as the platform's conversion reads them: up to the first
  // other character; none at all is no number.
  std::size_t digit = i;
  while (digit < end && (name[digit] == u' ' || name[digit] == u'\t')) ++digit;
  if (digit < end && (name[digit] == u'+' || name[digit] == u'-')) ++digit;
  // The number reader would return 0 for a part without digits, which could not be told from a
  // real cell 0.
  if (digit >= end || name[digit] < u'0' || name[digit] > u'9') return -1;
  return StructureDecimal(name.substr(i, end - i));
}

std::u16string EscapeStructureText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    // An unescaped quote would end a quoted string, and a bracket before a colon would end a name.
    // The backslash is escaped so that UnescapeStructureText restores the same text.
    if (c == u'"' || c == u'\\' || c == u']') out.push_back(u'\\');
    out.push_back(c);
  }
  return out;
}

std::u16string UnescapeStructureText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A single backslash at the very end has nothing to take and is kept.
    if (text[i] == u'\\' && i + 1 < text.size()) ++i;
    out.push_back(text[i]);
  }
  return out;
}

// The position must not lie beyond the text. One blank behind the word is passed, so two blanks in
// a row give an empty word on the next call.
std::size_t ReadWord(std::u16string_view text, std::size_t pos, std::u16string* word) {
  const std::size_t end = UpTo(text, pos, u' ');
  if (word) word->assign(text.substr(pos, end - pos));
  return AtEnd(text, end) ? end : end + 1;
}

std::size_t ReadQuoted(std::u16string_view text, std::size_t pos, std::u16string* out) {
  if (out) out->clear();
  if (!AtEnd(text, pos) && text[pos] == u'"') {
    const std::size_t start = pos + 1;
    pos = start;
    while (!AtEnd(text, pos) && text[pos] != u'"') pos += text[pos] == u'\\' && !AtEnd(text, pos + 1) ? 2 : 1;
    if (out) *out = UnescapeStructureText(text.substr(start, pos - start));
  }
  // Passes the closing quote and the blank behind it. If that quote is the last unit the position
  // stays on it, and the next call reads an empty string from there.
  if (!AtEnd(text, pos) && !AtEnd(text, pos + 1)) pos += 2;
  return pos;
}

// Cuts frame and options from each entry: "1:[n]:-:7:0:/6 b 0/:x: 2:[m]:+:3:1:" becomes
// "1:[n]:-:7:0 2:[m]:+:3:1".
std::u16string ReduceStructureInfo(std::u16string_view full) {
  std::u16string out;
  std::size_t p = 0;
  const std::size_t n = full.size();
  while (p < n && full[p] != u'\0') {
    while (p < n && (full[p] == u' ' || full[p] == u'\t')) ++p;
    if (p >= n || full[p] == u'\0') break;
    const std::size_t start = p;
    std::size_t close = full.find(u"]:", p);
    // Without "]:" the rest of the text is copied whole and the loop ends.
    if (close == std::u16string_view::npos) close = n;
    std::size_t q = close == n ? n : close + 2;
    for (int field = 0; field < 3 && q < n; ++field) {  // operation, code, flag
      q = UpTo(full, q, u':');
      // No step after the flag, so its colon stays out of the copy and can itself be the end of
      // the entry.
      if (field < 2 && q < n) ++q;
    }
    // q is at the ":" after the flag (or the end): the entry is written up to
    // it, and ends at the first ":" from there followed by a blank or the end.
    if (!out.empty()) out.push_back(u' ');
    out.append(full.substr(start, q - start));
    std::size_t end = q;
    while (end < n && !(full[end] == u':' && (end + 1 >= n || full[end + 1] == u' ' || full[end + 1] == u'\0'))) ++end;
    p = end < n ? end + 1 : n;
  }
  return out;
}

// Without option text all fields keep their defaults. Kinds other than fixed text, label text and
// control read nothing.
FieldOptions::FieldOptions(StructureEntryKind kind, const std::u16string* optionText) : kind_(kind) {
  if (!optionText) return;
  const std::u16string_view text(*optionText);
  if (kind == FixedTextEntry || kind == LabelTextEntry) {
    // Anything but a leading 0 or 1 counts as "0".
    flag_ = !text.empty() && (text[0] == u'0' || text[0] == u'1') ? std::u16string(1, text[0]) : u"0";
    return;
  }
  if (kind != ControlEntry) return;
  if (text.empty()) {
    word_ = u"0";
    return;
  }
  // Tests the first character only; a word such as "10" gets through and has its three texts read,
  // but fits no branch below.
  if (text[0] != u'0' && text[0] != u'1' && text[0] != u'2') return;
  std::size_t p = ReadWord(text, 0, &subtype_);
  p = ReadQuoted(text, p, &text1_);
  p = ReadQuoted(text, p, &text2_);
  p = ReadQuoted(text, p, &text3_);
  if (subtype_ == u"0") {
    // Four choices are stored in every case, with empty ones where the text ends early.
    for (int i = 0; i < 4; ++i) {
      std::u16string choice;
      p = ReadQuoted(text, p, &choice);
      choices_.push_back(std::move(choice));
    }
  } else if (subtype_ == u"1") {
    p = ReadWord(text, p, &word_);
    std::u16string count;
    p = ReadWord(text, p, &count);
    pairCount_ = StructureDecimal(count);
    // The stated count is only an upper limit, since the loop also stops at the end of the text;
    // afterwards pairCount_ is set to the pairs really read.
    for (std::int32_t i = 0; i < pairCount_ && p < text.size(); ++i) {
      std::u16string key, value;
      p = ReadQuoted(text, p, &key);
      p = ReadQuoted(text, p, &value);
      keys_.push_back(std::move(key));
      values_.push_back(std::move(value));
    }
    pairCount_ = static_cast<std::int32_t>(keys_.size());
  } else if (subtype_ == u"2") {
    p = ReadWord(text, p, &word_);
    p = ReadQuoted(text, p, &extra1_);
    ReadQuoted(text, p, &extra2_);
  }
}

const std::u16string* FieldOptions::GetKey(std::int32_t index) const {
  return index >= 0 && index < static_cast<std::int32_t>(keys_.size()) ? &keys_[index] : nullptr;
}

const std::u16string* FieldOptions::GetValue(std::int32_t index) const {
  return index >= 0 && index < static_cast<std::int32_t>(values_.size()) ? &values_[index] : nullptr;
}

// Compares exactly, case included, and the first of several equal keys wins.
const std::u16string* FieldOptions::FindValue(std::u16string_view key) const {
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return i < values_.size() ? &values_[i] : nullptr;
  return nullptr;
}

std::int32_t GetListCount(const PointerList* list) {
  // A missing list gives -1, an empty one 0.
  return list ? static_cast<std::int32_t>(list->size()) : -1;
}

void* GetListItem(const PointerList* list, std::int32_t index) {
  // Null also comes back for a stored null pointer, so only the index range tells the two apart.
  if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return nullptr;
  return (*list)[static_cast<std::size_t>(index)];
}

// Creates the list on first use. The item is stored as a bare pointer that this function never
// frees, and after false it is not in the list.
bool AppendListItem(std::unique_ptr<PointerList>* list, void* item) {
  constexpr std::size_t kGrowth = 10;
  if (!list) return false;
  try {
    if (!*list) *list = std::make_unique<PointerList>();
    // Room is made ten places at a time, before the append that needs it.
    if ((*list)->size() == (*list)->capacity()) (*list)->reserve((*list)->size() + kGrowth);
    (*list)->push_back(item);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace mavo::sgml
