/*
 * Rewrites the item texts of an area in place so that they can be laid out, and reports what
 * placement must know about names, titles and honorifics. PrepareAreaTexts leads: it keeps a copy
 * of the first address line, converts the texts of vertical areas, and then either treats a lone
 * postal code or sends the items through PrepareTexts. The address lines come last there, because
 * splitting and indenting need both of them.
 */
#include "editor-control/frames/postcard/postcard_text.h"

#include <algorithm>
#include <cmath>

#include "editor-control/frames/postcard/address_splitter.h"
#include "editor-control/frames/postcard/auto_layout_data.h"
#include "platform/text/char_width.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kIdeographicSpace = u'\u3000';
constexpr char16_t kPostalMark = u'\u3012';
constexpr char16_t kFullHyphen = u'\uFF0D';
constexpr char16_t kLongSound = u'\u30FC';

bool IsSpace(char16_t c) { return c == u' ' || c == kIdeographicSpace; }

// Ideographs and kana stand for the text library's letter classes.
bool IsLetterClass(char16_t c) {
  // Counts as a non-letter whatever the kana test says of it.
  if (c == u'々') return false;
  const bool ideograph = (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF);
  return ideograph || platform::IsKanaChar(c);
}

struct CompanyForm {
  char16_t key;
  std::u16string_view full;
};
constexpr CompanyForm kCompanyForms[] = {{u'株', u"株式会社"}, {u'有', u"有限会社"}, {u'資', u"合資会社"},
                                         {u'名', u"合名会社"}, {u'財', u"財団法人"}, {u'社', u"社団法人"},
                                         {u'宗', u"宗教法人"}};

std::u16string_view CompanyFormOf(char16_t key) {
  for (const CompanyForm& f : kCompanyForms) {
    if (f.key == key) return f.full;
  }
  return {};
}

}  // namespace

// The long-sound mark belongs here because ConvertVerticalForms puts it in place of full-width
// hyphens before postal codes are handled.
bool IsPostcardHyphen(char16_t c) { return c == u'-' || c == kLongSound || c == kFullHyphen; }

double DisplayWidth(std::u16string_view text) {
  double w = 0;
  for (const char16_t c : text) w += platform::TestCharClass(c, platform::char_class::kHalfWidth) ? 0.5 : 1;
  return w;
}

// Digit box areas get the bare code. Elsewhere "1234567" becomes the postal mark, 123, a hyphen
// and 4567, while "123" gets just the mark. A code already in that form is left alone, so a second
// call does no harm.
void NormalisePostalCode(std::u16string& text, std::int32_t areaKind) {
  if (postcard::IsDigitBoxArea(areaKind)) {
    std::erase_if(text, IsPostcardHyphen);
    return;
  }
  if (text.size() >= 3 && text[0] != kPostalMark) text.insert(text.begin(), kPostalMark);
  if (text.size() > 4 && !IsPostcardHyphen(text[4])) {
    text.insert(4, 1, areaKind == 201 || areaKind == 203 ? kLongSound : u'-');
  }
}

// Writes out the first known form only. Half-width and full-width brackets may be mixed, and a
// bracketed character that is not in the table is passed over while the search goes on.
void ExpandCompanyForm(std::u16string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if ((c == u'(' || c == u'（') && i + 2 < text.size() && (text[i + 2] == u')' || text[i + 2] == u'）')) {
      const std::u16string_view full = CompanyFormOf(text[i + 1]);
      if (!full.empty()) {
        text.replace(i, 3, full);
        return;
      }
    }
    if (c == u'\u3231' || c == u'\u3232') {
      text.replace(i, 1, c == u'\u3231' ? u"株式会社" : u"有限会社");
      return;
    }
  }
}

