/*
 * Turns HTML text into one flat UTF-16 text plus records that point into it by position:
 * paragraphs, formatting runs, links, tables and embedded objects. Reader::Read walks the input
 * once, handing text to Text, tags to Start or End, and elements with unparsed content to
 * RawElement. Block tags mostly just change state; a paragraph opens when the first character or
 * object arrives and takes that state then. What is still open at the end of input is closed
 * there, and image maps are resolved last. Apart from the reader, a mutex-guarded table hands out
 * numeric handles for shared tag data.
 */
#include "platform/makers/html_markup_reader.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

namespace mavo::platform {
namespace {

// Takes up a position of its own in the flat text: "ab" starting at 0 gives a paragraph with first
// 0 and last 2.
constexpr char16_t kParagraphEnd = 10;
// Limits the inline, alignment and list stacks; an opening tag beyond it isn't pushed.
constexpr std::size_t kMaxNesting = 64;

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::u16string UpperCase(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) c = Upper(c);
  return out;
}

std::u16string LowerCase(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) c = Lower(c);
  return out;
}

// Folds ASCII letters only, so the result doesn't depend on a locale. The length check comes
// first, which keeps s[at + i] in range.
bool StartsWithNoCase(std::u16string_view s, std::size_t at, std::u16string_view what) {
  if (at + what.size() > s.size()) return false;
  for (std::size_t i = 0; i < what.size(); ++i) {
    if (Upper(s[at + i]) != Upper(what[i])) return false;
  }
  return true;
}

std::size_t FindNoCase(std::u16string_view s, std::size_t from, std::u16string_view what) {
  for (std::size_t i = from; i + what.size() <= s.size(); ++i) {
    if (StartsWithNoCase(s, i, what)) return i;
  }
  return std::u16string_view::npos;
}

std::u16string Trim(std::u16string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && IsSpace(s[a])) ++a;
  while (b > a && IsSpace(s[b - 1])) --b;
  return std::u16string(s.substr(a, b - a));
}

// Units a text may carry into a document: controls would read as the text's
// own structure (tags, elements), so they go.
bool IsTextUnit(char16_t c) { return c >= 0x20 && c != 0xFFFF && c != 0xFFFE && c != kHtmlObjectUnit; }

// Code points above 0xFFFF become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which gives
// 0xD83D and 0xDE00. Zero, lone surrogates and values past 0x10FFFF become U+FFFD.
void AppendCodePoint(std::u16string& out, std::uint32_t cp) {
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    out += u'\uFFFD';
  } else if (cp >= 0x10000) {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  } else {
    out += static_cast<char16_t>(cp);
  }
}

