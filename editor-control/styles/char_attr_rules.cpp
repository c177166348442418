// The record rules of the character style engine: how a span is walked in
// batches, what each unit and element takes of a change, and what a cancel
// removes.

#include <algorithm>
#include <vector>

#include "editor-control/editing/edit_location.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/text_part_formats.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/styles/edit_attr_text.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {

// Lowest bit of each two-bit switch in CharAttr::flags, where 0 means unset. Bold at 26, for
// example, takes bits 26 and 27. Bits 4 to 7 are left out here because the four decorations use
// them as presence bits.
constexpr int kAdjustmentBits = 0;
constexpr int kReverseBits = 2;
constexpr int kSpacingBits = 8;
constexpr int kBasePosBits = 10;
constexpr int kShiftBits = 12;
constexpr int kTypeBits = 16;
constexpr int kProhibitBits = 20;
constexpr int kClosenessBits = 22;
constexpr int kAsideDotBits = 24;
constexpr int kBoldBits = 26;
constexpr int kItalicBits = 28;
// Bits 26 to 29, the bold and italic switches together, so one mask drops both when a font number
// settles the style.
constexpr std::uint32_t kStyleSwitches = 0xFu << kBoldBits;
// The style of a font of the table: bold, italic.
constexpr std::int32_t kInfoItalic = 0x1;
constexpr std::int32_t kInfoBold = 0x2;
std::int32_t StyleOfFont(CFontTable& fonts, std::int16_t id) {
  const std::uint32_t code = fonts.GetFaceStyleCode(id);
  return ((code & platform::kTexStyleBold) ? kInfoBold : 0) | ((code & platform::kTexStyleItalic) ? kInfoItalic : 0);
}

// Gives 0 to 3, with 0 for a switch that was not set.
std::uint32_t SwitchOf(const CharAttr& r, int shift) { return (r.flags >> shift) & 0x3u; }

// The 32-bit length after a tag's kind.
std::int32_t TagLength(const char16_t* units) {
  // Low half first: units[2] = 5 and units[3] = 1 give 65541. The caller makes sure that four
  // units can be read.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(units[2]) | (static_cast<std::uint32_t>(units[3]) << 16));
}

bool IsField(char16_t kind) { return kind >= 49 && kind <= 54; }

// The span's end index: its last unit when that is a control unit other than a tab.
std::int32_t EndIndexOf(const char16_t* units, std::int32_t count) {
  // Needs count of at least 1. For "abc" and a closing 13 the result is 3, so c counts as the last
  // character; for "abc" alone it is also 3.
  const char16_t last = units[count - 1];
  return last < 32 && last != 9 ? count - 1 : count;
}

// Place of a unit in the span: 0 inside, 1 the last one before the end index, 2 at or after it.
// With an end index of 3, units 0 and 1 give 0, unit 2 gives 1 and unit 3 gives 2. Spacing and the
// break switches depend on it.
int MarkAt(std::int32_t i, std::int32_t endIndex) {
  if (i >= endIndex) return 2;
  return i == endIndex - 1 ? 1 : 0;
}

// Switch values the record's own setters do not give: unset, and the aside
// dot in the base position's mapping.
void PutSwitch(CharAttr& r, int shift, std::uint32_t value) {
  r.flags = (r.flags & ~(0x3u << shift)) | ((value & 0x3u) << shift) | kCharAttrMayDiffer;
}
void ClearSwitch(CharAttr& r, int shift) { PutSwitch(r, shift, 0); }
// Dot 1 is stored as 2, dot 2 as 3 and other values as 1, because 0 is kept for unset.
void SetAsideDot(CharAttr& r, int dot) { PutSwitch(r, kAsideDotBits, dot == 1 ? 2 : dot == 2 ? 3 : 1); }
void ClearDecoration(CharAttr& r, int which) {
  // Four bits of the decoration word and one presence bit per line kind. For which = 2 this clears
  // bits 8 to 11 of the word and bit 6 of the flags.
  const auto shift = static_cast<unsigned>(4 * which);
  r.decoration = static_cast<std::uint16_t>(r.decoration & ~(0xFu << shift));
  r.flags = (r.flags & ~(1u << (4 + which))) | kCharAttrMayDiffer;
}

// The amount and its unit switch go together; one without the other would leave a half-set
// spacing.
void RemoveSpacing(CharAttr& r) {
  r.charSpace = 0;
  ClearSwitch(r, kSpacingBits);
}

}  // namespace

