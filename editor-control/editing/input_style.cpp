/*
 * Keeps the character attributes that the next typed text will take, and works out which changes
 * the host has to hear about. Refresh takes the input record and the text's record at the caret,
 * updates the pending record with its four font slots, and collects the changed items as event
 * bits. The slots hold one font per script, and markers say which slot follows which when a font
 * is set, cleared or spread from a single font. The record builders then combine record and slots
 * into one record per unit of text. After a reset the remembered values are the unset ones, so the
 * next comparison starts afresh.
 */
#include "editor-control/editing/edit_children.h"

#include <algorithm>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {
namespace {

// Switches are two bits wide and 0 means unset. With flags 0x08000000 the bold switch at bit 26
// reads 2.
std::uint32_t Switch(const CharAttr& r, int bit) { return (r.flags >> bit) & 0x3u; }

constexpr int kReverseSwitch = 2;
constexpr int kAsideDotSwitch = 24;
constexpr int kBoldSwitch = 26;
constexpr int kItalicSwitch = 28;
constexpr int kAdjustmentSwitch = 0;

// Script bits of a font's code-page word: the East Asian code pages, Latin 1, symbol.
constexpr std::uint32_t kJapaneseScripts = 0x3E0000;
constexpr std::uint32_t kRomanScripts = 0x80000001u;

// On failure scripts keeps what the caller put in it, so callers start it at 0 or set it
// themselves.
bool ReadScripts(const CFontTable* fonts, std::uint16_t font, std::uint32_t& scripts) {
  platform::TexFontBlock block;
  if (!fonts || !fonts->GetFontInfoBlock(static_cast<std::int16_t>(font), block)) return false;
  scripts = static_cast<std::uint32_t>(block.attributes2);
  return true;
}

// The script slot a typed unit takes its font from, tried in the order
// numeric, Roman, kana, Japanese; -1 for a unit of none.
int ScriptOf(char16_t unit) {
  // Digits have to be tested first because they also lie in the Roman range: '5' is 0x35 and would
  // otherwise take the Roman font.
  if (unit >= u'0' && unit <= u'9') return CInputStyle::kSlotNumeric;
  if (unit >= 0x20 && unit < 0x250) return CInputStyle::kSlotRoman;
  if ((unit >= 0x3040 && unit <= 0x30FF) || (unit >= 0x31F0 && unit <= 0x31FF) || (unit >= 0xFF66 && unit <= 0xFF9F)) {
    return CInputStyle::kSlotKana;
  }
  // Kana has been taken out above, so this catches the rest from 0x2E80 up, full-width digits and
  // both halves of a surrogate pair included. Control units and 0x250 to 0x2E7F fall through to
  // -1.
  if (unit >= 0x2E80) return CInputStyle::kSlotJapanese;
  return -1;
}

// The value an event item compares in a record (an unset one included).
std::uint32_t ItemValue(const CharAttr& r, int item) {
  switch (item) {
    case CInputStyle::kEvPoint: return r.charSize;
    case CInputStyle::kEvUnderLine:
    case CInputStyle::kEvUpperLine:
    case CInputStyle::kEvStrikeThrough:
    case CInputStyle::kEvCharBorder: {
      // Underline is 0 and the others count from the upper line. The upper line gives 1, so its
      // flag is 0x20 and its kind lies in bits 4-7 of decoration.
      const int which = item == CInputStyle::kEvUnderLine ? 0 : item - CInputStyle::kEvUpperLine + 1;
      // A missing line must differ from a line of kind 0, which the four-bit field alone could not
      // tell apart.
      if ((r.flags & (0x10u << which)) == 0) return 0xFFFFFFFFu;
      return (r.decoration >> (4 * which)) & 0xFu;
    }
    case CInputStyle::kEvPattern: return r.pattern;
    case CInputStyle::kEvOpenFace: return r.openFaceEdge;
    case CInputStyle::kEvReverse: return Switch(r, kReverseSwitch);
    case CInputStyle::kEvRotateAngle: return r.rotateAngle;
    case CInputStyle::kEvCharColor: return r.charColor;
    case CInputStyle::kEvShadow: return r.shadow;
    case CInputStyle::kEvAsideDot: return Switch(r, kAsideDotSwitch);
    default: return 0;
  }
}

// Whether the record itself gives the item's value.
bool Gives(const CharAttr& r, int item) {
  // The unset value depends on the field's width and kind. These values have to agree with the
  // ones ResetRecord puts into reported_, or an unset item would look like a change.
  const std::uint32_t v = ItemValue(r, item);
  switch (item) {
    case CInputStyle::kEvPoint:
    case CInputStyle::kEvReverse:
    case CInputStyle::kEvAsideDot: return v != 0;
    case CInputStyle::kEvPattern:
    case CInputStyle::kEvOpenFace: return v != 0xFF;
    case CInputStyle::kEvRotateAngle:
    case CInputStyle::kEvShadow: return v != 0xFFFF;
    default: return v != 0xFFFFFFFFu;
  }
}

// A font may sit in a slot without covering its script. Roman and numeric share one test, kana and
// Japanese the other.
bool CanShow(std::uint32_t scripts, int slot) {
  return (scripts & (slot == CInputStyle::kSlotRoman || slot == CInputStyle::kSlotNumeric ? kRomanScripts
                                                                                          : kJapaneseScripts)) != 0;
}

}  // namespace