// Character references; an unknown one stays as written.
std::u16string DecodeEntities(std::u16string_view s) {
  // Names match by exact case, so "&AMP;" stays as written.
  static constexpr std::pair<std::u16string_view, char16_t> kNamed[] = {
      {u"amp", u'&'},     {u"lt", u'<'},     {u"gt", u'>'},       {u"quot", u'"'},
      {u"apos", u'\''},   {u"nbsp", 0x00A0}, {u"copy", 0x00A9},   {u"reg", 0x00AE},
      {u"yen", 0x00A5},   {u"times", 0x00D7}, {u"divide", 0x00F7}, {u"middot", 0x00B7}};
  std::u16string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != u'&') {
      out += s[i];
      continue;
    }
    const std::size_t semi = s.find(u';', i + 1);
    // At most nine units may stand between the ampersand and the semicolon; otherwise the
    // ampersand is plain text and a distant semicolon isn't taken for its end.
    if (semi == std::u16string_view::npos || semi - i > 10) {
      out += s[i];
      continue;
    }
    const std::u16string_view name = s.substr(i + 1, semi - i - 1);
    bool done = false;
    if (name.size() > 1 && name[0] == u'#') {
      std::uint32_t cp = 0;
      const bool hex = name[1] == u'x' || name[1] == u'X';
      // At least one digit is needed: "&#x;" has none and stays as written.
      bool ok = name.size() > (hex ? 2u : 1u);
      for (std::size_t k = hex ? 2 : 1; k < name.size() && ok; ++k) {
        const char16_t c = name[k];
        std::uint32_t d = 0;
        if (c >= u'0' && c <= u'9') {
          d = c - u'0';
        } else if (hex && Lower(c) >= u'a' && Lower(c) <= u'f') {
          d = Lower(c) - u'a' + 10;
        } else {
          ok = false;
        }
        // Sticks at 0x110000, one past the last code point, so a long run of digits can't wrap
        // round to a valid character; AppendCodePoint then writes U+FFFD.
        cp = std::min<std::uint32_t>(cp * (hex ? 16 : 10) + d, 0x110000);
      }
      if (ok) {
        AppendCodePoint(out, cp);
        done = true;
      }
    } else {
      for (const auto& [n, c] : kNamed) {
        if (n == name) {
          out += c;
          done = true;
          break;
        }
      }
    }
    if (done) {
      // The loop's own step then passes the semicolon. When nothing matched, only the ampersand is
      // written and the units after it are read again as ordinary text.
      i = semi;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Attribute names are upper-case keys and their values have character references decoded; markup
// and attributeText keep the source spelling.
struct Tag {
  std::u16string name;  // upper case
  bool closing = false;
  std::map<std::u16string, std::u16string> attributes;
  std::u16string markup;  // as written
  std::u16string attributeText;
};

// Reads the tag at s[at] ('<'); the position after it, or nullopt when no
// tag starts there.
std::optional<std::size_t> ReadTag(std::u16string_view s, std::size_t at, Tag& tag) {
  std::size_t i = at + 1;
  tag = Tag{};
  if (i < s.size() && s[i] == u'/') {
    tag.closing = true;
    ++i;
  }
  // A '<' with no letter after it, or after its slash, is text, as in "a < b" or "<3".
  if (i >= s.size() || !IsLetter(s[i])) return std::nullopt;
  const std::size_t nameStart = i;
  while (i < s.size() && !IsSpace(s[i]) && s[i] != u'>' && s[i] != u'/') ++i;
  tag.name = UpperCase(s.substr(nameStart, i - nameStart));
  const std::size_t attributesStart = i;
  std::size_t attributesEnd = i;
  while (i < s.size() && s[i] != u'>') {
    while (i < s.size() && (IsSpace(s[i]) || s[i] == u'/')) ++i;
    // Slashes between attributes were skipped with the spaces, so a self-closing BR reads as a
    // plain BR.
    if (i >= s.size() || s[i] == u'>') break;
    const std::size_t n0 = i;
    while (i < s.size() && !IsSpace(s[i]) && s[i] != u'>' && s[i] != u'=') ++i;
    std::u16string name = UpperCase(s.substr(n0, i - n0));
    while (i < s.size() && IsSpace(s[i])) ++i;
    std::u16string value;
    if (i < s.size() && s[i] == u'=') {
      ++i;
      while (i < s.size() && IsSpace(s[i])) ++i;
      if (i < s.size() && (s[i] == u'"' || s[i] == u'\'')) {
        // Inside quotes a '>' belongs to the value. Without a closing quote the value runs to the
        // end of the input.
        const char16_t quote = s[i++];
        const std::size_t v0 = i;
        while (i < s.size() && s[i] != quote) ++i;
        value = DecodeEntities(s.substr(v0, i - v0));
        if (i < s.size()) ++i;
      } else {
        // An unquoted value stops only at a space or '>', so the slashes of a path stay in it.
        const std::size_t v0 = i;
        while (i < s.size() && !IsSpace(s[i]) && s[i] != u'>') ++i;
        value = DecodeEntities(s.substr(v0, i - v0));
      }
    }
    // The first of two equal attributes wins. A stray '=' gives an empty name, which is dropped,
    // but the branch above has moved past it, so the loop still advances.
    if (!name.empty() && !tag.attributes.contains(name)) tag.attributes.emplace(std::move(name), std::move(value));
    // Set after each attribute, which keeps a trailing slash before the '>' out of attributeText.
    attributesEnd = i;
  }
  tag.attributeText = Trim(s.substr(attributesStart, attributesEnd - attributesStart));
  // A tag cut off by the end of the input still counts and ends there.
  const std::size_t end = i < s.size() ? i + 1 : s.size();
  tag.markup = std::u16string(s.substr(at, end - at));
  return end;
}

// A missing attribute and an empty one both give an empty string; HasAttribute tells them apart.
// Names must be passed in upper case, as ReadTag stores them.
std::u16string Attribute(const Tag& tag, std::u16string_view name) {
  auto it = tag.attributes.find(std::u16string(name));
  return it == tag.attributes.end() ? std::u16string() : it->second;
}

bool HasAttribute(const Tag& tag, std::u16string_view name) { return tag.attributes.contains(std::u16string(name)); }

// The outer sides a table's FRAME draws; a value not known draws all four.
std::uint8_t FrameSides(std::u16string_view value) {
  using namespace html_frame;
  // Compared in upper case; StartTable trims and folds the value first.
  static constexpr std::pair<std::u16string_view, std::uint8_t> kFrames[] = {
      {u"VOID", 0},           {u"ABOVE", kTop},         {u"BELOW", kBottom},     {u"HSIDES", kTop | kBottom},
      {u"LHS", kLeft},        {u"RHS", kRight},         {u"VSIDES", kLeft | kRight}};
  for (const auto& [name, sides] : kFrames) {
    if (name == value) return sides;
  }
  return kAll;
}

// Reads a leading integer and ignores the rest: "50%" gives 50, "-3px" gives -3, and "abc" or a
// lone sign gives the fallback.
std::int32_t Number(std::u16string_view s, std::int32_t fallback) {
  std::size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
  if (i >= s.size() || s[i] < u'0' || s[i] > u'9') return fallback;
  std::int64_t v = 0;
  // The magnitude sticks at 1000000, so no count of digits can overflow.
  for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) v = std::min<std::int64_t>(v * 10 + (s[i] - u'0'), 1000000);
  return static_cast<std::int32_t>(negative ? -v : v);
}

// "#RRGGBB", "RRGGBB" or a colour name as 0x00BBGGRR; -1 when unreadable.
std::int32_t Colour(std::u16string_view value) {
  // These values are 0xRRGGBB; the swap to the returned order happens at the end for names and
  // digits alike.
  static constexpr std::pair<std::u16string_view, std::uint32_t> kNames[] = {
      {u"black", 0x000000}, {u"white", 0xFFFFFF}, {u"red", 0xFF0000},   {u"green", 0x008000},
      {u"blue", 0x0000FF},  {u"yellow", 0xFFFF00}, {u"gray", 0x808080}, {u"silver", 0xC0C0C0},
      {u"maroon", 0x800000}, {u"navy", 0x000080}, {u"purple", 0x800080}, {u"olive", 0x808000},
      {u"teal", 0x008080},  {u"lime", 0x00FF00},  {u"aqua", 0x00FFFF},  {u"fuchsia", 0xFF00FF}};
  std::u16string v = LowerCase(Trim(value));
  std::optional<std::uint32_t> rgb;
  for (const auto& [name, c] : kNames) {
    if (name == v) rgb = c;
  }
  if (!rgb) {
    if (!v.empty() && v[0] == u'#') v.erase(0, 1);
    // Exactly six digits are required after the optional '#', so "#FFF" and an empty value give
    // -1.
    if (v.size() != 6) return -1;
    std::uint32_t x = 0;
    for (char16_t c : v) {
      if (c >= u'0' && c <= u'9') {
        x = x * 16 + (c - u'0');
      } else if (c >= u'a' && c <= u'f') {
        x = x * 16 + (c - u'a' + 10);
      } else {
        return -1;
      }
    }
    rgb = x;
  }
  const std::uint32_t r = (*rgb >> 16) & 0xFF, g = (*rgb >> 8) & 0xFF, b = *rgb & 0xFF;
  // Red and blue trade places: navy, 0x000080, becomes 0x00800000. The top byte stays zero, so no
  // real colour can equal the -1 used for unreadable ones.
  return static_cast<std::int32_t>(r | (g << 8) | (b << 16));
}

// Callers that pass 0 as the fallback use it for "not stated", which leaves the choice to an
// enclosing DIV or CENTER.
std::int32_t Alignment(std::u16string_view value, std::int32_t fallback) {
  const std::u16string v = LowerCase(Trim(value));
  if (v == u"center" || v == u"middle") return html_para::kCentre;
  if (v == u"right") return html_para::kRight;
  if (v == u"left") return html_para::kLeft;
  return fallback;
}