// Answers the class bits of the item at units[0] and sets length to the units it spans. For a tag
// that length is read from the text and may exceed available, so callers clamp it to what is left
// of the span.
std::uint32_t CEditAttrText::ClassifyUnit(const char16_t* units, std::size_t available, std::int32_t& length) {
  length = 1;
  const char16_t u = units[0];
  if (u > 31) return kClassCharacter;
  switch (u) {
    case 2: return kClassSpecial | kClassTwo;
    case 3: return kClassSpecial | kClassThree;
    case 4: return kClassSpecial | kClassFour;
    case 5: return kClassSpecial | kClassFive;
    case 9: return kClassSpecial | kClassTab;
    case 10: case 11: case 12: case 13: case 18: return kClassSpecial | kClassLineEnd;
    case tag::kPartClose:
      length = tag::kPartCloseLength;
      return kClassSpecial | kClassPartClose;
    case tag::kOpen: break;
    default: return kClassSpecial;
  }
  // A tag cut off before its head is complete has no readable length or kind; it is passed as a
  // plain special unit of length 1.
  if (available < static_cast<std::size_t>(tag::kTagHeadUnits)) return kClassSpecial;
  // At least 1, so a zero or negative stored length cannot stop or reverse a walk.
  length = std::max<std::int32_t>(TagLength(units), 1);
  switch (units[1]) {
    case tag::kElementKind: return kClassSpecial | kClassElementHead;
    case tag::kPartOpenKind: return kClassSpecial | kClassPartOpen;
    case tag::kParagraphBlockKind:
    case tag::kRuledLineKind: return kClassSpecial | kClassStructureTag;
    // Both a structure tag and a line end. Walks must test for the structure tag as well, or they
    // would step one unit into the tag instead of over it.
    case tag::kPageControlKind: return kClassSpecial | kClassStructureTag | kClassLineEnd;
    default: return kClassSpecial;
  }
}

// Batches of at most kBatch records; an item that does not fit ends its
// batch, and an item longer than a whole batch gets a batch of its own size.
// handle (i, records of the batch, batch start, batch end) answers the units
// it took, or minus the units it needs when they are not in the batch.
template <class Handle>
void CEditAttrText::WalkBatches(std::int32_t first, std::int32_t count, const char16_t*, Handle handle) {
  CTextStoreAccess* access = GetAccess();
  if (!access) return;
  std::vector<CharAttr> records;
  std::int32_t i = 0;
  // Takes records in batches: read, let handle change them, store. Suppose a batch holds 100
  // records and the item at 90 needs 20. Handle answers -20, records 0 to 89 are stored, and the
  // next batch starts at 90, where the item fits.
  std::int32_t size = std::min(count, kBatch);
  while (i < count) {
    const std::int32_t start = i;
    const std::int32_t end = std::min(count, start + size);
    records.assign(static_cast<std::size_t>(end - start), kDefaultCharAttr);
    // A short read ends the walk; batches stored earlier keep their changes.
    if (access->ReadCharAttrs(first + start, end - start, records.data()) != end - start) return;
    std::int32_t need = 0;
    while (i < end) {
      const std::int32_t took = handle(i, records.data(), start, end);
      if (took <= 0) {
        need = -took;
        break;
      }
      i += took;
    }
    if (i == start) {
      // Not even the first item fits: its own batch, so every batch advances.
      size = std::min(count - start, std::max(need, size + 1));
      // No need was named or the batch cannot grow further, so its records are passed over
      // unstored; otherwise the loop would read the same batch forever.
      if (need <= 0 || size <= end - start) i = end;
      continue;
    }
    // The grown size served one item; later batches return to the usual size.
    size = std::min(count, kBatch);
    // A skipped item may reach beyond the batch and carry i past end. Just the records that were
    // read are stored, and the next batch starts at i.
    const std::int32_t written = std::min(i, end) - start;
    FlagCaretAfterAttributeChange();
    static_cast<void>(SetSpanAttributes(first + start, written, records.data(), false));  // a batch the store refuses stays as it was
  }
}

void CEditAttrText::ApplyToSpan(const CharChange& change, CTextPart* part, std::int32_t first, std::int32_t count,
                                const char16_t* units) {
  ApplyToSpanInFieldMode(change, part, first, count, units, -2);
}

