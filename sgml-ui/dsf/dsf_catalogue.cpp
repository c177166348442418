/*
 * Builds the catalogue of DSF functions from numbered strings and answers lookups by index or
 * name. Load walks the strings in order and hands each to ParseEntry, which reads the name and
 * levels and then calls ParseParameter until the text ends. All of them share one EntryReader,
 * whose position moves forward only, so each step must leave it exactly on the next separator. One
 * malformed entry makes the whole load fail.
 */
#include "sgml-ui/dsf/dsf_catalogue.h"

#include <algorithm>
#include <new>

#include "platform/fonts/font_families.h"
#include "sgml-ui/common/wide_strings.h"
#include "sgml-ui/dsf/dsf_strings.h"

namespace mavo::sgml {
namespace {

// A reading position in one catalogue entry.
class EntryReader {
 public:
  explicit EntryReader(std::u16string_view text) : text_(text) {}
  [[nodiscard]] bool AtEnd() const { return at_ >= text_.size(); }
  // The 0 at the end is no digit, separator or kind sign, so the parsing loops stop there without
  // a test of their own.
  [[nodiscard]] char16_t Peek() const { return AtEnd() ? 0 : text_[at_]; }
  bool Take(char16_t c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }
  char16_t Next() { return AtEnd() ? 0 : text_[at_++]; }
  // Up to the next ',' or ';'; a backslash makes the next character
  // ordinary and stays in the text.
  std::u16string Field() {
    std::u16string out;
    while (!AtEnd() && Peek() != u',' && Peek() != u';') {
      // The separator is left unread for the caller's Take. A text of a\,b,c yields a\,b and stops
      // at the second comma; a backslash that ends the text is an ordinary character.
      if (Peek() == u'\\' && at_ + 1 < text_.size()) out.push_back(text_[at_++]);
      out.push_back(text_[at_++]);
    }
    return out;
  }
  // Leading blanks, an optional '-', then digits in the base (0: a leading
  // 0x hexadecimal, a leading 0 octal, else decimal); false without a digit.
  bool Integer(std::int32_t* value, bool anyBase) {
    while (Peek() == u' ') ++at_;
    const bool negative = Take(u'-');
    int base = 10;
    // With anyBase 010 reads as 8 and 0x1F as 31; without it 010 is 10. An octal 0 is not skipped
    // here and goes through the digit loop.
    if (anyBase && Peek() == u'0') {
      base = 8;
      if (at_ + 1 < text_.size() && (text_[at_ + 1] == u'x' || text_[at_ + 1] == u'X')) {
        base = 16;
        at_ += 2;
      }
    }
    std::int64_t v = 0;
    bool digits = base != 10;  // the leading 0 of an octal or hex number is a digit itself
    for (;;) {
      const int d = DigitOf(Peek(), base);
      if (d < 0) break;
      // Keeps the low 32 bits, so 0xFFFFFFFF comes out as -1 and turns back into the full mask
      // when the font case casts it to unsigned.
      v = (v * base + d) & 0xFFFFFFFF;
      ++at_;
      digits = true;
    }
    const auto n = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    *value = negative ? -n : n;
    return digits;
  }