void CInputStyle::ResetRecord() {
  record_ = kDefaultCharAttr;
  slots_ = FontSlots{};
  lastParagraphStyle_ = 0xFFFF;
  // The general unset value goes in first and the items with another one are overwritten after it.
  reported_.fill(0xFFFFFFFFu);
  reported_[kEvPoint] = 0;
  reported_[kEvAsideDot] = 0;
  reported_[kEvReverse] = 0;  // a switch, unset as the aside dot's
  reported_[kEvPattern] = 0xFF;
  reported_[kEvOpenFace] = 0xFF;
  reported_[kEvRotateAngle] = 0xFFFF;
  reported_[kEvShadow] = 0xFFFF;
  reportedFont_ = kNoFont;
}

std::uint32_t CInputStyle::Refresh(bool hold, const CharAttr& input, const CharAttr& text,
                                   std::uint16_t paragraphStyle, const CFontTable* fonts) {
  // The copy has to be taken before either branch assigns record_, as both the change mask and the
  // event items compare against it.
  const CharAttr notified = record_;
  if (hold) {
    RebuildPendingRecord(input, notified);
  } else {
    record_ = input;
    // A result of 0 means the font fills no slot, as for none or a symbol font. The record then
    // gives up its font too, so record and slots agree.
    if (DistributeFont(fonts, record_.fontId, slots_, false) == 0) record_.fontId = kNoFont;
  }
  lastChanges_ = Changes(notified, record_);
  // This has to follow the slot update, because the font in force at the caret is read from
  // slots_.
  eventItems_ = CollectEventItems(notified, text, hold, fonts);
  // After a reset the last style is 0xFFFF, so the first real style is reported.
  if (paragraphStyle != lastParagraphStyle_) eventItems_ |= 1u << kEvParagraphStyle;
  lastParagraphStyle_ = paragraphStyle;
  return lastChanges_;
}