// Tags that read as part of the document's structure; any other tag in the
// body is kept as markup.
bool IsKnownTag(std::u16string_view n) {
  // Start and End ask this last. A listed name that gets that far has no effect of its own and is
  // dropped, while its content is still read.
  static constexpr std::u16string_view kKnown[] = {
      u"HTML", u"HEAD", u"BODY", u"TITLE", u"META", u"LINK", u"BASE", u"P", u"H1", u"H2", u"H3", u"H4", u"H5",
      u"H6", u"ADDRESS", u"DIV", u"CENTER", u"BLOCKQUOTE", u"PRE", u"UL", u"OL", u"DL", u"DIR", u"MENU", u"LI",
      u"DT", u"DD", u"TABLE", u"TR", u"TD", u"TH", u"CAPTION", u"THEAD", u"TBODY", u"TFOOT", u"BR", u"HR", u"A",
      u"IMG", u"FONT", u"B", u"CITE", u"CODE", u"DFN", u"EM", u"I", u"KBD", u"SAMP", u"STRIKE", u"S", u"STRONG",
      u"SUP", u"SUB", u"TT", u"U", u"VAR", u"SCRIPT", u"STYLE", u"MAP", u"AREA", u"EMBED", u"APPLET", u"PARAM",
      u"MARQUEE", u"NOSCRIPT", u"NOEMBED", u"BASEFONT"};
  return std::find(std::begin(kKnown), std::end(kKnown), n) != std::end(kKnown);
}

// The result is an index into CharState's flags, and -1 means the tag isn't a flag element. B and
// STRONG have separate flags; S and STRIKE share one.
int FlagOf(std::u16string_view n) {
  static constexpr std::pair<std::u16string_view, int> kFlags[] = {
      {u"B", kHtmlBold},     {u"CITE", kHtmlCite},    {u"CODE", kHtmlCode},     {u"DFN", kHtmlDfn},
      {u"EM", kHtmlEm},      {u"I", kHtmlItalic},     {u"KBD", kHtmlKbd},       {u"SAMP", kHtmlSamp},
      {u"STRIKE", kHtmlStrike}, {u"S", kHtmlStrike},  {u"STRONG", kHtmlStrong}, {u"SUP", kHtmlSuperscript},
      {u"SUB", kHtmlSubscript}, {u"TT", kHtmlTt},     {u"U", kHtmlUnderline},   {u"VAR", kHtmlVar}};
  for (const auto& [name, flag] : kFlags) {
    if (name == n) return flag;
  }
  return -1;
}

// Needs the heading kinds to be consecutive: "H3" gives kH1 + 2. Every unrelated tag also gives
// kP, which is why callers test for "P" by name as well.
std::int32_t ParaKindOf(std::u16string_view n) {
  if (n.size() == 2 && n[0] == u'H' && n[1] >= u'1' && n[1] <= u'6') return html_para::kH1 + (n[1] - u'1');
  if (n == u"ADDRESS") return html_para::kAddress;
  if (n == u"DD") return html_para::kDd;
  if (n == u"DT") return html_para::kDt;
  return html_para::kP;
}

// Size 0 and colour -1 mean not set. The defaulted comparison takes in each field, so a new one
// counts in Plain without further work.
struct CharState {
  HtmlCharFlags flags;
  std::int32_t size = 0, colour = -1;
  std::u16string face;
  bool operator==(const CharState&) const = default;
  [[nodiscard]] bool Plain() const { return *this == CharState{}; }
};

// Holds the complete state rather than the change, so closing an element only has to copy the
// state of the entry below.
struct Inline {
  std::u16string tag;
  CharState state;  // the state inside the element
};

// next is zero-based: START=5 is stored as 4.
struct List {
  std::int32_t type = 17;
  std::int32_t next = 0;
};

// The cell being read stays here until EndCell adds it to the last row of table.
struct OpenTable {
  HtmlParsedTable table;
  bool cellOpen = false;
  HtmlParsedCell cell;
  std::int32_t cellStart = 0;
};

// Serves one Read, since that moves the document out. It keeps only a view of the source, which
// must outlive it.
class Reader {
 public:
  explicit Reader(std::u16string_view s) : s_(s) {}

  HtmlParsedDocument Read() {
    std::size_t i = 0;
    while (i < s_.size()) {
      if (s_[i] != u'<') {
        std::size_t j = s_.find(u'<', i);
        if (j == std::u16string_view::npos) j = s_.size();
        // References are decoded after the split at '<', so "&lt;B&gt;" comes out as the text
        // "<B>" and is never read as a tag.
        Text(DecodeEntities(s_.substr(i, j - i)));
        i = j;
        continue;
      }
      if (StartsWithNoCase(s_, i, u"<!--")) {
        std::size_t end = s_.find(u"-->", i + 4);
        // An unclosed comment takes the rest of the input.
        const std::size_t textEnd = end == std::u16string_view::npos ? s_.size() : end;
        Comment(std::u16string(s_.substr(i + 4, textEnd - i - 4)));
        i = end == std::u16string_view::npos ? s_.size() : end + 3;
        continue;
      }
      // Declarations such as DOCTYPE, and processing instructions, are skipped up to the next '>'.
      if (i + 1 < s_.size() && (s_[i + 1] == u'!' || s_[i + 1] == u'?')) {
        const std::size_t end = s_.find(u'>', i);
        i = end == std::u16string_view::npos ? s_.size() : end + 1;
        continue;
      }
      Tag tag;
      const auto next = ReadTag(s_, i, tag);
      if (!next) {
        // The '<' goes in as text, and reading resumes at the unit after it.
        Text(u"<");
        ++i;
        continue;
      }
      i = *next;
      if (!tag.closing && (tag.name == u"SCRIPT" || tag.name == u"STYLE" || tag.name == u"TITLE" ||
                           tag.name == u"MARQUEE" || tag.name == u"TEXTAREA" || tag.name == u"XMP")) {
        // The content is taken whole up to the closing tag, so a '<' in a script isn't read as
        // markup. Without a closing tag the rest of the input is the content.
        const std::u16string close = u"</" + tag.name;
        std::size_t end = FindNoCase(s_, i, close);
        if (end == std::u16string_view::npos) end = s_.size();
        const std::u16string content(s_.substr(i, end - i));
        const std::size_t after = end < s_.size() ? s_.find(u'>', end) : std::u16string_view::npos;
        i = after == std::u16string_view::npos ? s_.size() : after + 1;
        RawElement(tag, content);
        continue;
      }
      if (tag.closing) {
        End(tag);
      } else {
        Start(tag);
      }
    }
    while (!tables_.empty()) EndTable();
    // Comes after the tables, whose last cell closes its own paragraph and link, and before
    // EndLink, which trims the paragraph end written here.
    ClosePara();
    EndLink();
    ResolveMaps();
    return std::move(doc_);
  }

