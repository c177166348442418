/*
 * Reads DSF text into the editor's model and writes the model out again. The reader takes the text
 * line by line: the first word of a line chooses whether the header, an element entry or an entity
 * list receives the rest, and one cursor is passed down through the form and argument readers,
 * each moving it past what it has taken. The writer goes the other way, section by section, with
 * all output passing through one function that turns text into bytes. The element catalogue links
 * the two, as it maps function names to numbers when reading and back when writing.
 */
#include "sgml-ui/dsf/dsf_text_file.h"

#include <cstdio>
#include <vector>

#include "platform/com/result.h"
#include "sgml-ui/common/dsf_tokens.h"
#include "sgml-ui/common/text_file.h"
#include "sgml-ui/common/wide_strings.h"
#include "sgml-ui/dsf/dsf_catalogue.h"
#include "sgml-ui/dsf/dsf_header.h"
#include "sgml-ui/dsf/dsf_output_stream.h"
#include "sgml-ui/dsf/entity_holder.h"
#include "sgml-ui/dsf/tag_value_holder.h"

namespace mavo::sgml {
namespace {

constexpr char16_t kParagraphWord[] = u"段落";
constexpr char16_t kPageWord[] = u"ページ";

bool IsChar(const char16_t* pos, std::int32_t n, char16_t c) { return n == 1 && *pos == c; }

}  // namespace

std::int32_t CDSFReader::Read(const char16_t* path) {
  std::uint32_t mark = kTextAnsi;
  const char16_t* text = LoadTextFile(path, &mark);
  if (!text) return kDsfReadFailed;
  if (!*text) {
    FreeTextFile(text);
    return kDsfReadFailed;
  }
  // Both failure returns come before this call, which is what leaves the model untouched when Read
  // fails.
  ReadText(text, mark);
  FreeTextFile(text);
  return 0;
}

void CDSFReader::ReadText(const char16_t* text, std::uint32_t mark) {
  header_.SetEncodingMark(mark);
  // Only the entity lists are emptied here. The header and the element entries are written over in
  // place, so a value the text does not mention stays as it was.
  entities_.Clear();
  const char16_t* pos = text;
  while (pos && *pos) {
    const char16_t* line = pos;
    ReadLine(pos);
    // The cursor goes back to the start of the line before the skip, so progress does not depend
    // on how far ReadLine came. A line abandoned halfway, for a missing "=" for instance, costs
    // only itself.
    pos = line;
    SkipDsfLine(pos);
  }
}

void CDSFReader::ReadLine(const char16_t*& pos) {
  const std::int32_t n = NextDsfToken(pos);
  if (n <= 0) return;
  const std::u16string token(pos, static_cast<std::size_t>(n));
  const std::int32_t keyword = DsfKeywordOf(token);
  // The token is not consumed yet at this point, so the unrecognised line is taken from its first
  // word on. An empty answer adds nothing to the header.
  if (keyword < 0) {
    const std::u16string whole = DsfUnrecognisedLine(pos);
    if (!whole.empty()) header_.AddUnrecognisedLine(whole);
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
      // an empty template line is a line of the template; an empty heading
      // or document type leaves the one read before
      if (keyword == kDsfInit) return header_.AddInitLine(value);
      if (value.empty()) return;
      if (keyword == kDsfName) static_cast<void>(header_.SetHeading(value.c_str()));
      if (keyword == kDsfDtd) static_cast<void>(header_.SetDoctype(value.c_str()));
      if (keyword == kDsfDtdFile) static_cast<void>(header_.SetDtdFile(value.c_str()));
      return;
    }
    case kDsfForm: return ReadForm(pos);
    case kDsfAlias:
    case kDsfNote:
    case kDsfSearch: {
      std::u16string element;
      if (!ReadDsfParenthesised(pos, &element)) return;
      CTagValue* entry = elements_.Get(element);
      std::optional<std::u16string>& field = keyword == kDsfAlias ? entry->alias : keyword == kDsfNote ? entry->note : entry->search;
      // An empty value still sets the field, replacing an earlier text; WriteDsfElements later
      // leaves out fields that are empty or not set.
      field = ReadDsfValue(pos);
      return;
    }
    // Every keyword without a case of its own is read as an entity line: kDsfXChr goes to the X
    // list, any other to the Y list. XChr( 0x00e9 ) = "&eacute;" becomes the character 0x00e9, a
    // TAB and &eacute;.
    default: {
      if (!ExpectDsfChar(pos, u'(')) return;
      const std::int32_t m = NextDsfToken(pos);
      // A code of one digit is at most 9 and so below the 0x20 limit tested further down; it can
      // be turned away before it is converted.
      if (m < 2) return;
      const auto code = static_cast<char16_t>(ReadDsfInteger(pos, m, false) & 0xFFFF);
      pos += m;
      if (code < 0x20 || !ExpectDsfChar(pos, u')') || !ExpectDsfChar(pos, u'=')) return;
      const std::u16string entry = std::u16string(1, code) + u'\t' + ReadDsfValue(pos);
      // An empty value makes an entry of two units, which Add refuses because it wants three. The
      // answer is dropped, so such a line simply has no effect.
      static_cast<void>(entities_.Add(entry, keyword == kDsfXChr ? EntityList::kX : EntityList::kY));
      return;
    }
  }
}

