/*
 * Splits, joins, escapes and reads the small texts of a fixed form, tests paths against a folder,
 * and asks the SGML parser what an element may hold. The text routines keep no state: they take
 * views and, where a longer text is read piece by piece, a position that the caller passes back in
 * for the next read. ParseDoctype takes apart what a strict ComposeDoctype puts together, and
 * UnescapeText undoes EscapeText, also inside ReadQuoted. AskParser and MayRepeatIn copy the
 * parser's answers out of global memory blocks and free the blocks, so callers hold plain strings.
 */
#include "sgml-ui/fixedform/fixed_form_text.h"

#include <filesystem>
#include <system_error>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/makers/sgml_parser_library.h"
#include "platform/memory/global_block.h"
#include "sgml-ui/common/sgml_paths.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsFolderSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The folder, compared without case and with either separator, begins the
// path; the rest of the path then.
std::optional<std::u16string_view> AfterFolder(std::u16string_view path, std::u16string_view folder) {
  // An empty folder matches nothing, so when the database folder is unknown no path counts as
  // lying in it.
  if (folder.empty() || path.size() < folder.size()) return std::nullopt;
  for (std::size_t i = 0; i < folder.size(); ++i) {
    const char16_t a = path[i], b = folder[i];
    if (IsFolderSeparator(a) && IsFolderSeparator(b)) continue;
    // CompareWideNoCase takes terminated strings, so each unit gets a small buffer of its own.
    const char16_t x[2] = {a, 0}, y[2] = {b, 0};
    if (CompareWideNoCase(x, y) != 0) return std::nullopt;
  }
  return path.substr(folder.size());
}

std::size_t UpToBlank(std::u16string_view text, std::size_t pos) {
  while (pos < text.size() && !IsBlank(text[pos])) ++pos;
  return pos;
}

}  // namespace

std::size_t SkipBlanks(std::u16string_view text, std::size_t pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

std::u16string_view FileExtension(std::u16string_view path) {
  const std::size_t dot = path.rfind(u'.');
  return dot == std::u16string_view::npos ? std::u16string_view() : path.substr(dot + 1);
}

std::u16string_view NameAfterBackslash(std::u16string_view path) {
  const std::size_t at = path.find_last_of(u"\\/");
  return at == std::u16string_view::npos ? path : path.substr(at + 1);
}

bool FileExists(std::u16string_view path) {
  if (path.empty()) return false;
  // With an error code the query reports no exception of its own; a path that cannot be examined
  // counts as missing.
  std::error_code ec;
  return std::filesystem::exists(HostPath(path), ec);
}

// The folder has to end in its separator: with "C:\db\" the path "C:\db\a.dsf" leaves "a.dsf" and
// is direct, while "C:\db" leaves "\a.dsf", which counts as a subfolder path.
bool IsDirectlyInFolder(std::u16string_view path, std::u16string_view folder) {
  const auto rest = AfterFolder(path, folder);
  return rest && rest->find_first_of(u"\\/") == std::u16string_view::npos;
}

bool IsInSubfolder(std::u16string_view path, std::u16string_view folder) {
  const auto rest = AfterFolder(path, folder);
  return rest && rest->find_first_of(u"\\/") != std::u16string_view::npos;
}

// Takes the three parts in turn: BOOK PUBLIC "abc" gives the name BOOK, the kind "0" and the
// identifier abc. Each part must be there, but an unknown keyword yields the kind "9" rather than
// a failure.
std::optional<FixedFormDoctype> ParseDoctype(std::u16string_view text) {
  FixedFormDoctype d;
  std::size_t p = SkipBlanks(text, 0);
  // Only blanks and tabs separate the parts, so a line feed or another control character here
  // makes the text unusable.
  if (p >= text.size() || text[p] <= u' ') return std::nullopt;
  std::size_t end = UpToBlank(text, p);
  d.name = text.substr(p, end - p);
  if (end >= text.size()) return std::nullopt;
  p = SkipBlanks(text, end);
  end = UpToBlank(text, p);
  const std::u16string keyword(text.substr(p, end - p));
  if (end >= text.size()) return std::nullopt;
  p = SkipBlanks(text, end);
  if (p >= text.size() || text[p] <= u' ') return std::nullopt;
  if (text[p] == u'"' || text[p] == u'\'') {
    const char16_t quote = text[p];
    const std::size_t close = text.find(quote, p + 1);
    // Without a closing quote the rest of the text is taken; whatever follows a closing quote is
    // ignored.
    d.identifier = text.substr(p + 1, close == std::u16string_view::npos ? std::u16string_view::npos : close - p - 1);
  } else {
    d.identifier = text.substr(p, UpToBlank(text, p) - p);
  }
  d.kind = CompareWideNoCase(keyword.c_str(), u"PUBLIC") == 0   ? u"0"
           : CompareWideNoCase(keyword.c_str(), u"SYSTEM") == 0 ? u"1"
                                                                 : u"9";
  return d;
}

std::optional<std::u16string> ComposeDoctype(std::u16string_view name, std::u16string_view kind,
                                             std::u16string_view identifier, bool strict) {
  // Without strict the missing parts are left out, and a kind such as "9" adds no keyword: BOOK,
  // "9" and abc give BOOK "abc".
  if (strict && (name.empty() || identifier.empty() || (kind != u"0" && kind != u"1"))) return std::nullopt;
  std::u16string out(name);
  if (!kind.empty()) {
    if (kind == u"0") out += u" PUBLIC";
    if (kind == u"1") out += u" SYSTEM";
  }
  if (!identifier.empty()) out += u" \"" + std::u16string(identifier) + u"\"";
  return out;
}

std::u16string EscapeText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (const char16_t c : text) {
    if (c == u'"' || c == u'\\' || c == u']') out.push_back(u'\\');
    out.push_back(c);
  }
  return out;
}