 private:
  // ---- Head ----

  bool InHead() const { return !inBody_; }
  // One way only: once body content has been seen, the reader never returns to the head.
  void EnterBody() { inBody_ = true; }

  void HeadTag(const Tag& tag) {
    if (tag.name == u"META") {
      const std::u16string name = LowerCase(Attribute(tag, u"NAME"));
      if (name == u"keywords") {
        // Keywords go to their own field only and aren't repeated in the head markup.
        doc_.keywords = Attribute(tag, u"CONTENT");
        return;
      }
      // The export declares its own character set.
      if (LowerCase(Attribute(tag, u"HTTP-EQUIV")) == u"content-type") return;
    }
    // Remembered for the links that follow, and also kept in the head markup below.
    if (tag.name == u"BASE") doc_.base = Attribute(tag, u"HREF");
    doc_.head += tag.markup + u"\n";
  }

  void RawElement(const Tag& tag, const std::u16string& content) {
    if (tag.name == u"TITLE") {
      // The first title that isn't empty wins, even if it stands in the body.
      if (doc_.title.empty()) doc_.title = Trim(CollapseSpaces(DecodeEntities(content)));
      return;
    }
    // In the head a script or style stays markup; in the body it becomes an object with a position
    // in the text.
    if ((tag.name == u"SCRIPT" || tag.name == u"STYLE") && InHead()) {
      doc_.head += tag.markup + content + u"</" + tag.name + u">\n";
      return;
    }
    EnterBody();
    if (tag.name == u"SCRIPT" || tag.name == u"STYLE") {
      HtmlParsedSolid solid;
      solid.code = tag.name == u"SCRIPT" ? html_solid::kScript : html_solid::kStyle;
      solid.text = tag.attributeText;
      solid.text2 = content;
      Object(std::move(solid));
      return;
    }
    if (tag.name == u"MARQUEE") {
      HtmlParsedSolid solid;
      solid.code = html_solid::kMarquee;
      solid.attributes = tag.attributes;
      solid.text = Trim(CollapseSpaces(DecodeEntities(content)));
      Object(std::move(solid));
      return;
    }
    // TEXTAREA and XMP: their content is text as written.
    Kept(tag, true);
    Text(DecodeEntities(content));
    // Read has already consumed the real closing tag, so one is built here to pair with the
    // opening one.
    Tag closing;
    closing.name = tag.name;
    closing.closing = true;
    closing.markup = u"</" + tag.name + u">";
    Kept(closing, false);
  }

  // Spaces are written only when another character follows text, so both ends come out trimmed: "
  // a \n b " gives "a b".
  static std::u16string CollapseSpaces(const std::u16string& s) {
    std::u16string out;
    bool space = false;
    for (char16_t c : s) {
      if (IsSpace(c)) {
        space = true;
        continue;
      }
      if (space && !out.empty()) out += u' ';
      space = false;
      out += c;
    }
    return out;
  }

  // ---- Paragraphs ----

  void OpenPara() {
    // Callers may ask at any time; an open paragraph is left alone. Since block tags don't open
    // one, an empty P leaves no paragraph behind.
    if (paraOpen_) return;
    EnterBody();
    paraOpen_ = true;
    para_ = HtmlParsedPara{};
    para_.first = static_cast<std::int32_t>(doc_.text.size());
    para_.record.kind = blockKind_;
    // The block's own ALIGN beats that of the enclosing DIV or CENTER.
    para_.record.alignment = blockAlignment_ != 0 ? blockAlignment_ : AlignmentInForce();
    // Lists and quotes both indent on the left, but only quotes on the right: two lists inside one
    // quote give 3 and 1.
    para_.record.leftIndent = std::min<std::int32_t>(static_cast<std::int32_t>(lists_.size()) + quoteDepth_, 20);
    para_.record.rightIndent = std::min<std::int32_t>(quoteDepth_, 20);
    para_.inTable = !tables_.empty() && tables_.back().cellOpen;
    // The first paragraph of an item uses up the marker, so later paragraphs in the same item have
    // none.
    if (pendingItem_) {
      para_.listType = pendingItem_->type;
      para_.listIndex = pendingItem_->next;
      pendingItem_.reset();
    }
    space_ = false;
  }

  void ClosePara() {
    // Does nothing when no paragraph is open, so block tags can call it freely without making
    // empty ones.
    if (!paraOpen_) return;
    paraOpen_ = false;
    doc_.text += kParagraphEnd;
    para_.last = static_cast<std::int32_t>(doc_.text.size() - 1);
    doc_.paras.push_back(para_);
    // A space still waiting at the end of a paragraph is dropped.
    space_ = false;
  }

  // A DIV without a usable ALIGN is on the stack as 0, so that its closing tag has an entry to
  // remove; the search passes over it to the next one out.
  std::int32_t AlignmentInForce() const {
    for (auto it = aligns_.rbegin(); it != aligns_.rend(); ++it) {
      if (*it != 0) return *it;
    }
    return html_para::kLeft;
  }

  // ---- Text ----

  void Append(char16_t c) {
    OpenPara();
    const auto at = static_cast<std::int32_t>(doc_.text.size());
    doc_.text += c;
    // Text in the default state gets no run at all.
    if (!state_.Plain()) {
      // The last run grows only if it ends right before this character and no inline tag came
      // between. A paragraph end or an object takes a position, so either one breaks the run.
      if (!doc_.runs.empty() && runOpen_ && doc_.runs.back().last == at - 1) {
        doc_.runs.back().last = at;
      } else {
        HtmlParsedRun run;
        run.first = run.last = at;
        run.flags = state_.flags;
        run.size = state_.size;
        run.colour = state_.colour;
        run.face = state_.face;
        doc_.runs.push_back(std::move(run));
        runOpen_ = true;
      }
    }
  }

