/*
 * Encodes a style format record as a sequence of tagged groups, measured against a fixed base
 * record, and decodes such a sequence back. The fields of the switch, unit and rank groups are
 * listed once in Visit templates, which run with a DeltaGroupWriter to encode and a
 * DeltaGroupReader to decode, so both directions share one field order. The remaining groups go
 * through the common format layouts. Both directions start from InitStyleFormatCodecBase, so a
 * change to that base alters what already stored data means.
 */
#include "editor-control/attributes/style_format_codec.h"

#include <optional>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/format_layouts.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"

namespace mavo::ovmavo {
namespace {

using W = ValueWidth;
namespace tag = style_format_tag;

// A line spacing and its type travel together under one bit, written while
// the type is set.
template <class V, class R, class T>
void LineSpacingField(V& v, R& type, T& value) {
  if (v.Bit(type != kUnsetByte)) {
    v.Value(type, W::k1);
    v.Value(value, W::k2Zero);
  } else {
    // Only the type is reset here; the value keeps what the record held, so it means something
    // only while the type is set.
    v.Unset(type, kUnsetByte);
  }
}

// The order of these calls is the stored order. Moving, inserting or dropping one shifts the bits
// and values after it and makes existing data unreadable.
template <class V, class R>
void VisitSwitches(V& v, R& r, const StyleFormatRecord& b) {
  v.Pair();
  layout_detail::SetSwitch(v, r.CharAdjustment);
  layout_detail::SetSwitch(v, r.ProhibitDivide);
  layout_detail::SetSwitch(v, r.CharSwitchB);
  layout_detail::SetSwitch(v, r.CommentLine);
  v.Flags();
  DeltaField(v, r.Type, b.Type, W::k1);
  LineSpacingField(v, r.LineSpacingType, r.LineSpacing);
  LineSpacingField(v, r.LineSpacing2Type, r.LineSpacing2);
  SetField(v, r.ChainedLine, kUnsetByte, W::k1, Absent::kUnset);
  SetField(v, r.AsideDot, kUnsetByte, W::k1, Absent::kUnset);
}

template <class V, class R>
void VisitUnits(V& v, R& r, const StyleFormatRecord& b) {
  v.Flags();
  DeltaField(v, r.LinkedKey, b.LinkedKey, W::k2);
  DeltaField(v, r.CharSizeUnit, b.CharSizeUnit, W::k1);
  DeltaField(v, r.CharSpaceUnit, b.CharSpaceUnit, W::k1);
  DeltaField(v, r.BaseShiftUnit, b.BaseShiftUnit, W::k1);
  DeltaField(v, r.IndentUnit, b.IndentUnit, W::k1);
  DeltaField(v, r.LineSpacingUnit, b.LineSpacingUnit, W::k1);
  DeltaField(v, r.ParaSpaceUnit, b.ParaSpaceUnit, W::k1);
  DeltaField(v, r.TabUnit, b.TabUnit, W::k1);
  // Eight fields precede this call, so ContentLine, the ninth, opens a second run of flags.
  v.Flags();
  DeltaField(v, r.ContentLine, b.ContentLine, W::k1);
}

template <class V, class R>
void VisitRank(V& v, R& r, const StyleFormatRecord& b) {
  v.Flags();
  DeltaField(v, r.ExtFlag, b.ExtFlag, W::k1);
}

template <void (*Visit)(DeltaGroupWriter&, const StyleFormatRecord&, const StyleFormatRecord&)>
int EncodeOwnGroup(BigEndianWriter& out, const StyleFormatRecord& base, const StyleFormatRecord& record,
                   std::uint16_t groupTag, const CKeyedBlobList* tails, std::size_t& size) {
  DeltaGroupWriter v(out, groupTag);
  Visit(v, record, base);
  return v.Finish(tails, size);
}

template <void (*Visit)(DeltaGroupReader&, StyleFormatRecord&, const StyleFormatRecord&)>
int DecodeOwnGroup(std::span<const std::uint8_t> payload, StyleFormatRecord& record, std::uint16_t groupTag,
                   std::unique_ptr<CKeyedBlobList>* tailSlot) {
  DeltaGroupReader v(payload, groupTag);
  // The record serves as both target and base, so a delta is taken against what it holds at that
  // moment. DecodeStyleFormat must therefore have put the codec base in it beforehand.
  Visit(v, record, record);
  std::size_t consumed = 0;
  return v.Finish(tailSlot, consumed);
}

std::optional<FormatLayout> LayoutOfTag(std::uint16_t groupTag) {
  // The tags stand in layout order, A to G, so position decides the layout: 0x5009 is third and
  // gives C. Tags of the switch, unit and rank groups are not listed and are matched separately by
  // the caller.
  return FormatLayoutOfTag(groupTag, {tag::kParagraph16, tag::kTabPositions16, tag::kParagraph32, tag::kTabPositions32,
                                      tag::kTabKinds, tag::kCharacter, tag::kTypesetting});
}

}  // namespace

int EncodeStyleFormat(std::span<std::uint8_t> output, const StyleFormatRecord& record,
                      const CKeptGroupList* /*whole*/, const CKeyedBlobList* tails, std::size_t& size,
                      int version) {
  size = 0;
  StyleFormatRecord base;
  InitStyleFormatCodecBase(base);
  // The current version writes 0x5006, 0x5009, 0x500A, 0x5003, 0x5004, 0x5005, 0x5007, 0x5008. Any
  // other version puts 0x5001 and 0x5002 in second and third place and omits 0x5008, so ExtFlag is
  // not stored.
  const bool current = version == kCurrentFormatVersion;
  BigEndianWriter out(output);
  std::size_t groupSize = 0;
  bool ok = EncodeOwnGroup<VisitSwitches>(out, base, record, tag::kSwitches, tails, groupSize) == 1;
  const struct {
    FormatLayout layout;
    std::uint16_t tag;
  } layouts[] = {
      {current ? FormatLayout::kC : FormatLayout::kA, current ? tag::kParagraph32 : tag::kParagraph16},
      {current ? FormatLayout::kD : FormatLayout::kB, current ? tag::kTabPositions32 : tag::kTabPositions16},
      {FormatLayout::kE, tag::kTabKinds},
      {FormatLayout::kF, tag::kCharacter},
      {FormatLayout::kG, tag::kTypesetting},
  };
  for (const auto& group : layouts) {
    // After one failure the short circuit skips the remaining groups and the end group; size then
    // stays 0, though the output may be partly written.
    ok = ok && EncodeFormatLayout(group.layout, out, base, record, group.tag, tails, groupSize) == 1;
  }
  ok = ok && EncodeOwnGroup<VisitUnits>(out, base, record, tag::kUnits, tails, groupSize) == 1;
  if (current) ok = ok && EncodeOwnGroup<VisitRank>(out, base, record, tag::kRank, tails, groupSize) == 1;
  ok = ok && WriteEndGroup(out) == 1;
  if (!ok) return 0;
  // The total comes from the writer's position, because groupSize is reused for each group.
  size = out.Position();
  return 1;
}

int DecodeStyleFormat(std::span<const std::uint8_t> input, StyleFormatRecord& record,
                      std::unique_ptr<CKeptGroupList>* /*wholeSlot*/, std::unique_ptr<CKeyedBlobList>* tailSlot,
                      int version, std::size_t& consumed) {
  // Earlier contents of the record are lost even if decoding fails, and fields of groups that
  // never arrive keep their base values.
  InitStyleFormatCodecBase(record);
  auto dispatch = [&](std::uint16_t groupTag, std::span<const std::uint8_t> payload) {
    int ok = 0;
    std::size_t used = 0;
    // The tag alone selects the layout, so the 16 and 32 variants are both accepted whatever the
    // version.
    if (auto layout = LayoutOfTag(groupTag)) {
      ok = DecodeFormatLayout(*layout, payload, record, groupTag, tailSlot, used, version);
      // LineEndType follows Justification, so the copy must come after the layout has been
      // decoded.
      if (groupTag == tag::kTypesetting) record.LineEndType = record.Justification;
    } else if (groupTag == tag::kSwitches) {
      ok = DecodeOwnGroup<VisitSwitches>(payload, record, groupTag, tailSlot);
    } else if (groupTag == tag::kUnits) {
      ok = DecodeOwnGroup<VisitUnits>(payload, record, groupTag, tailSlot);
    } else if (groupTag == tag::kRank) {
      ok = DecodeOwnGroup<VisitRank>(payload, record, groupTag, tailSlot);
    } else {
      return GroupResult::kUnknown;
    }
    return ok == 1 ? GroupResult::kDecoded : GroupResult::kFailed;
  };
  return DecodeGroupSequence(input, UnknownGroup::kEndDecoding, consumed, dispatch);
}

}  // namespace mavo::ovmavo