std::u16string UnescapeText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Stepping over the backslash first lets the copy below take even a second backslash
    // literally; one that ends the text is dropped.
    if (text[i] == u'\\' && i + 1 < text.size()) ++i;
    else if (text[i] == u'\\') break;
    out.push_back(text[i]);
  }
  return out;
}

std::u16string ReadToken(std::u16string_view text, std::size_t* pos) {
  const std::size_t from = std::min(*pos, text.size());
  // A tab does not end a token, and two blanks in a row yield an empty token between them.
  const std::size_t end = text.find(u' ', from);
  if (end == std::u16string_view::npos) {
    *pos = text.size();
    return std::u16string(text.substr(from));
  }
  *pos = end + 1;
  return std::u16string(text.substr(from, end - from));
}

// Reading "a\"b" c from position 0 gives a"b and leaves the position at 7, on the c.
std::u16string ReadQuoted(std::u16string_view text, std::size_t* pos) {
  std::size_t p = std::min(*pos, text.size());
  std::u16string copy;
  if (p < text.size() && text[p] == u'"') {
    ++p;
    while (p < text.size() && text[p] != u'"') {
      // An escape is copied together with its character, so an escaped quote does not end the
      // text; UnescapeText removes the backslashes afterwards.
      if (text[p] == u'\\' && p + 1 < text.size()) copy.push_back(text[p++]);
      copy.push_back(text[p++]);
    }
  }
  *pos = p + 1 < text.size() ? p + 2 : p;
  return UnescapeText(copy);
}

bool EntityReferencesClosed(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'&') continue;
    std::size_t j = i + 1;
    for (; j < text.size() && text[j] != u';'; ++j) {
      const char16_t c = text[j];
      if (c == u'\n' || c == u'"' || c == u'&' || c == u'<' || c == u'>') return false;
    }
    // A bare "&" with no ";" up to the end fails too, as in "a & b".
    if (j >= text.size()) return false;
    i = j;
  }
  return true;
}

std::int32_t ElementClass(std::int32_t answer) { return answer >= 1 && answer <= 5 ? 100 + answer : -1; }

ElementAnswer AskParser(ovmavo::ISGMLParserAccess* parser, std::u16string_view path, std::int32_t flags) {
  ElementAnswer a;
  if (!parser) return a;
  const std::u16string text(path);
  platform::HGLOBAL list = nullptr;
  std::int32_t extra = 0;
  a.cls = ElementClass(parser->QueryAvailTag(text.c_str(), &list, &extra, flags));
  // Without a block the list stays nullopt, which callers can tell from an empty list.
  if (list) {
    a.list = std::u16string(platform::GlobalTextOf(list));
    platform::GlobalFree(list);
  }
  return a;
}

namespace {

bool IsNameUnit(char16_t c) { return c > u' ' && c != u'(' && c != u')' && c != u'|' && c != u',' && c != u'&' && c != u'+' && c != u'*' && c != u'?'; }

// After the group that holds pos closes: whether "+" or "*" follows.
bool GroupRepeats(std::u16string_view model, std::size_t pos) {
  std::int32_t depth = 0;
  for (; pos < model.size(); ++pos) {
    if (model[pos] == u'(') ++depth;
    // A ")" met at depth 0 closes the group that holds pos, also when pos stands on it; groups
    // opened on the way are counted out first.
    if (model[pos] == u')' && depth-- == 0) break;
  }
  pos = SkipBlanks(model, pos + 1);
  return pos < model.size() && (model[pos] == u'+' || model[pos] == u'*');
}

}  // namespace

bool MayRepeatIn(ovmavo::ISGMLParserAccess* parser, std::u16string_view element, std::u16string_view parent) {
  if (!parser) return false;
  const std::u16string name(parent);
  platform::SgmlTagInfo info{};
  platform::HGLOBAL block = nullptr;
  if (parser->GetTagInfo(name.c_str(), &info) != 0 || parser->GetTagItem(info.tagId, &block) != 0 || !block) {
    platform::GlobalFree(block);
    return false;
  }
  const std::u16string model(platform::GlobalTextOf(block));
  platform::GlobalFree(block);
  for (std::size_t p = 0; p < model.size();) {
    // A comma before the element means that it stands later in a sequence, so b in (a,b+) answers
    // false.
    if (model[p] == u',') return false;
    if (!IsNameUnit(model[p])) {
      ++p;
      continue;
    }
    std::size_t end = p;
    while (end < model.size() && IsNameUnit(model[end])) ++end;
    // Names are compared whole, so para is not found in para1, and the first match alone decides.
    if (std::u16string_view(model).substr(p, end - p) != element) {
      p = end;
      continue;
    }
    const std::size_t next = SkipBlanks(model, end);
    if (next >= model.size()) return false;
    if (model[next] == u'+' || model[next] == u'*') return true;
    if (model[next] == u',') return false;
    if (model[next] == u')') return GroupRepeats(model, next);
    // after a "|" the group's end or an inner group's start decides
    const std::size_t stop = model.find_first_of(u"()", next);
    // In (a|b)+ the search from the "|" stops at ")" and the "+" behind it answers true; in
    // (a|(b,c))* it stops at the inner "(" and answers false.
    if (stop == std::u16string::npos || model[stop] == u'(') return false;
    return GroupRepeats(model, stop);
  }
  return false;
}

bool TakesCharacterData(ovmavo::ISGMLParserAccess* parser, std::u16string_view name) {
  const ElementAnswer a = AskParser(parser, u"<" + std::u16string(name));
  return a.cls == 102 || a.cls == 103 || (a.cls == 101 && a.list && a.list->compare(0, 2, u"<#") == 0);
}

}  // namespace mavo::sgml