  void Text(const std::u16string& text) {
    for (char16_t c : text) {
      if (pre_ > 0) {
        // Dropped so that a CR LF pair ends one paragraph, not two.
        if (c == u'\r') continue;
        if (c == u'\n') {
          // Opening first turns a blank line into an empty paragraph: "a\n\nb" gives "a", an empty
          // one and "b" once that is closed.
          OpenPara();
          ClosePara();
          continue;
        }
        if (c == u'\t') c = u' ';
      } else if (IsSpace(c)) {
        // Outside PRE a space is only noted, then written once before the next character. "a \n b"
        // becomes "a b", and spaces before a paragraph's first character vanish.
        if (paraOpen_) space_ = true;
        continue;
      }
      if (!IsTextUnit(c)) continue;
      if (!paraOpen_ && InHead() && IsSpace(c)) continue;
      if (space_ && paraOpen_) {
        space_ = false;
        Append(u' ');
      }
      Append(c);
    }
  }

  void Object(HtmlParsedSolid solid) {
    if (space_ && paraOpen_) {
      space_ = false;
      Append(u' ');
    }
    OpenPara();
    // Taken after the waiting space and OpenPara, so it is the position of the one unit that
    // stands for the object in the text.
    solid.position = static_cast<std::int32_t>(doc_.text.size());
    // The object carries the link's address itself, besides lying inside the link's range.
    if (linkOpen_) {
      solid.linkAddress = link_.address;
      solid.linkSecond = link_.second;
    }
    doc_.text += kHtmlObjectUnit;
    runOpen_ = false;
    doc_.solids.push_back(std::move(solid));
  }

  // The flag tells an opening tag from a closing one; the text is the tag as written.
  void Kept(const Tag& tag, bool opening) {
    HtmlParsedSolid solid;
    solid.code = html_solid::kKeptMarkup;
    solid.text = tag.markup;
    solid.flag = opening;
    Object(std::move(solid));
  }

  void Comment(std::u16string text) {
    if (InHead()) {
      doc_.head += u"<!--" + text + u"-->\n";
      return;
    }
    HtmlParsedSolid solid;
    solid.code = html_solid::kComment;
    solid.text = std::move(text);
    Object(std::move(solid));
  }

  // ---- Inline elements ----

  // A space before an element's start belongs to the text before it.
  void FlushSpace() {
    if (!space_ || !paraOpen_) return;
    space_ = false;
    Append(u' ');
  }

  void PushInline(const Tag& tag) {
    if (inlines_.size() >= kMaxNesting) return;
    // Must run before state_ changes: in "a" followed by a bold "b", the space between them is
    // written in the old state.
    FlushSpace();
    CharState next = state_;
    if (const int flag = FlagOf(tag.name); flag >= 0) next.flags.flag[flag] = 1;
    if (tag.name == u"FONT") {
      const std::u16string size = Trim(Attribute(tag, u"SIZE"));
      if (!size.empty()) {
        // A signed SIZE is relative to the size in force, or to 3 if none is set: "+1" gives 6
        // inside size 5 and 4 elsewhere. The result is held to 1 to 7, and an unreadable SIZE
        // changes nothing.
        const std::int32_t base = state_.size != 0 ? state_.size : 3;
        std::int32_t v = Number(size, 0);
        if (size[0] == u'+' || size[0] == u'-') v += base;
        if (v != 0) next.size = std::clamp(v, 1, 7);
      }
      if (HasAttribute(tag, u"COLOR")) {
        // An unreadable colour leaves the enclosing one in force.
        if (const std::int32_t c = Colour(Attribute(tag, u"COLOR")); c != -1) next.colour = c;
      }
      if (HasAttribute(tag, u"FACE")) next.face = Trim(Attribute(tag, u"FACE"));
    }
    inlines_.push_back({tag.name, next});
    state_ = next;
    runOpen_ = false;
  }

  // Closes the innermost element of that name and everything opened inside it: with B, then I,
  // open, closing B ends both. A closing tag without an opening one changes nothing.
  void PopInline(std::u16string_view name) {
    for (std::size_t i = inlines_.size(); i > 0; --i) {
      if (inlines_[i - 1].tag == name) {
        inlines_.resize(i - 1);
        state_ = inlines_.empty() ? CharState{} : inlines_.back().state;
        runOpen_ = false;
        return;
      }
    }
  }

  void StartLink(const Tag& tag) {
    // Links don't nest; a new A ends the open one, even if it has only a NAME.
    EndLink();
    // Written before link_.first is taken, so the space stays outside the link.
    FlushSpace();
    // Done while linkOpen_ is still false, so the anchor object carries no address and lies before
    // the link's range.
    if (HasAttribute(tag, u"NAME")) {
      HtmlParsedSolid solid;
      solid.code = html_solid::kAnchor;
      solid.text = Attribute(tag, u"NAME");
      Object(std::move(solid));
    }
    if (!HasAttribute(tag, u"HREF")) return;
    linkOpen_ = true;
    link_ = HtmlParsedLink{};
    std::u16string href = Trim(Attribute(tag, u"HREF"));
    // "#name" in the same file and "file#name": the part after # is the second text.
    if (const std::size_t hash = href.find(u'#'); hash != std::u16string::npos && !StartsWithNoCase(href, 0, u"mailto:")) {
      // "page.htm#top" gives the address "page.htm" and the second text "top"; "#top" gives an
      // empty address. A mailto: address keeps its '#'.
      link_.second = href.substr(hash + 1);
      href.erase(hash);
    }
    link_.address = std::move(href);
    link_.base = doc_.base;
    link_.first = static_cast<std::int32_t>(doc_.text.size());
  }

