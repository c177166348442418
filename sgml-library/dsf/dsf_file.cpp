/*
 * Reads DSF text line by line into the entry lists and answers look-ups on them. Parse loads the
 * function names, clears the old contents, lets ReadLine dispatch each line on its keyword, and
 * finally compiles the collected formats. The readers share one cursor, passed by reference, and
 * may stop anywhere in a line, because Parse moves to the next line from the saved line start.
 * Look-ups are linear, ignore ASCII case and return the first match, so the order of lines in the
 * text matters.
 */
#include "sgml-library/dsf/dsf_file.h"

#include <new>

#include "platform/text/codepage.h"
#include "sgml-library/dsf/dsf_function_strings.h"
#include "sgml-ui/common/dsf_tokens.h"

namespace mavo::sgml {

namespace {

// Folds a to z only; other letters, accented or full-width, must match exactly.
char16_t Fold(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
  }
  return true;
}

// kKept leaves backslashes alone, as the third doctype token needs; the other choice serves
// element texts and text arguments.
enum class Escapes { kKept, kQuoteAndBackslash };

// The style editor writes a backslash and a double quote inside a quoted
// alias, note, search text or text argument as \\ and \": each reads back
// as the one character, so that both readers agree on what it wrote.
std::u16string DropEscapes(const std::u16string& v, Escapes escapes) {
  if (escapes == Escapes::kKept) return v;
  std::u16string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Stepping over the first of the pair also consumes the second, so it can't start another
    // escape: two backslashes and a quote read back as one backslash and the quote. A backslash
    // before any other character, or at the very end, stays.
    if (v[i] == u'\\' && i + 1 < v.size() && (v[i + 1] == u'\\' || v[i + 1] == u'"')) {
      ++i;
    }
    out.push_back(v[i]);
  }
  return out;
}

// The raw value less one pair of surrounding quotes, then its escapes.
std::u16string StripQuotes(const char16_t* pos, std::int32_t n, Escapes escapes) {
  std::u16string v(pos, static_cast<std::size_t>(n));
  // The length test keeps a lone quote from counting as both opening and closing mark. The pair
  // must be of the same kind.
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return DropEscapes(v, escapes);
}

}  // namespace

// Null clears the field, while an empty text sets it to an empty string. A negative n takes the
// whole text and a larger n than the text holds is cut to its length. The text needs its
// terminator even when n is given, because its length is measured first.
bool CDSFFile::Set(std::optional<std::u16string>& field, const char16_t* text, std::int32_t n) {
  if (!text) {
    field.reset();
    return true;
  }
  std::u16string_view all(text);
  field = std::u16string(n < 0 ? all : all.substr(0, static_cast<std::size_t>(n)));
  return true;
}

bool CDSFFile::AddInitLine(const char16_t* text) {
  if (!text) return false;
  initLines_.emplace_back(text);
  return true;
}

bool CDSFFile::AddOtherLine(const char16_t* text) {
  if (!text) return false;
  otherLines_.emplace_back(text);
  return true;
}

// Without a doctype the outputs are left as they were. Otherwise each non-null output is written,
// with an empty string for a token that is not there.
bool CDSFFile::SplitDoctype(std::u16string* first, std::u16string* second, std::u16string* third) const {
  if (!doctype_) return false;
  const char16_t* pos = doctype_->c_str();
  std::u16string parts[3];
  for (int i = 0; i < 3; ++i) {
    const std::int32_t n = NextDsfToken(pos);
    if (n <= 0) break;
    parts[i] = i < 2 ? UnquoteDsfValue(pos, n) : StripQuotes(pos, n, Escapes::kKept);
    pos += n;
    if (*pos) ++pos;  // the unit after the token
  }
  if (first) *first = parts[0];
  if (second) *second = parts[1];
  if (third) *third = parts[2];
  return true;
}

// The pointer leads into the vector, so it holds only until elements are added or the text is
// parsed again.
const DSFElementEntry* CDSFFile::ElementAt(std::int32_t i) const {
  return i >= 0 && i < ElementCount() ? &elements_[static_cast<std::size_t>(i)] : nullptr;
}

const DSFElementEntry* CDSFFile::FindElement(const char16_t* name) const {
  if (!name) return nullptr;
  for (const DSFElementEntry& e : elements_) {
    if (SameIgnoringCase(e.name, name)) return &e;
  }
  return nullptr;
}

const DSFElementEntry* CDSFFile::FindElementBySearch(const char16_t* search) const {
  if (!search) return nullptr;
  for (const DSFElementEntry& e : elements_) {
    if (e.search && SameIgnoringCase(*e.search, search)) return &e;
  }
  return nullptr;
}

// Doesn't look for an existing entry of that name, so duplicates are possible. The pointer is good
// until the next addition.
DSFElementEntry* CDSFFile::AddElement(const std::u16string& name) {
  elements_.push_back(DSFElementEntry{});
  elements_.back().name = name;
  return &elements_.back();
}

