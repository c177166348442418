#pragma once
// The page-field readers of the text parts: a field of the page style in
// force when it gives one, else the document page style's. Both record forms
// spell the page fields alike; the format fields of a named page style live
// in its own format, those of the document page style at its top level.

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/model/text_part.h"

namespace mavo::ovmavo {

template <class Get, class IsSet>
auto CTextPart::PageField(Get get, IsSet isSet, std::uint8_t* source) const {
  if (pageStyle_) {
    auto v = get(*pageStyle_);
    if (isSet(v)) {
      if (source) *source = para_source::kPageStyle;
      return v;
    }
  }
  if (source) *source = para_source::kDocPageStyle;
  return get(*docPageStyle_);
}

template <class Get, class IsSet>
auto CTextPart::PageFormatField(Get get, IsSet isSet, std::uint8_t* source) const {
  if (pageStyle_) {
    auto v = get(pageStyle_->Attrs);
    if (isSet(v)) {
      if (source) *source = para_source::kPageStyle;
      return v;
    }
  }
  if (source) *source = para_source::kDocPageStyle;
  return get(*docPageStyle_);
}

template <class StyleGet, class IsSet, class Value>
bool CTextPart::StyleOrAreaField(StyleGet styleField, IsSet isSet, std::uint8_t& source, Value& out) const {
  if (paraStyle_) {
    auto v = styleField(*paraStyle_);
    if (isSet(v)) {
      source = para_source::kStyle;
      out = static_cast<Value>(v);
      return true;
    }
  }
  if (const PageFormatRecord* area = GetAreaFormat()) {
    auto v = styleField(*area);
    if (isSet(v)) {
      source = para_source::kArea;
      out = static_cast<Value>(v);
      return true;
    }
  }
  return false;
}

template <class StyleGet, class PageGet, class IsSet>
auto CTextPart::FormatChain(StyleGet styleField, PageGet pageField, IsSet isSet, std::uint8_t& source) const {
  using Value = decltype(pageField(*docPageStyle_));
  Value v{};
  if (StyleOrAreaField(styleField, isSet, source, v)) return v;
  return PageFormatField(pageField, isSet, &source);
}

template <class Get, class IsSet, class Value>
auto CTextPart::DecorationChain(Get field, IsSet isSet, Value unset, std::uint8_t& source) const {
  if (!DecorationsEndAtArea()) return FormatChain(field, field, isSet, source);
  using Result = decltype(field(*docPageStyle_));
  Result v{};
  if (StyleOrAreaField(field, isSet, source, v)) return v;
  source = para_source::kNone;
  return static_cast<Result>(unset);
}

// Unset markers of the style and page records.
[[nodiscard]] inline bool ByteSet(std::uint8_t v) { return v != 0xFF; }
[[nodiscard]] inline bool U16Set(std::uint16_t v) { return v != 0xFFFF && v != 0x8000; }
[[nodiscard]] inline bool IntSet(std::int32_t v) { return v != 0x7FFFFFFF; }

}  // namespace mavo::ovmavo