  void EndLink() {
    if (!linkOpen_) return;
    linkOpen_ = false;
    link_.last = static_cast<std::int32_t>(doc_.text.size()) - 1;
    // A link takes its text only: a paragraph end closing it stays out.
    while (link_.last >= link_.first && doc_.text[static_cast<std::size_t>(link_.last)] == kParagraphEnd) --link_.last;
    // A link with no text or object in it ends before it starts and is dropped.
    if (link_.last >= link_.first) doc_.links.push_back(link_);
  }

  // ---- Tables ----

  void StartTable(const Tag& tag) {
    ClosePara();
    if (!tables_.empty()) {
      // A table whose cells hold nothing before it only lays tables out: it
      // goes, and its tables are read as tables of their own.
      const std::u16string_view held = std::u16string_view(doc_.text).substr(static_cast<std::size_t>(tables_.back().table.first));
      // Paragraph ends and spaces count as nothing. An object unit counts as content, so a cell
      // with an image before the inner table keeps the outer one.
      if (held.find_first_not_of(u"\n ") != std::u16string_view::npos) {
        // A table after a cell's text is read as the cell's paragraphs.
        ++innerTables_;
        // Until the matching closing tag brings the count back to 0, Start and End treat TABLE,
        // TR, TD and TH as mere paragraph breaks.
        return;
      }
      // Because of this, tables_ never holds more than one entry. Once the inner table has ended,
      // the outer one's remaining cell tags find no table and do nothing.
      tables_.pop_back();
    }
    EnterBody();
    OpenTable t;
    t.table.first = static_cast<std::int32_t>(doc_.text.size());
    // BORDER without a value means 1, and a negative one becomes 0.
    if (HasAttribute(tag, u"BORDER")) t.table.border = std::max(0, Number(Attribute(tag, u"BORDER"), 1));
    if (const std::int32_t c = Colour(Attribute(tag, u"BORDERCOLOR")); c != -1) t.table.borderColour = c;
    if (HasAttribute(tag, u"FRAME")) t.table.frame = FrameSides(UpperCase(Trim(Attribute(tag, u"FRAME"))));
    tables_.push_back(std::move(t));
  }

  void EndCell() {
    if (tables_.empty() || !tables_.back().cellOpen) return;
    OpenTable& t = tables_.back();
    // The paragraph closes before the link, so that EndLink can trim its end; the cell's range is
    // measured after both.
    ClosePara();
    EndLink();
    const auto end = static_cast<std::int32_t>(doc_.text.size());
    t.cell.first = t.cellStart;
    t.cell.last = end - 2;  // the closing paragraph end stays out
    // "ab" starting at 10 makes end 13, so the cell is 10 to 11. A cell with no text, or just one
    // empty paragraph, gets -1 for both.
    if (t.cell.last < t.cell.first) t.cell.first = t.cell.last = -1;
    // A cell that comes before any TR still needs a row to go into.
    if (t.table.rows.empty()) t.table.rows.emplace_back();
    t.table.rows.back().push_back(t.cell);
    t.cellOpen = false;
    // An element left open in one cell must not format the next.
    inlines_.clear();
    state_ = CharState{};
  }

  void StartCell(const Tag& tag) {
    if (tables_.empty()) return;
    // A cell whose closing tag was left out ends where the next begins.
    EndCell();
    OpenTable& t = tables_.back();
    ClosePara();
    t.cellOpen = true;
    t.cell = HtmlParsedCell{};
    // Held to 1 to 256, so COLSPAN=0 counts as 1.
    t.cell.colSpan = std::clamp(Number(Attribute(tag, u"COLSPAN"), 1), 1, 256);
    t.cell.rowSpan = std::clamp(Number(Attribute(tag, u"ROWSPAN"), 1), 1, 256);
    const std::u16string width = Trim(Attribute(tag, u"WIDTH"));
    t.cell.width = std::max(0, Number(width, 0));
    // "50%" gives width 50 with this set; "50" gives the same width without it.
    t.cell.widthPercent = !width.empty() && width.back() == u'%';
    t.cell.background = Colour(Attribute(tag, u"BGCOLOR"));
    t.cell.header = tag.name == u"TH";
    t.cell.alignment = Alignment(Attribute(tag, u"ALIGN"), t.cell.header ? html_para::kCentre : html_para::kLeft);
    t.cellStart = static_cast<std::int32_t>(doc_.text.size());
    // The ALIGN of a paragraph before the cell must not reach into it.
    blockAlignment_ = 0;
  }

  void EndTable() {
    if (tables_.empty()) return;
    EndCell();
    OpenTable t = std::move(tables_.back());
    tables_.pop_back();
    ClosePara();
    // A table without any text still gets one paragraph end, so its last position is never before
    // its first.
    if (static_cast<std::int32_t>(doc_.text.size()) == t.table.first) doc_.text += kParagraphEnd;
    t.table.last = static_cast<std::int32_t>(doc_.text.size()) - 1;
    // Each TR adds a row at once, so those without cells are removed here. A table left with no
    // rows isn't recorded, though its text stays.
    std::erase_if(t.table.rows, [](const auto& row) { return row.empty(); });
    if (!t.table.rows.empty()) doc_.tables.push_back(std::move(t.table));
  }

  // ---- Objects ----

  void Image(const Tag& tag) {
    HtmlParsedSolid solid;
    solid.code = html_solid::kImage;
    solid.attributes = tag.attributes;
    Object(std::move(solid));
  }

  void Rule(const Tag& tag) {
    // Closing before and after gives the rule a paragraph of its own.
    ClosePara();
    HtmlParsedSolid solid;
    solid.code = html_solid::kRule;
    solid.attributes = tag.attributes;
    Object(std::move(solid));
    ClosePara();
  }

  // Waits for the end of the input because a MAP may come after the image that names it.
  void ResolveMaps() {
    for (HtmlParsedSolid& solid : doc_.solids) {
      if (solid.code != html_solid::kImage) continue;
      auto it = solid.attributes.find(u"USEMAP");
      if (it == solid.attributes.end()) continue;
      std::u16string name = Trim(it->second);
      // Map names are kept in upper case, so a USEMAP of "#Nav" finds a MAP named "nav".
      if (!name.empty() && name[0] == u'#') name.erase(0, 1);
      auto map = maps_.find(UpperCase(name));
      if (map != maps_.end()) solid.map = map->second;
    }
  }

