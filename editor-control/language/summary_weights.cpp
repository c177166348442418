// The character weights of a summarizing run: how far each extracted
// character stands out from the text's plain characters by its size and its
// attributes.

#include <algorithm>

#include "editor-control/language/sm_iface.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kMaxSizeTerm = 3;
constexpr std::int32_t kMaxSizeWeight = 6;
constexpr std::int32_t kMaxAttributeWeight = 3;
constexpr std::uint32_t kItalicFace = 0x20000;
constexpr std::uint32_t kBoldFace = 0x40000;
constexpr char16_t kPageStyleMark = 16;
constexpr std::int32_t kMarkCodeUnit = 4;
constexpr std::int32_t kMarkValueUnit = 5;

bool StartsParagraph(char16_t u) { return (u >= 10 && u <= 14) || u == 18; }

// current / base when they differ, at most 3; 0 against a base of 0.
std::int32_t SizeTerm(std::int32_t current, std::int32_t base, bool atLeastZero) {
  if (current == base || base == 0) return 0;
  std::int32_t q = std::min(current / base, kMaxSizeTerm);
  if (atLeastZero) q = std::max(q, 0);
  return q;
}

// The plain values the characters are measured against: the paragraph-level
// format at the start of the text.
struct Base {
  FontDescriptor font;
  std::uint32_t faceStyle = 0;
  CharDecorationSummary decoration;
  std::uint32_t longAttr = 0;
  std::int32_t shortAttr = 0;
  std::int32_t reverse = 0;
  std::int32_t asideDot = 0;
};

std::uint32_t FaceStyleOf(CFontTable* fonts, std::uint16_t font) {
  return fonts && font != 0xFFFF ? fonts->GetFaceStyleCode(static_cast<std::int16_t>(font)) : 0;
}

Base BaseOf(CTextPart& part) {
  Base b;
  std::uint16_t scripts[4] = {};
  static_cast<void>(part.SelectParagraph(0));  // an empty text has none: the document level speaks
  part.SetPosition(0);
  part.GetScriptFonts(b.font, scripts);
  b.faceStyle = FaceStyleOf(part.GetFontTable(), b.font.font);
  part.GetCharDecoration(b.decoration);
  b.longAttr = part.GetParaCharColor();
  b.shortAttr = part.GetParaShadow();
  b.reverse = part.GetParaReverse();
  b.asideDot = part.GetParaAsideDot();
  return b;
}

std::uint8_t WeightOf(CTextPart& part, const Base& base) {
  // The descriptor gives the formats' values; the character's own record
  // speaks through the current character's accessors.
  FontDescriptor font;
  static_cast<void>(part.GetFontDescriptor(font));  // filled whatever speaks for it
  const std::int32_t a = std::min(SizeTerm(part.GetCharCellWidth(), base.font.charSize, true) +
                                      SizeTerm(part.GetCharHorzRatio(), base.font.horzRatio, false) +
                                      SizeTerm(part.GetCharVertRatio(), base.font.vertRatio, false),
                                  kMaxSizeWeight);
  const std::uint32_t face = FaceStyleOf(part.GetFontTable(), font.font);
  CharDecorationSummary deco;
  part.GetEffectiveCharDecoration(deco);
  const bool differs[] = {
      (face & kBoldFace) != 0 && (base.faceStyle & kBoldFace) == 0,
      (face & kItalicFace) != 0 && (base.faceStyle & kItalicFace) == 0,
      deco.patternKind != base.decoration.patternKind ||
          (deco.patternKind == base.decoration.patternKind && deco.patternValue != base.decoration.patternValue),
      part.GetRotateAngle() != base.font.rotation,
      font.basePosition != base.font.basePosition,
      deco.underLine != base.decoration.underLine,
      deco.strikeThrough != base.decoration.strikeThrough,
      deco.upperLine != base.decoration.upperLine,
      part.GetCharLongAttr() != base.longAttr,
      part.GetReverse() != base.reverse,
      part.GetAsideDot() != base.asideDot,
      part.GetCharShortAttr() != base.shortAttr,
  };
  std::int32_t b = 0;
  for (bool d : differs) b += d ? 1 : 0;
  return static_cast<std::uint8_t>(a + std::min(b, kMaxAttributeWeight));
}

}  // namespace

// One weight per extracted unit. The follower takes each new paragraph after
// a break and the page style a page-style mark switches to; the base never moves.
std::vector<std::uint8_t> CSmIFace::CharacterWeights() {
  std::vector<std::uint8_t> weights(static_cast<std::size_t>(extraction_.Length()), 0);
  CDocumentModel* model = host_ ? host_->DocumentModel() : nullptr;
  CTextStore* store = host_ ? host_->MainTextStore() : nullptr;
  if (!model || !store || weights.empty()) return weights;
  const TextId main{};
  ModelObjectPtr followerHolder, baseHolder;
  if (model->CreateObject(CDocumentModel::kTextPartObject, followerHolder, &main) != 1 ||
      model->CreateObject(CDocumentModel::kTextPartObject, baseHolder, &main) != 1) {
    return weights;
  }
  auto* follower = dynamic_cast<CTextPart*>(followerHolder.get());
  auto* basePart = dynamic_cast<CTextPart*>(baseHolder.get());
  if (!follower || !basePart) return weights;
  const Base base = BaseOf(*basePart);
  const std::vector<std::int32_t>& map = extraction_.positions;
  bool newParagraph = true;
  std::int32_t walked = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const std::int32_t pos = map[i];
    // Page-style marks passed on the way set the follower's page style.
    for (std::int32_t at = walked; at < pos; ++at) {
      if (store->GetUnit(at) != tag::kOpen || store->GetUnit(at + 1) != tag::kPageControlKind ||
          store->GetUnit(at + kMarkCodeUnit) != kPageStyleMark) {
        continue;
      }
      const std::uint32_t key = store->GetUnit(at + kMarkValueUnit) |
                                (static_cast<std::uint32_t>(store->GetUnit(at + kMarkValueUnit + 1)) << 16);
      static_cast<void>(follower->UsePageStyle(static_cast<std::int32_t>(key)));  // an unknown style keeps the one in force
    }
    walked = pos + 1;
    if (newParagraph) static_cast<void>(follower->SelectParagraph(pos));  // a paragraph it cannot load keeps the last one
    follower->SetPosition(pos);
    weights[i] = WeightOf(*follower, base);
    newParagraph = StartsParagraph(store->GetUnit(pos));
  }
  return weights;
}

}  // namespace mavo::ovmavo