std::uint16_t CInputStyle::CollectEventItems(const CharAttr& notified, const CharAttr& text, bool hold,
                                             const CFontTable* fonts) {
  std::uint16_t items = 0;
  const auto mark = [&](int item) { items |= static_cast<std::uint16_t>(1u << item); };
  // The record's value against the last notified one; where that had none,
  // the text's value at the caret against what the host was last told.
  const auto compare = [&](int item) {
    const std::uint32_t atCaret = ItemValue(text, item);
    auto& told = reported_[static_cast<std::size_t>(item)];
    // Example: the record leaves the size unset before and after, and the caret moves from text of
    // size 10 to size 12. The record values are equal, but 12 differs from the 10 last told, so
    // the item is marked.
    if (ItemValue(record_, item) != ItemValue(notified, item) || (!Gives(notified, item) && atCaret != told)) {
      mark(item);
    }
    // Remembered even when nothing was marked, so that the next call compares with the latest
    // caret position.
    told = atCaret;
  };
  // While the input style is held, size and font are carried over from the notified record, so
  // size, bold, italic and font are not compared and reportedFont_ stays as it is.
  if (!hold) {
    compare(kEvPoint);
    if (Switch(record_, kBoldSwitch) != Switch(notified, kBoldSwitch)) mark(kEvBold);
    if (Switch(record_, kItalicSwitch) != Switch(notified, kItalicSwitch)) mark(kEvItalic);
    // The font typed text takes at the caret: the slot of the caret's script
    // when the record has a font and the slot is set, else the text's.
    std::uint16_t inForce = text.fontId;
    if (record_.fontId != kNoFont) {
      std::uint32_t scripts = 0;
      // The script is judged by the font of the text at the caret, not by its characters. A font
      // that cannot be read counts as not Japanese and leads to the Roman slot.
      const bool japanese = ReadScripts(fonts, text.fontId, scripts) && (scripts & kJapaneseScripts) != 0;
      const std::uint16_t slot = slots_.fonts[japanese ? kSlotJapanese : kSlotRoman];
      if (slot != kNoFont) inForce = slot;
    }
    // The second test catches a caret that moves between scripts while the record's own font stays
    // the same. Bold and italic are marked along with the font.
    if (record_.fontId != notified.fontId || inForce != reportedFont_) {
      mark(kEvFont);
      mark(kEvBold);
      mark(kEvItalic);
    }
    reportedFont_ = inForce;
  }
  for (int item : {kEvUnderLine, kEvPattern, kEvUpperLine, kEvStrikeThrough, kEvCharBorder, kEvOpenFace, kEvReverse,
                   kEvRotateAngle, kEvCharColor, kEvShadow, kEvAsideDot}) {
    compare(item);
  }
  return items;
}

void CInputStyle::RebuildPendingRecord(const CharAttr& input, const CharAttr& notified) {
  // notified must not refer to record_ itself, since this assignment would wipe the values taken
  // over below. Refresh passes its own copy.
  record_ = input;
  // What is taken over marks the record set, even where it was unset.
  record_.charSize = notified.charSize;
  // The two adjustment bits are replaced as a pair; the other flags stay those of the input.
  record_.flags = (record_.flags & ~(0x3u << kAdjustmentSwitch)) | (notified.flags & (0x3u << kAdjustmentSwitch));
  record_.horzRatio = notified.horzRatio;
  record_.vertRatio = notified.vertRatio;
  record_.flags |= kCharAttrMayDiffer;
  if (notified.fontId == kNoFont) {
    record_.fontId = kNoFont;
    slots_ = FontSlots{};
  } else {
    // The slots are left alone here: they still describe the font that is being carried over.
    record_.fontId = notified.fontId;
  }
}

// Sets one slot's font and carries it to the slots marked as following it. Two special values of
// font mean "follow Japanese" and "follow Roman"; they copy the other slot's present font and
// leave a marker, so later changes there are passed on.
void CInputStyle::SetSlot(std::uint16_t font, int slot) {
  auto& f = slots_.fonts;
  auto& m = slots_.markers;
  // Taking the font away when no slot has one leaves the markers as they are.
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
      // The loop above misses a numeric slot that follows Roman while Roman follows Japanese. With
      // the markers of a font serving both scripts, setting Japanese to 7 gives 7 in all four
      // slots through this line.
      if (m[kSlotNumeric] == kSameAsRoman && m[kSlotRoman] == kSameAsJapanese) f[kSlotNumeric] = font;
      break;
    }
    case kSlotKana:
    case kSlotRoman: {
      const bool follow = font == kFollowJapanese;
      f[slot] = follow ? f[kSlotJapanese] : font;
      m[slot] = follow ? kSameAsJapanese : kOwnFont;
      // Numeric may hang on Roman, so it takes the font Roman has just received, also when that
      // one was copied from Japanese.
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
    // An unknown slot leaves record and slots unchanged.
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
  // A cleared follower becomes independent, so a later change of the Japanese font does not fill
  // it again.
  m[static_cast<std::size_t>(slot)] = kOwnFont;
  if (slot == kSlotJapanese) {
    for (int s : {kSlotKana, kSlotRoman, kSlotNumeric}) {
      // Followers lose the font but keep their marker, so the next Japanese font reaches them
      // through SetSlot.
      if (m[s] == kSameAsJapanese) f[s] = kNoFont;
    }
    if (m[kSlotNumeric] == kSameAsRoman && romanMarker == kSameAsJapanese) f[kSlotNumeric] = kNoFont;
  } else if (slot == kSlotRoman && m[kSlotNumeric] == kSameAsRoman) {
    f[kSlotNumeric] = kNoFont;
  }
  // The record keeps its font as long as one slot still has one.
  if (std::all_of(f.begin(), f.end(), [](std::uint16_t x) { return x == kNoFont; })) record_.fontId = kNoFont;
}