void CEditAttrText::ApplyToSpanInFieldMode(const CharChange& change, CTextPart* part, std::int32_t first,
                                           std::int32_t count, const char16_t* units, std::int32_t field) {
  // EndIndexOf reads the last unit, so an empty span has to leave here.
  if (count < 1) return;
  CTextStoreAccess* access = GetAccess();
  CTextElements* elements = access ? access->GetElements() : nullptr;
  // field -2: not in field mode; -1: inactive until a field; the start: after its content.
  bool active = field != -1;
  std::int32_t from = 0;
  // The span begins with the field's own head, already dealt with by the caller's choice of field.
  // With a head of 10 units and a content part of 8, the walk starts at 18; a span that ends
  // before that has nothing left to change.
  if (field == first) {
    std::int32_t head = 0;
    static_cast<void>(ClassifyUnit(units, static_cast<std::size_t>(count), head));  // a field head
    const std::int32_t content = head + 3 < count ? TagLength(units + head) : count;
    if (count < 2 || head >= count || head + content >= count) return;
    from = head + content;
  }
  // Measured on the whole span, not from the start of the walk, which is why marks below use i and
  // not j.
  const std::int32_t endIndex = EndIndexOf(units, count);
  // Paragraph and position of the part are kept in step with the walk, because the font rules ask
  // the part for the font shown at the current unit.
  if (part) SelectParagraphAt(*part, first + from);
  // Span index of the last character met; a part tag that closes the span needs it to find the
  // record before it.
  std::int32_t lastCharacter = -1;
  WalkBatches(first + from, count - from, units + from, [&](std::int32_t j, CharAttr* batch, std::int32_t start,
                                                            std::int32_t end) -> std::int32_t {
    // Two indexes run side by side: j counts from where the walk starts and finds the record in
    // the batch, i counts from the start of the span and finds the unit.
    const std::int32_t i = j + from;
    const std::int32_t left = count - i;
    CharAttr& r = batch[j - start];
    const int mark = MarkAt(i, endIndex);
    std::int32_t length = 1;
    const std::uint32_t cls = ClassifyUnit(units + i, static_cast<std::size_t>(left), length);
    // The element's kind stands in unit 4 of its head; 0 when the span ends before it.
    const char16_t kind = cls & kClassElementHead && left > 4 ? units[i + 4] : 0;
    if (!active) {
      // Before the first field, items are stepped over whole, so nothing inside a tag is taken for
      // text.
      if (!(cls & kClassElementHead) || !IsField(kind)) return std::min(std::max(length, 1), left);
      active = true;
    }
    if (part) part->SetPosition(first + i);
    if (cls & kClassCharacter) {
      ApplyToCharacter(change, part, units[i], r, mark);
      lastCharacter = i;
      return 1;
    }
    // The line end's record stays as it is, and the part moves to the next paragraph before its
    // first unit is handled. A page control tag is excluded here and is stepped over by its full
    // length at the end.
    if (cls & kClassLineEnd && !(cls & kClassStructureTag)) {
      if (part && i + 1 < count) SelectParagraphAt(*part, first + i + 1);
      return 1;
    }
    // These controls take decoration, colour and break switches but no size, font or spacing.
    if (cls & (kClassTwo | kClassThree | kClassFive | kClassTab)) {
      ApplyAppearance(r, change, mark);
      return 1;
    }
    if (cls & kClassFour) {
      ApplyBreakSwitches(r, change, mark);
      return 1;
    }
    // All n records must lie in the batch and all n units in the span. A negative answer below
    // asks the walk for a batch that holds them.
    const auto fits = [&](std::int32_t n) { return j + n <= end - from + from && i + n <= count; };
    if (cls & kClassElementHead) {
      const std::int32_t head = length;
      // The part tag must follow the head directly, since the numbering's fonts go to the records
      // there. Without it the head is stepped over unchanged.
      if (kind >= 10 && kind <= 15) {
        if (i + head + 1 >= count || units[i + head + 1] != tag::kPartOpenKind) return head;
        if (!fits(head + tag::kPartOpenLength)) return -(head + tag::kPartOpenLength);
        ApplyNumbering(change, part, &r, head);
        const std::int32_t part1 = i + head + 3 < count ? TagLength(units + i + head) : 0;
        // The part's content is stepped over as well. A damaged part length counts as at least the
        // opening tag, and the result stays within the span.
        return std::min(head + std::max(part1, tag::kPartOpenLength), left);
      }
      if (kind == 25 || kind == 65 || kind == 66) {
        // These elements are passed over whole and unchanged. Without element access the length is
        // -1 and the head's own length is used.
        const std::int32_t whole = elements ? elements->GetElementLength(first + i) : -1;
        return std::min(std::max(whole, head), left);
      }
      const bool hasPart1 = head + 3 < left && units[i + head] == tag::kOpen && units[i + head + 1] == tag::kPartOpenKind;
      if (kind == 21) {
        if (!hasPart1) return std::min(head, left);
        // The unit that closes the leader carries its attributes with the head.
        const std::int32_t e = head + TagLength(units + i + head);
        // An item cut off by the end of the span is left unchanged together with the rest.
        if (e + 6 > left) return left;
        if (!fits(e + 6)) return -(e + 6);
        ApplyToLeader(change, &r, e, i + head + 13 >= count ? 1 : mark);
        return e + 6;
      }
      if (kind == 34) {
        if (!hasPart1) return std::min(head, left);
        // Offset of the element's text, which runs up to the next part close tag.
        const std::int32_t i0 = head + TagLength(units + i + head);
        std::int32_t z = i0;
        while (z < left && units[i + z] != tag::kPartClose) ++z;
        if (z + tag::kPartCloseLength > left || z < 1) return left;
        if (!fits(z + tag::kPartCloseLength)) return -(z + tag::kPartCloseLength);
        // The head and each unit of the text take the appearance. With text at offsets 22 to 24,
        // units 22 and 23 are inside ones, and 24 counts as last when the close tag ends the span.
        ApplyAppearance(r, change, 0);
        for (std::int32_t k = i0; k < z - 1; ++k) ApplyAppearance((&r)[k], change, 0);
        if (z - 1 >= i0) ApplyAppearance((&r)[z - 1], change, z + tag::kPartCloseLength >= left ? 1 : 0);
        return z + tag::kPartCloseLength;
      }
      if (IsField(kind)) {
        // Just the head and the part's opening are consumed here; the field's content is then
        // walked like ordinary text.
        const std::int32_t n = head + tag::kPartOpenLength;
        if (!fits(n) && n <= left) return -n;
        ApplyAppearance(r, change, i + n >= count ? 1 : mark);
        return std::min(n, left);
      }
      if (kind == 71) {
        const std::int32_t n = head + 20;
        if (n > left) return left;
        if (!fits(n)) return -n;
        // The element carries one character right after its part's opening tag; that unit decides
        // the script class and its record takes the change.
        const std::int32_t at = i + head + tag::kPartOpenLength;
        ApplyToCharacter(change, part, units[at], batch[at - from - start], at + 6 >= count ? 1 : mark);
        return n;
      }
      // Other elements keep the record of their head, and the walk goes on with what follows it.
      return std::min(head, left);
    }
    if (cls & kClassPartOpen) {
      const char16_t flags = left > tag::kPartFlagsOffset ? units[i + tag::kPartFlagsOffset] : 0;
      // A part with bit 0x1 clear or bit 0x80 set is passed over with all its content.
      if ((flags & 0x1) == 0 || (flags & 0x80) != 0) {
        const std::int32_t whole = elements ? elements->GetPartLength(first + i) : -1;
        return std::min(std::max(whole, length), left);
      }
      // A part tag that ends the span leaves the character before it as the last one, which takes
      // no spacing. It was handled as an inner character, so the spacing is taken off again,
      // provided its record is still in this batch.
      if (i + length >= count && AnySpacing() && lastCharacter >= from + start) {
        RemoveSpacing(batch[lastCharacter - from - start]);
      }
      return std::min(length, left);
    }
    if (cls & kClassPartClose) {
      // The same for a close tag at the end of the span, here for the record directly before it.
      if (i + length >= count && AnySpacing() && i - 1 >= from + start) RemoveSpacing(batch[i - 1 - from - start]);
      return std::min(length, left);
    }
    return std::min(std::max(length, 1), left);
  });
}