const DSFCharEntry* CDSFFile::CharAt(std::int32_t i) const {
  return i >= 0 && i < CharCount() ? &chars_[static_cast<std::size_t>(i)] : nullptr;
}

// XChr and YChr entries are searched alike, and the first with this code wins.
const DSFCharEntry* CDSFFile::FindChar(char16_t code) const {
  for (const DSFCharEntry& c : chars_) {
    if (c.size() >= 2 && c[1] == code) return &c;
  }
  return nullptr;
}

std::u16string CDSFFile::XChrCodes() const {
  std::u16string codes;
  for (const DSFCharEntry& c : chars_) {
    if (c.size() >= 2 && c[0] == 1) codes.push_back(c[1]);
  }
  return codes;
}

// Gives -1 for an unknown name, and for every name until Parse has loaded the table.
std::int32_t CDSFFile::FindFunction(const std::u16string& name) const {
  for (const DSFFunction& f : functions_) {
    if (SameIgnoringCase(f.name, name)) return f.code;
  }
  return -1;
}

// Where several Form lines name one element, the first that produced a record is returned; the
// records are not merged.
const DSFElementFormat* CDSFFile::FindFormat(const char16_t* element) const {
  if (!element) return nullptr;
  for (const auto& f : formats_) {
    if (SameIgnoringCase(f->element, element)) return f.get();
  }
  return nullptr;
}

// Null means either an unknown element or an entry without an alias.
const char16_t* CDSFFile::ElementAlias(const char16_t* e) const {
  const DSFElementEntry* entry = FindElement(e);
  return entry ? Text(entry->alias) : nullptr;
}

const char16_t* CDSFFile::ElementNote(const char16_t* e) const {
  const DSFElementEntry* entry = FindElement(e);
  return entry ? Text(entry->note) : nullptr;
}

const char16_t* CDSFFile::ElementSearch(const char16_t* e) const {
  const DSFElementEntry* entry = FindElement(e);
  return entry ? Text(entry->search) : nullptr;
}

// The level of the element's first Form line: an Alias, Note or Search line
// before it makes an entry of level 0 that the plain look-up finds first.
std::int32_t CDSFFile::ElementFormKind(const char16_t* e) const {
  if (!e) return 0;
  for (const DSFElementEntry& entry : elements_) {
    if (entry.level != kDsfLevelNone && SameIgnoringCase(entry.name, e)) return entry.level;
  }
  return 0;
}

// A function's code is its table position plus 1000, so comment strings are skipped but still use
// up a code: the string at position 2 is 1002 whatever stands before it. An empty string or one
// starting with "--" ends the table.
void CDSFFile::LoadFunctions() {
  functions_.clear();
  for (std::int32_t i = 0; i < kDsfFunctionStringCount; ++i) {
    const std::string_view text = kDsfFunctionStrings[i];
    if (text.empty() || text.starts_with("--")) break;
    if (text.starts_with("//")) continue;
    functions_.push_back({kDsfFunctionFirstId + i, platform::Utf8ToUtf16(text)});
  }
}