// Brings short names to five full-width columns so that they line up, counting a half-width space
// as 0.5. A joint name without a space is padded in front; a main name without one stays as it is.
void PadName(std::u16string& text, bool joint) {
  const std::size_t L = text.size();
  if (L == 0) return;
  std::size_t s = text.find(kIdeographicSpace);
  // An ideographic space wins even when a half-width one stands before it.
  if (s == std::u16string::npos) s = text.find(u' ');
  const std::u16string t = text;
  auto c = [&](std::size_t i) { return std::u16string(1, t[i]); };
  if (s == std::u16string::npos) {
    if (!joint || L >= 5) return;
    if (L == 1) {
      text = u"　　　 " + c(0) + u" ";
    } else {
      text = std::u16string(5 - L, kIdeographicSpace) + t;
    }
    return;
  }
  // One character on each side: 0.5 + 1 + 2 + 1 + 0.5 = 5 columns. The next four cases reach 5 in
  // the same way.
  if (s == 1 && L == 3) {
    text = u" " + c(0) + u"　　" + c(2) + u" ";
  } else if (s == 1 && L == 4) {
    text = u" " + c(0) + u" 　" + c(2) + c(3);
  } else if (s == 2 && L == 4) {
    text = c(0) + c(1) + u"　 " + c(3) + u" ";
  } else if (s == 3 && L == 5) {
    text = c(0) + c(1) + c(2) + u" " + c(4) + u" ";
  } else if (s == 1 && L == 5) {
    text = u" " + c(0) + u" " + c(2) + c(3) + c(4);
  } else if ((s == 0 || s == 2 || s == 4) && L == 5) {
    text[s] = kIdeographicSpace;
  } else if (L > 5) {
    // Already wider than five columns, so the space goes: 3 + 1 + 3 characters become 6.
    text.erase(s, 1);
  }
}

void RemoveDoubleSpace(std::u16string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (IsSpace(text[i]) && IsSpace(text[i + 1])) {
      text.erase(i, 2);
      return;
    }
  }
}

std::vector<std::size_t> BreakCandidates(std::u16string_view addressCopy, std::int32_t areaKind,
                                         PostcardTextServices& services) {
  std::u16string copy(addressCopy);
  // Works on its own copy, and a failed conversion just means no candidates.
  if ((areaKind == 201 || areaKind == 203 || areaKind == 207) &&
      services.ConvertText(copy, postcard::kVerticalFormsFirst) != 0) {
    return {};
  }
  std::vector<std::size_t> out;
  constexpr std::u16string_view kHeldAfter = u"丁号番階";
  constexpr std::u16string_view kHeldBefore = u"第目";
  // At least one character stays before a break and two after it. In "港区芝1丁目2-3" only 3 is found:
  // 丁 may not start the second part, and 目 may not end the first.
  for (std::size_t i = 1; i + 2 <= copy.size() && out.size() < 2; ++i) {
    if (IsLetterClass(copy[i - 1]) == IsLetterClass(copy[i])) continue;
    if (kHeldAfter.find(copy[i]) != std::u16string_view::npos) continue;
    if (kHeldBefore.find(copy[i - 1]) != std::u16string_view::npos) continue;
    out.push_back(i);
  }
  return out;
}

void SplitAddressLines(std::u16string& line1, std::u16string& line2, std::u16string_view addressCopy,
                       std::int32_t areaKind, PostcardTextServices& services) {
  // A second line that already has text is never refilled; it is only indented below.
  if (line2.empty() && line1.size() > postcard::kLongLine) {
    const AddressParts parts = SplitAddress(line1);
    std::size_t d = 0;
    for (const std::u16string& part : parts.parts) {
      // Takes whole leading parts up to 13 characters: parts of 3, 5 and 7 stop at 8, since 15 is
      // too many.
      if (d + part.size() > postcard::kLeadingPartsLimit) break;
      d += part.size();
    }
    // A break in the first half leaves the second line too long, so a later candidate may move it:
    // in a line of 20, 8 with candidates 9 and 12 becomes 12.
    if (d < line1.size() / 2) {
      for (const std::size_t at : BreakCandidates(addressCopy, areaKind, services)) d = std::max(d, at);
    }
    // The copy may have grown in conversion: the break stays inside the line.
    d = std::min(d, line1.size());
    line2 = line1.substr(d);
    line1.resize(d);
  }
  if (line2.empty()) return;
  const double w1 = DisplayWidth(line1);
  const double w2 = DisplayWidth(line2);
  const auto n = static_cast<long>(std::trunc(2 * w1));
  const auto room = static_cast<long>(std::trunc(postcard::kIndentColumns - 1.4 * w2));
  if (n < room) {
    line2.insert(0, static_cast<std::size_t>(std::max(0L, n)), u' ');
    return;
  }
  const auto aligned = static_cast<long>(std::trunc(postcard::kIndentColumns - 2 * w2));
  if (aligned > 0) line2.insert(0, static_cast<std::size_t>(aligned), u' ');
}

