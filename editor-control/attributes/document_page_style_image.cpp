/*
 * Converts the document page style record to and from its little-endian byte image. Decode and
 * Encode both run the same walk, VisitDocumentPageStyle, and differ only in the ImageCursor they
 * hand it, so a field added to the walk is read and written at the same place. Field positions
 * come from offsetof, which makes the record's memory layout the image layout: reordering or
 * resizing a member changes what stored images mean. Only the image size is checked; field values
 * are taken as they come.
 */
#include "editor-control/attributes/document_page_style_image.h"

#include "editor-control/attributes/page_style_record.h"

#include <algorithm>
#include <type_traits>

namespace mavo::ovmavo {
namespace {

// Reads or writes one integer field at its image offset.
template <bool Write>
struct ImageCursor {
  std::conditional_t<Write, std::uint8_t*, const std::uint8_t*> bytes;

  template <typename T>
  void operator()(std::size_t offset, std::conditional_t<Write, const T, T>& field) const {
    if constexpr (std::is_array_v<T>) {
      // Arrays recurse element by element, so each element gets its own byte order handling;
      // element 3 of a four-byte array lands at offset + 12.
      for (std::size_t i = 0; i < std::extent_v<T>; ++i) {
        (*this).template operator()<std::remove_extent_t<T>>(offset + i * sizeof(field[0]), field[i]);
      }
    } else if constexpr (requires { std::tuple_size<T>::value; }) {
      for (std::size_t i = 0; i < field.size(); ++i) {
        (*this).template operator()<typename T::value_type>(offset + i * sizeof(field[0]), field[i]);
      }
    } else {
      using U = std::make_unsigned_t<std::conditional_t<std::is_same_v<T, char16_t>, std::uint16_t, T>>;
      if constexpr (Write) {
        // Going through the unsigned type keeps the shifts free of sign extension: a 16-bit -2
        // becomes 0xFFFE and is stored as FE, FF.
        auto v = static_cast<U>(field);
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
      } else {
        U v = 0;
        // The lowest byte comes first, so 34, 12 gives 0x1234. Each byte is widened to U before
        // the shift, which keeps a four-byte value's top byte out of a signed int's sign bit.
        for (std::size_t i = 0; i < sizeof(T); ++i) v = static_cast<U>(v | (static_cast<U>(bytes[offset + i]) << (8 * i)));
        field = static_cast<T>(v);
      }
    }
  }
};

// Expects v and base in the calling scope; base is where the enclosing structure S starts in the
// image, and offsetof adds the member's place within it.
#define MAVO_IMAGE_FIELD(S, R, name) v.template operator()<decltype(S::name)>(base + offsetof(S, name), R.name);

template <typename V, typename Rec>
void VisitFormatFields(V& v, std::size_t base, Rec& r) {
  using S = std::remove_const_t<Rec>;
#define MAVO_IMAGE_FORMAT(type, name) MAVO_IMAGE_FIELD(S, r, name)
  MAVO_FORMAT_ATTRS_CORE(MAVO_IMAGE_FORMAT)
#undef MAVO_IMAGE_FORMAT
}

template <typename V, typename Rec>
void VisitFormatTail(V& v, std::size_t base, Rec& r) {
  using S = std::remove_const_t<Rec>;
#define MAVO_IMAGE_FORMAT(type, name) MAVO_IMAGE_FIELD(S, r, name)
  MAVO_FORMAT_ATTRS_TAIL(MAVO_IMAGE_FORMAT)
#undef MAVO_IMAGE_FORMAT
}

template <typename V, typename E>
void VisitDecoration(V& v, std::size_t base, E& e) {
  using S = PageDecorationEntry;
  MAVO_IMAGE_FIELD(S, e, OnFlag)
  MAVO_IMAGE_FIELD(S, e, Distance)
  MAVO_IMAGE_FIELD(S, e, PlacementCode)
  MAVO_IMAGE_FIELD(S, e, DecoByte3)
  MAVO_IMAGE_FIELD(S, e, DecoValue2)
  MAVO_IMAGE_FIELD(S, e, DecoValue3)
  MAVO_IMAGE_FIELD(S, e, DecoByte4)
  MAVO_IMAGE_FIELD(S, e, DecoSwitch1)
  MAVO_IMAGE_FIELD(S, e, DecoSwitch2)
  VisitFormatFields(v, base, e);
  // Core and tail are separate visits because the document record itself takes only the core as a
  // block.
  VisitFormatTail(v, base, e);
  MAVO_IMAGE_FIELD(S, e, StoreNumber)
}

template <typename V, typename R>
void VisitDocumentPageStyle(V& v, R& r) {
  using S = DocumentPageStyleRecord;
  // The record is the outermost structure, so its own offsets are already image offsets.
  constexpr std::size_t base = 0;
#define F(name) MAVO_IMAGE_FIELD(S, r, name)
  F(PageUnits) F(PageCode) F(PageWidth) F(PageHeight) F(PageByte1) F(PageByte2) F(PageFlag1) F(PageFlag2)
  F(PageFlag3) F(PageByte10) F(PageFlag4) F(PageSwitch) F(PageValue12) F(PageValue13) F(PageValue14)
  F(DocValue1) F(DocValue2) F(DocShort1) F(DocByte1) F(DocValue3) F(DocByte2) F(DocValue4) F(DocValue5)
  F(PageFlag5) F(PageValue1) F(FootnotePosition) F(FootnoteNumbering) F(PageByte3) F(PageMargins)
  F(PageByte4) F(PageByte5) F(StartPageNumber)
  for (int i = 0; i < kDecorationCount; ++i) {
    VisitDecoration(v, offsetof(S, Decorations) + i * sizeof(PageDecorationEntry), r.Decorations[i]);
  }
  F(TenthStore)
  VisitFormatFields(v, offsetof(S, FormatPart), r.FormatPart);
  VisitFormatTail(v, offsetof(S, FormatPart), r.FormatPart);
  F(PageByte6) F(PageSeries) F(PageByte7) F(PageValue3) F(PageValue4) F(PageByte8) F(PageValue5) F(PageValue6)
  F(PageValue7) F(PageValue8) F(PageValue9) F(PageValue10) F(PageByte9) F(PageValue11)
  VisitFormatFields(v, base, r);
  // Fields such as JESpace and ForbiddenMode, which belong to the tail elsewhere, have places of
  // their own in the document record and are therefore listed singly.
  F(DocValue6) F(DocValue7) F(DocValue8) F(DocByte3) F(DocByte4) F(JESpace) F(DocByte5) F(DocByte6)
  F(DocValue9) F(DocValue10) F(ForbiddenMode) F(HangingMode) F(PackingMode) F(ExtByte4) F(LineStartForbidden)
  F(LineEndForbidden) F(HeadForbidCharCount) F(TailForbidCharCount) F(ParenOverlap) F(ExtByte5) F(ExtByte6)
  F(HalfParenFont) F(DocByte7) F(DocSwitch1) F(PrinterBlock) F(DocTabKind) F(DocTabCount) F(DocTabPositions)
  F(DocTabPairKind) F(DocTabPairValue)
#undef F
}

}  // namespace

bool DecodeDocumentPageStyleImage(std::span<const std::uint8_t> image, DocumentPageStyleRecord& record) {
  if (image.size() != kDocumentPageStyleImageSize) return false;
  ImageCursor<false> cursor{image.data()};
  // Members the walk does not name, such as the Spare ones, keep the values the caller's record
  // had.
  VisitDocumentPageStyle(cursor, record);
  return true;
}

void EncodeDocumentPageStyleImage(const DocumentPageStyleRecord& record,
                                  std::span<std::uint8_t, kDocumentPageStyleImageSize> image) {
  // Padding and members outside the walk are never written by the cursor, so clearing first makes
  // equal field values give equal images.
  std::fill(image.begin(), image.end(), 0);
  ImageCursor<true> cursor{image.data()};
  VisitDocumentPageStyle(cursor, record);
}

}  // namespace mavo::ovmavo