// Records[0] belongs to the element's head, and the four from records[head] on to the start of its
// part, one per script class. All of them must be in the batch.
void CEditAttrText::ApplyNumbering(const CharChange& change, CTextPart* part, CharAttr* records, std::int32_t head) {
  CharAttr& t = records[0];
  CharAttr* s = records + head;
  if (flags_[kSetStyleFormat]) {
    // The mask keeps bits 20 to 23, prohibit divide and closeness, and the type switch at 16 and
    // 17.
    const std::uint32_t kept = t.flags & ((0xFu << kProhibitBits) | (0x3u << kTypeBits));
    t = kDefaultCharAttr;
    for (int k = 0; k < 4; ++k) s[k] = kDefaultCharAttr;
    // Head and first part record carry the style key; the other three stay at the defaults.
    for (CharAttr* r : {&t, s}) {
      r->flags = kept | kCharAttrMayDiffer;
      r->charStyleKey = change.styleKey;
    }
    return;
  }
  // The element's own attributes go to the first record of its part, the
  // appearance to the head, each script's font to its record.
  CharChangeFlags saved = flags_;
  // With fonts and decorations masked out, the character rules give the first part record size,
  // ratios, spacing and shift. The loops rely on the flags of the four fonts, and those from
  // underline to shadow colour, standing next to each other.
  for (int k = 0; k < 4; ++k) {
    flags_.reset(kSetFont0 + k);
    flags_.reset(kSetStyleOnly0 + k);
  }
  for (int f = kSetUnderline; f <= kSetShadowColor; ++f) flags_.reset(f);
  flags_.reset(kSetDecoMode);
  ApplyToCharacter(change, nullptr, u'a', s[0], 0);
  flags_ = saved;
  // The head takes the appearance without the break switches, which the part's record has just
  // received.
  flags_.reset(kSetProhibitDivide);
  flags_.reset(kSetCloseness);
  ApplyAppearance(t, change, 0);
  // The flags are shared by all rules of the engine, so the full set must be back before the fonts
  // are chosen and before returning.
  flags_ = saved;
  CFontTable* fonts = Fonts();
  for (int k = 0; k < 4; ++k) {
    CharAttr& r = s[k];
    if (flags_[kSetFont0 + k]) {
      std::int16_t number = change.fonts[k];
      // A face alone does not name a style, so bold and italic of the font now shown are carried
      // over. If the table has no such variant, the plain number stands.
      if (change.fontResults[k] == kCharFontFace && part && fonts) {
        char16_t unit = 0;
        const auto current = static_cast<std::int16_t>(part->GetCurrentFont(0, unit));
        const std::int32_t style = StyleOfFont(*fonts, current);
        std::int16_t styled = number;
        if ((style & (kInfoBold | kInfoItalic)) != 0 &&
            fonts->GetStyledFont(number, (style & kInfoBold) ? 1 : 0, (style & kInfoItalic) ? 1 : 0, styled)) {
          number = styled;
        }
      } else {
        // The chosen font settles the style itself, so the record's own switches would only
        // override it.
        r.flags &= ~kStyleSwitches;
      }
      r.fontId = static_cast<std::uint16_t>(number);
      r.flags |= kCharAttrMayDiffer;
    }
    if (flags_[kSetStyleOnly0 + k]) {
      CharChangeFlags only;
      only.set(kSetStyleOnly0 + k);
      std::swap(only, flags_);
      ApplyFont(change, nullptr, u'a', r);
      std::swap(only, flags_);
    }
    CharAttrRef ref(r);
    if (flags_[kSetItalic]) ref.SetSwitch28(change.italic != 0);
    if (flags_[kSetBold]) ref.SetSwitch26(change.bold != 0);
  }
}

