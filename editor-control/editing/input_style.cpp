#include "editor-control/editing/edit_children.h"

#include <algorithm>

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {
namespace {

std::uint32_t Switch(const CharAttr& r, int bit) { return (r.flags >> bit) & 0x3u; }

constexpr int kReverseSwitch = 2;
constexpr int kAsideDotSwitch = 24;
constexpr int kBoldSwitch = 26;
constexpr int kItalicSwitch = 28;
constexpr int kAdjustmentSwitch = 0;

// Script bits of a font's code-page word: the East Asian code pages, Latin 1, symbol.
constexpr std::uint32_t kJapaneseScripts = 0x3E0000;
constexpr std::uint32_t kRomanScripts = 0x80000001u;

bool ReadScripts(const CFontTable* fonts, std::uint16_t font, std::uint32_t& scripts) {
  platform::TexFontBlock block;
  if (!fonts || !fonts->GetFontInfoBlock(static_cast<std::int16_t>(font), block)) return false;
  scripts = static_cast<std::uint32_t>(block.attributes2);
  return true;
}

// The script slot a typed unit takes its font from, tried in the order
// numeric, Roman, kana, Japanese; -1 for a unit of none.
int ScriptOf(char16_t unit) {
  if (unit >= u'0' && unit <= u'9') return CInputStyle::kSlotNumeric;
  if (unit >= 0x20 && unit < 0x250) return CInputStyle::kSlotRoman;
  if ((unit >= 0x3040 && unit <= 0x30FF) || (unit >= 0x31F0 && unit <= 0x31FF) || (unit >= 0xFF66 && unit <= 0xFF9F)) {
    return CInputStyle::kSlotKana;
  }
  if (unit >= 0x2E80) return CInputStyle::kSlotJapanese;
  return -1;
}

bool CanShow(std::uint32_t scripts, int slot) {
  return (scripts & (slot == CInputStyle::kSlotRoman || slot == CInputStyle::kSlotNumeric ? kRomanScripts
                                                                                          : kJapaneseScripts)) != 0;
}

}  // namespace

void CInputStyle::ResetRecord() {
  record_ = kDefaultCharAttr;
  slots_ = FontSlots{};
  lastParagraphStyle_ = 0xFFFF;
}

std::uint32_t CInputStyle::Refresh(bool hold, const CharAttr& input, std::uint16_t paragraphStyle,
                                   const CFontTable* fonts) {
  const CharAttr before = record_;
  if (hold) {
    RebuildPendingRecord(input, before);
  } else {
    record_ = input;
    if (DistributeFont(fonts, record_.fontId, slots_, false) == 0) record_.fontId = kNoFont;
  }
  lastChanges_ = Changes(before, record_);
  eventItems_ = EventItems(before, record_, hold);
  if (paragraphStyle != lastParagraphStyle_) eventItems_ |= 1u << kEvParagraphStyle;
  lastParagraphStyle_ = paragraphStyle;
  return lastChanges_;
}

void CInputStyle::RebuildPendingRecord(const CharAttr& input, const CharAttr& notified) {
  record_ = input;
  // What is taken over marks the record set, even where it was unset.
  record_.charSize = notified.charSize;
  record_.flags = (record_.flags & ~(0x3u << kAdjustmentSwitch)) | (notified.flags & (0x3u << kAdjustmentSwitch));
  record_.horzRatio = notified.horzRatio;
  record_.vertRatio = notified.vertRatio;
  record_.flags |= kCharAttrMayDiffer;
  if (notified.fontId == kNoFont) {
    record_.fontId = kNoFont;
    slots_ = FontSlots{};
  } else {
    record_.fontId = notified.fontId;
  }
}

void CInputStyle::SetSlot(std::uint16_t font, int slot) {
  auto& f = slots_.fonts;
  auto& m = slots_.markers;
  if (font == kNoFont && std::all_of(f.begin(), f.end(), [](std::uint16_t x) { return x == kNoFont; })) {
    record_.fontId = kNoFont;
    return;
  }
  switch (slot) {
    case kSlotJapanese: {
      f[kSlotJapanese] = font;
      m[kSlotJapanese] = kOwnFont;
      for (int s : {kSlotKana, kSlotNumeric, kSlotRoman}) {
        if (m[s] == kSameAsJapanese) f[s] = font;
      }
      if (m[kSlotNumeric] == kSameAsRoman && m[kSlotRoman] == kSameAsJapanese) f[kSlotNumeric] = font;
      break;
    }
    case kSlotKana:
    case kSlotRoman: {
      const bool follow = font == kFollowJapanese;
      f[slot] = follow ? f[kSlotJapanese] : font;
      m[slot] = follow ? kSameAsJapanese : kOwnFont;
      if (slot == kSlotRoman && m[kSlotNumeric] == kSameAsRoman) f[kSlotNumeric] = f[kSlotRoman];
      break;
    }
    case kSlotNumeric:
      if (font == kFollowJapanese) {
        f[kSlotNumeric] = f[kSlotJapanese];
        m[kSlotNumeric] = kSameAsJapanese;
      } else if (font == kFollowRoman) {
        f[kSlotNumeric] = f[kSlotRoman];
        m[kSlotNumeric] = kSameAsRoman;
      } else {
        f[kSlotNumeric] = font;
        m[kSlotNumeric] = kOwnFont;
      }
      break;
    default: return;
  }
  // A follow mark is no font number: the record takes the one the slot took.
  record_.fontId = slot >= kSlotJapanese && slot <= kSlotNumeric ? f[static_cast<std::size_t>(slot)] : font;
  record_.flags |= kCharAttrMayDiffer;
}

void CInputStyle::ClearSlot(int slot) {
  auto& f = slots_.fonts;
  auto& m = slots_.markers;
  if (slot == kAllSlots) {
    slots_ = FontSlots{};
    record_.fontId = kNoFont;
    return;
  }
  if (slot < kSlotJapanese || slot > kSlotNumeric) return;
  const std::uint8_t romanMarker = m[kSlotRoman];
  f[static_cast<std::size_t>(slot)] = kNoFont;
  m[static_cast<std::size_t>(slot)] = kOwnFont;
  if (slot == kSlotJapanese) {
    for (int s : {kSlotKana, kSlotRoman, kSlotNumeric}) {
      if (m[s] == kSameAsJapanese) f[s] = kNoFont;
    }
    if (m[kSlotNumeric] == kSameAsRoman && romanMarker == kSameAsJapanese) f[kSlotNumeric] = kNoFont;
  } else if (slot == kSlotRoman && m[kSlotNumeric] == kSameAsRoman) {
    f[kSlotNumeric] = kNoFont;
  }
  if (std::all_of(f.begin(), f.end(), [](std::uint16_t x) { return x == kNoFont; })) record_.fontId = kNoFont;
}

int CInputStyle::DistributeFont(const CFontTable* fonts, std::uint16_t font, FontSlots& slots, bool force) {
  if (font == kNoFont) {
    slots = FontSlots{};
    return 0;
  }
  std::uint32_t scripts = 0;
  if (!ReadScripts(fonts, font, scripts)) return 1;
  const bool symbol = (scripts & 0x80000000u) != 0;
  if (symbol && !force) {
    slots = FontSlots{};
    return 0;
  }
  const bool roman = (scripts & kRomanScripts) != 0;
  if (scripts & kJapaneseScripts) {
    slots.fonts = {font, font, roman ? font : kNoFont, roman ? font : kNoFont};
    slots.markers = {kOwnFont, kSameAsJapanese, roman ? kSameAsJapanese : kOwnFont, kSameAsRoman};
  } else if (roman) {
    slots.fonts = {kNoFont, kNoFont, font, font};
    slots.markers = {kOwnFont, kSameAsJapanese, kOwnFont, kSameAsRoman};
  }
  return 1;
}

std::uint16_t CInputStyle::BuildInputRecords(const CFontTable* fonts, const char16_t* units, std::size_t count,
                                             CharAttr* out, const CharAttr& caretRecord) const {
  if (record_.fontId == kNoFont) {
    std::fill(out, out + count, record_);
    return 0;
  }
  std::array<std::uint32_t, 4> scripts{};
  for (std::size_t s = 0; s < 4; ++s) {
    if (slots_.fonts[s] == kNoFont || !ReadScripts(fonts, slots_.fonts[s], scripts[s])) scripts[s] = 0;
  }
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = record_;
    out[i].fontId = kNoFont;
    const int slot = ScriptOf(units[i]);
    if (slot < 0) continue;
    const auto s = static_cast<std::size_t>(slot);
    if (slots_.fonts[s] == kNoFont || !CanShow(scripts[s], slot)) continue;
    out[i].fontId = slots_.fonts[s];
    out[i].flags |= kCharAttrMayDiffer;
  }
  // The host shows the caret's font: typed text in another one changes what it shows.
  const std::uint16_t built = count > 0 ? out[count - 1].fontId : kNoFont;
  return caretRecord.fontId != kNoFont && caretRecord.fontId != built ? kFontEvents : 0;
}

