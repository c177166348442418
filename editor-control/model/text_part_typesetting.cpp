// The typesetting values the line composer reads from the page styles.

#include "editor-control/model/text_part.h"
#include "editor-control/model/text_part_fields.h"

namespace mavo::ovmavo {
namespace {
constexpr std::uint8_t kUnset = 0xFF;

// The bracket overlap at line start, in the middle and at line end, and
// how neighbouring brackets share their space: a named page style keeps
// them in its format, the document page style beside its own.
std::uint8_t OverlapMode(const PageStyleRecord& r, int place) {
  const std::uint8_t modes[3] = {r.Attrs.ParenOverlap, r.Attrs.ExtByte5, r.Attrs.ExtByte6};
  return modes[place];
}
std::uint8_t OverlapMode(const DocumentPageStyleRecord& r, int place) {
  const std::uint8_t modes[3] = {r.ParenOverlap, r.ExtByte5, r.ExtByte6};
  return modes[place];
}
std::uint8_t PairMode(const PageStyleRecord& r) { return r.Attrs.ExtByte8; }
std::uint8_t PairMode(const DocumentPageStyleRecord& r) { return r.DocByte7; }

// The spacing of Latin text and between scripts, per mille of the size, in
// the order the record keeps them: the inter-word space, its largest and
// smallest width, then Japanese-Latin and Japanese-digit spacing. Only the
// document page style keeps them; a named page style takes the document's.
void TakeSpacingValues(const DocumentPageStyleRecord& r, TypesettingSettings& t) {
  const auto take = [](std::int32_t v, int& to) {
    if (IntSet(v) && v >= 0) to = v;
  };
  take(r.DocValue6, t.latinSpaceWidth);
  take(r.DocValue7, t.maximumSpaceWidth);
  take(r.DocValue8, t.minimumSpaceWidth);
  take(r.DocValue9, t.japaneseLatinSpacing);
  take(r.DocValue10, t.japaneseDigitSpacing);
}
}  // namespace

TypesettingSettings CTextPart::GetTypesetting() const {
  if (typesettingGiven_ || !docPageStyle_) return typesetting_;
  TypesettingSettings t = typesetting_;
  const auto set = [](std::uint8_t v) { return v != kUnset; };
  for (int place = 0; place < 3; ++place) {
    const std::uint8_t mode = PageField([place](const auto& r) { return OverlapMode(r, place); }, set);
    if (set(mode)) t.punctuationHandling[place] = mode;
  }
  if (const std::uint8_t pair = PageField([](const auto& r) { return PairMode(r); }, set); set(pair)) {
    t.pairMode = pair;
  }
  TakeSpacingValues(*docPageStyle_, t);
  return t;
}

}  // namespace mavo::ovmavo