// Spreads one font over the slots its scripts allow. The result is 0 when the slots were emptied
// and 1 otherwise, which includes a font that cannot be read or has neither script group; in those
// two cases slots stays as it was.
int CInputStyle::DistributeFont(const CFontTable* fonts, std::uint16_t font, FontSlots& slots, bool force) {
  if (font == kNoFont) {
    slots = FontSlots{};
    return 0;
  }
  std::uint32_t scripts = 0;
  if (!ReadScripts(fonts, font, scripts)) return 1;
  const bool symbol = (scripts & 0x80000000u) != 0;
  // With force a symbol font goes on and counts as Roman, because its bit is part of
  // kRomanScripts.
  if (symbol && !force) {
    slots = FontSlots{};
    return 0;
  }
  const bool roman = (scripts & kRomanScripts) != 0;
  if (scripts & kJapaneseScripts) {
    // Font 5 with both script groups gives {5, 5, 5, 5}. Without Roman it gives 5 for Japanese and
    // kana and none for the other two, and the Roman slot is marked independent.
    slots.fonts = {font, font, roman ? font : kNoFont, roman ? font : kNoFont};
    slots.markers = {kOwnFont, kSameAsJapanese, roman ? kSameAsJapanese : kOwnFont, kSameAsRoman};
  } else if (roman) {
    slots.fonts = {kNoFont, kNoFont, font, font};
    slots.markers = {kOwnFont, kSameAsJapanese, kOwnFont, kSameAsRoman};
  }
  return 1;
}

void CInputStyle::GiveSlotFonts(const CFontTable* fonts, const FontSlots& slots, const CharAttr& record,
                                const char16_t* units, std::size_t count, CharAttr* out) {
  std::array<std::uint32_t, 4> scripts{};
  for (std::size_t s = 0; s < 4; ++s) {
    // Zero scripts make CanShow fail, so an empty slot and an unreadable font are treated alike
    // below.
    if (slots.fonts[s] == kNoFont || !ReadScripts(fonts, slots.fonts[s], scripts[s])) scripts[s] = 0;
  }
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = record;
    // The font is taken off first, so a unit without a script, or whose slot font cannot show it,
    // ends up with none and not with the record's.
    out[i].fontId = kNoFont;
    const int slot = ScriptOf(units[i]);
    if (slot < 0) continue;
    const auto s = static_cast<std::size_t>(slot);
    if (slots.fonts[s] == kNoFont || !CanShow(scripts[s], slot)) continue;
    out[i].fontId = slots.fonts[s];
    out[i].flags |= kCharAttrMayDiffer;
  }
}

std::uint16_t CInputStyle::BuildInputRecords(const CFontTable* fonts, const char16_t* units, std::size_t count,
                                             CharAttr* out, const CharAttr& caretRecord) const {
  if (record_.fontId == kNoFont) {
    std::fill(out, out + count, record_);
    return 0;
  }
  GiveSlotFonts(fonts, slots_, record_, units, count, out);
  // The host shows the caret's font: typed text in another one changes what it shows.
  const std::uint16_t built = count > 0 ? out[count - 1].fontId : kNoFont;
  // The last unit's font decides. A unit that was given none counts as differing from a caret
  // record that has one.
  return caretRecord.fontId != kNoFont && caretRecord.fontId != built ? kFontEvents : 0;
}