 private:
  static int DigitOf(char16_t c, int base) {
    int d = -1;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
    if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
    return d < base ? d : -1;
  }
  std::u16string_view text_;
  std::size_t at_ = 0;
};

// Takes off one surrounding pair; the size test keeps a lone quote as it is.
std::u16string WithoutQuotes(std::u16string item) {
  if (item.size() >= 2 && item.front() == u'"' && item.back() == u'"') return item.substr(1, item.size() - 2);
  return item;
}

// Ignores whatever follows the digits: 12pt gives 12, and text without a leading number gives 0.
std::int32_t LeadingInteger(const std::u16string& text) {
  EntryReader r(text);
  std::int32_t v = 0;
  return r.Integer(&v, false) ? v : 0;
}

std::int16_t KindOf(char16_t c) {
  switch (c) {
    case u'$': return kParamText;
    case u'#': return kParamNumber;
    case u'?': return kParamCheck;
    case u'@': return kParamNumberChoice;
    case u'%': return kParamTextChoice;
    case u'&': return kParamFont;
    default: return 0;
  }
}

// Reads one parameter: a kind sign, a label, fields that depend on the kind, and a closing
// semicolon. For example #Size,10,20; gives the label Size and the numbers 10 and 20. False means
// malformed text, and the reader is then left wherever it stopped.
bool ParseParameter(EntryReader& r, CDSFParam* p) {
  p->kind = KindOf(r.Next());
  if (p->kind == 0) return false;
  p->label = r.Field();
  switch (p->kind) {
    case kParamNumber:
      while (r.Take(u',')) {
        std::int32_t v = 0;
        if (!r.Integer(&v, false)) return false;
        p->numbers.push_back(v);
      }
      break;
    case kParamText:
      if (r.Take(u',')) p->defaultText = r.Field();
      break;
    case kParamCheck:
      if (r.Take(u',')) {
        std::int32_t v = 0;
        if (!r.Integer(&v, false)) return false;
        // Any nonzero default is stored as 1.
        p->defaultNumber = v != 0 ? 1 : 0;
      }
      break;
    case kParamNumberChoice:
    case kParamTextChoice:
      while (r.Take(u',')) p->choices.push_back(WithoutQuotes(r.Field()));
      // A choice needs at least one item, since the first one supplies the default.
      if (p->choices.empty()) return false;
      if (p->kind == kParamNumberChoice) p->defaultNumber = LeadingInteger(p->choices.front());
      if (p->kind == kParamTextChoice) p->defaultText = p->choices.front();
      break;
    default: {  // font
      std::int32_t mask = 0;
      if (r.Take(u',') && !r.Integer(&mask, true)) return false;
      // A missing mask and a mask of 0 both mean fonts of every character set.
      p->choices = CFontNameList(mask == 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(mask));
      if (!p->choices.empty()) p->defaultText = p->choices.front();
      break;
    }
  }
  // Also catches surplus fields, such as a second default after a text parameter.
  return r.Take(u';');
}

bool LeftOut(const std::u16string& name) {
  return !name.empty() && (name[0] == u'#' || name[0] == u'$' || name[0] == u'%' || name[0] == u'&' || name[0] == u'@');
}

}  // namespace

std::vector<std::u16string> CFontNameList(std::uint32_t mask) {
  std::vector<std::u16string> names;
  for (const platform::FontFamily& f : platform::ListFontFamilies()) {
    // A font passes if it shares at least one bit with the mask.
    if ((f.charSets & mask) == 0 || LeftOut(f.name) || f.name.empty()) continue;
    if (std::find(names.begin(), names.end(), f.name) == names.end()) names.push_back(f.name);
  }
  // The second comparison settles names that differ only in case, so their order doesn't depend on
  // how the system lists them. The first name becomes the default of a font parameter.
  std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
    const int c = CompareWideNoCase(a.c_str(), b.c_str());
    return c != 0 ? c < 0 : CompareWide(a.c_str(), b.c_str()) < 0;
  });
  return names;
}

// Fills a local function and moves it out only on success, so a failed parse leaves out unchanged.
// Indent,2;?On,1; gives the name Indent, 2 levels and one check parameter.
bool CMavoAttr::ParseEntry(std::u16string_view text, CDSFFunction* out) {
  EntryReader r(text);
  CDSFFunction f;
  f.name = r.Field();
  std::int32_t levels = 0;
  if (!r.Take(u',') || !r.Integer(&levels, false) || !r.Take(u';')) return false;
  f.levels = static_cast<std::uint16_t>(levels);
  while (!r.AtEnd()) {
    CDSFParam p;
    if (!ParseParameter(r, &p)) return false;
    f.parameters.push_back(std::move(p));
  }
  *out = std::move(f);
  return true;
}

std::unique_ptr<CMavoAttr> CMavoAttr::Load(std::int32_t firstId) {
  try {
    auto catalogue = std::make_unique<CMavoAttr>();
    for (std::int32_t id = firstId;; ++id) {
      const std::u16string_view text = DsfEditorString(id);
      // An empty string or one starting with -- ends the catalogue. Strings starting with // are
      // skipped but use up a number, so an index is not always the id less firstId.
      if (text.empty() || text.starts_with(u"--")) break;
      if (text.starts_with(u"//")) continue;
      CDSFFunction f;
      if (!ParseEntry(text, &f)) return nullptr;
      catalogue->functions_.push_back(std::move(f));
    }
    return catalogue;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// The pointer refers into the catalogue and is valid only while that lives. An index out of range
// gives null, including the -1 of a failed FindByName.
const CDSFFunction* CMavoAttr::FunctionAt(std::int32_t index) const {
  return index >= 0 && index < Count() ? &functions_[static_cast<std::size_t>(index)] : nullptr;
}

std::int32_t CMavoAttr::FindByName(std::u16string_view name) const {
  // The comparison needs text ending in NUL, which a view doesn't promise, hence the copy.
  const std::u16string wanted(name);
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (CompareWideNoCase(functions_[static_cast<std::size_t>(i)].name.c_str(), wanted.c_str()) == 0) return i;
  }
  return -1;
}

const std::u16string* CMavoAttr::NameAt(std::int32_t index) const {
  const CDSFFunction* f = FunctionAt(index);
  return f ? &f->name : nullptr;
}

}  // namespace mavo::sgml
