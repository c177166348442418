#include "sgml-library/elements/tag_elements.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {
namespace {

// Element flags, low and high half.
constexpr char16_t kFlagsTagLow = 0x2415;
constexpr char16_t kFlagsSingleLow = 0x2015;
constexpr char16_t kFlagsTagHigh = 0x0450;
constexpr char16_t kFlagsEntityHigh = 0x0410;
constexpr char16_t kFlagsRubyLow = 0x0205;
constexpr char16_t kFlagsRubyHigh = 0x0200;
constexpr char16_t kFlags71Low = 0x0005;
constexpr char16_t kFlags71High = 0x0210;
constexpr std::uint16_t kWordRubyBase = 3;
constexpr std::uint16_t kWordRubyText = 130;
constexpr std::uint16_t kWord71Text = 257;
constexpr char16_t k71Mark = 6;
// The comment paragraph's record block: kind 16, property 45 of length 1 and
// value 1, the end record.
constexpr char16_t kCommentBlock[] = {28, 16, 13, 0, 45, 1, 1, 0xFFFF, 0, 13, 0, 16, 31};
constexpr char16_t kLineEnd = 10;
constexpr std::int32_t kHeaderOverhead = 12;

std::u16string_view View(const char16_t* s) { return s ? std::u16string_view(s) : std::u16string_view(); }

void Put32(std::u16string& out, std::uint32_t v) {
  out.push_back(static_cast<char16_t>(v & 0xFFFF));
  out.push_back(static_cast<char16_t>(v >> 16));
}

void AppendPart(std::u16string& out, std::int32_t id, std::uint16_t word, std::u16string_view text) {
  out += {kElementOpen, 1, 7, 0, static_cast<char16_t>(id), static_cast<char16_t>(word), kPartOpenEnd};
  out += text;
  out += {kPartClose, 5, 0, 1, kElementHeaderClose};
}

// Header with its payload; the parts follow it.
void AppendHeader(std::u16string& out, std::uint16_t type, char16_t low, char16_t high, std::u16string_view payload) {
  const auto h = static_cast<std::uint32_t>(kHeaderOverhead + payload.size());
  out += {kElementOpen, 0};
  Put32(out, h);
  out += {static_cast<char16_t>(type), 0, low, high};
  out += payload;
  Put32(out, h);
  out += {0, kElementHeaderClose};
}

std::u16string Display(std::u16string_view shown, bool blank) {
  return blank ? std::u16string(u"  ") : u" " + std::u16string(shown) + u" ";
}

// The units hold zeros of their own: copied whole, never up to a NUL.
BuiltElement Hand(const std::u16string& units) {
  BuiltElement b;
  b.units = AllocWideString(static_cast<std::int32_t>(units.size()));
  if (!b.units) return b;
  std::memcpy(b.units, units.data(), units.size() * sizeof(char16_t));
  b.length = static_cast<std::int32_t>(units.size());
  return b;
}

std::u16string TagUnits(std::uint16_t kind, std::u16string_view name, std::u16string_view alias,
                        const std::u16string_view* attributes, std::int32_t style) {
  const std::u16string_view aliasText = alias.empty() ? name : alias;
  const bool showName = style == kStyleTagName;
  const bool showAlias = style == kStyleTagAlias;
  std::u16string out;
  const char16_t payload[] = {static_cast<char16_t>(kind), 0};
  AppendHeader(out, kTypeTag, kind == kTagEnd || kind == kTagStart ? kFlagsTagLow : kFlagsSingleLow, kFlagsTagHigh,
               std::u16string_view(payload, 2));
  AppendPart(out, kPartDisplay, kPartWordDisplay,
             Display(showAlias ? aliasText : name, !showName && !showAlias));
  AppendPart(out, kPartName, kPartWordText, name);
  AppendPart(out, kPartAlias, kPartWordText, aliasText);
  if (attributes) AppendPart(out, kPartAttributes, kPartWordText, *attributes);
  return out;
}

template <class F>
BuiltElement Build(F&& f) {
  try {
    return Hand(f());
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace

BuiltElement BuildStartTagElement(const char16_t* name, const char16_t* alias, const char16_t* attributes,
                                  std::int32_t avail, std::int32_t style) {
  return Build([&] {
    const std::u16string_view attr = View(attributes);
    return TagUnits(avail == kAvailStandAlone ? kTagStandAlone : kTagStart, View(name), View(alias), &attr, style);
  });
}

BuiltElement BuildEndTagElement(const char16_t* name, const char16_t* alias, std::int32_t avail, std::int32_t style) {
  if (avail == kAvailStandAlone) return {};
  return Build([&] { return TagUnits(kTagEnd, View(name), View(alias), nullptr, style); });
}

BuiltElement BuildTagElement(const char16_t* name, const char16_t* alias, const char16_t* attributes,
                             std::int32_t avail, std::int32_t style, bool blank) {
  return Build([&] {
    const std::u16string_view attr = View(attributes);
    if (avail == kAvailStandAlone) return TagUnits(kTagStandAlone, View(name), View(alias), &attr, style);
    std::u16string out = TagUnits(kTagStart, View(name), View(alias), &attr, style);
    if (blank) out.push_back(u' ');
    return out + TagUnits(kTagEnd, View(name), View(alias), nullptr, style);
  });
}

BuiltElement BuildEntityReferenceElement(const char16_t* name, std::int32_t style) {
  return Build([&] {
    std::u16string out;
    AppendHeader(out, kTypeEntityRef, kFlagsSingleLow, kFlagsEntityHigh, {});
    AppendPart(out, kPartDisplay, kPartWordDisplay, Display(View(name), style != kStyleEntityName));
    AppendPart(out, kPartName, kPartWordText, View(name));
    return out;
  });
}

BuiltElement BuildInstructionElement(const char16_t* text, std::int32_t style) {
  return Build([&] {
    const std::u16string_view whole = View(text);
    const std::u16string_view head = whole.substr(0, std::min<std::size_t>(whole.size(), kInstructionShown));
    std::u16string out;
    const char16_t payload[] = {kTagInstruction, 0};
    AppendHeader(out, kTypeTag, kFlagsSingleLow, kFlagsTagHigh, std::u16string_view(payload, 2));
    AppendPart(out, kPartDisplay, kPartWordDisplay, Display(head, style != kStyleInstructionText));
    AppendPart(out, kPartName, kPartWordText, head);
    AppendPart(out, kPartAlias, kPartWordText, whole);
    return out;
  });
}

BuiltElement BuildCommentParagraph(const char16_t* text, bool lineEndBefore, bool lineEndAfter) {
  return Build([&] {
    std::u16string out;
    if (lineEndBefore) out.push_back(kLineEnd);
    out.append(kCommentBlock, std::size(kCommentBlock));
    out += View(text);
    if (lineEndAfter) out.push_back(kLineEnd);
    return out;
  });
}

BuiltElement BuildElementPart(const char16_t* text, std::int32_t part, std::uint16_t word) {
  return Build([&] {
    std::u16string out;
    AppendPart(out, part, word, View(text));
    return out;
  });
}

BuiltElement BuildRubyElement(const char16_t* base, const char16_t* ruby) {
  return Build([&] {
    std::u16string out;
    AppendHeader(out, kTypeRuby, kFlagsRubyLow, kFlagsRubyHigh, {});
    AppendPart(out, 0, kWordRubyBase, View(base));
    AppendPart(out, 1, kWordRubyText, View(ruby));
    return out;
  });
}

BuiltElement BuildType71Element(const char16_t* text) {
  return Build([&] {
    std::u16string out;
    AppendHeader(out, kType71, kFlags71Low, kFlags71High, {});
    const char16_t mark = k71Mark;
    AppendPart(out, 0, kPartWordDisplay, std::u16string_view(&mark, 1));
    AppendPart(out, 1, kWord71Text, View(text));
    return out;
  });
}

}  // namespace mavo::sgml
