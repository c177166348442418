#pragma once
// Runs of page fields that the named page style's settings group and the
// document page style's settings group carry alike, for either record form.

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "editor-control/attributes/attribute_group.h"

namespace mavo::ovmavo::page_fields {

// PageByte4 to PageByte7 with the page series between; the series travels
// whole when any of its values differs.
template <class V, class R>
void VisitBytesAndSeries(V& v, R& r, const std::remove_const_t<R>& b) {
  using W = ValueWidth;
  DeltaField(v, r.PageByte4, b.PageByte4, W::k1);
  DeltaField(v, r.PageByte8, b.PageByte8, W::k1);
  DeltaField(v, r.PageByte6, b.PageByte6, W::k1);
  DeltaField(v, r.PageByte5, b.PageByte5, W::k1);
  if (v.Bit(!std::equal(std::begin(r.PageSeries), std::end(r.PageSeries), std::begin(b.PageSeries)))) {
    for (auto& value : r.PageSeries) v.Value(value, W::k2Zero);
  }
  DeltaField(v, r.PageByte7, b.PageByte7, W::k1);
}

// PageValue7 to PageValue10, which may be unset, then PageValue5 and PageValue6.
template <class V, class R>
void VisitLimits(V& v, R& r, const std::remove_const_t<R>& b) {
  using W = ValueWidth;
  DeltaField(v, r.PageValue7, b.PageValue7, W::k2UnsetZero);
  DeltaField(v, r.PageValue9, b.PageValue9, W::k2UnsetSigned);
  DeltaField(v, r.PageValue8, b.PageValue8, W::k2UnsetZero);
  DeltaField(v, r.PageValue10, b.PageValue10, W::k2UnsetSigned);
  DeltaField(v, r.PageValue5, b.PageValue5, W::k2Zero);
  DeltaField(v, r.PageValue6, b.PageValue6, W::k2Zero);
}

// The printer block, which travels whole when any byte of it differs.
template <class V, class R>
void VisitPrinterBlock(V& v, R& r, const std::remove_const_t<R>& b) {
  if (v.Bit(!std::equal(std::begin(r.PrinterBlock), std::end(r.PrinterBlock), std::begin(b.PrinterBlock)))) {
    v.Bytes(r.PrinterBlock, std::size(r.PrinterBlock));
  }
}

}  // namespace mavo::ovmavo::page_fields