namespace {

bool ConvertVerticalForms(AutoLayoutAreaRecord& area, PostcardTextServices& services) {
  for (const auto& frame : area.frames) {
    if (frame->kind >= postcard::kMail1 && frame->kind <= postcard::kLastItem) continue;
    // Stops at the first failure; items before it stay converted.
    if (services.ConvertText(frame->text, postcard::kVerticalFormsFirst) != 0 ||
        services.ConvertText(frame->text, postcard::kVerticalFormsSecond) != 0) {
      return false;
    }
    std::replace(frame->text.begin(), frame->text.end(), kFullHyphen, kLongSound);
  }
  return true;
}

PostcardTextFlags PrepareTexts(AutoLayoutAreaRecord& area, std::u16string_view addressCopy,
                               PostcardTextServices& services) {
  PostcardTextFlags flags;
  AutoLayoutFrameRecord* line1 = nullptr;
  AutoLayoutFrameRecord* line2 = nullptr;
  std::size_t titleLength = 0;
  int names = 0;
  for (const auto& frame : area.frames) {
    const std::int32_t kind = frame->kind;
    if (kind == postcard::kPostalCode) {
      NormalisePostalCode(frame->text, area.kind);
    } else if (kind == postcard::kAddress1) {
      line1 = frame.get();
    } else if (kind == postcard::kAddress2) {
      line2 = frame.get();
    } else if (kind == postcard::kCompany) {
      ExpandCompanyForm(frame->text);
    } else if (kind == postcard::kTitle) {
      titleLength = frame->text.size();
    } else if (postcard::IsNameItem(kind)) {
      if (!frame->text.empty()) ++names;
      // Every name item but the main one is padded as a joint name.
      PadName(frame->text, kind != postcard::kName);
    } else if (postcard::IsHonorificItem(kind)) {
      // One honorific of two or more characters clears the flag for the area; empty ones do not
      // affect it.
      if (frame->text.size() >= 2) flags.singleCharHonorifics = false;
    } else if (kind >= postcard::kFirstContact && kind <= postcard::kLastItem) {
      RemoveDoubleSpace(frame->text);
    }
  }
  flags.singleNameShortTitle = names == 1 && titleLength >= 1 && titleLength <= 5;
  // Working strings let the split run when either address item is absent.
  std::u16string first = line1 ? line1->text : std::u16string();
  std::u16string second = line2 ? line2->text : std::u16string();
  SplitAddressLines(first, second, addressCopy, area.kind, services);
  if (line1) line1->text = std::move(first);
  if (line2) line2->text = std::move(second);
  return flags;
}

}  // namespace

PostcardTextFlags PrepareAreaTexts(AutoLayoutAreaRecord& area, PostcardTextServices& services) {
  std::u16string addressCopy;
  if (area.kind == 201 || area.kind == 202 || area.kind == 203 || area.kind == 204 || area.kind == 207 ||
      area.kind == 208) {
    // Must be taken before the vertical conversion below, because BreakCandidates does its own
    // conversion on this text. In other areas the copy stays empty and yields no candidates.
    if (const AutoLayoutFrameRecord* line1 = area.FindFrame(postcard::kAddress1)) addressCopy = line1->text;
  }
  if (postcard::IsVerticalTextArea(area.kind)) static_cast<void>(ConvertVerticalForms(area, services));  // the rest stay as they are
  if (postcard::IsPostalCodeArea(area.kind)) {
    if (area.frames.size() == 1 && area.frames[0]->kind == postcard::kPostalCode) {
      AutoLayoutFrameRecord& code = *area.frames[0];
      // A code alone in its area fills all of it, so it gets its placement here, and the default
      // flags are returned.
      code.placement = {0, 0, 1, 1};
      if (!code.text.empty()) NormalisePostalCode(code.text, area.kind);
    }
    return {};
  }
  if (postcard::IsVerticalTextArea(area.kind) || postcard::IsHorizontalTextArea(area.kind)) {
    return PrepareTexts(area, addressCopy, services);
  }
  return {};
}

}  // namespace mavo::ovmavo