// Builds records for text from a given source record without touching the pending one. On hold,
// size, adjustment, ratios and font come from the pending record, the same fields that
// RebuildPendingRecord carries over.
void CInputStyle::BuildRecordsForText(const CFontTable* fonts, bool hold, const CharAttr& source,
                                      const char16_t* units, std::size_t count, CharAttr* out) const {
  CharAttr effective = source;
  FontSlots slots;
  if (hold) {
    effective.charSize = record_.charSize;
    effective.flags = (effective.flags & ~(0x3u << kAdjustmentSwitch)) | (record_.flags & (0x3u << kAdjustmentSwitch));
    effective.horzRatio = record_.horzRatio;
    effective.vertRatio = record_.vertRatio;
    effective.fontId = record_.fontId;
    slots = slots_;
  } else {
    // The slots that decide which characters take a font are the ones that
    // give it: those the source's own font spreads over.
    static_cast<void>(DistributeFont(fonts, source.fontId, slots, false));  // a font that fills none leaves them empty
  }
  if (effective.fontId == kNoFont) {
    std::fill(out, out + count, effective);
    return;
  }
  GiveSlotFonts(fonts, slots, effective, units, count, out);
}

namespace {

// The fields a tab leaves behind: adjustment, spacing, base position, shift,
// the switch at bits 20-21, bold and italic.
constexpr std::uint32_t kTabDroppedSwitches = 0x3u | 0x300u | 0xC00u | 0x3000u | 0x300000u | (0x3u << kBoldSwitch) |
                                              (0x3u << kItalicSwitch);

// Decoration, colour and the other fields not named here stay, so a line drawn under the text can
// go on through the tab.
CharAttr TabRecord(const CharAttr& source) {
  CharAttr r = source;
  r.fontId = CInputStyle::kNoFont;
  r.charSize = 0;
  r.horzRatio = 0;
  r.vertRatio = 0;
  r.charSpace = 0;
  r.baseShift = 0;
  r.flags &= ~kTabDroppedSwitches;
  return r;
}

// The default record with the source's switches at bits 20-21 and 22-23:
// off stays off, either on value becomes the first.
CharAttr UnitFourRecord(const CharAttr& source) {
  CharAttr r = kDefaultCharAttr;
  for (int shift : {20, 22}) {
    const std::uint32_t v = Switch(source, shift);
    if (v == 0) continue;
    // Values 2 and 3 both become 2: a 3 at bit 22 gives 0x800000.
    r.flags |= (v == 1 ? 1u : 2u) << shift;
    r.flags |= kCharAttrMayDiffer;
  }
  return r;
}

}  // namespace

