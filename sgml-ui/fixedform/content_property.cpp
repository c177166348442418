/*
 * Converts a field node's two texts to and from their parts. Parse reads a property text either as
 * a one-character update flag or as a selection's space-separated tokens and quoted strings, and
 * SelectionText writes the selection form back in the same order. NodeRegionText and
 * NodeContentText split a node name, and BuildNodeName puts one together with the kind's marker.
 * Reader and writer share one field order, so a change to either side needs the same change in the
 * other.
 */
#include "sgml-ui/fixedform/content_property.h"

#include <cstdlib>

#include "platform/window/dialogs/dialog_controls.h"
#include "sgml-ui/fixedform/fixed_form_text.h"

namespace mavo::sgml {
namespace {

constexpr std::size_t kNameBytes = 30;
constexpr std::size_t kNoteBytes = 254;
constexpr std::size_t kItemBytes = 62;

std::u16string Quoted(std::u16string_view text) { return u"\"" + EscapeText(text) + u"\""; }
std::u16string QuotedMarkup(std::u16string_view text) {
  return u"\"" + MarkupEscape(EscapeText(text), MarkupEscapeMode::kSelection) + u"\"";
}

std::u16string Decimal(std::int64_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

std::int32_t DecimalLong(std::u16string_view token) {
  std::string ascii;
  // A character outside ASCII becomes "?", which ends the number for strtol instead of being
  // narrowed into some other character. Negative results become 0 and large ones stop at the
  // 32-bit maximum.
  for (const char16_t c : token) ascii.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  const long n = std::strtol(ascii.c_str(), nullptr, 10);
  return n < 0 ? 0 : n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(n);
}

}  // namespace

std::u16string MarkupEscape(std::u16string_view text, MarkupEscapeMode mode) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'"') {
      out += u"&quot;";
    } else if (c == u'<' || c == u'>') {
      // Brackets are paired from the left and both are consumed at once, so in content mode "<<<"
      // becomes "<<" followed by "&lt;". A lone bracket, as in "a<b", becomes "a&lt;b".
      const bool doubled = mode == MarkupEscapeMode::kContent && i + 1 < text.size() && text[i + 1] == c;
      if (doubled) {
        out.push_back(c);
        out.push_back(c);
        ++i;
      } else {
        out += c == u'<' ? u"&lt;" : u"&gt;";
      }
    } else {
      out.push_back(c);
    }
  }
  return out;
}

void ContentProperty::Parse(std::uint32_t k, std::u16string_view text) {
  kind = k;
  // Only the first character counts, and anything but "0" or "1" gives "0"; a normal field's "Y"
  // or "N" therefore reads as "0".
  const auto flag = [&] { updateFlag = !text.empty() && (text[0] == u'0' || text[0] == u'1') ? std::u16string(1, text[0]) : u"0"; };
  switch (k) {
    case kFieldKindFixed:
    case kFieldKindContent: return flag();
    case kFieldKindSelection: return ParseSelection(text);
    case kFieldKindNormal:
      // a node made normal from a selection keeps that selection's settings
      if (text.size() == 1 || (!text.empty() && (text[0] == u'N' || text[0] == u'Y'))) return flag();
      return ParseSelection(text);
    default: return;
  }
}

void ContentProperty::ParseSelection(std::u16string_view text) {
  if (text.empty()) {
    allowOther = u"0";
    return;
  }
  if (text[0] != u'0' && text[0] != u'1' && text[0] != u'2') return;
  std::size_t pos = 0;
  // Each read moves pos past what it took, so these calls must stay in the order in which
  // SelectionText writes the parts. The kind token comes first because it decides what follows the
  // three common strings.
  selectionKind = ReadToken(text, &pos);
  name = ReadQuoted(text, &pos);
  note = ReadQuoted(text, &pos);
  itemText = ReadQuoted(text, &pos);
  if (selectionKind == u"0") {
    checkedText = ReadQuoted(text, &pos);
    uncheckedText = ReadQuoted(text, &pos);
    popupCheckText = ReadQuoted(text, &pos);
    popupUncheckText = ReadQuoted(text, &pos);
  } else if (selectionKind == u"1") {
    allowOther = ReadToken(text, &pos);
    itemCount = DecimalLong(ReadToken(text, &pos));
    // a count no text can hold stops at the text's end
    for (std::int32_t i = 0; i < itemCount && pos < text.size(); ++i) {
      titles.push_back(ReadQuoted(text, &pos));
      values.push_back(ReadQuoted(text, &pos));
    }
    // The stated count is replaced by the number of pairs really read. A text that claims 5 items
    // but ends after 2 leaves itemCount at 2, in step with titles and values.
    itemCount = static_cast<std::int32_t>(titles.size());
  } else if (selectionKind == u"2") {
    allowOther = ReadToken(text, &pos);
    providerId = ReadQuoted(text, &pos);
    providerSettings = ReadQuoted(text, &pos);
  }
}

