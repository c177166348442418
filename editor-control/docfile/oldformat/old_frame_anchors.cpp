// The frames an old body's anchors stand for: their slots by kind, their
// codes and geometry from the anchor's placement and line values, and the
// anchor elements that tie them to the text.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "editor-control/attributes/frame_line_settings.h"
#include "editor-control/attributes/frame_text_layout_defaults.h"
#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/element_heads.h"
#include "editor-control/docfile/oldformat/frame_text_layout_records.h"
#include "editor-control/docfile/oldformat/old_body_loader.h"
#include "editor-control/docfile/oldformat/old_document_side.h"
#include "editor-control/docfile/oldformat/old_frame_blocks.h"
#include "editor-control/docfile/oldformat/old_frame_target.h"
#include "editor-control/docfile/oldformat/page_style_records.h"
#include "editor-control/docfile/oldformat/old_line_composer.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/little_endian.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::int32_t kNoFrame = -1;
constexpr int kItemMade = 1;
constexpr int kObjectItemFailed = -208;
// Fields of the box and merge-frame records.
constexpr std::size_t kFirstValueAt = 0;
constexpr std::size_t kContentLengthAt = 4;
constexpr std::size_t kPreviousAt = 8;
constexpr std::size_t kNextAt = 10;
constexpr std::int32_t kNoLink = -1;
// Element flags of the anchor's two forms: in the line, or tied to the
// paragraph (the form the element readers choose per old element).
constexpr char16_t kShortFlags[2] = {263, 16};
constexpr char16_t kLongFlags[2] = {1287, 18};
constexpr std::uint16_t kAnchorKind = 48;
// Element flags bit 17: an object anchored in the line, which the line
// composer makes; the record itself carries nothing more.
constexpr std::uint32_t kLineAnchored = 0x20000;
constexpr std::uint16_t kSecondObjectKind = 33;
constexpr std::uint8_t kInlinePlacement = 4;
// A frame written across box rows stands on the first side of its rows.
constexpr std::uint8_t kRowPlacement = 3;
constexpr std::uint16_t kBoxAnchorKind = 35;
constexpr std::uint16_t kMergeAnchorKind = 36;
// The width an object's placement record stores, old units.
constexpr std::size_t kStoredWidthAt = 4;
// The extra data of a box's or merge field's row anchor begins with its size.
constexpr std::size_t kRowExtraBytes = 8;
// The anchor code of a plain frame, a box the version-3 layouts hold
// without a record.
constexpr std::uint8_t kPlainAnchorCode = 165;
// Rows place their frames by their own count: no extent cuts them.
constexpr std::int32_t kNoExtent = std::numeric_limits<std::int32_t>::max();

std::int32_t Clamp64(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

// k lines of pitch q with the line spacing r1 / r2 on top.
std::int32_t LinesLength(std::int64_t k, std::int64_t q, std::int64_t r1, std::int64_t r2) {
  const std::int64_t plain = k * q;
  return Clamp64(plain + (r2 != 0 ? plain * r1 / r2 : 0));
}

std::int32_t OldToNew(std::int32_t v) { return Clamp64(static_cast<std::int64_t>(v) * 5 / 2); }

}  // namespace

void COldBodyLoader::SetFrameBases() {
  const std::int32_t n = frames_ ? frames_->FrameCount() : 0;
  const std::int32_t m = codec_.MergeFrameCount();
  const std::int32_t b = codec_.BoxRecordCount();
  const std::int32_t e = codec_.ObjectCount();
  bases_ = {n, n, n + m, n + m + b, n + m + b + e};
}

