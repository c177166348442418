/*
 * Writes and reads the document page style through one shared walk, WalkDocumentStyle, which is
 * handed either an ImageWriter or an ImageReader. The walk advances a position from field to
 * field, aligning each to its own size, and At pins it to fixed offsets along the way. The calls
 * must therefore stay in ascending image order. Reading fills a copy, then checks the walk and a
 * few values before the caller's record changes, whereas writing reports nothing.
 */
#include "editor-control/attributes/document_style_image.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/textstore/little_endian.h"

namespace mavo::ovmavo {
namespace {

// Every record part starts at a multiple of 4 in the image, so a field's
// natural alignment from the image start is its place in the record.
template <class T>
constexpr bool kIsArray = !std::is_integral_v<T> && !std::is_same_v<T, char16_t>;

// Shares its walk with the reader, whose final check catches a walk that
// does not end at the image's end.
class ImageWriter {
 public:
  explicit ImageWriter(std::span<std::uint8_t> out) : out_(out) { std::fill(out_.begin(), out_.end(), 0); }

  // Anchors the walk to an offset the image fixes.
  void At(std::size_t offset) {
    // The position never moves backwards, so a part that overran its space is not overwritten by
    // the next one; the reader is the side that reports such an overrun.
    pos_ = std::min(std::max(offset, pos_), out_.size());
  }

  template <class T>
  void Field(const T& value) {
    if constexpr (kIsArray<T>) {
      for (const auto& item : value) Field(item);
    } else {
      // Rounds up to a multiple of the field's size: a four-byte field reached at position 25 goes
      // to (25 + 3) / 4 * 4 = 28.
      pos_ = (pos_ + sizeof(T) - 1) / sizeof(T) * sizeof(T);
      // A field that would pass the end is dropped silently and the position stays put.
      if (pos_ + sizeof(T) > out_.size()) return;
      std::uint8_t* p = out_.data() + pos_;
      if constexpr (sizeof(T) == 1) {
        *p = static_cast<std::uint8_t>(value);
      } else if constexpr (sizeof(T) == 2) {
        PutLE16(p, static_cast<std::uint16_t>(value));
      } else {
        // Every size other than 1 and 2 takes this path, so a field may be at most four bytes
        // wide.
        PutLE32(p, static_cast<std::uint32_t>(value));
      }
      pos_ += sizeof(T);
    }
  }

 private:
  std::span<std::uint8_t> out_;
  std::size_t pos_ = 0;
};

class ImageReader {
 public:
  explicit ImageReader(std::span<const std::uint8_t> in) : in_(in) {}

  // The position must land exactly on the end: the last anchor is 5276, so the final field has to
  // fill the remaining four bytes.
  bool Ok() const { return ok_ && pos_ == in_.size(); }
  void At(std::size_t offset) {
    // An anchor behind the position means that the fields before it took more room than the image
    // gives them. The failure sticks, though the walk carries on.
    if (offset < pos_ || offset > in_.size()) ok_ = false;
    pos_ = std::min(offset, in_.size());
  }

  template <class T>
  void Field(T& value) {
    if constexpr (kIsArray<T>) {
      for (auto& item : value) Field(item);
    } else {
      pos_ = (pos_ + sizeof(T) - 1) / sizeof(T) * sizeof(T);
      if (pos_ + sizeof(T) > in_.size()) {
        ok_ = false;
        return;
      }
      const std::uint8_t* p = in_.data() + pos_;
      if constexpr (sizeof(T) == 1) {
        value = static_cast<T>(*p);
      } else if constexpr (sizeof(T) == 2) {
        value = static_cast<T>(GetLE16(p));
      } else {
        value = static_cast<T>(GetLE32(p));
      }
      pos_ += sizeof(T);
    }
  }

