/*
 * Encodes a document page style record as a sequence of tagged groups and decodes it back, storing
 * chiefly what differs from a base record. For the groups in kOwnGroups one Visit template serves
 * both directions, instantiated with a writer or a reader, so the order of its calls is the byte
 * layout. Tab arrays, line-break lists, the format part and the decorations have encoders and
 * decoders of their own. Both directions must start from the same base, since omitted fields are
 * restored from it. Unread payload bytes can be kept as tails and unknown groups kept whole, for
 * writing back later.
 */
#include "editor-control/attributes/view_style_codec.h"

#include <algorithm>
#include <initializer_list>
#include <new>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/format_layouts.h"
#include "editor-control/attributes/kept_group_list.h"
#include "editor-control/attributes/keyed_blob_list.h"
#include "editor-control/attributes/page_format_groups.h"
#include "editor-control/attributes/page_group_fields.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"

namespace mavo::ovmavo {
namespace {

using W = ValueWidth;
using Doc = DocumentPageStyleRecord;
using ByteField = std::uint8_t Doc::*;
namespace tag = view_style_tag;

constexpr int kFirstVersion = 1;
constexpr int kUnitsPerMask = 8;

// Several switches in one byte, bit i for field i; written when the packed
// byte differs from the base's, read back bit by bit.
template <class V, class R>
void PackedByte(V& v, R& r, const Doc& b, std::initializer_list<ByteField> fields) {
  // The order of the list fixes the bit numbers, so it is part of the format. LineEndType 1,
  // Wordwrap 1 and ExtByte4 0 give 0x03. Any nonzero value packs as 1.
  auto pack = [&](const Doc& x) {
    std::uint8_t packed = 0;
    int bit = 0;
    for (ByteField f : fields) packed = static_cast<std::uint8_t>(packed | (x.*f != 0 ? 1 : 0) << bit++);
    return packed;
  };
  if constexpr (V::kWriting) {
    const std::uint8_t packed = pack(r);
    if (v.Bit(packed != pack(b))) v.Value(packed, W::k1);
  } else if (v.Bit(false)) {
    std::uint8_t packed = 0;
    v.Value(packed, W::k1);
    int bit = 0;
    // One set flag bit replaces the whole list: a field whose bit is 0 is cleared even where the
    // base has it set.
    for (ByteField f : fields) r.*f = static_cast<std::uint8_t>(packed >> bit++ & 1);
  }
}

template <class V, class R>
void VisitPage(V& v, R& r, const Doc& b) {
  // A Flags() call opens a flag byte for the fields after it, the first one in bit 0. The eight
  // fields up to PageValue12 fill this byte, so the next field needs a new call. Moving or
  // inserting a field shifts the bits of those behind it and breaks stored data.
  v.Flags();
  DeltaField(v, r.PageCode, b.PageCode, W::k2);
  DeltaField(v, r.PageWidth, b.PageWidth, W::k4);
  DeltaField(v, r.PageHeight, b.PageHeight, W::k4);
  DeltaField(v, r.PageByte1, b.PageByte1, W::k1);
  DeltaField(v, r.PageByte2, b.PageByte2, W::k1);
  DeltaField(v, r.PageByte10, b.PageByte10, W::k1);
  PackedByte(v, r, b, {&Doc::PageFlag1, &Doc::PageFlag2, &Doc::PageFlag3, &Doc::PageFlag4, &Doc::PageSwitch,
                       &Doc::PageFlag5});
  DeltaField(v, r.PageValue12, b.PageValue12, W::k2Zero);
  v.Flags();
  DeltaField(v, r.PageValue13, b.PageValue13, W::k2Zero);
  DeltaField(v, r.PageValue14, b.PageValue14, W::k2Zero);
  page_fields::VisitPrinterBlock(v, r, b);
}

template <class V, class R>
void VisitSettings(V& v, R& r, const Doc& b) {
  v.Flags();
  DeltaField(v, r.DocValue1, b.DocValue1, W::k2Zero);
  DeltaField(v, r.DocValue2, b.DocValue2, W::k2Zero);
  DeltaField(v, r.DocByte1, b.DocByte1, W::k1);
  DeltaField(v, r.DocShort1, b.DocShort1, W::k2);
  DeltaField(v, r.DocValue3, b.DocValue3, W::k2Zero);
  DeltaField(v, r.DocByte2, b.DocByte2, W::k1);
  DeltaField(v, r.DocValue4, b.DocValue4, W::k4);
  DeltaField(v, r.DocValue5, b.DocValue5, W::k2Zero);
  v.Flags();
  DeltaField(v, r.FootnoteNumbering, b.FootnoteNumbering, W::k1);
  DeltaField(v, r.FootnotePosition, b.FootnotePosition, W::k1);
  DeltaField(v, r.PageValue1, b.PageValue1, W::k2Zero);
  for (int i = 0; i < kPageMarginCount; ++i) DeltaField(v, r.PageMargins[i], b.PageMargins[i], W::k2Zero);
  v.Flags();
  DeltaField(v, r.StartPageNumber, b.StartPageNumber, W::k4);
  DeltaField(v, r.PageByte3, b.PageByte3, W::k1);
  page_fields::VisitBytesAndSeries(v, r, b);
  v.Flags();
  DeltaField(v, r.PageValue3, b.PageValue3, W::k4);
  DeltaField(v, r.PageValue4, b.PageValue4, W::k2Zero);
  // PageValue3 and PageValue4 take bits 0 and 1 of this flag byte, so the limits start at bit 2:
  // 0x3C selects four limits and neither of those two.
  page_fields::VisitLimits(v, r, b);
}

// Layout F's fields with flag byte 1 ahead of the switch pair; the first
// format version stored several values ten times finer.
template <class V, class R>
void VisitCharacters(V& v, R& r, const Doc& b) {
  // A stored CharHRatio of 1005 becomes 101 in version 1 but stays 1005 in version 6.
  const bool first = v.Version() == kFirstVersion;
  v.Flags();
  layout_detail::VisitCharacterFonts(v, r, b, first);
  // The pair is written even when both switches match the base, which is why the character group
  // is never left out. For the base it is 0x03 0x00: both announced, both 0.
  v.Pair();
  layout_detail::SetSwitch(v, r.CharSwitchA);
  layout_detail::SetSwitch(v, r.Reverse);
  layout_detail::VisitCharacterLooks(v, r, b, first);
  DeltaField(v, r.Pattern, b.Pattern, W::k2);
  DeltaField(v, r.PatternValue, b.PatternValue, W::k4);
  DeltaField(v, r.DecoColor, b.DecoColor, W::k4);
}

template <class V, class R>
void VisitTypesetting(V& v, R& r, const Doc& b) {
  v.Flags();
  DeltaField(v, r.ExtInt2, b.ExtInt2, W::k2Zero);
  DeltaField(v, r.ExtInt1, b.ExtInt1, W::k2Zero);
  PackedByte(v, r, b, {&Doc::LineEndType, &Doc::Wordwrap, &Doc::ExtByte4});
  DeltaField(v, r.DocByte3, b.DocByte3, W::k1);
  DeltaField(v, r.DocValue6, b.DocValue6, W::k2Zero);
  DeltaField(v, r.DocValue7, b.DocValue7, W::k2Zero);
  DeltaField(v, r.DocValue8, b.DocValue8, W::k2Zero);
  DeltaField(v, r.HyphnationMargin, b.HyphnationMargin, W::k2Zero);
  v.Flags();
  if (v.Bit(r.ExtByte1 != b.ExtByte1)) {
    v.Value(r.ExtByte1, W::k1);
    // Has to come after the packed byte above, whose bit 1 also sets Wordwrap: with 0x03 there and
    // 7 here, Wordwrap ends as 7.
    if constexpr (!V::kWriting) r.Wordwrap = r.ExtByte1;
  }
  PackedByte(v, r, b, {&Doc::Hyphnation, &Doc::Abhesion, &Doc::DocByte4, &Doc::JESpace, &Doc::DocByte5});
  DeltaField(v, r.DocByte6, b.DocByte6, W::k1);
  DeltaField(v, r.DocValue10, b.DocValue10, W::k2Zero);
  DeltaField(v, r.DocValue9, b.DocValue9, W::k2Zero);
  DeltaField(v, r.HeadForbidCharCount, b.HeadForbidCharCount, W::k1);
  DeltaField(v, r.TailForbidCharCount, b.TailForbidCharCount, W::k1);
  DeltaField(v, r.PackingMode, b.PackingMode, W::k1);
  v.Flags();
  PackedByte(v, r, b, {&Doc::ForbiddenMode, &Doc::HangingMode});
  DeltaField(v, r.DocByte7, b.DocByte7, W::k1);
  DeltaField(v, r.HalfParenFont, b.HalfParenFont, W::k1);
  if (v.Bit(r.DocSwitch1 != b.DocSwitch1)) {
    // The local copy reduces a nonzero switch to 1 for writing, when the record itself is const;
    // on reading it receives the stored byte.
    std::uint8_t on = r.DocSwitch1 != 0 ? 1 : 0;
    v.Value(on, W::k1);
    if constexpr (!V::kWriting) r.DocSwitch1 = on;
  }
  DeltaField(v, r.ParenOverlap, b.ParenOverlap, W::k1);
  DeltaField(v, r.ExtByte5, b.ExtByte5, W::k1);
  DeltaField(v, r.ExtByte6, b.ExtByte6, W::k1);
  // Takes the eighth and last bit of this flag byte, so the remaining units start a new one.
  DeltaField(v, r.PageUnits[0], b.PageUnits[0], W::k1);
  v.Flags();
  for (int i = 1; i < kPageUnitCount; ++i) DeltaField(v, r.PageUnits[i], b.PageUnits[i], W::k1);
}

// The document tab settings; the wide form carries the pair value and the
// positions in 32 bits. A count past the positions held is left for the
// caller to refuse.
template <class V, class R>
void VisitDocTabs(V& v, R& r, const Doc& b, bool wide) {
  v.Flags();
  DeltaField(v, r.PageByte9, b.PageByte9, W::k1);
  DeltaField(v, r.PageValue11, b.PageValue11, W::k2);
  DeltaField(v, r.DocTabPairKind, b.DocTabPairKind, W::k1);
  DeltaField(v, r.DocTabPairValue, b.DocTabPairValue, wide ? W::k4 : W::k2Zero);
  DeltaField(v, r.DocTabKind, b.DocTabKind, W::k1);
  DeltaField(v, r.DocTabCount, b.DocTabCount, W::k1);
  // The positions have no flag bits; the count alone tells how many follow, even when it equals
  // the base's. Three positions take 12 bytes in the wide form and 6 in the narrow one. The
  // minimum keeps the loop inside the array for a larger count.
  const int count = std::min<int>(r.DocTabCount, kMaxTabStops);
  for (int i = 0; i < count; ++i) v.Value(r.DocTabPositions[i], wide ? W::k4 : W::k2Zero);
}

// The paragraph group of the narrow form reads every two-byte value
// zero-extended.
template <class V, class R>
void VisitParagraph16(V& v, R& r, const Doc& b) {
  // The bytes 0xFF 0x38 thus give 65336 and not -200.
  layout_detail::VisitParagraph(v, r, b, false, true);
}

template <class V, class R>
void VisitParagraph32(V& v, R& r, const Doc& b) {
  layout_detail::VisitParagraph(v, r, b, true);
}

using Writer = void (*)(DeltaGroupWriter&, const Doc&, const Doc&);
using Reader = void (*)(DeltaGroupReader&, Doc&, const Doc&);

// Joins the two instantiations of one visitor under their tag, so that writing and reading cannot
// drift apart in field order.
struct OwnGroup {
  std::uint16_t tag;
  Writer write;
  Reader read;
};

// The width becomes a template argument because the plain function pointers of OwnGroup have no
// parameter for it.
template <bool Wide>
void WriteDocTabs(DeltaGroupWriter& v, const Doc& r, const Doc& b) { VisitDocTabs(v, r, b, Wide); }
template <bool Wide>
void ReadDocTabs(DeltaGroupReader& v, Doc& r, const Doc& b) { VisitDocTabs(v, r, b, Wide); }

// Holds both the 16-bit and the 32-bit forms. The encoder picks one by version, while the decoder
// goes by the tag it finds and accepts either.
const OwnGroup kOwnGroups[] = {
    {tag::kPage, VisitPage<DeltaGroupWriter, const Doc>, VisitPage<DeltaGroupReader, Doc>},
    {tag::kSettings, VisitSettings<DeltaGroupWriter, const Doc>, VisitSettings<DeltaGroupReader, Doc>},
    {tag::kParagraph16, VisitParagraph16<DeltaGroupWriter, const Doc>, VisitParagraph16<DeltaGroupReader, Doc>},
    {tag::kParagraph32, VisitParagraph32<DeltaGroupWriter, const Doc>, VisitParagraph32<DeltaGroupReader, Doc>},
    {tag::kCharacter, VisitCharacters<DeltaGroupWriter, const Doc>, VisitCharacters<DeltaGroupReader, Doc>},
    {tag::kTypesetting, VisitTypesetting<DeltaGroupWriter, const Doc>, VisitTypesetting<DeltaGroupReader, Doc>},
    {tag::kDocTabs16, WriteDocTabs<false>, ReadDocTabs<false>},
    {tag::kDocTabs32, WriteDocTabs<true>, ReadDocTabs<true>},
};

const OwnGroup* OwnGroupOf(std::uint16_t groupTag) {
  auto it = std::find_if(std::begin(kOwnGroups), std::end(kOwnGroups),
                         [groupTag](const OwnGroup& g) { return g.tag == groupTag; });
  return it == std::end(kOwnGroups) ? nullptr : &*it;
}

int EncodeOwnGroup(std::uint16_t groupTag, BigEndianWriter& out, const Doc& base, const Doc& record,
                   const CKeyedBlobList* tails) {
  const OwnGroup* group = OwnGroupOf(groupTag);
  if (!group) return 0;
  DeltaGroupWriter v(out, groupTag);
  group->write(v, record, base);
  std::size_t size = 0;
  // A group without differences adds no bytes but still counts as a success, so encoding the base
  // itself yields 1.
  return v.Finish(tails, size);
}

// Answers the index of the first zero unit, or kLineBreakListUnits when the list has no
// terminator.
std::size_t ListLength(const char16_t (&list)[kLineBreakListUnits]) {
  return static_cast<std::size_t>(std::find(std::begin(list), std::end(list), u'\0') - std::begin(list));
}

// A line-break list as the positions that differ from the base's, eight to
// a mask byte; the terminator is always written, so the group always is.
int EncodeLineBreakList(BigEndianWriter& out, std::uint16_t groupTag, const char16_t (&base)[kLineBreakListUnits],
                        const char16_t (&list)[kLineBreakListUnits], const CKeyedBlobList* tails) {
  const std::size_t start = out.Position();
  // Keeps room for tag and length, which are patched in once the payload size is known.
  out.Reserve(kGroupHeaderSize);
  const std::size_t r = ListLength(list);
  const std::size_t b = ListLength(base);
  // Runs up to and including r, so the terminator gets a mask bit as well. For an unchanged list
  // of 27 characters the masks are 00 00 00 08, the last one followed by the unit 0.
  for (std::size_t first = 0; first <= r; first += kUnitsPerMask) {
    const std::size_t last = std::min(first + kUnitsPerMask - 1, r);
    std::uint8_t mask = 0;
    for (std::size_t j = first; j <= last; ++j) {
      // Beyond the base's terminator there is nothing to inherit, so those positions are written
      // without a comparison. The decoder would otherwise take the base's zero as the end of the
      // list.
      if (j > b || j == r || base[j] != list[j]) mask = static_cast<std::uint8_t>(mask | 1u << (j - first));
    }
    out.PutU8(mask);
    for (std::size_t j = first; j <= last; ++j) {
      if (mask >> (j - first) & 1u) out.PutU16(j == r ? 0 : list[j]);
    }
    // A terminator that closes its run is followed by one more (empty) mask.
    if (last == r && r - first == kUnitsPerMask - 1) out.PutU8(0);
  }
  auto tail = tails ? tails->Bytes(groupTag) : std::span<const std::uint8_t>();
  out.PutBytes(tail.data(), tail.size());
  const std::size_t length = out.Position() - start - kGroupHeaderSize;
  // Checked before the length is cast to 16 bits. On 0 the callers give up the whole encoding, so
  // the unpatched header is never reported as output.
  if (!out.Ok() || length > kMaxGroupPayload) return 0;
  out.PatchU16(start, groupTag);
  out.PatchU16(start + 2, static_cast<std::uint16_t>(length));
  return 1;
}

// Positions whose mask bit is clear keep the base's unit. A list that runs
// past its 129 units is refused.
int DecodeLineBreakList(std::span<const std::uint8_t> payload, char16_t (&list)[kLineBreakListUnits],
                        std::uint16_t groupTag, std::unique_ptr<CKeyedBlobList>* tailSlot) {
  BigEndianReader in(payload);
  std::size_t pos = 0;
  bool ended = false;
  while (!ended && in.Remaining() >= 1) {
    std::uint8_t mask = 0;
    static_cast<void>(in.GetU8(mask));  // a byte remains, checked by the loop
    // pos still advances after the terminator is found and then stands one past it. A terminator
    // at index 7 leaves pos at 8, which is how the check for the empty mask below recognises a
    // completed run.
    for (int bit = 0; bit < kUnitsPerMask && !ended; ++bit, ++pos) {
      if (pos >= kLineBreakListUnits) return 0;
      if (mask >> bit & 1u) {
        std::uint16_t unit = 0;
        if (!in.GetU16(unit)) return 0;
        list[pos] = unit;
      }
      // A clear bit at the base's own terminator ends the list too, so the list must hold the
      // base's units when decoding starts.
      ended = list[pos] == 0;
    }
    // The empty mask a writer puts after a terminator that closed its run.
    if (ended && pos % kUnitsPerMask == 0 && in.Remaining() >= 1 && payload[in.Position()] == 0) {
      std::uint8_t empty = 0;
      static_cast<void>(in.GetU8(empty));  // a byte remains, checked on the line above
    }
    // An unfinished list needs at least three more bytes, a mask and the two of the terminator.
    // Fewer cannot continue it and are treated as a tail.
    if (!ended && in.Remaining() < 3) break;
  }
  const std::size_t length = ListLength(list);
  // The loop can also stop without meeting a terminator, when the payload runs out; the list is
  // then accepted only if a zero unit still stands somewhere in it.
  if (length >= kLineBreakListUnits) return 0;
  // Clears what the base leaves behind a shorter list. With 27 base characters cut to 5, those at
  // 6 to 26 would otherwise remain and upset a comparison of records.
  std::fill(std::begin(list) + static_cast<std::ptrdiff_t>(length), std::end(list), u'\0');
  if (in.Remaining() == 0 || !tailSlot) return 1;
  std::uint32_t kept = 0;
  // Stored under the group's tag, where EncodeLineBreakList finds the bytes again as its tail.
  return KeepUnknownGroup(payload.subspan(in.Position()), *tailSlot, groupTag, kept);
}

int EncodeDocumentPageGroups(BigEndianWriter& out, const Doc& base, const Doc& record, const CKeyedBlobList* tails,
                             int version) {
  // Decides between the 32-bit and 16-bit tags for paragraph, tab positions and document tabs; the
  // other groups keep one tag in either case.
  const bool current = version == kCurrentFormatVersion;
  if (EncodeOwnGroup(tag::kPage, out, base, record, tails) != 1) return 0;
  if (EncodeOwnGroup(tag::kSettings, out, base, record, tails) != 1) return 0;
  using layout_detail::EncodeTabArray;
  std::size_t size = 0;
  if (EncodeOwnGroup(current ? tag::kParagraph32 : tag::kParagraph16, out, base, record, tails) != 1) return 0;
  if (EncodeTabArray(out, record, current ? tag::kTabPositions32 : tag::kTabPositions16,
                     current ? FormatLayout::kD : FormatLayout::kB, tails, size) != 1) {
    return 0;
  }
  if (EncodeTabArray(out, record, tag::kTabKinds, FormatLayout::kE, tails, size) != 1) return 0;
  if (EncodeOwnGroup(tag::kCharacter, out, base, record, tails) != 1) return 0;
  if (EncodeOwnGroup(tag::kTypesetting, out, base, record, tails) != 1) return 0;
  if (EncodeLineBreakList(out, tag::kLineStartForbidden, base.LineStartForbidden, record.LineStartForbidden,
                          tails) != 1) {
    return 0;
  }
  if (EncodeLineBreakList(out, tag::kLineEndForbidden, base.LineEndForbidden, record.LineEndForbidden, tails) != 1) {
    return 0;
  }
  return EncodeOwnGroup(current ? tag::kDocTabs32 : tag::kDocTabs16, out, base, record, tails);
}

GroupResult DecodeDocumentPageGroup(std::span<const std::uint8_t> payload, Doc& record,
                                    std::unique_ptr<CKeyedBlobList>* tailSlot, std::uint16_t groupTag, int version) {
  std::size_t consumed = 0;
  int ok = 0;
  switch (groupTag) {
    case tag::kLineStartForbidden: ok = DecodeLineBreakList(payload, record.LineStartForbidden, groupTag, tailSlot); break;
    case tag::kLineEndForbidden: ok = DecodeLineBreakList(payload, record.LineEndForbidden, groupTag, tailSlot); break;
    case tag::kTabPositions16:
      ok = layout_detail::DecodeTabArray(payload, record, groupTag, FormatLayout::kB, tailSlot, consumed);
      break;
    case tag::kTabPositions32:
      ok = layout_detail::DecodeTabArray(payload, record, groupTag, FormatLayout::kD, tailSlot, consumed);
      break;
    case tag::kTabKinds:
      ok = layout_detail::DecodeTabArray(payload, record, groupTag, FormatLayout::kE, tailSlot, consumed);
      break;
    default: {
      const OwnGroup* group = OwnGroupOf(groupTag);
      // Not a failure: it lets the dispatcher offer the group to the other decoders.
      if (!group) return GroupResult::kUnknown;
      DeltaGroupReader v(payload, groupTag, version);
      // The record is both target and base, so fields without a flag bit keep what they hold: the
      // base's values, or those of an earlier group with the same tag.
      group->read(v, record, record);
      ok = v.Finish(tailSlot, consumed);
      // VisitDocTabs reads no more positions than fit but leaves the count as stored, so an
      // excessive count is refused here.
      if (record.DocTabCount > kMaxTabStops) ok = 0;
    }
  }
  return ok == 1 ? GroupResult::kDecoded : GroupResult::kFailed;
}

}  // namespace

int EncodeViewStyle(std::span<std::uint8_t> output, const DocumentPageStyleRecord& record,
                    const CKeptGroupList* whole, const CKeyedBlobList* tails, int version, std::size_t& size,
                    ViewStyleParts parts) {
  // Set first, so that a failure on any path below reports no output; the real size is stored only
  // at the end.
  size = 0;
  auto base = std::make_unique<Doc>();
  // Has to match the base DecodeViewStyle sets up. A difference between them would silently change
  // each field left out as equal.
  InitDocumentPageStyleBase(*base);
  BigEndianWriter out(output);
  std::size_t length = 0;
  if (parts.page && EncodeDocumentPageGroups(out, *base, record, tails, version) != 1) return 0;
  if (parts.formatPart &&
      EncodePageFormatGroups(out, base->FormatPart, record.FormatPart, tails, length, version) != 1) {
    return 0;
  }
  // The base's entry 0 is the one reference handed over for the record's decorations.
  if (parts.decorations &&
      EncodeDecorationGroups(out, base->Decorations[0], record.Decorations, tails, version, length) != 1) {
    return 0;
  }
  // Kept groups go after the known ones but ahead of the end group, which closes the sequence.
  if (whole && WriteKeptGroups(out, whole, length) != 1) return 0;
  // Also catches a writer that ran out of room in the output span.
  if (WriteEndGroup(out) != 1 || !out.Ok()) return 0;
  size = out.Position();
  return 1;
}

int DecodeViewStyle(std::span<const std::uint8_t> input, DocumentPageStyleRecord& record,
                    std::unique_ptr<CKeptGroupList>* wholeSlot, std::unique_ptr<CKeyedBlobList>* tailSlot,
                    int version, std::size_t& consumed) {
  // The record is overwritten in place, so after a failed decode it holds the base mixed with the
  // groups read so far and not its former contents.
  InitDocumentPageStyleBase(record);
  for (int i = 1; i < kDecorationCount; ++i) InitDecorationEntryUnset(record.Decorations[i]);
  auto dispatch = [&](std::uint16_t groupTag, std::span<const std::uint8_t> payload) {
    // The three decoders are tried in turn, and only kUnknown passes the group on; a decoder that
    // knows the tag but fails ends the search.
    GroupResult result = DecodeDocumentPageGroup(payload, record, tailSlot, groupTag, version);
    if (result == GroupResult::kUnknown) result = DecodeDecorationGroup(payload, record.Decorations, tailSlot, groupTag);
    if (result == GroupResult::kUnknown) result = DecodePageFormatGroup(payload, record.FormatPart, tailSlot, groupTag);
    // Without a list the group stays unknown and kSkip lets the sequence go on behind it. With one
    // it is stored whole, and a failure to store it fails the decode.
    if (result != GroupResult::kUnknown || !wholeSlot) return result;
    std::uint32_t kept = 0;
    return KeepWholeGroup(payload, *wholeSlot, groupTag, kept) == 1 ? GroupResult::kDecoded : GroupResult::kFailed;
  };
  try {
    return DecodeGroupSequence(input, UnknownGroup::kSkip, consumed, dispatch);
  } catch (const std::bad_alloc&) {
    // Running out of memory while groups or tails are stored becomes the ordinary failure result.
    return 0;
  }
}

}  // namespace mavo::ovmavo