void CEditAttrText::ApplyToLeader(const CharChange& change, CharAttr* records, std::int32_t e, int mark) {
  // The leader's attributes live in two places, its head and the unit that closes it at offset e,
  // and both must receive the same change.
  CharAttr& head = records[0];
  CharAttr& close = records[e];
  if (flags_[kSetStyleFormat]) {
    const std::uint32_t kept = head.flags & ((0xFu << kProhibitBits) | (0x3u << kTypeBits));
    head = kDefaultCharAttr;
    // The closing tag's four records are reset together; the style key goes to the first of them.
    for (int k = 0; k < 4; ++k) records[e + k] = kDefaultCharAttr;
    for (CharAttr* r : {&head, &close}) {
      r->flags = kept | kCharAttrMayDiffer;
      r->charStyleKey = change.styleKey;
    }
    return;
  }
  // No script of its own: no fonts by class, no italic or bold.
  const CharChangeFlags saved = flags_;
  // Font 0 is written directly below instead of by the script class of a unit.
  for (int k = 0; k < 4; ++k) {
    flags_.reset(kSetFont0 + k);
    flags_.reset(kSetStyleOnly0 + k);
  }
  flags_.reset(kSetItalic);
  flags_.reset(kSetBold);
  for (CharAttr* r : {&head, &close}) {
    ApplyToCharacter(change, nullptr, u'a', *r, mark);
    // Asked of the saved set, since the flag itself is switched off while the records are changed.
    if (saved[kSetFont0]) {
      r->fontId = static_cast<std::uint16_t>(change.fonts[0]);
      r->flags |= kCharAttrMayDiffer;
    }
  }
  flags_ = saved;
}

void CEditAttrText::ApplyToCharacter(const CharChange& c, CTextPart* part, char16_t unit, CharAttr& r, int mark) {
  CharAttrRef ref(r);
  // A style format replaces the whole record, so no other part of the change is looked at.
  if (flags_[kSetStyleFormat]) {
    // Prohibit divide, closeness and the type switch survive a style format.
    const std::uint32_t kept = r.flags & ((0xFu << kProhibitBits) | (0x3u << kTypeBits));
    r = kDefaultCharAttr;
    r.flags = kept | kCharAttrMayDiffer;
    r.charStyleKey = c.styleKey;
    return;
  }
  if (flags_[kSetSize]) {
    r.charSize = static_cast<std::uint16_t>(c.size);
    r.flags |= kCharAttrMayDiffer;
  }
  if (flags_[kSetAdjustment]) ref.SetSwitch0(c.adjustment != 0);
  if (flags_[kSetVRatio]) {
    r.vertRatio = static_cast<std::uint8_t>(c.vRatio);
    r.flags |= kCharAttrMayDiffer;
  }
  if (flags_[kSetHRatio]) {
    r.horzRatio = static_cast<std::uint8_t>(c.hRatio);
    r.flags |= kCharAttrMayDiffer;
  }
  // The span's last character and anything after it take no spacing.
  if (AnySpacing() && mark == 0) {
    r.charSpace = static_cast<std::int16_t>(c.spaceValue);
    // The unit is stored as 1 for a spaceUnit of 0 and as 2 otherwise, so a set spacing stays
    // distinct from an unset one even when its amount is 0.
    r.flags = (r.flags & ~(0x3u << kSpacingBits)) | ((c.spaceUnit != 0 ? 2u : 1u) << kSpacingBits) |
              kCharAttrMayDiffer;
  }
  if (flags_[kSetAbsShift] || flags_[kSetRelShift]) {
    r.baseShift = static_cast<std::int16_t>(c.shiftValue);
    // Same coding as for spacing: 1 or 2 by the unit, 0 when no shift is set.
    r.flags = (r.flags & ~(0x3u << kShiftBits)) | ((c.shiftUnit != 0 ? 2u : 1u) << kShiftBits) | kCharAttrMayDiffer;
  }
  // The font comes before bold and italic, because choosing it may clear both switches; the
  // explicit settings further down then win.
  ApplyFont(c, part, unit, r);
  ApplyAppearance(r, c, mark);
  if (flags_[kSetItalic]) ref.SetSwitch28(c.italic != 0);
  if (flags_[kSetBold]) ref.SetSwitch26(c.bold != 0);
  if (flags_[kSetBasePos]) ref.SetSwitch10(c.basePos);
}