std::uint16_t CInputStyle::EventItems(const CharAttr& a, const CharAttr& b, bool hold) {
  std::uint16_t items = 0;
  const auto mark = [&](EventItem item, bool differs) {
    if (differs) items |= static_cast<std::uint16_t>(1u << item);
  };
  if (!hold) {
    mark(kEvPoint, a.charSize != b.charSize);
    mark(kEvBold, Switch(a, kBoldSwitch) != Switch(b, kBoldSwitch));
    mark(kEvItalic, Switch(a, kItalicSwitch) != Switch(b, kItalicSwitch));
    if (a.fontId != b.fontId) {
      mark(kEvFont, true);
      mark(kEvBold, true);
      mark(kEvItalic, true);
    }
  }
  const EventItem decorations[] = {kEvUnderLine, kEvUpperLine, kEvStrikeThrough, kEvCharBorder};
  for (int which = 0; which < 4; ++which) {
    mark(decorations[which], CharAttrRef::GivenDecoration(a, which) != CharAttrRef::GivenDecoration(b, which));
  }
  mark(kEvPattern, a.pattern != b.pattern);
  mark(kEvOpenFace, a.openFaceEdge != b.openFaceEdge);
  mark(kEvReverse, Switch(a, kReverseSwitch) != Switch(b, kReverseSwitch));
  mark(kEvRotateAngle, a.rotateAngle != b.rotateAngle);
  mark(kEvCharColor, a.charColor != b.charColor);
  mark(kEvShadow, a.shadow != b.shadow);
  mark(kEvAsideDot, Switch(a, kAsideDotSwitch) != Switch(b, kAsideDotSwitch));
  return items;
}

}  // namespace mavo::ovmavo