 private:
  std::span<const std::uint8_t> in_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// The listed type is ignored; Field deduces it from the member, which also lets one list serve
// const and mutable records.
#define MAVO_IMAGE_FIELD(type, name) io.Field(r.name);

template <class Io, class Entry>
void WalkDecoration(Io& io, Entry& r, std::size_t offset) {
  io.At(offset);
  io.Field(r.OnFlag);
  io.Field(r.Distance);
  io.Field(r.PlacementCode);
  io.Field(r.DecoByte3);
  io.Field(r.DecoValue2);
  io.Field(r.DecoValue3);
  io.Field(r.DecoByte4);
  io.Field(r.DecoSwitch1);
  io.Field(r.DecoSwitch2);
  MAVO_FORMAT_ATTRS_CORE(MAVO_IMAGE_FIELD)
  MAVO_FORMAT_ATTRS_TAIL(MAVO_IMAGE_FIELD)
  io.At(offset + 372);
  io.Field(r.StoreNumber);
  io.Field(r.Spare);
}

template <class Io, class Part>
void WalkFormatPart(Io& io, Part& r, std::size_t offset) {
  io.At(offset);
  MAVO_FORMAT_ATTRS_CORE(MAVO_IMAGE_FIELD)
  MAVO_FORMAT_ATTRS_TAIL(MAVO_IMAGE_FIELD)
}

template <class Io, class R>
void WalkPagePart(Io& io, R& r) {
  io.At(0);
  io.Field(r.PageUnits);
  io.Field(r.Spare1);
  io.At(6);
  io.Field(r.PageCode);
  io.Field(r.PageWidth);
  io.Field(r.PageHeight);
  io.At(16);
  io.Field(r.PageByte1);
  io.Field(r.PageByte2);
  io.Field(r.PageFlag1);
  io.Field(r.PageFlag2);
  io.Field(r.PageFlag3);
  io.Field(r.PageByte10);
  io.Field(r.PageFlag4);
  io.Field(r.PageSwitch);
  io.At(24);
  io.Field(r.PageValue12);
  io.Field(r.PageValue13);
  io.Field(r.PageValue14);
  io.At(36);
  io.Field(r.DocValue1);
  io.Field(r.DocValue2);
  io.At(44);
  io.Field(r.DocShort1);
  io.Field(r.DocByte1);
  io.At(48);
  io.Field(r.DocValue3);
  io.Field(r.DocByte2);
  io.At(56);
  io.Field(r.DocValue4);
  io.Field(r.DocValue5);
  io.At(64);
  io.Field(r.PageFlag5);
  io.Field(r.Spare2);
  io.At(124);
  io.Field(r.PageValue1);
  io.Field(r.FootnotePosition);
  io.Field(r.FootnoteNumbering);
  io.Field(r.PageByte3);
  io.At(132);
  io.Field(r.PageMargins);
  io.At(152);
  io.Field(r.PageByte4);
  io.Field(r.PageByte5);
  io.At(156);
  io.Field(r.StartPageNumber);
}

template <class Io, class R>
void WalkLayoutValues(Io& io, R& r) {
  // These values fill the gap between the format part, which ends at 3548 + 352 = 3900, and the
  // document's own core fields at 3988.
  io.At(3900);
  io.Field(r.PageByte6);
  io.At(3904);
  io.Field(r.PageSeries);
  io.At(3944);
  io.Field(r.PageByte7);
  io.At(3948);
  io.Field(r.PageValue3);
  io.Field(r.PageValue4);
  io.Field(r.PageByte8);
  io.At(3960);
  io.Field(r.PageValue5);
  io.Field(r.PageValue6);
  io.Field(r.PageValue7);
  io.Field(r.PageValue8);
  io.Field(r.PageValue9);
  io.Field(r.PageValue10);
  io.At(3984);
  io.Field(r.PageByte9);
  io.At(3986);
  io.Field(r.PageValue11);
}

template <class Io, class R>
void WalkTypesetting(Io& io, R& r) {
  io.At(4328);
  io.Field(r.DocValue6);
  io.Field(r.DocValue7);
  io.Field(r.DocValue8);
  io.At(4340);
  io.Field(r.DocByte3);
  io.Field(r.DocByte4);
  io.Field(r.JESpace);
  io.Field(r.DocByte5);
  io.Field(r.DocByte6);
  io.At(4348);
  io.Field(r.DocValue9);
  io.Field(r.DocValue10);
  io.At(4356);
  io.Field(r.ForbiddenMode);
  io.Field(r.HangingMode);
  io.Field(r.PackingMode);
  io.Field(r.ExtByte4);
  io.At(4360);
  // The anchors leave 258 bytes, or 129 char16_t units, for each of the two lists: 4360 to 4618
  // and 4618 to 4876. A longer list would make the next anchor fail on reading.
  io.Field(r.LineStartForbidden);
  io.At(4618);
  io.Field(r.LineEndForbidden);
  io.At(4876);
  io.Field(r.HeadForbidCharCount);
  io.Field(r.TailForbidCharCount);
  io.Field(r.ParenOverlap);
  io.Field(r.ExtByte5);
  io.Field(r.ExtByte6);
  io.Field(r.HalfParenFont);
  io.Field(r.DocByte7);
  io.Field(r.DocSwitch1);
  io.At(4884);
  io.Field(r.PrinterBlock);
  io.At(5140);
  io.Field(r.DocTabKind);
  io.Field(r.DocTabCount);
  io.At(5144);
  // 5144 to 5272 holds 32 four-byte positions, matching kMaxTabStops.
  io.Field(r.DocTabPositions);
  io.At(5272);
  io.Field(r.DocTabPairKind);
  io.At(5276);
  io.Field(r.DocTabPairValue);
}

constexpr std::size_t kDecorationsOffset = 160;
constexpr std::size_t kDecorationSize = 376;

template <class Io, class R>
void WalkDocumentStyle(Io& io, R& r) {
  WalkPagePart(io, r);
  for (int i = 0; i < kDecorationCount; ++i) {
    WalkDecoration(io, r.Decorations[i], kDecorationsOffset + kDecorationSize * static_cast<std::size_t>(i));
  }
  // Nine entries end exactly here, as 160 + 9 * 376 = 3544; a tenth would overrun this anchor and
  // make each read fail.
  io.At(3544);
  io.Field(r.TenthStore);
  io.Field(r.Spare3);
  WalkFormatPart(io, r.FormatPart, 3548);
  WalkLayoutValues(io, r);
  io.At(3988);
  // The core takes 340 bytes, so it ends at 4328, where WalkTypesetting starts. The tail list is
  // not used here because the document keeps those of its fields at separate offsets.
  MAVO_FORMAT_ATTRS_CORE(MAVO_IMAGE_FIELD)
  WalkTypesetting(io, r);
}

#undef MAVO_IMAGE_FIELD

// A zero in the first unit counts, so an empty list passes.
bool HasTerminator(const char16_t (&list)[kLineBreakListUnits]) {
  return std::find(std::begin(list), std::end(list), u'\0') != std::end(list);
}

}  // namespace

void WriteDocumentStyleImage(const DocumentPageStyleRecord& record,
                             std::span<std::uint8_t, kDocumentStyleImageSize> image) {
  ImageWriter out(image);
  WalkDocumentStyle(out, record);
}

bool ReadDocumentStyleImage(std::span<const std::uint8_t> image, DocumentPageStyleRecord& record) {
  if (image.size() != kDocumentStyleImageSize) return false;
  // Decoding into a copy leaves the caller's record whole on each failure below, and members
  // outside the walk keep their values.
  auto read = std::make_unique<DocumentPageStyleRecord>(record);
  ImageReader in(image);
  WalkDocumentStyle(in, *read);
  if (!in.Ok()) return false;
  if (!HasTerminator(read->LineStartForbidden) || !HasTerminator(read->LineEndForbidden)) return false;
  // A count of 32 passes and 33 is refused, since DocTabPositions has room for 32 entries in the
  // image.
  if (read->DocTabCount > kMaxTabStops) return false;
  record = *read;
  return true;
}

}  // namespace mavo::ovmavo
