/*
 * Turns a page-style record into a sequence of tagged groups and back, with the fields compared
 * against a common base record. Four groups are described once each by a Visit template that runs
 * with either a writer or a reader, so both directions walk the same fields in the same order; the
 * paragraph, tab, character and typesetting groups go through the shared format layouts on Attrs.
 * Encoding writes the chosen parts and closes with the end group. Decoding fills the record with
 * the base first, then offers each group to the parts in turn.
 */
#include "editor-control/attributes/page_style_codec.h"

#include <algorithm>
#include <optional>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/format_layouts.h"
#include "editor-control/attributes/page_format_groups.h"
#include "editor-control/attributes/page_group_fields.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"

namespace mavo::ovmavo {
namespace {

using W = ValueWidth;
namespace tag = page_style_tag;

// The order of the calls is the order in the stored group, so moving, adding or dropping one
// changes the format for writer and reader together. R is a const record when writing and a
// mutable one when reading.
template <class V, class R>
void VisitPaper(V& v, R& r, const PageStyleRecord& b) {
  v.Flags();
  DeltaField(v, r.PageCode, b.PageCode, W::k2);
  DeltaField(v, r.PageWidth, b.PageWidth, W::k4);
  DeltaField(v, r.PageHeight, b.PageHeight, W::k4);
  DeltaField(v, r.PageByte1, b.PageByte1, W::k1);
  DeltaField(v, r.PageByte2, b.PageByte2, W::k1);
  page_fields::VisitPrinterBlock(v, r, b);
}

template <class V, class R>
void VisitPageSettings(V& v, R& r, const PageStyleRecord& b) {
  v.Flags();
  DeltaField(v, r.PageValue1, b.PageValue1, W::k2Zero);
  DeltaField(v, r.PageValue2, b.PageValue2, W::k2);
  for (int i = 0; i < kPageMarginCount; ++i) DeltaField(v, r.PageMargins[i], b.PageMargins[i], W::k2Zero);
  DeltaField(v, r.PageByte3, b.PageByte3, W::k1);
  // The Flags calls belong to the sequence just as the fields do: writer and reader both meet them
  // at these points, so a field must not be moved across one.
  v.Flags();
  page_fields::VisitBytesAndSeries(v, r, b);
  DeltaField(v, r.PageValue3, b.PageValue3, W::k4);
  DeltaField(v, r.PageValue4, b.PageValue4, W::k2Zero);
  v.Flags();
  page_fields::VisitLimits(v, r, b);
}

template <class V, class R>
void VisitAutoExpand(V& v, R& r, const PageStyleRecord& b) {
  v.Flags();
  DeltaField(v, r.PageByte9, b.PageByte9, W::k1);
  DeltaField(v, r.PageValue11, b.PageValue11, W::k2);
}

template <class V, class R>
void VisitUnits(V& v, R& r, const PageStyleRecord& b) {
  v.Pair();
  // When decoding, r and b are the same record, so the comparison is false by construction; it
  // carries information only when writing.
  v.Switch(r.PageSwitch != b.PageSwitch, r.PageSwitch, r.PageSwitch, Absent::kKeep);
  v.Flags();
  for (int i = 0; i < kPageUnitCount; ++i) DeltaField(v, r.PageUnits[i], b.PageUnits[i], W::k1);
}

using Writer = void (*)(DeltaGroupWriter&, const PageStyleRecord&, const PageStyleRecord&);
using Reader = void (*)(DeltaGroupReader&, PageStyleRecord&, const PageStyleRecord&);

// Ties a tag to the two instantiations of one Visit template, with the template parameters hidden
// behind plain function pointers so that the groups fit in one table.
struct OwnGroup {
  std::uint16_t tag;
  Writer write;
  Reader read;
};

// A new group of this kind needs an entry here and also a call in EncodePagePart: the table alone
// makes it readable, but nothing would write it.
const OwnGroup kOwnGroups[] = {
    {tag::kPaper, VisitPaper<DeltaGroupWriter, const PageStyleRecord>, VisitPaper<DeltaGroupReader, PageStyleRecord>},
    {tag::kPageSettings, VisitPageSettings<DeltaGroupWriter, const PageStyleRecord>,
     VisitPageSettings<DeltaGroupReader, PageStyleRecord>},
    {tag::kAutoExpand, VisitAutoExpand<DeltaGroupWriter, const PageStyleRecord>,
     VisitAutoExpand<DeltaGroupReader, PageStyleRecord>},
    {tag::kUnits, VisitUnits<DeltaGroupWriter, const PageStyleRecord>, VisitUnits<DeltaGroupReader, PageStyleRecord>},
};

// Returns 0 for a tag that is not in kOwnGroups, which the callers treat like a failed write. The
// base comes before the record in this signature, while the Visit functions take the record first.
int EncodeOwnGroup(std::uint16_t groupTag, BigEndianWriter& out, const PageStyleRecord& base,
                   const PageStyleRecord& record, const CKeyedBlobList* tails) {
  for (const OwnGroup& group : kOwnGroups) {
    if (group.tag != groupTag) continue;
    DeltaGroupWriter v(out, groupTag);
    group.write(v, record, base);
    std::size_t size = 0;
    return v.Finish(tails, size);
  }
  return 0;
}

// The tags stand in the order of layouts A to G and agree with the pairs in EncodePagePart:
// kParagraph16 is A, kParagraph32 is C, kTypesetting is G. Both paragraph and both tab position
// tags are listed, so either width is recognised whatever the version.
std::optional<FormatLayout> AttrsLayoutOf(std::uint16_t groupTag) {
  return FormatLayoutOfTag(groupTag, {tag::kParagraph16, tag::kTabPositions16, tag::kParagraph32, tag::kTabPositions32,
                                      tag::kTabKinds, tag::kCharacter, tag::kTypesetting});
}

GroupResult DecodePageGroup(std::span<const std::uint8_t> payload, PageStyleRecord& record,
                            std::unique_ptr<CKeyedBlobList>* tailSlot, std::uint16_t groupTag, int version) {
  std::size_t consumed = 0;
  int ok = 0;
  if (auto layout = AttrsLayoutOf(groupTag)) {
    ok = DecodeFormatLayout(*layout, payload, record.Attrs, groupTag, tailSlot, consumed, version);
  } else {
    auto own = std::find_if(std::begin(kOwnGroups), std::end(kOwnGroups),
                            [groupTag](const OwnGroup& g) { return g.tag == groupTag; });
    if (own == std::end(kOwnGroups)) return GroupResult::kUnknown;
    DeltaGroupReader v(payload, groupTag, version);
    // The record is its own base: it already holds the base values from DecodePageStyle, plus
    // whatever earlier groups have set.
    own->read(v, record, record);
    ok = v.Finish(tailSlot, consumed);
  }
  return ok == 1 ? GroupResult::kDecoded : GroupResult::kFailed;
}

// Stops at the first group that fails and returns 0; groups written before it stay in the output,
// so the caller must discard the buffer's contents.
int EncodePagePart(BigEndianWriter& out, const PageStyleRecord& base, const PageStyleRecord& record,
                   const CKeyedBlobList* tails, int version) {
  const bool current = version == kCurrentFormatVersion;
  if (EncodeOwnGroup(tag::kPaper, out, base, record, tails) != 1) return 0;
  if (EncodeOwnGroup(tag::kPageSettings, out, base, record, tails) != 1) return 0;
  // The version picks the paragraph and tab position groups. The current version writes 0x400A and
  // 0x400B with layouts C and D, while any other writes 0x4003 and 0x4004 with layouts A and B;
  // the remaining three are the same for both.
  const std::pair<FormatLayout, std::uint16_t> layouts[] = {
      {current ? FormatLayout::kC : FormatLayout::kA, current ? tag::kParagraph32 : tag::kParagraph16},
      {current ? FormatLayout::kD : FormatLayout::kB, current ? tag::kTabPositions32 : tag::kTabPositions16},
      {FormatLayout::kE, tag::kTabKinds},
      {FormatLayout::kF, tag::kCharacter},
      {FormatLayout::kG, tag::kTypesetting},
  };
  for (const auto& [layout, groupTag] : layouts) {
    std::size_t size = 0;
    if (EncodeFormatLayout(layout, out, base.Attrs, record.Attrs, groupTag, tails, size) != 1) return 0;
  }
  if (EncodeOwnGroup(tag::kAutoExpand, out, base, record, tails) != 1) return 0;
  return EncodeOwnGroup(tag::kUnits, out, base, record, tails);
}

}  // namespace

int EncodePageStyle(std::span<std::uint8_t> output, const PageStyleRecord& record, const CKeptGroupList* /*whole*/,
                    const CKeyedBlobList* tails, std::size_t& size, int version, PageStyleParts parts) {
  // Set before anything can fail, so a return of 0 leaves size at 0 rather than at a partial
  // length.
  size = 0;
  auto base = std::make_unique<PageStyleRecord>();
  InitListPageStyleCodecBase(*base);
  BigEndianWriter out(output);
  std::size_t length = 0;
  if (parts.page && EncodePagePart(out, *base, record, tails, version) != 1) return 0;
  if (parts.formatPart && EncodePageFormatGroups(out, base->FormatPart, record.FormatPart, tails, length, version) != 1) {
    return 0;
  }
  // Entry 0 of the base serves as the reference for the record's whole set of decoration entries.
  if (parts.decorations &&
      EncodeDecorationGroups(out, base->Decorations[0], record.Decorations, tails, version, length) != 1) {
    return 0;
  }
  if (WriteEndGroup(out) != 1) return 0;
  size = out.Position();
  return 1;
}

int DecodePageStyle(std::span<const std::uint8_t> input, PageStyleRecord& record,
                    std::unique_ptr<CKeptGroupList>* /*wholeSlot*/, std::unique_ptr<CKeyedBlobList>* tailSlot,
                    int version, std::size_t& consumed) {
  // Must come before any group is read, because the page groups are decoded against the record's
  // present contents. A failed decode therefore still leaves the record overwritten.
  InitListPageStyleCodecBase(record);
  for (auto& entry : record.Decorations) InitDecorationEntryUnset(entry);
  auto dispatch = [&](std::uint16_t groupTag, std::span<const std::uint8_t> payload) {
    GroupResult result = DecodePageGroup(payload, record, tailSlot, groupTag, version);
    // Only kUnknown passes a group on to the next part; kFailed is returned at once. A tag that is
    // still kUnknown after the last attempt ends the sequence.
    if (result == GroupResult::kUnknown) result = DecodeDecorationGroup(payload, record.Decorations, tailSlot, groupTag);
    if (result == GroupResult::kUnknown) result = DecodePageFormatGroup(payload, record.FormatPart, tailSlot, groupTag);
    return result;
  };
  return DecodeGroupSequence(input, UnknownGroup::kEndDecoding, consumed, dispatch);
}

}  // namespace mavo::ovmavo