const std::u16string* ContentProperty::Title(std::int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < titles.size() ? &titles[static_cast<std::size_t>(index)] : nullptr;
}

const std::u16string* ContentProperty::Value(std::int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < values.size() ? &values[static_cast<std::size_t>(index)] : nullptr;
}

std::u16string ContentProperty::SelectionText() const {
  // The byte limits apply to the plain text before escaping. Cutting afterwards could split a
  // reference such as "&quot;" and would count its extra characters against the limit.
  std::u16string out = selectionKind + u" " + Quoted(platform::CutToCodePageBytes(name, kNameBytes)) + u" " +
                       Quoted(platform::CutToCodePageBytes(note, kNoteBytes)) + u" " +
                       QuotedMarkup(platform::CutToCodePageBytes(itemText, kItemBytes));
  const std::u16string allow = allowOther == u"1" ? u"1" : u"0";
  if (selectionKind == u"0") {
    out += u" " + QuotedMarkup(checkedText) + u" " + QuotedMarkup(uncheckedText) + u" " + Quoted(popupCheckText) + u" " +
           Quoted(popupUncheckText);
  } else if (selectionKind == u"1") {
    // The count comes from titles, not from itemCount, so a caller that fills only the vectors
    // still gets a matching number. A missing value is written as an empty quoted string, because
    // the reader takes strings in pairs.
    out += u" " + allow + u" " + Decimal(static_cast<std::int64_t>(titles.size()));
    for (std::size_t i = 0; i < titles.size(); ++i) {
      out += u" " + QuotedMarkup(titles[i]) + u" " + QuotedMarkup(i < values.size() ? values[i] : std::u16string());
    }
  } else if (selectionKind == u"2") {
    out += u" " + allow + u" " + Quoted(providerId) + u" " + Quoted(providerSettings);
  }
  return out;
}

std::optional<std::u16string> NodeRegionText(std::u16string_view name) {
  if (name.size() < 3 || name[0] == u'*') return std::nullopt;
  // The search starts behind the two-character marker. "##12.abc##" finds the point at index 4 and
  // gives "12"; without a point the whole rest of the name is the region.
  const std::size_t dot = name.find(u'.', 2);
  std::u16string region(name.substr(2, dot == std::u16string_view::npos ? std::u16string_view::npos : dot - 2));
  if (region.empty()) return std::nullopt;
  return region;
}

std::optional<std::u16string> NodeContentText(std::uint32_t kind, std::u16string_view name) {
  if (kind == kFieldKindContent) return name.size() > 2 ? std::u16string(name.substr(2)) : std::u16string();
  // The first point ends the region, so later points belong to the content: "##12.a.b##" read as a
  // normal field gives "a.b". References stay as they are written.
  const std::size_t dot = name.find(u'.');
  if (dot == std::u16string_view::npos) return std::nullopt;
  std::u16string_view content = name.substr(dot + 1);
  // only the closing marker goes: a "##" inside the content stays
  if (kind == kFieldKindNormal && content.size() >= 2 && content.substr(content.size() - 2) == u"##") {
    content.remove_suffix(2);
  }
  return std::u16string(content);
}

std::u16string BuildNodeName(std::uint32_t kind, std::u16string_view region, std::u16string_view content,
                             std::u16string_view item) {
  switch (kind) {
    case kFieldKindNormal: return u"##" + std::u16string(region) + u"." + std::u16string(content) + u"##";
    // Content read from an old name can already hold references. Escaping it again does not change
    // them, because MarkupEscape leaves "&" alone.
    case kFieldKindFixed: return u"++" + std::u16string(region) + u"." + MarkupEscape(content, MarkupEscapeMode::kContent);
    case kFieldKindSelection:
      return u"<<" + std::u16string(region) + u"." + MarkupEscape(item, MarkupEscapeMode::kSelection);
    case kFieldKindContent: return u"**" + MarkupEscape(content, MarkupEscapeMode::kContent);
    default: return {};
  }
}

}  // namespace mavo::sgml