std::int32_t COldBodyLoader::CreateFrame(const OldFrameAnchor& a, std::int32_t q, std::int32_t extent,
                                         std::int32_t r1, std::int32_t r2) {
  std::int32_t kind = 0;
  std::int32_t index = kNoFrame;
  switch (a.oldKind) {
    case 0: kind = OldFrameShape::kLayoutBox; index = bases_.nextFree; break;
    case 1:
    case 2: kind = OldFrameShape::kEmbeddedObject; index = bases_.objects + a.number; break;
    case 3: kind = OldFrameShape::kLayoutBox; index = bases_.boxes + a.number; break;
    case 4: kind = OldFrameShape::kMergeField; index = bases_.mergeFrames + a.number; break;
    default: return kNoFrame;
  }
  if (!frames_) return kNoFrame;
  // The anchor's lengths count lines: a pitch of 0 is a damaged body.
  if (q <= 0) RaiseCodecError();
  if (frames_->HasFrame(index)) return index;

  OldFrameShape shape;
  shape.kind = kind;
  shape.index = index;
  shape.vertical = a.vertical;
  const std::uint8_t p = a.placement;
  if (p <= 3) shape.wrapCode = 1;
  if (p == 4) shape.wrapCode = 0;
  // An anchor in the line stands in the text as a character does.
  if (p == 4) shape.placementType = 0;
  if (p == 0 || p == 3) shape.sideCode = 0;
  if (p == 1) shape.sideCode = 2;
  if (p == 2) shape.sideCode = 1;
  if (p == 0) shape.anchorCode = 3;
  if (p == 1) shape.anchorCode = 2;
  if (p == 2 || p == 3) shape.anchorCode = 1;

  const auto L = [&](std::int64_t k) { return LinesLength(k, q, r1, r2); };
  const auto clamped = [&](std::int32_t v) { return static_cast<std::int64_t>(v) + 1 >= extent ? extent - 2 : v; };
  const std::int32_t g = extent / q;
  const std::int32_t n = a.lines;
  const std::int32_t before = a.before;
  const std::int32_t after = a.after;
  shape.otherLength = OldToNew(a.size);

  FixedRecord record(a.oldKind == 4 ? FixedLayoutId::kBoxRecordB : FixedLayoutId::kBoxRecordA);
  FrameTextLayout layout;
  OldTextBlock texts;
  OldFillTable fill;
  FrameLineSettings lineSettings;
  if (a.oldKind == 0) {
    shape.lineLength = clamped(L(n));
    shape.validate = true;
  } else if (a.oldKind == 3 || a.oldKind == 4) {
    const bool loaded = a.oldKind == 3 ? codec_.LoadBoxRecord(record, a.number) : codec_.LoadMergeFrameRecord(record, a.number);
    if (!loaded) return kNoFrame;
    shape.linePosition = p == 1 ? L(after) : (p == 0 || p == 3) ? L(before) : 0;
    std::int32_t length = 0;
    if (p == 1) {
      length = Clamp64(static_cast<std::int64_t>(L(g - after)) - L(g - n - after));
    } else if (p <= 3) {
      length = Clamp64(static_cast<std::int64_t>(L(n + before)) - L(before));
    }
    length = clamped(length);
    const std::int32_t content = OldToNew(record.Value(kContentLengthAt));
    if (content < length && shape.sideCode != 1) {
      std::int32_t rest = length - content;
      length = content;
      if (shape.anchorCode == 1) {
        rest /= 2;
        shape.linePosition = Clamp64(static_cast<std::int64_t>(shape.linePosition) + rest);
      }
      shape.lineMargin = rest;
    }
    shape.lineLength = length;
    const std::int32_t base = a.oldKind == 3 ? bases_.boxes : bases_.mergeFrames;
    const std::int32_t prev = static_cast<std::int16_t>(record.Value(kPreviousAt));
    const std::int32_t next = static_cast<std::int16_t>(record.Value(kNextAt));
    if (prev != kNoLink) shape.prev = base + prev;
    if (next != kNoLink) shape.next = base + next;
    shape.validate = a.oldKind == 3 && prev == kNoLink;
    // A merge field's first value is the data field it shows.
    if (a.oldKind == 4) shape.number = static_cast<std::int16_t>(record.Value(kFirstValueAt));
    ResetFrameTextLayout(layout);
    OldLayoutContext context;
    context.sizes = SizeDefaultsOf(codec_);
    context.fonts = &codec_.Fonts();
    const FrameExtent size = a.vertical ? FrameExtent{shape.otherLength, shape.lineLength}
                                        : FrameExtent{shape.lineLength, shape.otherLength};
    const std::size_t at = a.oldKind == 3 ? kBoxLayoutAt : kMergeLayoutAt;
    // A record that would divide by 0 keeps the defaults.
    if (ReadFrameTextLayout(record, at, size, context, layout) == 1) {
      FrameFaceFlags faces;
      ReadMergeFieldAttributes(record, model_.GetFontTable(), layout, faces);
      shape.layout = &layout;
    }
    texts = ReadTextBlock(record);
    shape.texts = &texts;
    fill = ReadFillTable(record);
    shape.fill = &fill;
    lineSettings = ReadLineSettings(record);
    shape.lineSettings = &lineSettings;
    if (a.oldKind == 3) shape.fitMode = ReadBoxFitMode(record);
  } else {
    FixedRecord placement(FixedLayoutId::kSideRecord22);
    FixedRecord description(FixedLayoutId::kSideRecord13);
    if (codec_.GetObjectPlacement(placement, a.number) != 1 || codec_.GetObjectDescription(description, a.number) != 1) {
      return kNoFrame;
    }
    if (p == 3) shape.linePosition = L(before);
    // A row anchor counts the object's width in cells; the size it had
    // across is the one its placement record stores.
    if (p == kRowPlacement && placement.Value(kStoredWidthAt) > 0) {
      shape.otherLength = OldToNew(placement.Value(kStoredWidthAt));
    }
    if (p == 0) {
      const std::int32_t lines = n + after > g ? g - after : n;
      shape.lineLength = L(lines);
      shape.lineMargin = L(after + lines) - L(lines);
    } else if (p == 1) {
      const std::int32_t lines = n + before > g ? g - before : n;
      const std::int32_t h = L(g - lines);
      shape.lineMargin = h - L(g - lines - before);
      shape.lineLength = extent - h;
    } else if (p == 2 || p == 3) {
      shape.lineLength = clamped(L(n));
    } else if (p == 4) {
      shape.lineLength = L(n);
    }
    if (p <= 1 && !(static_cast<std::int64_t>(shape.lineMargin) + shape.lineLength + 1 < extent)) {
      shape.lineLength -= 2;
    }
  }
  if (!frames_->MakeFrame(shape)) return kNoFrame;
  if (a.oldKind == 0) ++bases_.nextFree;
  if (kind == OldFrameShape::kEmbeddedObject && MakeObjectItem(index, a.number) != kItemMade) {
    codec_.LowerDeferredResult(kObjectItemFailed);
  }
  return index;
}