void CEditAttrText::ApplyFont(const CharChange& c, CTextPart* part, char16_t unit, CharAttr& r) {
  CFontTable* fonts = Fonts();
  const int slot = ScriptClassOf(unit);
  // A unit outside the four script classes takes no font.
  if (slot < 0 || slot > 3) return;
  if (flags_[kSetFont0 + slot] && c.fonts[slot] != kFontNone) {
    std::int16_t number = c.fonts[slot];
    if (c.fontResults[slot] == kCharFontFace) {
      // A face keeps the style of the font it replaces, less what the record's switches already give.
      std::int32_t style = 0;
      if (part && fonts) {
        char16_t shown = 0;
        style = StyleOfFont(*fonts, static_cast<std::int16_t>(part->GetCurrentFont(0, shown)));
      }
      const std::uint32_t bold = SwitchOf(r, kBoldBits);
      const std::uint32_t italic = SwitchOf(r, kItalicBits);
      // Values 1 and 2 are settings of the record's own. If the shown font is bold and the switch
      // holds one of them, bold is left out of the variant looked up, and the switch goes on
      // deciding it.
      if (bold != 0 && bold != 3) style &= ~kInfoBold;
      if (italic != 0 && italic != 3) style &= ~kInfoItalic;
      std::int16_t styled = number;
      if ((style & (kInfoBold | kInfoItalic)) != 0 && fonts &&
          fonts->GetStyledFont(number, (style & kInfoBold) ? 1 : 0, (style & kInfoItalic) ? 1 : 0, styled)) {
        number = styled;
      }
    } else {
      // Here the font number brings its style with it, so the switches go back to unset.
      r.flags &= ~kStyleSwitches;
    }
    r.fontId = static_cast<std::uint16_t>(number);
    r.flags |= kCharAttrMayDiffer;
  }
  // The style part of a font choice can come with a new font or alone, so it is applied after the
  // font and overrides the switches left by it.
  if (!flags_[kSetStyleOnly0 + slot]) return;
  CharAttrRef ref(r);
  switch (c.fontResults[slot]) {
    case kCharFontItalic:
      ref.SetSwitch28(true);
      // Bold goes back to unset, which is not the same as off; the regular case below sets both
      // explicitly off.
      ClearSwitch(r, kBoldBits);
      return;
    case kCharFontBold:
      ref.SetSwitch26(true);
      ClearSwitch(r, kItalicBits);
      return;
    case kCharFontBoldItalic:
      ref.SetSwitch28(true);
      ref.SetSwitch26(true);
      return;
    case kCharFontRegular:
      ref.SetSwitch28(false);
      ref.SetSwitch26(false);
      return;
    default: return;
  }
}

void CEditAttrText::ApplyAppearance(CharAttr& r, const CharChange& c, int mark) const {
  CharAttrRef ref(r);
  if (flags_[kSetStyleFormat]) {
    const std::uint32_t kept = r.flags & ((0xFu << kProhibitBits) | (0x3u << kTypeBits));
    r = kDefaultCharAttr;
    r.flags = kept | kCharAttrMayDiffer;
    r.charStyleKey = c.styleKey;
    return;
  }
  // In this mode the change describes the whole decoration: what it does not set goes back to
  // unset. A change that sets just an underline then also removes strike, colours and shadow;
  // without the mode they would stay.
  const bool replace = flags_[kSetDecoMode];
  // The order must match the flags from kSetUnderline on and the numbering used by
  // ClearDecoration.
  const std::int32_t decorations[4] = {c.underline, c.upperLine, c.strike, c.border};
  for (int w = 0; w < 4; ++w) {
    if (flags_[kSetUnderline + w]) {
      switch (w) {
        case 0: ref.SetUnderline(decorations[w]); break;
        case 1: ref.SetDecorationField1(decorations[w]); break;
        case 2: ref.SetStrikeout(decorations[w]); break;
        default: ref.SetDecorationField3(decorations[w]); break;
      }
    } else if (replace) {
      ClearDecoration(r, w);
    }
  }
  // One rule for the plain fields: take the new value, or the field's unset value of all one bits
  // in replace mode, or stay untouched.
  const auto field = [&](CharSetFlag flag, auto& target, std::int64_t value, auto unset) {
    if (flags_[flag]) {
      target = static_cast<std::remove_reference_t<decltype(target)>>(value);
      r.flags |= kCharAttrMayDiffer;
    } else if (replace) {
      target = unset;
      r.flags |= kCharAttrMayDiffer;
    }
  };
  field(kSetPattern, r.pattern, c.pattern, std::uint8_t{0xFF});
  field(kSetCharColor, r.charColor, static_cast<std::uint32_t>(c.charColor), 0xFFFFFFFFu);
  field(kSetDecoColor, r.decoColor, static_cast<std::uint32_t>(c.decoColor), 0xFFFFFFFFu);
  // Cut to the width of the field before the conversion; 65626, for example, is stored as 90.
  field(kSetRotate, r.rotateAngle, c.rotate & 0xFFFF, std::uint16_t{0xFFFF});
  field(kSetOpenEdge, r.openFaceEdge, c.openEdge & 0xFF, std::uint8_t{0xFF});
  field(kSetOpenPattern, r.openFacePattern, c.openPattern & 0xFF, std::uint8_t{0xFF});
  field(kSetShadow, r.shadow, c.shadow & 0xFFFF, std::uint16_t{0xFFFF});
  field(kSetShadowColor, r.shadowColor, static_cast<std::uint32_t>(c.shadowColor), 0xFFFFFFFFu);
  if (flags_[kSetAsideDot]) {
    SetAsideDot(r, c.asideDot);
  } else if (replace) {
    // As a two-bit switch its unset value is 0, not all one bits as for the fields above.
    ClearSwitch(r, kAsideDotBits);
  }
  if (flags_[kSetReverse]) {
    ref.SetSwitch2(c.reverse != 0);
  } else if (replace) {
    ClearSwitch(r, kReverseBits);
  }
  // The break switches do not belong to the decoration, so replace mode leaves them alone.
  ApplyBreakSwitches(r, c, mark);
}