  void Area(const Tag& tag) {
    // An AREA counts only inside a MAP that has a name.
    if (mapName_.empty()) return;
    HtmlParsedArea area;
    const std::u16string shape = LowerCase(Trim(Attribute(tag, u"SHAPE")));
    // A missing or unknown shape gives 1.
    area.shape = shape == u"circle" || shape == u"circ" ? 2
                 : shape == u"poly" || shape == u"polygon" ? 3
                 : shape == u"default" ? 4 : 1;
    const std::u16string coords = Attribute(tag, u"COORDS");
    std::size_t i = 0;
    while (i < coords.size() && area.coords.size() < 1024) {
      while (i < coords.size() && (coords[i] < u'0' || coords[i] > u'9') && coords[i] != u'-') ++i;
      if (i >= coords.size()) break;
      const std::size_t j0 = i;
      // Steps past the digit or minus found above, so even a lone '-' moves on and reads as 0.
      // "10,20,-5" gives 10, 20 and -5.
      ++i;
      while (i < coords.size() && coords[i] >= u'0' && coords[i] <= u'9') ++i;
      area.coords.push_back(Number(std::u16string_view(coords).substr(j0, i - j0), 0));
    }
    area.address = Attribute(tag, u"HREF");
    area.text = Attribute(tag, u"ALT");
    area.target = Attribute(tag, u"TARGET");
    // Two maps of the same name pool their areas.
    maps_[mapName_].push_back(std::move(area));
  }

  // ---- Tags ----

  void Start(const Tag& tag) {
    const std::u16string& n = tag.name;
    // Once the body has begun, these tags fall through to IsKnownTag and are dropped.
    if (InHead() && (n == u"META" || n == u"LINK" || n == u"BASE")) {
      HeadTag(tag);
      return;
    }
    if (n == u"HTML" || n == u"HEAD") return;
    if (n == u"BODY") {
      EnterBody();
      Body(tag);
      return;
    }
    if (innerTables_ > 0 && (n == u"TABLE" || n == u"TR" || n == u"TD" || n == u"TH")) {
      if (n == u"TABLE") ++innerTables_;
      ClosePara();
      return;
    }
    if (n == u"P" || ParaKindOf(n) != html_para::kP || n == u"DIV" || n == u"CENTER") {
      ClosePara();
      EnterBody();
      if (n == u"DIV" || n == u"CENTER") {
        if (aligns_.size() < kMaxNesting) aligns_.push_back(n == u"CENTER" ? html_para::kCentre : Alignment(Attribute(tag, u"ALIGN"), 0));
        return;
      }
      // Kept until another block tag or a closing tag changes it; OpenPara copies it into each
      // paragraph opened meanwhile.
      blockKind_ = ParaKindOf(n);
      blockAlignment_ = Alignment(Attribute(tag, u"ALIGN"), 0);
      if (n == u"DD" || n == u"DT") blockAlignment_ = 0;
      return;
    }
    if (n == u"BLOCKQUOTE") {
      ClosePara();
      quoteDepth_ = std::min(quoteDepth_ + 1, 20);
      return;
    }
    if (n == u"PRE") {
      ClosePara();
      ++pre_;
      return;
    }
    if (n == u"UL" || n == u"OL" || n == u"DIR" || n == u"MENU") {
      ClosePara();
      if (lists_.size() >= kMaxNesting) return;
      List list;
      const std::u16string type = Trim(Attribute(tag, u"TYPE"));
      if (n == u"OL") {
        // Case is significant here, as "a" and "A" choose different types; the unordered kinds
        // below fold it.
        list.type = type == u"a" ? 13 : type == u"A" ? 14 : type == u"i" ? 15 : type == u"I" ? 16 : 12;
        list.next = std::max(0, Number(Attribute(tag, u"START"), 1) - 1);
      } else {
        const std::u16string t = LowerCase(type);
        list.type = t == u"circle" ? 18 : t == u"square" ? 19 : 17;
      }
      lists_.push_back(list);
      return;
    }
    if (n == u"LI") {
      ClosePara();
      blockKind_ = html_para::kP;
      if (!lists_.empty()) {
        List& list = lists_.back();
        if (HasAttribute(tag, u"VALUE")) list.next = std::max(0, Number(Attribute(tag, u"VALUE"), 1) - 1);
        // Copied before the count goes up, so the item holds its own number: VALUE=7 stores 6 here
        // and leaves 7 for the next item. Outside a list, LI is just a paragraph break.
        pendingItem_ = list;
        ++list.next;
      }
      return;
    }
    if (n == u"DL") {
      ClosePara();
      return;
    }
    if (n == u"TABLE") {
      StartTable(tag);
      return;
    }
    if (n == u"TR") {
      if (!tables_.empty()) {
        EndCell();
        tables_.back().table.rows.emplace_back();
      }
      return;
    }
    if (n == u"TD" || n == u"TH") {
      StartCell(tag);
      return;
    }
    if (n == u"CAPTION" || n == u"THEAD" || n == u"TBODY" || n == u"TFOOT") return;
    if (n == u"BR") {
      // Ends the current paragraph, or makes an empty one if none is open, so two BRs after a text
      // leave one blank paragraph.
      OpenPara();
      ClosePara();
      return;
    }
    if (n == u"HR") {
      Rule(tag);
      return;
    }
    if (n == u"A") {
      StartLink(tag);
      return;
    }
    if (n == u"IMG") {
      Image(tag);
      return;
    }
    if (n == u"MAP") {
      mapName_ = UpperCase(Trim(Attribute(tag, u"NAME")));
      return;
    }
    if (n == u"AREA") {
      Area(tag);
      return;
    }
    if (n == u"EMBED" || n == u"APPLET") {
      HtmlParsedSolid solid;
      solid.code = n == u"EMBED" ? html_solid::kPlugIn : html_solid::kApplet;
      solid.attributes = tag.attributes;
      Object(std::move(solid));
      return;
    }
    if (n == u"PARAM") {
      // Searched from the end, so the parameter joins the latest APPLET; without one it is
      // dropped.
      for (auto it = doc_.solids.rbegin(); it != doc_.solids.rend(); ++it) {
        if (it->code != html_solid::kApplet) continue;
        it->text += tag.markup;
        break;
      }
      return;
    }
    if (n == u"FONT" || FlagOf(n) >= 0) {
      PushInline(tag);
      return;
    }
    if (IsKnownTag(n)) return;
    EnterBody();
    Kept(tag, true);
  }

