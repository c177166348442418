/*
 * Encodes format parts and decoration entries as tagged groups of differences from a base record,
 * and decodes them one group at a time. The encoders choose between 16-bit and 32-bit layouts by
 * version, while the decoders go by the tag alone and so take both forms. Byte counts add up
 * through the length arguments, which the view format block uses to fill in its own length and to
 * notice that there was nothing to write. Group tails travel beside the records in a
 * CKeyedBlobList.
 */
#include "editor-control/attributes/page_format_groups.h"

#include <optional>

#include "editor-control/attributes/format_layouts.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"

namespace mavo::ovmavo {
namespace {

using W = ValueWidth;

constexpr std::size_t kViewFormatBlockBuffer = 1024;

std::optional<FormatLayout> PageFormatLayoutOf(std::uint16_t tag) {
  namespace t = page_format_tag;
  // The tags are listed by layout, A to G, in the same pairing the encoder uses, and not by
  // number: kTabKinds is 0x2003 but stands fifth.
  return FormatLayoutOfTag(tag, {t::kParagraph16, t::kTabPositions16, t::kParagraph32, t::kTabPositions32, t::kTabKinds,
                               t::kCharacter, t::kTypesetting});
}

std::optional<FormatLayout> DecorationLayoutOf(std::uint16_t kind) {
  namespace t = decoration_tag;
  // Takes the low byte of a decoration tag, without the entry's part. The header kind is absent
  // because it has no shared layout and is handled by its own visitor.
  return FormatLayoutOfTag(kind, {t::kParagraph16, t::kTabPositions16, t::kParagraph32, t::kTabPositions32, t::kTabKinds,
                               t::kCharacter, t::kTypesetting});
}

// Entry 2 has the base 0x3300, so its header group is 0x3306.
std::uint16_t DecorationTagBase(int entry) { return static_cast<std::uint16_t>(0x3000 + 0x100 * (entry + 1)); }

// T + 6: both switches always present, then the delta flag byte.
template <class V, class R>
void VisitDecorationHeader(V& v, R& r, const PageDecorationEntry& b) {
  // The writer and the reader both run through these calls, so their order is the byte layout.
  // Moving or inserting one changes what is written and what is expected at once.
  v.Pair();
  v.Switch(true, r.DecoSwitch1, r.DecoSwitch1, Absent::kKeep);
  v.Switch(true, r.DecoSwitch2, r.DecoSwitch2, Absent::kKeep);
  v.Flags();
  DeltaField(v, r.OnFlag, b.OnFlag, W::k1);
  DeltaField(v, r.PlacementCode, b.PlacementCode, W::k1);
  DeltaField(v, r.DecoByte3, b.DecoByte3, W::k1);
  DeltaField(v, r.Distance, b.Distance, W::k2Zero);
  DeltaField(v, r.DecoValue3, b.DecoValue3, W::k2Zero);
  DeltaField(v, r.DecoByte4, b.DecoByte4, W::k1);
}

template <class R>
int EncodeLayoutGroups(BigEndianWriter& out, const R& base, const R& record, const CKeyedBlobList* tails,
                       std::span<const std::pair<FormatLayout, std::uint16_t>> groups, std::size_t& length) {
  for (const auto& [layout, tag] : groups) {
    std::size_t size = 0;
    // Layout F is always written in its current form.
    if (EncodeFormatLayout(layout, out, base, record, tag, tails, size, kCurrentFormatVersion) != 1) return 0;
    // Adds to length without clearing it, so a caller zeroes it once and can chain several calls.
    // After a failure it covers only the groups finished before.
    length += size;
  }
  return 1;
}

}  // namespace

int EncodePageFormatGroups(BigEndianWriter& out, const PageFormatRecord& base, const PageFormatRecord& part,
                           const CKeyedBlobList* tails, std::size_t& length, int version) {
  namespace t = page_format_tag;
  length = 0;
  const bool current = version == kCurrentFormatVersion;
  // The current version writes 0x2006, 0x2007, 0x2003, 0x2004, 0x2005 in that order; any other
  // version writes 0x2001 to 0x2005.
  const std::pair<FormatLayout, std::uint16_t> groups[] = {
      {current ? FormatLayout::kC : FormatLayout::kA, current ? t::kParagraph32 : t::kParagraph16},
      {current ? FormatLayout::kD : FormatLayout::kB, current ? t::kTabPositions32 : t::kTabPositions16},
      {FormatLayout::kE, t::kTabKinds},
      {FormatLayout::kF, t::kCharacter},
      {FormatLayout::kG, t::kTypesetting},
  };
  return EncodeLayoutGroups(out, base, part, tails, groups, length);
}

GroupResult DecodePageFormatGroup(std::span<const std::uint8_t> payload, PageFormatRecord& part,
                                  std::unique_ptr<CKeyedBlobList>* tailSlot, std::uint16_t tag) {
  auto layout = PageFormatLayoutOf(tag);
  // An unknown tag is reported apart from a failed decode and leaves the part untouched, so the
  // caller can decide what to do with the group.
  if (!layout) return GroupResult::kUnknown;
  std::size_t consumed = 0;
  return DecodeFormatLayout(*layout, payload, part, tag, tailSlot, consumed) == 1 ? GroupResult::kDecoded
                                                                                   : GroupResult::kFailed;
}

int EncodeDecorationGroups(BigEndianWriter& out, const PageDecorationEntry& base,
                           const PageDecorationEntry (&entries)[kDecorationCount], const CKeyedBlobList* tails,
                           int version, std::size_t& length) {
  namespace t = decoration_tag;
  length = 0;
  const bool current = version == kCurrentFormatVersion;
  for (int i = 0; i < kDecorationCount; ++i) {
    const std::uint16_t tagBase = DecorationTagBase(i);
    auto tag = [tagBase](std::uint16_t kind) { return static_cast<std::uint16_t>(tagBase + kind); };
    // The paragraph and tab position groups go before the shared ones in the older form and after
    // the header in the current one, which keeps the tags of an entry rising: entry 0 writes from
    // 0x3101 to 0x3106, or from 0x3103 to 0x3108.
    if (!current) {
      const std::pair<FormatLayout, std::uint16_t> older[] = {{FormatLayout::kA, tag(t::kParagraph16)},
                                                              {FormatLayout::kB, tag(t::kTabPositions16)}};
      if (EncodeLayoutGroups(out, base, entries[i], tails, older, length) != 1) return 0;
    }
    const std::pair<FormatLayout, std::uint16_t> shared[] = {{FormatLayout::kE, tag(t::kTabKinds)},
                                                             {FormatLayout::kF, tag(t::kCharacter)},
                                                             {FormatLayout::kG, tag(t::kTypesetting)}};
    if (EncodeLayoutGroups(out, base, entries[i], tails, shared, length) != 1) return 0;
    DeltaGroupWriter header(out, tag(t::kHeader));
    VisitDecorationHeader(header, entries[i], base);
    std::size_t size = 0;
    // The header group is written even for an entry equal to the base, so unlike the format part,
    // a successful call here never ends with length 0.
    if (header.Finish(tails, size, true) != 1) return 0;
    length += size;
    if (current) {
      const std::pair<FormatLayout, std::uint16_t> newer[] = {{FormatLayout::kC, tag(t::kParagraph32)},
                                                              {FormatLayout::kD, tag(t::kTabPositions32)}};
      if (EncodeLayoutGroups(out, base, entries[i], tails, newer, length) != 1) return 0;
    }
  }
  return 1;
}

GroupResult DecodeDecorationGroup(std::span<const std::uint8_t> payload,
                                  PageDecorationEntry (&entries)[kDecorationCount],
                                  std::unique_ptr<CKeyedBlobList>* tailSlot, std::uint16_t tag) {
  // The tag 0x3306 gives n = 3 and kind 6, the header of entries[2].
  const int n = (tag >> 8) & 0x0F;
  const std::uint16_t kind = tag & 0xFF;
  // This has to come before the indexing: 0x3006 would give entry -1 and 0x3A06 entry 9, one past
  // the end.
  if ((tag & 0xF000) != 0x3000 || n < 1 || n > kDecorationCount) return GroupResult::kUnknown;
  PageDecorationEntry& entry = entries[n - 1];
  std::size_t consumed = 0;
  int ok = 0;
  if (kind == decoration_tag::kHeader) {
    DeltaGroupReader v(payload, tag);
    // The entry is also its own base, so a value taken from the base is the one already there.
    // What the entry holds beforehand therefore matters.
    VisitDecorationHeader(v, entry, entry);
    ok = v.Finish(tailSlot, consumed);
  } else if (auto layout = DecorationLayoutOf(kind)) {
    ok = DecodeFormatLayout(*layout, payload, entry, tag, tailSlot, consumed);
  } else {
    return GroupResult::kUnknown;
  }
  return ok == 1 ? GroupResult::kDecoded : GroupResult::kFailed;
}

bool PageFormatEquals(const PageFormatRecord& part, const PageFormatRecord& other) {
  if (&part == &other) return true;
  // Compare copies in which the fields that do not count are made equal.
  PageFormatRecord a = part;
  PageFormatRecord b = other;
  // Each line from here on takes one field out of the comparison; whatever else operator== looks
  // at still counts.
  b.JapaneseFont = a.JapaneseFont;
  b.KanaFont = a.KanaFont;
  b.RomanFont = a.RomanFont;
  b.NumericFont = a.NumericFont;
  b.UpperLineValue = a.UpperLineValue;
  b.UnderLineValue = a.UnderLineValue;
  b.StrikeThroughValue = a.StrikeThroughValue;
  b.CharBorderValue = a.CharBorderValue;
  b.ExtByte1 = a.ExtByte1;
  b.ExtByte4 = a.ExtByte4;
  if (a.TabCount == b.TabCount) {
    // Slots past the used tabs may hold leftovers, so they are made equal: with 3 tabs in use,
    // slots 0 to 2 are compared and the rest are not.
    for (int i = UsedTabCount(a); i < kMaxTabStops; ++i) {
      b.TabKinds[i] = a.TabKinds[i];
      b.TabPositions[i] = a.TabPositions[i];
    }
  }
  return a == b;
}

int EncodeViewFormatBlock(std::span<std::uint8_t> output, const PageFormatRecord& part,
                          const CKeyedBlobList* tails, int version, std::size_t& length) {
  length = 0;
  PageFormatRecord unset;
  // DecodeViewFormatBlock starts from the same unset part. The two must agree, because values
  // equal to this base are left out of the groups.
  InitPageFormatUnset(unset);
  BigEndianWriter out(output);
  out.PutU16(kViewFormatBlockId);
  // The length comes before the groups but is known only after them, so its four bytes are held
  // open and patched at the end.
  const std::size_t lengthAt = out.Reserve(4);
  std::size_t groups = 0;
  if (EncodePageFormatGroups(out, unset, part, tails, groups, version) != 1) return 0;
  // The id and the reserved bytes are already in the output by now, but length is still 0. Callers
  // must go by length and not by what the buffer holds.
  if (groups == 0) return out.Ok() ? 1 : 0;
  static_cast<void>(WriteEndGroup(out));  // the writer's state is checked below
  if (!out.Ok()) return 0;
  // The end group counts, but the id and the length field do not: 20 bytes of groups give a block
  // length of 24, while length becomes 2 + 4 + 24 = 30.
  const auto blockLength = static_cast<std::uint32_t>(groups + kGroupHeaderSize);
  // The high half goes first to keep the 32-bit value big-endian; 24 is stored as 00 00 00 18.
  out.PatchU16(lengthAt, static_cast<std::uint16_t>(blockLength >> 16));
  out.PatchU16(lengthAt + 2, static_cast<std::uint16_t>(blockLength));
  length = out.Position();
  return 1;
}

int DecodeViewFormatBlock(std::span<const std::uint8_t> body, PageFormatRecord& part,
                          std::unique_ptr<CKeyedBlobList>* tailSlot) {
  // An oversized body is refused before the part is touched. Any later error leaves the part reset
  // and perhaps partly filled, so it should be used only when the result is 1.
  if (body.size() > kViewFormatBlockBuffer) return kGroupReadError;
  InitPageFormatUnset(part);
  std::size_t consumed = 0;
  const int ok = DecodeGroupSequence(body, UnknownGroup::kEndDecoding, consumed,
                                     [&](std::uint16_t tag, std::span<const std::uint8_t> payload) {
                                       return DecodePageFormatGroup(payload, part, tailSlot, tag);
                                     });
  // Bytes left over after the sequence make the whole block an error, even if each group before
  // them decoded.
  return ok == 1 && consumed == body.size() ? 1 : kGroupReadError;
}

}  // namespace mavo::ovmavo