// Completes records that may already carry fonts and returns 1 if at least one record changed. A
// font already in records wins over the source's, and the remaining fields are rebuilt from
// source.
int CInputStyle::ApplyScriptFonts(const InputUnitClasses& classes, const CFontTable* fonts, const CharAttr& source,
                                  const char16_t* units, std::size_t count, CharAttr* records) {
  // The scripts the source's font serves, decided once.
  std::array<bool, 4> serves{};
  platform::TexFontBlock block;
  if (source.fontId != kNoFont && fonts && fonts->GetFontInfoBlock(static_cast<std::int16_t>(source.fontId), block)) {
    for (int k = kSlotJapanese; k <= kSlotNumeric; ++k) {
      serves[static_cast<std::size_t>(k)] = classes.FontSuitsKind(block, k);
    }
  }
  int changed = 0;
  std::size_t i = 0;
  while (i < count) {
    std::int32_t length = 1;
    const std::uint32_t cls = classes.ClassifyUnit(units + i, count - i, length);
    // The class holds for the whole sequence. A length below 1 is raised to 1 so that the loop
    // moves on, and one past the end is cut to count.
    const std::size_t end = std::min(count, i + static_cast<std::size_t>(std::max<std::int32_t>(length, 1)));
    for (; i < end; ++i) {
      CharAttr r = source;
      if (records[i].fontId != kNoFont) {
        r.fontId = records[i].fontId;
        r.flags |= kCharAttrMayDiffer;
      } else if ((cls & InputUnitClasses::kSpecial) != 0) {
        r = kDefaultCharAttr;
        if (cls & InputUnitClasses::kTab) r = TabRecord(source);
        // Tested after the tab, so a unit with both class bits gets this record.
        if (cls & InputUnitClasses::kUnitFour) r = UnitFourRecord(source);
      } else {
        r.fontId = kNoFont;
        const int slot = ScriptOf(units[i]);
        if (source.fontId != kNoFont && slot >= 0 && serves[static_cast<std::size_t>(slot)]) {
          r.fontId = source.fontId;
          r.flags |= kCharAttrMayDiffer;
        }
      }
      // Compared before the overwrite, as this is the last moment the old record is available.
      if (!(r == records[i])) changed = 1;
      records[i] = r;
    }
  }
  return changed;
}

// SetFontByName tests the caret's state word with this mask, so the two definitions have to stay
// equal.
static_assert(CInputStyle::kKeepsPendingFont == (CEditCaret::kHoldInputStyle | CEditCaret::kInputReferenceBits));

// Looks a font up by name, registering it if the table lacks it, and returns 1 when a font was
// found. out receives the pending record with that font, whatever the caret state.
int CInputStyle::SetFontByName(CFontTable* fonts, std::u16string_view face, std::uint32_t caretState, CharAttr& out) {
  std::int16_t id = -1;
  if (fonts && !fonts->FindFontByName(face, id)) {
    platform::TexFontBlock block;
    // An empty name or one with a comma is not resolved, and id goes back to -1, which becomes "no
    // font".
    if (face.empty() || face.find(u',') != face.npos ||
        !platform::TexResolveFontSpec(face, platform::kTexStylePlain, &block) || !fonts->RegisterFont(id, block)) {
      id = -1;
    }
  }
  const std::uint16_t font = id >= 0 ? static_cast<std::uint16_t>(id) : kNoFont;
  out = record_;
  out.fontId = font;
  if (font != kNoFont) out.flags |= kCharAttrMayDiffer;
  // When one of these caret bits is set the pending font and slots stay, and the caller gets the
  // new font through out alone.
  if ((caretState & kKeepsPendingFont) == 0) {
    record_.fontId = DistributeFont(fonts, font, slots_, false) != 0 ? font : kNoFont;
  }
  return font != kNoFont ? 1 : 0;
}

CharScaleBytes CInputStyle::Scale() const {
  return {record_.horzRatio, record_.vertRatio, static_cast<std::uint16_t>(record_.flags & kCharScalePositionMask),
          (record_.flags & kCharAttrMayDiffer) != 0};
}

// position is put in unmasked, so it must lie within kCharScalePositionMask or it would set
// foreign flags. A false scaleSet leaves the may-differ flag as it was.
void CInputStyle::SetScale(const CharScaleBytes& scale) {
  record_.horzRatio = scale.horizontal;
  record_.vertRatio = scale.vertical;
  record_.flags = (record_.flags & ~std::uint32_t{kCharScalePositionMask}) | scale.position;
  if (scale.scaleSet) record_.flags |= kCharAttrMayDiffer;
}

// The preset works on a copy of the scale fields, which is then written back; font, slots and
// event bookkeeping are not touched.
void CInputStyle::ApplySizePreset(const CCharScaleState& presets) {
  CharScaleBytes scale = Scale();
  presets.Apply(scale);
  SetScale(scale);
}

void CInputStyle::EnterRuredMode(CCharScaleState& presets) {
  CharScaleBytes scale = Scale();
  presets.Enter(scale);
  SetScale(scale);
}

}  // namespace mavo::ovmavo
