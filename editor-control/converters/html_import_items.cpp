/*
 * Packs what the import notes about solids, control uses and tables into bytes and unpacks it
 * again, computes object sizes in hundredths of a millimetre, and writes a rule's element into the
 * text store. Each Bytes and Read pair passes its fields through Writer and Reader in the same
 * order, so a field added to one has to be added to the other at the same place. The two public
 * size functions share ObjectSize, while BuildHtmlRule does its own width arithmetic.
 */
#include "editor-control/converters/html_import_items.h"

#include <algorithm>
#include <cstring>

#include "editor-control/converters/html_conversion.h"
#include "editor-control/converters/html_item_store.h"
#include "editor-control/converters/html_table_importer.h"
#include "editor-control/converters/html_tag_styles.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/element_header.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/text_store.h"
#include "platform/graphics/gci_library.h"
#include "platform/makers/html_markup_reader.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kHundredthsPerInch = 2540;

class Writer {
 public:
  void Word(std::uint32_t v) { Raw(&v, sizeof v); }
  void String(const std::u16string& s) {
    Word(static_cast<std::uint32_t>(s.size()));
    Raw(s.data(), s.size() * sizeof(char16_t));
  }
  void Raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
  }
  std::vector<std::uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

class Reader {
 public:
  // Only a reference is kept, so the bytes have to outlive the reader. at_ never passes the end,
  // because Raw checks what is left before it moves on; that keeps the subtractions from wrapping.
  explicit Reader(const std::vector<std::uint8_t>& in) : in_(in) {}
  bool Word(std::uint32_t& v) { return Raw(&v, sizeof v); }
  bool Int(std::int32_t& v) { return Raw(&v, sizeof v); }
  bool String(std::u16string& s) {
    std::uint32_t n = 0;
    // Dividing what is left, not multiplying n, avoids an overflow, and the string isn't resized
    // for a count the bytes can't fill: 10 bytes left allow at most 5 units.
    if (!Word(n) || n > (in_.size() - at_) / sizeof(char16_t)) return false;
    s.resize(n);
    return Raw(s.data(), n * sizeof(char16_t));
  }
  bool Raw(void* p, std::size_t n) {
    if (n > in_.size() - at_) return false;
    if (n != 0) std::memcpy(p, in_.data() + at_, n);
    at_ += n;
    return true;
  }