void CEditAttrText::ApplyBreakSwitches(CharAttr& r, const CharChange& c, int mark) const {
  CharAttrRef ref(r);
  // The setter is told whether this is the span's last character; a unit past the end index counts
  // as not last.
  if (flags_[kSetProhibitDivide]) ref.SetSwitch20(c.prohibitDivide != 0, mark == 1);
  if (flags_[kSetCloseness]) ref.SetSwitch22(c.closeness != 0, mark == 1);
}

// ---- Cancel ------------------------------------------------------------------------------------

void CEditAttrText::CancelFieldRecord(CharAttr& r) const {
  // Cancelling writes the unset value back, so the attribute is no longer given by the record.
  // These are the attributes that the content of a field loses too; size, font, spacing and the
  // like are left to CancelOnCharacter.
  CharAttrRef ref(r);
  for (int w = 0; w < 4; ++w) {
    if (flags_[kCancelUnderline + w]) ClearDecoration(r, w);
  }
  if (flags_[kCancelPattern]) r.pattern = 0xFF;
  if (flags_[kCancelCharColor]) r.charColor = 0xFFFFFFFFu;
  if (flags_[kCancelDecoColor]) r.decoColor = 0xFFFFFFFFu;
  if (flags_[kCancelRotate]) r.rotateAngle = 0xFFFF;
  if (flags_[kCancelAsideDot]) ClearSwitch(r, kAsideDotBits);
  if (flags_[kCancelReverse]) ClearSwitch(r, kReverseBits);
  if (flags_[kCancelOpenEdge]) r.openFaceEdge = 0xFF;
  if (flags_[kCancelOpenPattern]) r.openFacePattern = 0xFF;
  if (flags_[kCancelShadow]) r.shadow = 0xFFFF;
  if (flags_[kCancelShadowColor]) r.shadowColor = 0xFFFFFFFFu;
  if (flags_[kCancelProhibitDivide]) ClearSwitch(r, kProhibitBits);
  if (flags_[kCancelCloseness]) ClearSwitch(r, kClosenessBits);
  if (flags_[kCancelStyleFormat]) r.charStyleKey = 0xFFFF;
  r.flags |= kCharAttrMayDiffer;
}

void CEditAttrText::CancelOnCharacter(CTextPart* part, CharAttr& r) {
  CancelFieldRecord(r);
  CharAttrRef ref(r);
  // Size and ratios use 0 as their unset value, unlike the colour and pattern fields.
  if (flags_[kCancelSize]) r.charSize = 0;
  if (flags_[kCancelAdjustment]) ClearSwitch(r, kAdjustmentBits);
  if (flags_[kCancelVRatio]) r.vertRatio = 0;
  if (flags_[kCancelHRatio]) r.horzRatio = 0;
  if (flags_[kCancelSpace]) RemoveSpacing(r);
  if (flags_[kCancelShift]) {
    r.baseShift = 0;
    ClearSwitch(r, kShiftBits);
  }
  // Done before bold and italic: with the font gone there is no styled variant to replace, and
  // clearing the switches is enough.
  if (flags_[kCancelFont]) r.fontId = 0xFFFF;
  if (flags_[kCancelBasePos]) ClearSwitch(r, kBasePosBits);
  const bool italic = flags_[kCancelItalic];
  const bool bold = flags_[kCancelBold];
  if (!italic && !bold) return;
  const auto clear = [&] {
    if (italic) ClearSwitch(r, kItalicBits);
    if (bold) ClearSwitch(r, kBoldBits);
  };
  CFontTable* fonts = Fonts();
  // Without an explicit font, or without the means to look at it, the style can only come from the
  // switches.
  if (r.fontId == 0xFFFF || !part || !fonts) {
    clear();
    return;
  }
  // An explicit styled variant: the same face without the cancelled style.
  char16_t shown = 0;
  const std::int32_t style = StyleOfFont(*fonts, static_cast<std::int16_t>(part->GetCurrentFont(0, shown)));
  if ((style & (kInfoBold | kInfoItalic)) == 0) {
    clear();
    return;
  }
  // Cancelling bold on a bold italic font asks for bold 0 and italic 1, which is the italic
  // variant of the same face.
  const int keepBold = bold ? 0 : ((style & kInfoBold) ? 1 : 0);
  const int keepItalic = italic ? 0 : ((style & kInfoItalic) ? 1 : 0);
  std::int16_t plain = -1;
  if (fonts->GetStyledFont(static_cast<std::int16_t>(r.fontId), keepBold, keepItalic, plain)) {
    r.fontId = static_cast<std::uint16_t>(plain);
    // The new font carries the remaining style, so leftover switches must not add to it.
    r.flags &= ~kStyleSwitches;
    r.flags |= kCharAttrMayDiffer;
    return;
  }
  // No variant was found and the font stays styled, so the cancelled style is set off explicitly;
  // unset would let the font's style show through.
  if (italic) ref.SetSwitch28(false);
  if (bold) ref.SetSwitch26(false);
}