// Takes the items of a Form line one after the other, separated by "+". An item is a catalogue
// function, with or without arguments, or one of the two level words; anything else is skipped up
// to the next "+", and the line ends when no token is left.
void CDSFReader::ReadForm(const char16_t*& pos) {
  std::u16string element;
  if (!ReadDsfParenthesised(pos, &element)) return;
  CTagValue* entry = elements_.Get(element);
  for (;;) {
    const std::int32_t n = NextDsfToken(pos);
    if (n <= 0) return;
    const std::u16string name(pos, static_cast<std::size_t>(n));
    pos += n;
    const std::int32_t fi = catalogue_.FindByName(name);
    if (fi < 0) {
      // The level words are looked at only after the catalogue, so a function of the same name
      // would come first. When both words occur, the later one decides the level.
      if (name == kParagraphWord) entry->level = kLevelParagraph;
      if (name == kPageWord) entry->level = kLevelPage;
      // A "+" found where a name should be is just passed over. Skipping to the following "+"
      // instead would lose the item between them, as with B in "A + + B + C".
      if (IsChar(name.c_str(), n, u'+')) continue;
      if (!SkipDsfToPlus(pos)) return;
      continue;
    }
    // The function is switched on before its arguments are looked at, so one written without
    // parentheses is assigned too and keeps the parameter values it has.
    entry->SetEnabled(fi, true);
    const std::int32_t m = NextDsfToken(pos);
    if (m <= 0) return;
    if (IsChar(pos, m, u'+')) {
      ++pos;
      continue;
    }
    if (IsChar(pos, m, u'(')) {
      ++pos;
      ReadArguments(pos, fi, entry);
    }
    if (!SkipDsfToPlus(pos)) return;
  }
}

// Arguments by position up to ")": an empty place keeps its parameter; a
// "+" ends the list (left for the caller to take).
void CDSFReader::ReadArguments(const char16_t*& pos, std::int32_t fi, CTagValue* entry) {
  // Only a comma moves the position j, and the first token at a position wins. With ( 1 2, 3 )
  // parameter 0 gets 1, the 2 is dropped and parameter 1 gets 3.
  std::int32_t j = 0;
  bool taken = false;
  for (;;) {
    const std::int32_t n = NextDsfToken(pos);
    if (n <= 0 || IsChar(pos, n, u'+')) return;
    if (IsChar(pos, n, u')')) {
      ++pos;
      return;
    }
    if (IsChar(pos, n, u',')) {
      ++pos;
      ++j;
      taken = false;
      continue;
    }
    // Arguments beyond the function's parameter count are read past without being stored, so a
    // list that is too long still ends at its ")".
    if (!taken && j < entry->ParamCount(fi)) {
      const std::int16_t kind = entry->Param(fi, j)->kind;
      if (kind == kParamText || kind == kParamTextChoice || kind == kParamFont) {
        entry->SetText(fi, j, *pos == u'"' ? UnquoteDsfValue(pos, n) : std::u16string(pos, static_cast<std::size_t>(n)));
      } else {
        const std::int32_t v = ReadDsfInteger(pos, n, false);
        // A check parameter holds just 0 or 1, so 5 in the file is stored as 1.
        entry->SetValue(fi, j, kind == kParamCheck ? (v != 0 ? 1 : 0) : v);
      }
    }
    taken = true;
    pos += n;
  }
}

// ---- The writer ----------------------------------------------------------

namespace {

// Hands the text over as UTF-16 with the low byte first: 0x0041 becomes the bytes 41 00. A write
// that succeeds but takes fewer bytes than given counts as failed.
bool Put(IStream& stream, std::u16string_view text) {
  if (text.empty()) return true;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  std::uint32_t written = 0;
  return platform::Succeeded(stream.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written)) &&
         written == bytes.size();
}

std::u16string Quoted(std::u16string_view value) {
  std::u16string out = u"\"";
  for (char16_t c : value) {
    if (c == u'"' || c == u'\\') out.push_back(u'\\');
    out.push_back(c);
  }
  return out + u"\"";
}

bool Section(IStream& stream, std::u16string_view title) {
  return Put(stream, u"\r\n#\r\n") && Put(stream, title) && Put(stream, u"\r\n#\r\n");
}

