/*
 * Splits a DOCTYPE declaration into a flat list of tokens and turns such a list back into text.
 * The scanning helpers take a position and give the one after what they passed, or kNone when
 * something needed does not close. ExtractDeclaration cuts the declaration out of a larger text,
 * SetFromText or Build fills tokens_, and the Get methods and WriteDeclaration read from it.
 * First, Next and the Find methods share cursor_.
 */
#include "sgml-library/elements/doctype_declaration.h"

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/memory/global_block.h"

namespace mavo::sgml {

namespace {

using View = std::u16string_view;
constexpr std::size_t kNone = View::npos;
constexpr char16_t kOpen[] = u"<!DOCTYPE";
constexpr std::size_t kOpenLength = 9;

bool Sep(char16_t c) { return c == 9 || c == 10 || c == 13 || c == 32; }
bool Quote(char16_t c) { return c == 34 || c == 39; }
char16_t Up(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// The word at i without regard to case, followed by a separator.
bool KeywordAt(View t, std::size_t i, View word) {
  // The separator after the word has to exist too, so a word that ends the text does not match.
  // Only the text is raised to upper case, and only its ASCII letters; the word passed in must
  // already be upper case.
  if (i + word.size() >= t.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (Up(t[i + k]) != word[k]) return false;
  }
  return Sep(t[i + word.size()]);
}

bool CommentAt(View t, std::size_t i) { return i + 1 < t.size() && t[i] == u'-' && t[i + 1] == u'-'; }

// After the comment opened at i; none when it does not close.
std::size_t SkipComment(View t, std::size_t i) {
  // The search starts behind the opening dashes, or they would count as their own close. For
  // "--a--" at 0 the close is found at 3 and the answer is 5.
  const std::size_t close = t.find(u"--", i + 2);
  return close == kNone ? kNone : close + 2;
}

// From a quote to the next equal quote inclusive, or to the end.
std::size_t SkipLiteral(View t, std::size_t i) {
  const std::size_t close = t.find(t[i], i + 1);
  return close == kNone ? t.size() : close + 1;
}

// An identifier literal: comments inside are stepped over; it also stops,
// without its quote, at the end or at ">".
std::size_t ScanIdentifier(View t, std::size_t i) {
  std::size_t p = i + 1;
  while (p < t.size()) {
    if (t[p] == t[i]) return p + 1;
    // A literal with its closing quote forgotten ends here, so the ">" is left for the caller and
    // the declaration can still be completed.
    if (t[p] == u'>') return p;
    if (CommentAt(t, p)) {
      const std::size_t after = SkipComment(t, p);
      if (after == kNone) return t.size();
      p = after;
      continue;
    }
    ++p;
  }
  return p;
}

// From "[" to the first "]" outside literals and comments, inclusive; none
// when the text or an open comment ends first.
std::size_t SkipSubset(View t, std::size_t i) {
  std::size_t p = i + 1;
  while (p < t.size()) {
    if (t[p] == u']') return p + 1;
    // Literals are stepped over whole, so a "]" in quotes does not end the subset: for ["]"] the
    // answer is 5, past the last bracket.
    if (Quote(t[p])) {
      p = SkipLiteral(t, p);
    } else if (CommentAt(t, p)) {
      p = SkipComment(t, p);
      if (p == kNone) return kNone;
    } else {
      ++p;
    }
  }
  return kNone;
}

std::size_t SeparatorRun(View t, std::size_t i) {
  while (i < t.size() && Sep(t[i])) ++i;
  return i;
}

// One item: a literal, a run of separators, or characters up to ">" (not
// passed), the end, or past the next run of separators; none when a comment
// does not close.
std::size_t SkipItem(View t, std::size_t i) {
  // The caller must make sure that i is inside the text. Standing on ">" the answer is i itself,
  // so a loop over items has to deal with that character on its own.
  if (Quote(t[i])) return SkipLiteral(t, i);
  if (Sep(t[i])) return SeparatorRun(t, i);
  std::size_t p = i;
  while (p < t.size() && t[p] != u'>') {
    if (CommentAt(t, p)) {
      p = SkipComment(t, p);
      if (p == kNone) return kNone;
      continue;
    }
    if (Sep(t[p])) return SeparatorRun(t, p);
    ++p;
  }
  return p;
}

bool DeclarationAt(View t, std::size_t i) { return KeywordAt(t, i, kOpen); }

// Where the declaration starts; none when there is none.
std::size_t LocateDeclaration(View t) {
  std::size_t p = 0;
  while (p < t.size()) {
    // A declaration is looked for only where an item starts. SkipItem passes comments and literals
    // whole, so a DOCTYPE inside a comment is not taken for the real one.
    if (DeclarationAt(t, p)) return p;
    const std::size_t next = SkipItem(t, p);
    if (next == kNone) return kNone;
    p = next;
    // SkipItem does not pass ">", so without this step the loop would stay on it for ever.
    if (p < t.size() && t[p] == u'>') ++p;
  }
  return kNone;
}

// One token at i: its kind and end.
std::size_t ScanToken(View t, std::size_t i, DoctypeTokenKind& kind) {
  // At the end of the text kind is left as it was, so the answer has to be checked before kind is
  // used.
  if (i >= t.size()) return kNone;
  if (t[i] == u'>') {
    kind = DoctypeTokenKind::DeclarationEnd;
    return i + 1;
  }
  if (t[i] == u'[') {
    kind = DoctypeTokenKind::InternalSubset;
    // An open subset runs to the end of the text instead of failing; the caller then notices that
    // no ">" follows.
    const std::size_t end = SkipSubset(t, i);
    return end == kNone ? t.size() : end;
  }
  if (Sep(t[i]) || CommentAt(t, i)) {
    kind = DoctypeTokenKind::Separator;
    std::size_t p = i;
    while (p < t.size()) {
      if (Sep(t[p])) {
        ++p;
      } else if (CommentAt(t, p)) {
        p = SkipComment(t, p);
        if (p == kNone) return t.size();
      } else {
        break;
      }
    }
    return p;
  }
  kind = DoctypeTokenKind::OtherWord;
  std::size_t p = i;
  while (p < t.size() && !Sep(t[p]) && t[p] != u'>' && !CommentAt(t, p)) ++p;
  return p;
}

bool HasBoth(View s) { return s.find(u'"') != kNone && s.find(u'\'') != kNone; }

// The text as a literal by the quote rule; a text with both quotes is put in
// double quotes with its double quotes as character references, for the
// literal would end at its first one.
std::u16string Literal(View s) {
  if (HasBoth(s)) {
    std::u16string out = u"\"";
    for (char16_t c : s) {
      if (c == u'"') {
        out += u"&#34;";
      } else {
        out += c;
      }
    }
    return out + u"\"";
  }
  const std::size_t q = s.find_first_of(u"\"'");
  // Double quotes are the default, and single ones are used only around a text that holds a double
  // quote: it's becomes "it's", and a"b becomes 'a"b'.
  const char16_t quote = q != kNone && s[q] == u'"' ? u'\'' : u'"';
  return std::u16string(1, quote) + std::u16string(s) + std::u16string(1, quote);
}

std::u16string BlockText(platform::HGLOBAL block) { return std::u16string(platform::GlobalTextOf(block)); }

}  // namespace

void CDoctypeDeclaration::Clear() {
  tokens_.clear();
  cursor_ = 0;
}

const DoctypeToken* CDoctypeDeclaration::First() {
  cursor_ = 0;
  return tokens_.empty() ? nullptr : &tokens_[0];
}

const DoctypeToken* CDoctypeDeclaration::Next() {
  // At the last token the cursor stays put and further calls keep giving null. The pointers handed
  // out lead into tokens_, so they must not be used after the list has changed.
  if (cursor_ + 1 >= static_cast<std::int32_t>(tokens_.size())) return nullptr;
  return &tokens_[static_cast<std::size_t>(++cursor_)];
}

// Gives the first token of the kind and sets the cursor on it, so that Next goes on from there.
// When there is none the cursor does not move.
const DoctypeToken* CDoctypeDeclaration::Find(DoctypeTokenKind kind) {
  for (std::size_t i = 0; i < tokens_.size(); ++i) {
    if (tokens_[i].kind == kind) {
      cursor_ = static_cast<std::int32_t>(i);
      return &tokens_[i];
    }
  }
  return nullptr;
}

const DoctypeToken* CDoctypeDeclaration::FindKeyword() {
  for (std::size_t i = 0; i < tokens_.size(); ++i) {
    if (tokens_[i].kind == DoctypeTokenKind::SystemKeyword || tokens_[i].kind == DoctypeTokenKind::PublicKeyword) {
      cursor_ = static_cast<std::int32_t>(i);
      return &tokens_[i];
    }
  }
  return nullptr;
}

std::optional<std::u16string> CDoctypeDeclaration::ExtractDeclaration(View t) {
  const std::size_t start = LocateDeclaration(t);
  if (start == kNone) return std::nullopt;
  std::size_t p = start + kOpenLength;
  while (p < t.size()) {
    // The subset has to be skipped as a whole, because the declarations inside it have their own
    // ">". The "[" is seen only where an item starts, as it does after a separator.
    if (t[p] == u'[') {
      p = SkipSubset(t, p);
      if (p == kNone) return std::nullopt;
      continue;
    }
    if (t[p] == u'>') {
      // Found only with at least one character after it.
      if (p + 1 >= t.size()) return std::nullopt;
      return std::u16string(t.substr(start, p + 1 - start));
    }
    const std::size_t next = SkipItem(t, p);
    if (next == kNone) return std::nullopt;
    p = next;
  }
  return std::nullopt;
}

bool CDoctypeDeclaration::SetFromText(View declaration) {
  Clear();
  return ParseDeclaration(declaration);
}

// Adds tokens as it goes, and their texts joined give everything after the opening word,
// separators and comments included. RemoveFromText relies on this for its length. A false answer
// can leave the tokens read so far in the list, and text after the closing ">" is ignored.
bool CDoctypeDeclaration::ParseDeclaration(View t) {
  if (!DeclarationAt(t, 0)) return false;
  std::size_t p = kOpenLength;
  auto separator = [&] {
    if (p >= t.size() || !(Sep(t[p]) || CommentAt(t, p))) return false;
    DoctypeTokenKind kind{};
    const std::size_t end = ScanToken(t, p, kind);
    Add(DoctypeTokenKind::Separator, t.substr(p, end - p));
    p = end;
    return true;
  };
  // The first gap must be real separators; a comment before the name is refused by the check on
  // the name's kind.
  if (p >= t.size() || !Sep(t[p])) return false;
  const std::size_t run = SeparatorRun(t, p);
  Add(DoctypeTokenKind::Separator, t.substr(p, run - p));
  p = run;
  DoctypeTokenKind kind{};
  const std::size_t nameEnd = ScanToken(t, p, kind);
  if (nameEnd == kNone || kind != DoctypeTokenKind::OtherWord || nameEnd == p) return false;
  Add(DoctypeTokenKind::DocumentTypeName, t.substr(p, nameEnd - p));
  p = nameEnd;
  if (p < t.size() && t[p] != u'>') {
    // A comment directly after the name is refused, though one may follow once a separator has
    // been read.
    if (!Sep(t[p]) || !separator()) return false;
    bool keyword = false;
    if (KeywordAt(t, p, u"SYSTEM")) {
      Add(DoctypeTokenKind::SystemKeyword, t.substr(p, 6));
      p += 6;
      keyword = true;
    } else if (KeywordAt(t, p, u"PUBLIC")) {
      Add(DoctypeTokenKind::PublicKeyword, t.substr(p, 6));
      p += 6;
      if (!separator()) return false;
      // PUBLIC needs its identifier, while SYSTEM may stand without one.
      if (p >= t.size() || !Quote(t[p])) return false;
      const std::size_t end = ScanIdentifier(t, p);
      Add(DoctypeTokenKind::PublicIdentifier, t.substr(p, end - p));
      p = end;
      keyword = true;
    }
    // This also takes the gap before "[" or ">" when no system identifier follows.
    if (keyword && separator()) {
      if (p < t.size() && Quote(t[p])) {
        const std::size_t end = ScanIdentifier(t, p);
        Add(DoctypeTokenKind::SystemIdentifier, t.substr(p, end - p));
        p = end;
        static_cast<void>(separator());
      }
    }
    if (p < t.size() && t[p] == u'[') {
      const std::size_t end = ScanToken(t, p, kind);
      Add(DoctypeTokenKind::InternalSubset, t.substr(p, end - p));
      p = end;
    }
    static_cast<void>(separator());
  }
  if (p >= t.size() || t[p] != u'>') return false;
  Add(DoctypeTokenKind::DeclarationEnd, u">");
  return true;
}

// Makes the tokens of a declaration without a subset. The separator comes first because
// GetDeclarationText puts the tokens straight after the opening word. A null name gives an empty
// name token, and the identifier is stored as passed, with or without quotes.
bool CDoctypeDeclaration::Build(const char16_t* name, const char16_t* keyword, const char16_t* identifier) {
  Clear();
  Add(DoctypeTokenKind::Separator, u" ");
  Add(DoctypeTokenKind::DocumentTypeName, name ? name : u"");
  if (keyword) {
    Add(DoctypeTokenKind::Separator, u" ");
    std::u16string up(keyword);
    for (char16_t& c : up) c = Up(c);
    const bool system = up == u"SYSTEM";
    if (system || up == u"PUBLIC") {
      Add(system ? DoctypeTokenKind::SystemKeyword : DoctypeTokenKind::PublicKeyword, up);
      if (identifier) {
        Add(DoctypeTokenKind::Separator, u" ");
        Add(system ? DoctypeTokenKind::SystemIdentifier : DoctypeTokenKind::PublicIdentifier, identifier);
      }
    }
  }
  Add(DoctypeTokenKind::DeclarationEnd, u">");
  return true;
}

// The place is searched for in the text, but the length comes from the tokens, so they must have
// been read from this same declaration. For "<!DOCTYPE book>" that is 9 + 1 + 4 + 1 = 15 units.
// The line ends right after it go as well.
void CDoctypeDeclaration::RemoveFromText(std::u16string& text) const {
  if (tokens_.empty()) return;
  const std::size_t start = LocateDeclaration(text);
  if (start == kNone) return;
  std::size_t length = kOpenLength;
  for (const DoctypeToken& t : tokens_) length += t.text.size();
  std::size_t end = std::min(start + length, text.size());
  while (end < text.size() && (text[end] == u'\r' || text[end] == u'\n')) ++end;
  text.erase(start, end - start);
}

std::optional<std::u16string> CDoctypeDeclaration::GetExternalIdentifierText() const {
  const DoctypeToken* keyword = nullptr;
  const DoctypeToken* pub = nullptr;
  const DoctypeToken* sys = nullptr;
  for (const DoctypeToken& t : tokens_) {
    if (!keyword && (t.kind == DoctypeTokenKind::SystemKeyword || t.kind == DoctypeTokenKind::PublicKeyword)) keyword = &t;
    if (!pub && t.kind == DoctypeTokenKind::PublicIdentifier) pub = &t;
    if (!sys && t.kind == DoctypeTokenKind::SystemIdentifier) sys = &t;
  }
  if (!keyword) return std::nullopt;
  std::u16string out = keyword->text.substr(0, 6);
  // The public identifier comes before the system one, whatever their order in the list.
  for (const DoctypeToken* id : {pub, sys}) {
    if (!id) continue;
    out += u' ';
    // Parsed identifiers still carry their quotes and are copied as they are; one given to Build
    // without quotes gets them here.
    out += !id->text.empty() && Quote(id->text[0]) ? id->text : u"\"" + id->text + u"\"";
  }
  return out;
}

std::optional<std::u16string> CDoctypeDeclaration::GetHeadText() const {
  const DoctypeToken* name = nullptr;
  for (const DoctypeToken& t : tokens_) {
    if (t.kind == DoctypeTokenKind::DocumentTypeName) {
      name = &t;
      break;
    }
  }
  if (!name) return std::nullopt;
  std::u16string head = name->text;
  // Gives the name and external identifier with single spaces between them, such as book SYSTEM
  // "book.dtd"; the subset and any comments are left out.
  if (const std::optional<std::u16string> id = GetExternalIdentifierText()) head += u" " + *id;
  return head;
}

std::optional<std::u16string> CDoctypeDeclaration::GetDeclarationText() const {
  if (tokens_.empty()) return std::nullopt;
  // The opening word is not a token, so it comes back in upper case even if it was read in lower
  // case.
  std::u16string out = kOpen;
  for (const DoctypeToken& t : tokens_) {
    out += t.text;
    if (t.kind == DoctypeTokenKind::DeclarationEnd) break;
  }
  return out;
}

// Writes the head from the tokens, but makes the subset anew from the DTD's entities; an
// InternalSubset token is not used. Without a name there is nothing to write, which counts as
// success. False means that a write failed.
bool CDoctypeDeclaration::WriteDeclaration(const DoctypeWrite& write, ovmavo::ISGMLParserAccess* dtd) const {
  constexpr std::int32_t kAdded = 0x1000;
  const std::optional<std::u16string> head = GetHeadText();
  if (!head) return true;
  if (!write(u"<!DOCTYPE ") || !write(*head)) return false;
  platform::HGLOBAL names = nullptr;
  const std::int32_t count = dtd ? dtd->GetEntityList(&names) : 0;
  if (count <= 0) {
    platform::GlobalFree(names);
    return write(u">\r\n");
  }
  // The bracket is opened as soon as the list has names, even if the filter below then lets none
  // of them through.
  bool ok = write(u"\r\n[\r\n");
  std::u16string_view list = platform::GlobalTextOf(names);
  const auto* units = names ? static_cast<const char16_t*>(platform::GlobalLock(names)) : nullptr;
  const std::size_t size = names ? platform::GlobalSize(names) / sizeof(char16_t) : 0;
  std::size_t at = 0;
  // The names lie one after another, each with its terminator: after "ab" at 0 the next starts at
  // 3. Both the count and the block size bound the walk, and a failed write ends it.
  for (std::int32_t i = 0; ok && units && i < count && at < size; ++i) {
    const std::u16string name(units + at);
    at += name.size() + 1;
    std::int32_t type = 0;
    platform::HGLOBAL text = nullptr;
    platform::HGLOBAL second = nullptr;
    // Only entities with kAdded in the bits 0xF000 are written. The bits 0xF00 choose the form and
    // the low byte the data kind: 0x1102 gives CDATA with a literal, 0x1209 gives SYSTEM with
    // NDATA.
    if (dtd->GetGeneralEntity(name.c_str(), &type, &text, &second) == 0 && (type & 0xF000) == kAdded) {
      std::u16string line = u"<!ENTITY " + name;
      const std::int32_t kind = type & 0xFF;
      const std::u16string value = BlockText(text);
      switch (type & 0xF00) {
        case 0x100: {
          static const char16_t* const kInternal[] = {u"", u"", u" CDATA", u" SDATA", u" PI",
                                                      u" STARTTAG", u" ENDTAG", u" MS", u" MD"};
          // The range check keeps the index inside the table; kinds outside it get no keyword.
          if (kind >= 2 && kind <= 8) line += kInternal[kind];
          line += u" " + Literal(value);
          break;
        }
        case 0x200:
        case 0x300: {
          line += (type & 0xF00) == 0x200 ? u" SYSTEM " : u" PUBLIC ";
          line += Literal(value);
          if (kind == 2 || kind == 3 || kind == 9) {
            line += kind == 2 ? u" CDATA" : kind == 3 ? u" SDATA" : u" NDATA";
            if (second) {
              const std::u16string notation = BlockText(second);
              line += u" " + notation;
            }
          } else if (kind == 10) {
            line += u" SUBDOC";
          }
          break;
        }
        default: break;
      }
      ok = write(line + u">\r\n");
    }
    // Both blocks belong to this method once fetched, so they are freed on each pass, including
    // for entities that were filtered out or could not be written.
    platform::GlobalFree(text);
    platform::GlobalFree(second);
  }
  static_cast<void>(list);
  platform::GlobalFree(names);
  return ok && write(u"]") && write(u">\r\n");
}

}  // namespace mavo::sgml