// Everything read from an earlier text is cleared, but the path stays. After a -1 the object may
// hold part of the new text.
std::int32_t CDSFFile::Parse(const char16_t* text) {
  try {
    LoadFunctions();
    formats_.clear();
    initLines_.clear();
    otherLines_.clear();
    name_.reset();
    dtdFile_.reset();
    doctype_.reset();
    elements_.clear();
    chars_.clear();
    // Checked after the clearing, so a null text leaves an empty file object.
    if (!text) return 0;
    const char16_t* pos = text;
    while (*pos) {
      const char16_t* line = pos;
      ReadLine(pos);
      // Whatever the handler took, the next line starts after this one's end.
      pos = line;
      SkipDsfLine(pos);
    }
    return CompileFormats();
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

void CDSFFile::ReadLine(const char16_t*& pos) {
  const std::int32_t n = NextDsfToken(pos);
  if (n <= 0) return;
  const std::u16string_view token(pos, static_cast<std::size_t>(n));
  const std::int32_t keyword = DsfKeywordOf(token);
  if (keyword < 0) {
    // Not a keyword: the line goes whole into the other lines.
    const std::u16string whole = DsfUnrecognisedLine(pos);
    if (!whole.empty()) otherLines_.push_back(whole);
    return;
  }
  pos += n;
  switch (keyword) {
    case kDsfName:
    case kDsfDtd:
    case kDsfDtdFile:
    case kDsfInit: {
      if (!ExpectDsfChar(pos, u'=')) return;
      const std::u16string value = ReadDsfValue(pos);
      // Init lines accumulate, empty ones included. For the other three an empty value is ignored
      // and a later non-empty one replaces the earlier.
      if (keyword == kDsfInit) {
        initLines_.push_back(value);
        return;
      }
      if (value.empty()) return;
      std::optional<std::u16string>& field = keyword == kDsfName ? name_ : keyword == kDsfDtd ? doctype_ : dtdFile_;
      field = value;
      return;
    }
    case kDsfForm:
      return ReadForm(pos);
    case kDsfAlias:
    case kDsfNote:
    case kDsfSearch:
      return ReadElementText(keyword, pos);
    // The remaining keywords are read as character replacements, and only XChr gets kind 1.
    default:
      return ReadChar(keyword == kDsfXChr, pos);
  }
}

// Attaches the text to the first entry of that name, or makes one of level none. A repeated line
// overwrites the earlier text.
void CDSFFile::ReadElementText(std::int32_t keyword, const char16_t*& pos) {
  std::u16string element;
  if (!ReadDsfParenthesised(pos, &element)) return;
  while (*pos == u' ' || *pos == u'\t') ++pos;
  const std::int32_t n = DsfValueLength(pos);
  std::u16string value = StripQuotes(pos, n, Escapes::kQuoteAndBackslash);
  pos += n;
  DSFElementEntry* entry = const_cast<DSFElementEntry*>(FindElement(element.c_str()));
  if (!entry) entry = AddElement(element);
  (keyword == kDsfAlias ? entry->alias : keyword == kDsfNote ? entry->note : entry->search) = std::move(value);
}

void CDSFFile::ReadChar(bool xchr, const char16_t*& pos) {
  if (!ExpectDsfChar(pos, u'(')) return;
  const std::int32_t n = NextDsfToken(pos);
  if (n < 2) return;
  // Only the low 16 bits count, so 0x10041 would be taken as 0x41. Codes below 32 are dropped with
  // their line.
  const auto code = static_cast<char16_t>(ReadDsfInteger(pos, n, false) & 0xFFFF);
  pos += n;
  if (code < 32 || !ExpectDsfChar(pos, u')') || !ExpectDsfChar(pos, u'=')) return;
  // The entry is packed into one string: XChr with code 65 and replacement "ab" becomes the four
  // units 1, 65, a, b.
  DSFCharEntry entry;
  entry.push_back(xchr ? 1 : 0);
  entry.push_back(code);
  entry += ReadDsfValue(pos);
  chars_.push_back(std::move(entry));
}

// Reads functions joined by plus signs, each with optional arguments in parentheses. Each Form
// line gets its own entry, even for a name already present.
void CDSFFile::ReadForm(const char16_t*& pos) {
  std::u16string element;
  if (!ReadDsfParenthesised(pos, &element)) return;
  DSFElementEntry* entry = AddElement(element);
  entry->level = kDsfLevelCharacter;
  for (;;) {
    const std::int32_t n = NextDsfToken(pos);
    if (n <= 0) return;
    const std::u16string name(pos, static_cast<std::size_t>(n));
    pos += n;
    const std::int32_t code = FindFunction(name);
    if (code < 0) continue;  // the next token is tried as a name
    // A page function wins wherever it stands in the line, since the other test can only raise the
    // level. The level governs how the whole line is compiled, including functions read before
    // this one.
    if (code == 1061) entry->level = kDsfLevelPage;
    if (code == 1032 && entry->level < kDsfLevelParagraph) entry->level = kDsfLevelParagraph;
    // Stored before its arguments are read, so a function at the end of a line, or one with an
    // unclosed list, still counts with what was read so far.
    entry->formats.push_back(DSFFormatItem{code, {}});
    DSFFormatItem& item = entry->formats.back();
    std::int32_t m = NextDsfToken(pos);
    if (m <= 0) return;
    if (m == 1 && *pos == u'+') {
      ++pos;
      continue;
    }
    if (!(m == 1 && *pos == u'(')) {
      if (!SkipDsfToPlus(pos)) return;
      continue;
    }
    ++pos;
    bool nextItem = false;
    bool argumentTaken = false;
    for (;;) {
      m = NextDsfToken(pos);
      if (m <= 0) return;
      const char16_t c = *pos;
      // A comma adds no empty argument: "(,5)" yields 5 as argument 0, not argument 1.
      if (m == 1 && c == u',') {
        ++pos;
        argumentTaken = false;
        continue;
      }
      if (m == 1 && c == u')') {
        ++pos;
        break;
      }
      // A plus sign ends the list even without a closing parenthesis.
      if (m == 1 && c == u'+') {
        ++pos;
        nextItem = true;
        break;
      }
      // Only the first token between commas becomes an argument; further ones are stepped over.
      if (!argumentTaken) {
        DSFArgument arg;
        if (c == u'"') {
          arg.type = kDsfArgString;
          arg.text = DropEscapes(std::u16string(pos + 1, static_cast<std::size_t>(m >= 2 ? m - 2 : 0)), Escapes::kQuoteAndBackslash);
        } else {
          arg.type = kDsfArgInteger;
          arg.value = ReadDsfInteger(pos, m, true);
        }
        item.arguments.push_back(std::move(arg));
        argumentTaken = true;
      }
      pos += m;
    }
    // The plus sign is already consumed here; skipping to the next one would lose the following
    // function.
    if (nextItem) continue;
    if (!SkipDsfToPlus(pos)) return;
  }
}

}  // namespace mavo::sgml
