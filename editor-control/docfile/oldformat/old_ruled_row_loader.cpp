// The texts of a ruled row read into cell tags.

#include <algorithm>
#include <vector>

#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/held_settings.h"
#include "editor-control/docfile/oldformat/element_heads.h"
#include "editor-control/docfile/oldformat/old_body_loader.h"
#include "editor-control/docfile/oldformat/old_line_composer.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/little_endian.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr char16_t kRowEnd = 14;
constexpr std::uint8_t kHalfForm = 0x20;
// Element records between cells are frame heads; text shorter than that is not.
constexpr std::int32_t kLeastHeadGap = 29;
constexpr std::uint16_t kAnchorsOnly = 0x10;
constexpr std::uint16_t kPlainCell = 4;
constexpr std::uint16_t kSpacedCell = 8;
constexpr std::uint16_t kOldSpacingKind = 6;

constexpr std::uint32_t kLevelBits = 0x70000000;
constexpr std::uint32_t kColourBits = 0x00380000;
constexpr unsigned kCellLevelBase = 100;

}  // namespace

bool COldBodyLoader::ShadingKeptInText() const {
  constexpr std::uint16_t kSwitchesRecord = 0x3069;
  constexpr std::size_t kThirdValueAt = 8;
  const FixedRecord* switches = codec_.Held().Get(kSwitchesRecord);
  if (!switches) return false;
  std::vector<std::uint8_t> bytes(GetFixedLayout(switches->Id()).size);
  if (switches->Encode(bytes.data()) < kThirdValueAt + 4) return false;
  return GetLE32(bytes.data() + kThirdValueAt) != 0;
}

void COldBodyLoader::ReadRuledRowBody(const OldLineEntry& line, std::int32_t bodyAt) {
  const std::int32_t w = [&] {
    std::int32_t width = 0;
    for (const RuledRowEntry& e : ruledEntries_) {
      if (e.control) return e.column;
      width = std::max(width, e.column + ((e.code & kHalfForm) != 0 ? 1 : 2));
    }
    return width;
  }();
  if (w <= 0) RaiseCodecError();
  std::int32_t p = 0;
  std::int32_t textAt = bodyAt;
  std::int32_t lastEnd = bodyAt;
  std::uint32_t q = 0;
  std::int32_t loose = 0;
  bool afterCell = true;
  bool tagged = false;
  const std::int32_t lineEnd = line.start + line.length;
  for (std::size_t i = 0; i < ruledEntries_.size(); ++i) {
    const RuledRowEntry& entry = ruledEntries_[i];
    if (entry.column < 0) {
      if (afterCell) {
        if (i > 0) textAt = ruledEntries_[i - 1].position + 2;
        q = (entry.value & 0x70000000u) != 0 ? entry.value & 0x70380000u : 0;
      } else if ((entry.value & 0x70380000u) != q) {
        q = 0;
      }
      ++loose;
      afterCell = false;
      continue;
    }
    const std::int32_t e = entry.position;
    if (e - lastEnd > kLeastHeadGap && afterCell) {
      in_.Seek(lastEnd);
      if (in_.PeekByte() == kElementMarker) ReadBodyItems(e - lastEnd, e);
    }
    std::int32_t d = entry.column;
    if (d > w) {
      d = w;
    } else if (entry.control) {
      if (d < w && loose == 0) {
        q = 0;
        textAt = e;
        p = 2 * d;
      }
      d = w;
    }
    d *= 2;
    if (p < d) {
      NoteMarkPositions(textAt);
      PutCellTag(p, d, loose > 0 ? textAt : -1, loose > 0 ? e : -1, q);
      tagged = true;
    }
    if (entry.control) break;
    const bool half = (entry.code & kHalfForm) != 0;
    p = d + (half ? 2 : 4);
    lastEnd = e + 2;
    loose = 0;
    afterCell = true;
  }
  NoteMarkPositions(lineEnd);
  if (!tagged) PutCellTag(0, 0, -1, -1, 0);
  out_.PutDefault(kRowEnd);
}

bool COldBodyLoader::CellTextKind(std::int32_t textAt, std::int32_t textEnd, bool& anchorsOnly) {
  anchorsOnly = false;
  bool spaced = false;
  bool anchorSeen = false;
  for (std::int32_t at = textAt; at < textEnd;) {
    in_.Seek(at);
    if (in_.PeekByte() != kElementMarker) {
      anchorsOnly = false;
      return false;
    }
    ElementHead head;
    if (DecodeElementHead(in_.Need(static_cast<std::int32_t>(kElementHeadSize)), kElementHeadSize, head) == 0 ||
        head.length < kElementHeadSize) {
      RaiseCodecError();
    }
    at += head.length;
    if (head.kind == kOldSpacingKind) {
      if (anchorSeen) return false;
      spaced = true;
      continue;
    }
    if (head.width == 0) continue;
    if (spaced) return false;
    if (head.kind != 32 && head.kind != 33 && head.kind != 35 && head.kind != 36) {
      anchorsOnly = false;
      return false;
    }
    anchorsOnly = true;
    anchorSeen = true;
  }
  return spaced;
}

void COldBodyLoader::ClearCellShading(std::int32_t textAt, std::int32_t textEnd) {
  constexpr std::int32_t kStep = 255;
  for (std::int32_t at = textAt; at < textEnd; at += kStep) {
    const std::int32_t n = std::min(kStep, textEnd - at);
    std::vector<std::uint32_t> words(static_cast<std::size_t>(n));
    in_.Seek(at);
    if (in_.CopyDecorations(words.data(), n) != n) RaiseCodecError();
    for (std::uint32_t& w : words) {
      w &= ~kLevelBits;
      if ((w & ~kColourBits) == 0) w = 0;
    }
    in_.RewriteDecorations(words.data(), n);
  }
}

void COldBodyLoader::PutCellTag(std::int32_t first, std::int32_t end, std::int32_t textAt, std::int32_t textEnd,
                                std::uint32_t shading) {
  // What the cell holds: an older evenly spacing, or only frame anchors.
  bool anchorsOnly = false;
  const bool spaced = textAt >= 0 && textAt < textEnd && CellTextKind(textAt, textEnd, anchorsOnly);
  const auto v = static_cast<char16_t>((spaced ? kSpacedCell : kPlainCell) | (anchorsOnly ? kAnchorsOnly : 0));
  const char16_t tag[] = {28, 48, 12, 0, static_cast<char16_t>(first), static_cast<char16_t>(end), 255, v, 12, 0, 48, 31};
  // The cell's shading goes to the tag unless the document keeps it in the text.
  CharAttr look = kDefaultCharAttr;
  if (shading != 0 && !ShadingKeptInText()) {
    if (const unsigned colour = (shading >> 19) & 7u; colour != 0) {
      look.decoColor = ColourOfCode(colour);
      look.flags |= kCharAttrMayDiffer;
    }
    if (const unsigned level = (shading >> 28) & 7u; level != 0) {
      look.pattern = static_cast<std::uint8_t>(level + kCellLevelBase);
      look.flags |= kCharAttrMayDiffer;
      if (textAt >= 0 && textAt < textEnd) ClearCellShading(textAt, textEnd);
    }
  }
  out_.Put(tag[0], look);
  out_.PutDefaultRun(tag + 1, static_cast<std::int32_t>(std::size(tag)) - 1);
  if (textAt >= 0 && textAt < textEnd) {
    in_.Seek(textAt);
    heldSpaces_ = 0;
    ReadBodyItems(textEnd - textAt, textEnd);
    CloseOpenRun(true);
    heldSpaces_ = 0;
  }
}

}  // namespace mavo::ovmavo::oldformat