void CEditAttrText::CancelOnSpan(CTextPart* part, std::int32_t first, std::int32_t count, const char16_t* units,
                                 bool fieldMode, std::int32_t field) {
  if (count < 1) return;
  CTextStoreAccess* access = GetAccess();
  CTextElements* elements = access ? access->GetElements() : nullptr;
  // Outside field mode, or with a field position of 0 or more, cancelling starts at once; a
  // negative position waits for the first field head.
  bool active = !fieldMode || field >= 0;
  if (part) SelectParagraphAt(*part, first);
  WalkBatches(first, count, units, [&](std::int32_t i, CharAttr* batch, std::int32_t start, std::int32_t) -> std::int32_t {
    const std::int32_t left = count - i;
    CharAttr& r = batch[i - start];
    std::int32_t length = 1;
    const std::uint32_t cls = ClassifyUnit(units + i, static_cast<std::size_t>(left), length);
    // Clamped once here, so the steps below can return it directly and stay inside the span.
    length = std::min(std::max(length, 1), left);
    const char16_t kind = cls & kClassElementHead && left > 4 ? units[i + 4] : 0;
    if (!active) {
      if (!(cls & kClassElementHead) || !IsField(kind)) return length;
      active = true;
    }
    if (part) part->SetPosition(first + i);
    // Tested before line ends, because a page control tag is both and has to be stepped over
    // whole.
    if (cls & kClassStructureTag) return length;
    if (cls & kClassElementHead) {
      if (kind == 25 || kind == 65 || kind == 66) {
        const std::int32_t whole = elements ? elements->GetElementLength(first + i) : -1;
        return std::min(std::max(whole, length), left);
      }
      // The head's record loses the attributes, and the walk continues with the element's content
      // right behind it.
      CancelOnCharacter(part, r);
      return length;
    }
    if (cls & kClassPartOpen) {
      const char16_t flags = left > tag::kPartFlagsOffset ? units[i + tag::kPartFlagsOffset] : 0;
      // Unlike applying, a clear bit 0x1 does not keep the part from being walked; bit 0x80 alone
      // does.
      if ((flags & 0x80) != 0) {
        const std::int32_t whole = elements ? elements->GetPartLength(first + i) : -1;
        return std::min(std::max(whole, length), left);
      }
      CancelOnCharacter(part, r);
      // One unit and not the whole tag, so the walk goes on into the tag's further records, where
      // ApplyNumbering keeps the fonts of the scripts.
      return 1;
    }
    // With a part the line end keeps its record and the next paragraph is selected. Without one it
    // falls through and is cancelled like a character.
    if (cls & kClassLineEnd && part) {
      if (i + 1 < count) SelectParagraphAt(*part, first + i + 1);
      return 1;
    }
    // In field mode the close tag is taken in one step and its first record alone is cancelled;
    // otherwise the walk moves through it unit by unit.
    if (cls & kClassPartClose && fieldMode) {
      CancelOnCharacter(part, r);
      return length;
    }
    CancelOnCharacter(part, r);
    return 1;
  });
}

std::int32_t CEditAttrText::CancelOnFieldAtLocation(CEditLocation& at) {
  // Called without a change. A negative position, or one that holds no field, is handed back as it
  // is.
  const std::int32_t position = ApplyToFieldAtLocation(at, nullptr);
  CTextStoreAccess* access = GetAccess();
  if (position < 0 || !access || !IsField(static_cast<char16_t>(GetElementTypeAt(position)))) return position;
  // The field's content loses the same attributes, up to its part's close tag.
  char16_t head[4] = {};
  if (ReadUnits(position, 4, head) != 4) return position;
  // First unit of the content: the element's length from its head, then the opening tag of its
  // part.
  std::int32_t p = position + TagLength(head) + tag::kPartOpenLength;
  constexpr std::int32_t kRun = 10;
  for (bool closed = false; !closed;) {
    char16_t units[kRun] = {};
    CharAttr records[kRun];
    // The content is handled in runs of ten, since its length is not known in advance. With 14
    // units, the first run changes ten records and the second finds the close tag at index 4 and
    // changes four.
    const std::int32_t got = access->ReadUnitsAndCharAttrs(p, kRun, units, records);
    // The text ended, or could not be read, before a close tag turned up; this also keeps the loop
    // from running on.
    if (got <= 0) break;
    std::int32_t n = 0;
    while (n < got && units[n] != tag::kPartClose) CancelFieldRecord(records[n++]);
    // Stopping short of the units read means the close tag was met; its record is not among the n
    // that are stored.
    closed = n < got;
    if (n > 0) static_cast<void>(SetSpanAttributes(p, n, records, false));  // a run the store refuses stays as it was
    p += n;
  }
  return position;
}

}  // namespace mavo::ovmavo