  void End(const Tag& tag) {
    const std::u16string& n = tag.name;
    if (innerTables_ > 0 && (n == u"TABLE" || n == u"TR" || n == u"TD" || n == u"TH")) {
      // At 0 the outer table's own cell tags count again.
      if (n == u"TABLE") --innerTables_;
      ClosePara();
      return;
    }
    if (n == u"P" || ParaKindOf(n) != html_para::kP) {
      ClosePara();
      // Text after the closing tag is an ordinary paragraph, aligned by the enclosing DIV or
      // CENTER.
      blockKind_ = html_para::kP;
      blockAlignment_ = 0;
      return;
    }
    if (n == u"DIV" || n == u"CENTER") {
      ClosePara();
      if (!aligns_.empty()) aligns_.pop_back();
      return;
    }
    if (n == u"BLOCKQUOTE") {
      ClosePara();
      // Stops at 0, so a surplus closing tag can't make the indent negative.
      quoteDepth_ = std::max(0, quoteDepth_ - 1);
      return;
    }
    if (n == u"PRE") {
      ClosePara();
      pre_ = std::max(0, pre_ - 1);
      return;
    }
    if (n == u"UL" || n == u"OL" || n == u"DIR" || n == u"MENU") {
      ClosePara();
      if (!lists_.empty()) lists_.pop_back();
      // An item that stayed empty must not put its marker on the text after the list. The outer
      // list, if there is one, goes on with its own count.
      pendingItem_.reset();
      return;
    }
    if (n == u"LI" || n == u"DL") {
      ClosePara();
      return;
    }
    if (n == u"TABLE") {
      EndTable();
      return;
    }
    if (n == u"TD" || n == u"TH" || n == u"TR") {
      EndCell();
      return;
    }
    if (n == u"A") {
      EndLink();
      return;
    }
    if (n == u"MAP") {
      mapName_.clear();
      return;
    }
    if (n == u"FONT" || FlagOf(n) >= 0) {
      PopInline(n);
      return;
    }
    if (n == u"BODY" || n == u"HTML" || n == u"HEAD") {
      if (n == u"HEAD") EnterBody();
      return;
    }
    // An unknown closing tag doesn't start the body, whereas an unknown opening one does.
    if (IsKnownTag(n) || InHead()) return;
    Kept(tag, false);
  }

  void Body(const Tag& tag) {
    for (const auto& [name, value] : tag.attributes) {
      if (name == u"BGCOLOR") {
        doc_.backColour = Colour(value);
      } else if (name == u"TEXT") {
        doc_.textColour = Colour(value);
      } else if (name == u"BACKGROUND") {
        doc_.backImage = value;
      } else {
        std::u16string escaped;
        // The value was decoded when read, so a double quote goes back to its reference; otherwise
        // it would end the attribute early. The map is sorted, so these attributes come out in
        // name order.
        for (char16_t c : value) escaped += c == u'"' ? std::u16string(u"&quot;") : std::u16string(1, c);
        doc_.frame += u" " + name + u"=\"" + escaped + u"\"";
      }
    }
  }

  std::u16string_view s_;
  HtmlParsedDocument doc_;
  bool inBody_ = false;
  bool paraOpen_ = false;
  // Meaningful only while paraOpen_ is set.
  HtmlParsedPara para_;
  // A space was read but not yet written.
  bool space_ = false;
  int pre_ = 0;
  int quoteDepth_ = 0;
  std::int32_t blockKind_ = html_para::kP;
  std::int32_t blockAlignment_ = 0;
  std::vector<std::int32_t> aligns_;
  std::vector<List> lists_;
  // Set by LI and used up by the next OpenPara.
  std::optional<List> pendingItem_;
  std::vector<Inline> inlines_;
  CharState state_;
  bool runOpen_ = false;
  bool linkOpen_ = false;
  HtmlParsedLink link_;
  std::vector<OpenTable> tables_;
  int innerTables_ = 0;
  std::u16string mapName_;
  std::map<std::u16string, std::vector<HtmlParsedArea>> maps_;
};

// Entries stay until freed by handle. The shared pointer to const void keeps the deleter of the
// original type, but a user must know that type to cast back.
struct TagDataTable {
  std::mutex lock;
  std::map<std::uint32_t, std::shared_ptr<const void>> live;
  std::uint32_t next = 0;
};

TagDataTable& TagData() {
  static TagDataTable table;
  return table;
}

}  // namespace

std::int32_t HtmlColourValue(std::u16string_view value) { return Colour(value); }
std::int32_t HtmlNumberValue(std::u16string_view value, std::int32_t fallback) { return Number(value, fallback); }

// Looks for a mark anywhere, in either case. A fragment made only of tags such as P gives false,
// though ReadHtmlMarkup could still read it.
bool LooksLikeHtml(std::u16string_view text) {
  for (std::u16string_view mark : {u"<!DOCTYPE HTML", u"<HTML", u"<HEAD", u"<BODY", u"<TITLE"}) {
    if (FindNoCase(text, 0, mark) != std::u16string_view::npos) return true;
  }
  return false;
}

HtmlParsedDocument ReadHtmlMarkup(std::u16string_view text) { return Reader(text).Read(); }

std::uint32_t KeepHtmlTagData(std::shared_ptr<const void> data) {
  TagDataTable& t = TagData();
  std::lock_guard guard(t.lock);
  // Counted up first, so the first handle is 1.
  const std::uint32_t handle = ++t.next;
  t.live[handle] = std::move(data);
  return handle;
}

std::shared_ptr<const void> FindHtmlTagData(std::uint32_t handle) {
  TagDataTable& t = TagData();
  std::lock_guard guard(t.lock);
  auto it = t.live.find(handle);
  // The caller gets a share of its own, so the data outlives a FreeHtmlTagData on another thread.
  return it == t.live.end() ? nullptr : it->second;
}

bool FreeHtmlTagData(std::uint32_t handle) {
  TagDataTable& t = TagData();
  std::lock_guard guard(t.lock);
  // False when the handle is unknown or already freed.
  return t.live.erase(handle) != 0;
}

}  // namespace mavo::platform
