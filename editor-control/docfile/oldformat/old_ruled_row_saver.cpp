// A ruled row of the document written as an older row line: its vertical
// sides as item 2, its cells as 0xFD pairs and spaces, each cell text in the
// spaces between the cells that hold it.

#include <algorithm>
#include <vector>

#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/old_body_saver.h"
#include "editor-control/docfile/oldformat/old_ruled_rows.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::uint8_t kRuledItem = 1;
constexpr std::uint8_t kSidesItem = 2;
constexpr std::uint8_t kSidesFlag = 4;
constexpr std::uint16_t kItemSide = 0x08;
constexpr std::size_t kKindAt = 0;
constexpr std::size_t kNoneAt = 8;
constexpr std::size_t kColourAt = 24;
constexpr std::size_t kItemSlot = 3;
constexpr char16_t kRowEnd = 14;
constexpr std::uint8_t kSpace = 0x20;

RuledRowArrays ArraysOf(CTextStore& store, std::int32_t block) {
  RuledRowArrays arrays;
  const std::int32_t count = GetParagraphText(store, block, nullptr, nullptr, 0);
  if (count < 2) return arrays;
  std::vector<char16_t> units(static_cast<std::size_t>(count));
  std::vector<CharAttr> attrs(static_cast<std::size_t>(count));
  if (GetParagraphText(store, block, units.data(), attrs.data(), count) != count) RaiseCodecError();
  arrays.Allocate(count / 2);
  for (std::size_t i = 0; i < arrays.flags.size(); ++i) {
    arrays.flags[i] = units[i];
    EncodeCharAttr(attrs[i], arrays.records[i].data());
  }
  return arrays;
}

// The vertical side of item 2 kept in a half: its kind and colour code.
std::uint32_t ItemSide(const RuledRowArrays::Record& r, int fileType) {
  unsigned code = r[kNoneAt + kItemSlot] != 0 ? 7 : CodeOfColour(GetLE32(r.data() + kColourAt + 4 * kItemSlot));
  if (fileType == 3 && code == 7) code = 0;
  return (GetLE16(r.data() + kKindAt + 2 * kItemSlot) & 0xFu) | (code << 4);
}

// Item 2's side bytes and their decoration words; none when no half has a side of it.
void SideItem(const RuledRowArrays& a, int fileType, std::vector<std::uint8_t>& bytes,
              std::vector<std::uint32_t>& words) {
  bytes.clear();
  words.clear();
  if (std::none_of(a.flags.begin(), a.flags.end(), [](std::uint16_t f) { return (f & kItemSide) != 0; })) return;
  const auto flag = [&](std::int32_t h) { return a.flags[static_cast<std::size_t>(h)]; };
  // Each position from its own two halves, as a row is read: taking a side
  // from the half before would move it half a position on every save.
  for (std::int32_t k = 0; k < a.width; ++k) {
    const std::int32_t first = 2 * k;
    std::uint8_t side = 0x20;
    std::uint32_t word = 0;
    if ((flag(first) & kItemSide) != 0) {
      side |= 0x08;
      word |= ItemSide(a.records[static_cast<std::size_t>(first)], fileType) << 24;
    }
    if ((flag(first + 1) & kItemSide) != 0) {
      side |= 0x04;
      word |= ItemSide(a.records[static_cast<std::size_t>(first + 1)], fileType) << 16;
    }
    bytes.push_back(side);
    words.push_back(word);
  }
}

}  // namespace

void COldBodySaver::ItemsOfRuledRow(std::int32_t block, LineItems& items) {
  const RuledRowArrays arrays = ArraysOf(*store_, block);
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint32_t> words;
  SideItem(arrays, codec_.FormatCode(), bytes, words);
  if (bytes.empty()) return;
  items[kSidesItem] = bytes;
  // The line's ruled flag says it has vertical sides.
  auto& flag = items[kRuledItem];
  if (flag.empty()) flag.push_back(0);
  flag[0] |= kSidesFlag;
}

