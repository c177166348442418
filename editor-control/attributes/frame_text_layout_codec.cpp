#include "editor-control/attributes/frame_text_layout_codec.h"

#include <optional>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/format_attrs.h"
#include "editor-control/attributes/format_layouts.h"
#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"

namespace mavo::ovmavo {
namespace {

using W = ValueWidth;
namespace tag = frame_layout_tag;

// The version whose character group carries the pattern in 32 bits.
constexpr int kFirstRecordVersion = 1;

// Margins travel in 16 bits: larger values lose their high bits.
template <class V, class R>
void VisitGeometry(V& v, R& r, const FrameTextLayout& b) {
  v.Flags();
  DeltaField(v, r.TextFlow, b.TextFlow, W::k1);
  DeltaField(v, r.CharDot, b.CharDot, W::k1);
  DeltaField(v, r.TopMargin, b.TopMargin, W::k2Zero);
  DeltaField(v, r.BottomMargin, b.BottomMargin, W::k2Zero);
  DeltaField(v, r.LeftMargin, b.LeftMargin, W::k2Zero);
  DeltaField(v, r.RightMargin, b.RightMargin, W::k2Zero);
}

template <class V, class R>
void VisitLines(V& v, R& r, const FrameTextLayout& b) {
  v.Flags();
  DeltaField(v, r.AutoExpand, b.AutoExpand, W::k1);
  DeltaField(v, r.LineCount, b.LineCount, W::k2);
}

template <class V, class R>
void VisitUnits(V& v, R& r, const FrameTextLayout& b) {
  v.Flags();
  DeltaField(v, r.TabUnit, b.TabUnit, W::k1);
  DeltaField(v, r.MarginUnit, b.MarginUnit, W::k1);
  DeltaField(v, r.CharSizeUnit, b.CharSizeUnit, W::k1);
  DeltaField(v, r.FrameUnit4, b.FrameUnit4, W::k1);
  DeltaField(v, r.InterCharUnit, b.InterCharUnit, W::k1);
}

template <void (*Visit)(DeltaGroupWriter&, const FrameTextLayout&, const FrameTextLayout&)>
int EncodeOwnGroup(BigEndianWriter& out, const FrameTextLayout& base, const FrameTextLayout& record,
                   std::uint16_t groupTag) {
  DeltaGroupWriter v(out, groupTag);
  Visit(v, record, base);
  std::size_t size = 0;
  return v.Finish(nullptr, size);
}

template <void (*Visit)(DeltaGroupReader&, FrameTextLayout&, const FrameTextLayout&)>
int DecodeOwnGroup(std::span<const std::uint8_t> payload, FrameTextLayout& record, std::uint16_t groupTag) {
  DeltaGroupReader v(payload, groupTag);
  Visit(v, record, record);
  std::size_t consumed = 0;
  return v.Finish(nullptr, consumed);
}

std::optional<FormatLayout> LayoutOfTag(std::uint16_t groupTag) {
  return FormatLayoutOfTag(groupTag, {tag::kParagraph16, tag::kTabPositions16, tag::kParagraph32, tag::kTabPositions32,
                                      tag::kTabKinds, tag::kCharacter, tag::kTypesetting});
}

}  // namespace

void InitFrameTextLayoutUnset(FrameTextLayout& record) {
  record = FrameTextLayout{};
  record.TabUnit = 4;
  record.MarginUnit = 0;
  record.CharSizeUnit = 2;
  record.FrameUnit4 = 4;
  record.InterCharUnit = 4;
  record.TextFlow = 0;
  record.CharDot = 0;
  record.AutoExpand = 1;
  record.LineCount = 0;
  PageFormatRecord unset;
  InitPageFormatUnset(unset);
  CopyFormatAttrs(record, unset);
}

int EncodeFrameTextLayout(std::span<std::uint8_t> output, const FrameTextLayout& record, int version,
                          std::size_t& size) {
  size = 0;
  FrameTextLayout base;
  InitFrameTextLayoutUnset(base);
  const bool current = version == kCurrentFormatVersion;
  BigEndianWriter out(output);
  bool ok = EncodeOwnGroup<VisitGeometry>(out, base, record, tag::kGeometry) == 1;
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
  std::size_t groupSize = 0;
  for (const auto& group : layouts) {
    ok = ok && EncodeFormatLayout(group.layout, out, base, record, group.tag, nullptr, groupSize, version) == 1;
  }
  ok = ok && EncodeOwnGroup<VisitLines>(out, base, record, tag::kLines) == 1;
  ok = ok && EncodeOwnGroup<VisitUnits>(out, base, record, tag::kUnits) == 1;
  ok = ok && WriteEndGroup(out) == 1;
  if (!ok) return 0;
  size = out.Position();
  return 1;
}

int DecodeFrameTextLayout(std::span<const std::uint8_t> input, FrameTextLayout& record, int recordVersion,
                          std::size_t& consumed) {
  InitFrameTextLayoutUnset(record);
  auto dispatch = [&](std::uint16_t groupTag, std::span<const std::uint8_t> payload) {
    int ok = 0;
    if (auto layout = LayoutOfTag(groupTag)) {
      // Only the character group changed between the record versions.
      const int version = groupTag == tag::kCharacter && recordVersion == kFirstRecordVersion
                              ? kFirstRecordVersion
                              : kCurrentFormatVersion;
      std::size_t used = 0;
      ok = DecodeFormatLayout(*layout, payload, record, groupTag, nullptr, used, version);
    } else if (groupTag == tag::kGeometry) {
      ok = DecodeOwnGroup<VisitGeometry>(payload, record, groupTag);
    } else if (groupTag == tag::kLines) {
      ok = DecodeOwnGroup<VisitLines>(payload, record, groupTag);
    } else if (groupTag == tag::kUnits) {
      ok = DecodeOwnGroup<VisitUnits>(payload, record, groupTag);
    } else {
      return GroupResult::kUnknown;
    }
    return ok == 1 ? GroupResult::kDecoded : GroupResult::kFailed;
  };
  return DecodeGroupSequence(input, UnknownGroup::kSkip, consumed, dispatch);
}

bool GetFrameKindDrawingValues(int kind, const FrameDrawingBlock& caller, std::int32_t& first,
                               std::int32_t& second, FrameDrawingBlock& block) {
  if (kind == 0) {
    first = 0;
    second = 0;
    block.fill(0);
    return true;
  }
  static constexpr FrameDrawingBlock kEntry = {1000, 1000};
  first = 450;
  second = 200;
  block = kEntry;
  auto scale = [](std::int32_t perMille, std::int32_t by) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(perMille) * by / 1000);
  };
  block[0] = scale(block[0], caller[0]);
  block[1] = scale(block[1], caller[1]);
  block[8] = caller[8];
  return kind == 1;
}

}  // namespace mavo::ovmavo