// Widens each char to one unit, which is right for ASCII only. The callers pass digits and the
// fixed text around an entity code.
std::u16string Ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// The Form line's items of an entry; empty when it has none to write.
std::u16string FormItems(const CTagValue& e, const CMavoAttr& catalogue) {
  std::vector<std::u16string> items;
  if (e.level == kLevelParagraph) items.emplace_back(kParagraphWord);
  if (e.level == kLevelPage) items.emplace_back(kPageWord);
  bool anyFunction = false;
  for (const CFormAssign& a : e.Assignments()) {
    // Assignments that are switched off, or whose function number the catalogue does not know, are
    // left out of the line.
    const CDSFFunction* f = catalogue.FunctionAt(a.function);
    if (!a.enabled || !f) continue;
    anyFunction = true;
    std::u16string item = f->name;
    if (!f->parameters.empty()) {
      item += u"( ";
      for (std::size_t j = 0; j < f->parameters.size(); ++j) {
        if (j) item += u", ";
        const CFormArg* arg = j < a.arguments.size() ? &a.arguments[j] : nullptr;
        const std::int16_t kind = f->parameters[j].kind;
        if (kind == kParamText || kind == kParamTextChoice || kind == kParamFont) {
          // A text argument that is not set writes nothing, but its comma stays, so the later ones
          // keep their positions: a missing text followed by 3 gives "( , 3 )", and ReadArguments
          // then leaves the first parameter alone. A missing number is written as 0.
          if (arg && arg->text) item += Quoted(*arg->text);
        } else {
          item += Ascii(std::to_string(arg ? arg->value : 0).c_str());
        }
      }
      item += u" )";
    }
    items.push_back(std::move(item));
  }
  // An element at paragraph or page level keeps its level without a
  // function: its level word alone makes its Form line.
  if (!anyFunction && items.empty()) return {};
  std::u16string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? u" + " : u"") + items[i];
  return out;
}

}  // namespace

bool WriteDsfItem(IStream& stream, std::u16string_view raw, const std::optional<std::u16string>& value, bool endLine) {
  if (!Put(stream, raw)) return false;
  if (value && !Put(stream, Quoted(*value))) return false;
  return !endLine || Put(stream, u"\r\n");
}

bool WriteDsfHeader(IStream& stream, const CDSFHeader& header) {
  // The chain stops at the first failed write, so after false the stream may already hold part of
  // the header.
  if (!Section(stream, u"#   DSF Info") || !WriteDsfItem(stream, u"NAME    = ", header.Heading(), true) ||
      !WriteDsfItem(stream, u"DTD     = ", header.Doctype(), true) ||
      !WriteDsfItem(stream, u"DTDFILE = ", header.DtdFile(), true) || !Section(stream, u"#   Init Text")) {
    return false;
  }
  for (const std::u16string& line : header.InitLines()) {
    if (!WriteDsfItem(stream, u"INIT    = ", line, true)) return false;
  }
  if (!Section(stream, u"#   Unknown Text")) return false;
  for (const std::u16string& line : header.UnrecognisedLines()) {
    if (!WriteDsfItem(stream, u"", line, true)) return false;
  }
  return true;
}

bool WriteDsfElements(IStream& stream, const CTagValueHolder& elements) {
  if (!Section(stream, u"#   Form")) return false;
  for (std::int32_t i = 0; i < elements.Count(); ++i) {
    const CTagValue& e = *elements.EntryAt(i);
    // Function numbers cannot be turned into names without a catalogue; no Form lines are written
    // then, while the other sections still follow.
    const std::u16string items = elements.Catalogue() ? FormItems(e, *elements.Catalogue()) : std::u16string();
    if (!items.empty() && !WriteDsfItem(stream, u"Form( " + e.Name() + u" ) = " + items, std::nullopt, true)) {
      return false;
    }
  }
  struct Texts {
    const char16_t* title;
    const char16_t* keyword;
    std::optional<std::u16string> CTagValue::*field;
  };
  // One loop serves the three sections, with a member pointer choosing the field. Each section
  // therefore runs through all the elements in holder order.
  const Texts texts[] = {{u"#   Alias", u"Alias( ", &CTagValue::alias},
                         {u"#   Note", u"Note( ", &CTagValue::note},
                         {u"#   Search", u"Search( ", &CTagValue::search}};
  for (const Texts& t : texts) {
    if (!Section(stream, t.title)) return false;
    for (std::int32_t i = 0; i < elements.Count(); ++i) {
      const CTagValue& e = *elements.EntryAt(i);
      const std::optional<std::u16string>& value = e.*t.field;
      if (!value || value->empty()) continue;
      if (!WriteDsfItem(stream, t.keyword + e.Name() + u" ) = ", value, true)) return false;
    }
  }
  return true;
}

bool WriteDsfEntities(IStream& stream, const CEntityHolder& entities) {
  if (!Section(stream, u"#  Entity Characters")) return false;
  for (const EntityList list : {EntityList::kX, EntityList::kY}) {
    for (std::int32_t i = 0; i < entities.Count(list); ++i) {
      const std::u16string entry = entities.EntryAt(list, i);
      char code[32];
      // An entry is the character, a TAB and the reference, so unit 0 gives the code and the
      // reference starts at unit 2. This relies on Add refusing shorter entries.
      std::snprintf(code, sizeof code, "0x%04x ) = ", static_cast<unsigned>(entry[0]));
      const std::u16string raw = (list == EntityList::kX ? u"XChr( " : u"YChr( ") + Ascii(code);
      if (!WriteDsfItem(stream, raw, entry.substr(2), true)) return false;
    }
  }
  return true;
}

}  // namespace mavo::sgml