int COldBodyLoader::MakeObjectItem(std::int32_t index, std::int32_t object) {
  FixedRecord placement(FixedLayoutId::kSideRecord22);
  FixedRecord description(FixedLayoutId::kSideRecord13);
  if (codec_.GetObjectPlacement(placement, object) != 1 || codec_.GetObjectDescription(description, object) != 1) {
    return 0;
  }
  // The object's side of the frames takes the records as the file holds them.
  std::vector<std::uint8_t> placed(GetFixedLayout(FixedLayoutId::kSideRecord22).size);
  std::vector<std::uint8_t> described(GetFixedLayout(FixedLayoutId::kSideRecord13).size);
  if (placement.Encode(placed.data()) != placed.size() || description.Encode(described.data()) != described.size()) {
    return 0;
  }
  return frames_->MakeEmbeddedItem(index, codec_.GetStorage(), described, placed);
}

void COldBodyLoader::PutFrameAnchor(std::int32_t index, bool shortForm) {
  const char16_t* flags = shortForm ? kShortFlags : kLongFlags;
  const auto f = static_cast<std::uint32_t>(index);
  const char16_t units[] = {28, 0, 14, 0, kAnchorKind, 0xFFFF, flags[0], flags[1],
                            static_cast<char16_t>(f & 0xFFFF), static_cast<char16_t>(f >> 16),
                            14, 0, 0, 31, 28, 1, 7, 0, 0, 1, 29, 2, 30, 5, 0, 1, 31};
  out_.PutDefaultRun(units, static_cast<std::int32_t>(std::size(units)));
}

void COldBodyLoader::ReadFrameAnchorRecord(const ElementHead& head, std::int32_t start) {
  const ElementHeadEx ex = ReadHeadWithTail(head, start);
  if ((head.flags & kLineAnchored) != 0) return;
  OldFrameAnchor anchor;
  anchor.oldKind = head.kind == kSecondObjectKind ? 2 : 1;
  anchor.number = static_cast<std::uint16_t>(ex.value26);
  anchor.placement = kInlinePlacement;
  anchor.size = static_cast<std::int16_t>(head.width);
  // The object stands in the text: its line neither spans lines nor limits it.
  constexpr std::int32_t kAnyPitch = 1;
  const std::int32_t index = CreateFrame(anchor, kAnyPitch, 0, 0, 1);
  if (index < 0) return;
  FlushPendingSpaces();
  NoteMarkPositions(start + 1);
  PutFrameAnchor(index, true);
}

void COldBodyLoader::ReadLineAnchorRecord(const ElementHead& head, std::int32_t start) {
  const ElementHeadEx ex = ReadHeadWithTail(head, start);
  // Later rows of a frame repeat its anchor: the frame stands on its first.
  if (ex.value24 != 0 || !line_) return;
  OldFrameAnchor anchor;
  anchor.oldKind = head.kind == kSecondObjectKind ? 2 : head.kind == kBoxAnchorKind ? 3
                                                     : head.kind == kMergeAnchorKind ? 4 : 1;
  anchor.number = static_cast<std::uint16_t>(ex.value26);
  const std::size_t codeAt = kElementHeadExSize + ex.extraLength + kPartHeadSize;
  if (anchor.oldKind == 3 && ex.extraLength >= kRowExtraBytes && codeAt < head.length) {
    std::vector<std::uint8_t> code(1);
    CopyBytesAt(start + static_cast<std::int32_t>(codeAt), code);
    if (code[0] == kPlainAnchorCode) anchor.oldKind = 0;
  }
  anchor.placement = kRowPlacement;
  // The rows follow one another down the page.
  anchor.vertical = true;
  anchor.lines = ex.value22;
  anchor.size = static_cast<std::int16_t>(head.width);
  if (ex.extraLength >= kRowExtraBytes && anchor.oldKind != 1 && anchor.oldKind != 2) {
    std::vector<std::uint8_t> extra(kRowExtraBytes);
    CopyBytesAt(start + static_cast<std::int32_t>(kElementHeadExSize), extra);
    anchor.size = static_cast<std::int16_t>(GetLE16(extra.data()));
  }
  const std::int32_t index = CreateFrame(anchor, OldToNew(line_->pitch), kNoExtent, 0, 1);
  if (index < 0) return;
  FlushPendingSpaces();
  NoteMarkPositions(start + 1);
  PutFrameAnchor(index, false);
}

}  // namespace mavo::ovmavo::oldformat