void COldBodySaver::PutSideItemWords(std::int32_t lineAt) {
  const RuledRowArrays arrays = ArraysOf(*store_, rowAt_);
  std::vector<std::uint8_t> sides;
  std::vector<std::uint32_t> sideWords;
  SideItem(arrays, codec_.FormatCode(), sides, sideWords);
  std::uint8_t head[4] = {};
  if (sides.empty() || out_.ReadBytesAt(lineAt, 4, head) != 4) return;
  const std::int32_t length = head[2] | (head[3] << 8);
  std::vector<std::uint8_t> record(static_cast<std::size_t>(length));
  if (out_.ReadBytesAt(lineAt, length, record.data()) != length) RaiseCodecError();
  for (std::int32_t at = 4; at + 2 <= length; at += 2 + record[static_cast<std::size_t>(at) + 1]) {
    if (record[static_cast<std::size_t>(at)] != kSidesItem) continue;
    out_.RewriteDecorationsAt(lineAt + at + 2, static_cast<std::int32_t>(sideWords.size()), sideWords.data());
    return;
  }
}

void COldBodySaver::WriteRuledRow() {
  const int fileType = codec_.FormatCode();
  const RuledRowArrays arrays = ArraysOf(*store_, rowAt_);
  // The row's cell tags and where each one's text runs.
  struct CellText {
    std::int32_t first;
    std::int32_t end;
    std::int32_t textAt;
    std::int32_t textEnd;
    bool placed;
  };
  std::vector<CellText> cells;
  CKeisenTags tags(store_);
  const std::int32_t count = store_->Count();
  std::int32_t pos = in_.Position();
  std::int32_t rowEnd = count;
  bool broken = false;
  while (pos < count) {
    if (tags.IsTagAt(pos)) {
      KeisenTagInfo info;
      const std::int32_t length = tags.GetTagLength(pos);
      if (length <= 0 || !tags.ReadTag(pos, info)) RaiseCodecError();
      pos += length;
      cells.push_back({info.value1, info.value2, pos, pos, false});
      broken = false;
      continue;
    }
    in_.Seek(pos);
    const char16_t unit = *in_.PeekUnit();
    if (unit == kRowEnd || unit == kEndUnit) {
      rowEnd = pos;
      break;
    }
    // A break inside a cell ends what this line of the cell shows; text
    // after it has no place in the older row and would be lost.
    if (IsCellLineEnd(unit)) {
      broken = true;
    } else if (broken) {
      Abort(kCellTextDoesNotFit);
    }
    ++pos;
    if (!cells.empty() && !broken) cells.back().textEnd = pos;
  }
  const RuledRowBytes row = MakeRuledRowBytes(arrays, fileType);
  const auto n = static_cast<std::int32_t>(row.bytes.size());
  for (std::int32_t i = 0; i < n;) {
    const std::int32_t half = row.spaceHalf[static_cast<std::size_t>(i)];
    const auto cell = half < 0 ? cells.end() : std::find_if(cells.begin(), cells.end(), [&](const CellText& c) {
      return !c.placed && c.textAt < c.textEnd && c.first <= half && half < c.end;
    });
    if (cell == cells.end()) {
      out_.Put(row.bytes[static_cast<std::size_t>(i)], row.words[static_cast<std::size_t>(i)]);
      ++i;
      continue;
    }
    std::int32_t room = 0;
    while (i + room < n) {
      const std::int32_t h = row.spaceHalf[static_cast<std::size_t>(i + room)];
      if (h < cell->first || h >= cell->end) break;
      ++room;
    }
    const std::int32_t start = out_.Position();
    in_.Seek(cell->textAt);
    WriteBodyItems(cell->textEnd);
    const std::int32_t width = out_.MeasureWidth(start, out_.Position() - start, nullptr, nullptr);
    if (width > room) Abort(kCellTextDoesNotFit);
    for (std::int32_t k = width; k < room; ++k) out_.Put(kSpace, 0);
    cell->placed = true;
    i += room;
  }
  // A text no cell of the row has room for would be lost.
  if (std::any_of(cells.begin(), cells.end(), [](const CellText& c) { return !c.placed && c.textAt < c.textEnd; })) {
    Abort(kCellTextDoesNotFit);
  }
  in_.Seek(rowEnd < count ? rowEnd + 1 : count);
  MapAnchorsBelow(in_.Position(), out_.Position() - 1);
}

}  // namespace mavo::ovmavo::oldformat