 private:
  const std::vector<std::uint8_t>& in_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> HtmlImportItem::Bytes() const {
  Writer w;
  w.Word(solid);
  w.Word(map);
  w.String(address);
  w.String(second);
  w.String(mapBase);
  w.String(base);
  return w.Take();
}

bool HtmlImportItem::Read(const std::vector<std::uint8_t>& bytes) {
  Reader r(bytes);
  return r.Word(solid) && r.Word(map) && r.String(address) && r.String(second) && r.String(mapBase) &&
         r.String(base);
}

std::vector<std::uint8_t> HtmlImportUse::Bytes() const {
  Writer w;
  w.Word(static_cast<std::uint32_t>(type));
  w.Word(static_cast<std::uint32_t>(kind));
  const std::vector<std::uint8_t> held = item.Bytes();
  // The item is added without a length and so has to stay last: Read hands it everything after the
  // first 8 bytes, the two words.
  w.Raw(held.data(), held.size());
  return w.Take();
}

bool HtmlImportUse::Read(const std::vector<std::uint8_t>& bytes) {
  Reader r(bytes);
  if (!r.Int(type) || !r.Int(kind) || bytes.size() < 8) return false;
  return item.Read(std::vector<std::uint8_t>(bytes.begin() + 8, bytes.end()));
}

HtmlLength HtmlLengthOf(std::u16string_view attribute) {
  while (!attribute.empty() && attribute.back() == u' ') attribute.remove_suffix(1);
  const std::int32_t value = std::max(0, platform::HtmlNumberValue(attribute, 0));
  // A value of 0 or less counts as no length. Otherwise "50%" gives 50 with unit 2 and "120" gives
  // 120 with unit 1; trailing spaces were cut first so that they can't hide the percent sign.
  if (value == 0) return {};
  return {value, !attribute.empty() && attribute.back() == u'%' ? 2 : 1};
}

// Rounded to the nearest, as the screen's mapping does, so that a size
// read and written again keeps its pixels.
std::int32_t HtmlPixelsToHundredths(std::int32_t pixels) {
  const std::int64_t scaled = static_cast<std::int64_t>(pixels) * kHundredthsPerInch;
  // Half the divisor is added away from zero before the division cuts. At 96 dots per inch, 100
  // pixels would give 254048 / 96, cut to 2646, where plain division gives 2645.
  const std::int64_t half = platform::kScreenDpi / 2;
  return static_cast<std::int32_t>((scaled >= 0 ? scaled + half : scaled - half) / platform::kScreenDpi);
}

namespace {

constexpr std::int32_t kPixels = 1;
constexpr std::int32_t kPercent = 2;

std::int32_t Scaled(std::int64_t value, std::int64_t by, std::int64_t over) {
  // Without a positive divisor the value stays as it is, so a natural size of 0 causes no division
  // by zero.
  return static_cast<std::int32_t>(over > 0 ? value * by / over : value);
}

void ObjectSize(const HtmlTextArea& page, std::int32_t cell, HtmlLength width, HtmlLength height,
                std::int32_t naturalWidth, std::int32_t naturalHeight, bool limited, std::int32_t& outWidth,
                std::int32_t& outHeight) {
  const std::int32_t k = std::max(1, page.charactersPerLine);
  // The page's width is 2 * k cell units: with a width of 16000, k = 40 and cell = 20, d is 20 *
  // 16000 / 80 = 4000.
  const std::int32_t d = cell > 0 ? Scaled(cell, page.width, 2 * k) : page.width;
  const std::int32_t e = cell > 0 ? naturalHeight : page.height;
  const auto percent = [&](std::int32_t v) { return limited ? std::min(v, 100) : v; };
  const bool noWidth = width.unit != kPixels && width.unit != kPercent;
  const bool noHeight = height.unit != kPixels && height.unit != kPercent;
  std::int32_t w = naturalWidth, h = naturalHeight;
  if (width.unit == kPixels) w = HtmlPixelsToHundredths(width.value);
  if (width.unit == kPercent) w = Scaled(d, percent(width.value), 100);
  // With neither size given the natural ones stay. A height that is absent, or a percentage in a
  // cell, follows the width by the natural ratio, so w has to be set first: natural 4000 by 2000
  // with a width of 8000 gives a height of 4000. A height alone sets the width the same way.
  if (!(noWidth && noHeight)) {
    if (height.unit == kPixels) {
      h = HtmlPixelsToHundredths(height.value);
    } else if (height.unit == kPercent && cell == 0) {
      h = Scaled(e, percent(height.value), 100);
    } else {
      h = Scaled(naturalHeight, w, naturalWidth);
    }
    if (noWidth) w = Scaled(h, naturalWidth, naturalHeight);
  }
  if (limited) {
    // Fitting the height second can only shrink the width, so the first limit still holds. 20000
    // by 10000 on a page of 16000 by 6000 becomes 16000 by 8000, then 12000 by 6000.
    if (w > d && w > 0) {
      h = Scaled(h, d, w);
      w = d;
    }
    if (h > page.height && h > 0) {
      w = Scaled(w, page.height, h);
      h = page.height;
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
  }
  outWidth = w;
  outHeight = h;
}

}  // namespace

void ComputeObjectSize(const HtmlTextArea& page, std::int32_t cell, HtmlLength width, HtmlLength height,
                       std::int32_t naturalWidth, std::int32_t naturalHeight, std::int32_t& outWidth,
                       std::int32_t& outHeight) {
  ObjectSize(page, cell, width, height, naturalWidth, naturalHeight, true, outWidth, outHeight);
}

void ComputeMapImageSize(const HtmlTextArea& page, std::int32_t cell, HtmlLength width, HtmlLength height,
                         std::int32_t naturalWidth, std::int32_t naturalHeight, std::int32_t& outWidth,
                         std::int32_t& outHeight) {
  ObjectSize(page, cell, width, height, naturalWidth, naturalHeight, false, outWidth, outHeight);
}

std::vector<std::uint8_t> HtmlImportTableItem::Bytes() const {
  Writer w;
  w.Word(data);
  w.Word(static_cast<std::uint32_t>(start));
  w.Word(static_cast<std::uint32_t>(end));
  // One count serves both lists, so they have to be equally long. The attribute records are copied
  // as raw memory, which ties the bytes to the layout of CharAttr.
  w.Word(static_cast<std::uint32_t>(units.size()));
  w.Raw(units.data(), units.size() * sizeof(char16_t));
  w.Raw(records.data(), records.size() * sizeof(CharAttr));
  return w.Take();
}

bool HtmlImportTableItem::Read(const std::vector<std::uint8_t>& bytes) {
  Reader r(bytes);
  std::uint32_t n = 0;
  if (!r.Word(data) || !r.Int(start) || !r.Int(end) || !r.Word(n)) return false;
  if (n > bytes.size() / (sizeof(char16_t) + sizeof(CharAttr))) return false;
  units.resize(n);
  records.resize(n);
  return r.Raw(units.data(), n * sizeof(char16_t)) && r.Raw(records.data(), n * sizeof(CharAttr));
}

std::int32_t HtmlRuleThicknessClass(std::int32_t size) { return size <= 2 ? 1 : size <= 4 ? 2 : 3; }

int BuildHtmlRule(const CHtmlConversion& conversion, CTextStore& text, const platform::HtmlParsedSolid& rule,
                  std::int32_t position) {
  const auto attribute = [&](const char16_t* name) {
    auto it = rule.attributes.find(name);
    return it == rule.attributes.end() ? std::u16string() : it->second;
  };
  const std::u16string widthText = attribute(u"WIDTH");
  const std::int32_t unit = widthText.empty() ? 0 : widthText.back() == u'%' ? 2 : 1;
  const std::int32_t value = platform::HtmlNumberValue(widthText, 0);
  const std::int32_t d = conversion.TextWidth();
  const std::int32_t k = std::max<std::int32_t>(1, conversion.CharactersPerLine());
  // BuildObjects passes the position just behind the placeholder, which is still in place, so the
  // unit before it tells which cell the rule is in.
  const std::int32_t cell = position > 0 ? GetCellWidthAt(text, position - 1) : 0;
  std::int16_t width = 0;
  if (unit == 1) {
    width = static_cast<std::int16_t>(value == 0 ? d
                                                 : static_cast<std::int64_t>(value) * kHundredthsPerInch /
                                                       platform::kScreenDpi);
    if (cell > 0) {
      const auto limit = static_cast<std::int16_t>(static_cast<std::int16_t>(cell * 100 / 20) * d / (k * 10));
      width = std::min(width, limit);
    }
  } else {
    // w counts tenths of a character, k * 10 for the full line. With d = 16000 and k = 40, 50% is
    // 200 and gives 8000; in a cell of 20 it is 50 and gives 2000.
    std::int32_t w = k * 10;
    if (unit == 2) {
      if (cell > 0) {
        w = value == 0 ? cell * 100 / 20 : value * cell / 20;
      } else {
        w = value == 0 ? k * 100 / 10 : value * k / 10;
      }
    }
    width = static_cast<std::int16_t>(static_cast<std::int64_t>(static_cast<std::int16_t>(w)) * d / (k * 10));
  }
  // Nothing is written for a width of 0, but the answer is 1 so that BuildObjects carries on.
  if (width == 0) return 1;
  const std::int32_t size = std::max(1, platform::HtmlNumberValue(attribute(u"SIZE"), 2));
  const std::int32_t colour = std::max(0, platform::HtmlColourValue(attribute(u"COLOR")));
  const auto lo = [](std::int32_t v) { return static_cast<char16_t>(static_cast<std::uint32_t>(v) & 0xFFFF); };
  const auto hi = [](std::int32_t v) { return static_cast<char16_t>(static_cast<std::uint32_t>(v) >> 16); };
  // The first 17 units are the element, with that length in its third unit; an opener of 7 units,
  // a single 5 and a closer of 5 units follow, 30 in all. Adding a unit to the first run means
  // changing its length too.
  const char16_t units[] = {28, 0, 17, 0, 9, static_cast<char16_t>(width), 0x001F, 0x0090,
                            static_cast<char16_t>(HtmlRuleThicknessClass(size)), 2, static_cast<char16_t>(size),
                            lo(colour), hi(colour), 17, 0, 0, 31,
                            28, 1, 7, 0, 0, 1, 29, 5, 30, 5, 0, 1, 31};
  constexpr auto kUnits = static_cast<std::int32_t>(sizeof units / sizeof units[0]);
  return text.InsertUnitsDefault(position, kUnits, units) == kUnits ? 1 : 0;
}

}  // namespace mavo::ovmavo
