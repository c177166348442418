// Character measurement: the width queue, cell set-up, widths, ratios and
// the built-in half space of Japanese punctuation.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "editor-control/layout/char_layout_format.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/line_composer_units.h"
#include "editor-control/common/layout_length_bounds.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/model/char_format.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/text_part_rules.h"
#include "editor-control/textstore/text_store.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {
namespace {
constexpr std::int32_t kFull = platform::kTexFullSquare;
constexpr std::int32_t kHalf = platform::kTexFullSquare / 2;
constexpr std::int32_t kPerMille = 1000;
// Relative letter spacing counts 1/1024 of the character's size.
constexpr std::int32_t kSpacingPerSize = 1024;
constexpr char16_t kHyphenPoint = 4;
constexpr char16_t kHyphenShown = 45;
constexpr char16_t kSpace = 32;
constexpr char16_t kIdeographicSpace = 0x3000;
constexpr char16_t kFillUnit = 3;
constexpr char16_t kInlineObject = 2;
// The frame mode of an anchor shown as a character of the text.
constexpr std::int32_t kPlacedAtCell = 0;
constexpr char16_t kRubyStart = 5;
constexpr char16_t kTab = 9;
constexpr char16_t kSeparateContentUnit = 6;

// Character classes for the spacing between scripts.
constexpr int kClassNone = 0;
constexpr int kClassLatin = 1;
constexpr int kClassJapanese = 2;
constexpr int kClassDigit = 3;
constexpr int kClassHalfLetter = 4;

// Punctuation classes.
constexpr int kPunctComma = 1;
constexpr int kPunctOpening = 2;
constexpr int kPunctClosing = 3;
constexpr int kPunctMiddle = 4;

std::int32_t Scale(std::int32_t value, std::int32_t perMille) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(value) * perMille / kPerMille);
}

// Codes measured as something else: control units as a space, the
// hyphenation point as a hyphen, the final end unit as a line end.
char16_t MeasuredCode(char16_t code) {
  if (code == kHyphenPoint) return kHyphenShown;
  if (code == kEndUnit) return 10;
  if (code <= 9 || code == 15 || code == 17 || (code >= 19 && code <= 31)) return kSpace;
  return code;
}

bool IsOpening(char16_t c) {
  switch (c) {
    case 0x2018: case 0x201C: case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010: case 0x3014:
    case 0xFF08: case 0xFF3B: case 0xFF5B: return true;
    default: return false;
  }
}

bool IsClosing(char16_t c) {
  switch (c) {
    case 0x2019: case 0x201D: case 0x3009: case 0x300B: case 0x300D: case 0x300F: case 0x3011: case 0x3015:
    case 0xFF09: case 0xFF3D: case 0xFF5D: return true;
    default: return false;
  }
}

bool IsAsciiPunctuation(char16_t c) {
  return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

// The line's spacing is laid out by the grid's pitch correction; a character
// with spacing of its own (its record, its character style, an element) adds
// what differs from it. Relative spacing counts the scaled size.
std::int32_t OwnLetterSpacing(CTextPart& part, std::int64_t scaledSize) {
  const FormValue own = part.GetCharSpace();
  const FormValue line = part.GetCharSpacing();
  const auto absolute = [&](const FormValue& v) {
    return v.form == 1 ? static_cast<std::int64_t>(v.value) : scaledSize * v.value / kSpacingPerSize;
  };
  const std::int64_t spacing = own.form == 0 && line.form == 0
                                   ? scaledSize * (static_cast<std::int64_t>(own.value) - line.value) / kSpacingPerSize
                                   : absolute(own) - absolute(line);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(spacing, INT32_MIN / 2, INT32_MAX / 2));
}

bool IsComma(char16_t c) { return c == 0x3001 || c == 0x3002 || c == 0xFF0C || c == 0xFF0E; }
bool IsMiddleMark(char16_t c) { return c == 0x30FB || c == 0xFF1A || c == 0xFF1B; }
}  // namespace

bool CLineComposer::IsRotatedAngle(std::int32_t angle) {
  return (angle >= 450 && angle <= 1350) || (angle >= 2250 && angle <= 3150);
}

std::int32_t CLineComposer::CellLetterSpacing(CTextPart& part, std::int64_t scaledSize) {
  LetterSpacingAnswer& last = lastLetterSpacing_;
  if (last.part == &part && last.generation == part.GetCharStateGeneration() && last.size == scaledSize) {
    return last.spacing;
  }
  const std::int32_t spacing = OwnLetterSpacing(part, scaledSize);
  // Reading the spacing may bring a level up to date and move it on.
  last = LetterSpacingAnswer{&part, part.GetCharStateGeneration(), scaledSize, spacing};
  return spacing;
}

// --- the width queue ------------------------------------------------------------------------

void CLineComposer::PrefetchCharacters(std::int32_t position) {
  CTextPart& part = *GetTextPart();
  const std::int32_t final = FinalEndUnit();
  const std::int32_t room = queue_.Capacity() - 1;
  // The part goes back to where it stood once the batch is read.
  const std::int32_t saved = part.GetPosition();
  const int savedDepth = saved >= 0 ? part.GetElementDepth() : 0;
  std::int32_t n = 0;
  std::int32_t p = position;
  while (n < room && p <= final && p < queue_.Limit()) {
    CharWidthEntry& e = queue_.At(n++);
    part.SetPosition(p);
    char16_t unit = 0;
    e.position = p;
    e.font = CharLayoutFont(part, unit);
    e.code = UnitAt(p);
    e.fromCopy = 0;
    e.width = 0;
    e.plainNext = false;
    if (IsLineEndUnit(e.code)) break;
    // Only a tag's first unit can stand for an element.
    const std::int32_t next = e.code == tag::kOpen ? NextLayoutPosition(p) : SkipTags(p + 1);
    e.plainNext = next == p + 1 && e.code != tag::kOpen;
    p = next;
  }
  // A surrogate pair is measured as one character: one the batch would
  // split goes whole into the next.
  if (n == room && n > 1 && platform::TexIsHighSurrogate(queue_.At(n - 1).code)) --n;
  queue_.SetCount(n);
  queue_.SetCurrent(n > 0 ? 0 : -1);
  if (saved >= 0) PositionTextPart(saved, savedDepth);
  // A line end alone needs no measuring.
  if (n == 1 && IsLineEndUnit(queue_.At(0).code)) {
    queue_.At(0).width = queue_.At(0).code == kEndUnit ? kHalf : kFull;
    return;
  }
  MeasureQueuedCharacters();
}

void CLineComposer::MeasureQueuedCharacters() {
  CTextPart& part = *GetTextPart();
  CFontTable* fonts = part.GetFontTable();
  // Asked for every batch of characters laid out: a run of one font as long
  // as a line's is measured in buffers on the stack, a longer one on the heap.
  constexpr std::size_t kOnStack = 256;
  char16_t stackCodes[kOnStack];
  std::int32_t stackWidths[kOnStack];
  bool stackFills[kOnStack];
  std::vector<char16_t> heapCodes;
  std::vector<std::int32_t> heapWidths;
  std::unique_ptr<bool[]> heapFills;
  std::int32_t i = 0;
  while (i < queue_.Count()) {
    const std::int16_t font = queue_.At(i).font;
    std::int32_t j = i;
    while (j < queue_.Count() && queue_.At(j).font == font) ++j;
    const auto n = static_cast<std::size_t>(j - i);
    char16_t* codes = stackCodes;
    std::int32_t* widths = stackWidths;
    bool* fills = stackFills;
    if (n > kOnStack) {
      heapCodes.resize(n);
      heapWidths.resize(n);
      heapFills = std::make_unique<bool[]>(n);
      codes = heapCodes.data();
      widths = heapWidths.data();
      fills = heapFills.get();
    }
    for (std::int32_t k = i; k < j; ++k) codes[k - i] = MeasuredCode(queue_.At(k).code);
    std::fill_n(widths, n, 0);
    platform::TexFontBlock block;
    // fills the default face; refuses only a null block
    if (!fonts || !fonts->GetLogFont(font, block)) static_cast<void>(platform::TexInitialize(&block, nullptr, nullptr));
    // A face that cannot be read still measures on the grid.
    (void)platform::TexMeasureRun(block, codes, static_cast<int>(n), widths, fills);
    for (std::int32_t k = i; k < j; ++k) {
      queue_.At(k).width = widths[k - i];
      queue_.At(k).fullWidth = fills[k - i];
    }
    i = j;
  }
}

std::int32_t CLineComposer::GetWidthFactor(std::int32_t position, std::uint16_t code) {
  if ((code >= 10 && code <= 14) || code == 16 || code == 18) return kFull;
  if (code == kEndUnit) return kHalf;
  std::int32_t i = queue_.Find(position);
  if (i < 0) {
    PrefetchCharacters(position);
    i = queue_.Find(position);
  }
  if (i < 0) return kFull;
  queue_.SetCurrent(i);
  return queue_.At(i).width;
}

// --- one cell -----------------------------------------------------------------------------------

CharFormat CLineComposer::SetupCell(LayoutCell& cell, std::int32_t position) {
  std::int32_t i = queue_.Find(position);
  if (i < 0) {
    PrefetchCharacters(position);
    i = queue_.Find(position);
  }
  if (i >= 0) queue_.SetCurrent(i);
  const char16_t unit = UnitAt(position);
  cell.position = position;
  cell.depth = elementDepth_;
  cell.code = unit == kHyphenPoint ? kHyphenShown : unit;
  cell.font = i >= 0 ? queue_.At(i).font : 0;
  CTextPart& part = *GetTextPart();
  part.SetPosition(position);
  const std::uint64_t generation = part.GetCharStateGeneration();
  const bool breakUnit = part_rules::IsBreakUnit(part.GetCurrentUnit());
  CellFormatAnswer& last = lastCellFormat_;
  if (last.part != &part || last.generation != generation || last.breakUnit != breakUnit) {
    last.format = CharLayoutFormat(part);
    // Reading the format may bring a level up to date and move it on.
    last.generation = part.GetCharStateGeneration();
    last.part = &part;
    last.breakUnit = breakUnit;
  }
  const CharFormat f = last.format;
  cell.placement = f.basePosition == 0 ? 0 : f.basePosition == 1 ? 1 : 2;
  cell.baseShift = f.baseShift;
  cell.rotation = f.rotation;
  if (formatStartMark_) cell.flags |= LayoutCell::kFormatStart;
  ApplyFormatSwitches(cell, f);
  // The paragraph's one switch for spacing between scripts serves letters
  // and digits alike: the stored styles keep no second one.
  if (part.GetParaValue63() != 0) cell.flags |= LayoutCell::kJapaneseLatinSwitch | LayoutCell::kJapaneseDigitSwitch;
  return f;
}

void CLineComposer::ApplyFormatSwitches(LayoutCell& cell, const CharFormat& f) {
  // The switch keeps the record's "1 off" as 1: off, the cell stands on the
  // line's character size rather than its own.
  if (f.switch18 == 1) cell.flags |= LayoutCell::kLineSizeHeight;
  if (f.switch24 != 0) cell.flags |= LayoutCell::kPresence2;
  // Text kept from division holds together on both sides (1) or is marked
  // only (2): the marks frame the run for the painters either way.
  constexpr std::uint8_t kKeepBothSides = 1;
  constexpr std::uint8_t kKeepOneSide = 2;
  if (f.prohibitDivide == kKeepBothSides) {
    cell.flags |= LayoutCell::kNoSpacingAfter | LayoutCell::kFixed | LayoutCell::kFormatStart |
                  LayoutCell::kNoBreakAfter | LayoutCell::kFormatEnd;
  } else if (f.prohibitDivide == kKeepOneSide) {
    cell.flags |= LayoutCell::kFormatStart | LayoutCell::kFormatEnd;
  }
}

bool CLineComposer::PlaceInlineObject(LayoutCell& cell) {
  const AnchoredItem* item = ItemAnchoredAt(cell.position);
  std::int32_t width = 0, height = 0;
  if (!anchors_ || !item || !anchors_->GetFrameSize(item->frame, width, height)) return false;
  if (anchors_->GetFrameMode(item->frame) != kPlacedAtCell) {
    // The frame stands at its line or on the page, not in the text: its
    // anchor shows nothing and takes no room on the line.
    cell.width = 0;
    cell.height = GetTextPart()->GetVertScaledCharSize();
    cell.flags |= LayoutCell::kNotFullWidth | LayoutCell::kLineSizeHeight;
    previousClass_ = kClassNone;
    return true;
  }
  cell.width = width;
  cell.height = height;
  const std::int32_t alignment = anchors_->GetFrameVerticalAlignment(item->frame);
  if (alignment == 2) cell.placement = 1;
  if (alignment == 3) cell.placement = 0;
  if (alignment != 0 && alignment != 2 && alignment != 3) cell.placement = 2;
  cell.flags |= LayoutCell::kNotFullWidth;
  inlineObjectMet_ = true;
  return true;
}

void CLineComposer::MeasureTab(LayoutCell& cell, std::int32_t x) {
  CTextPart& part = *GetTextPart();
  if (box_->HasFill()) {
    cell.width = cell.height / 2;
    return;
  }
  const std::int32_t stop = part.GetNextTabStop(x);
  const std::int32_t width = BoundedLayoutLength(std::max<std::int64_t>(std::int64_t{stop} - x, 0));
  cell.pitchCorrection = WidenByPitchRatio(width, ratioChar_, ratioSpace_) - width;
  cell.width = width;
}

void CLineComposer::ApplyPitchCorrection(LayoutCell& cell, std::int32_t x) const {
  if (ratioChar_ <= 0 || ratioSpace_ == 0 || (cell.flags & LayoutCell::kNoSpacingAfter)) return;
  // Everything the segment committed so far is widened already; the cell
  // widens its own extent, so that a run of cells stays on the grid.
  const std::int64_t end = static_cast<std::int64_t>(x) - pitchCorrection_ + cell.spaceBefore + cell.letterSpacing +
                           cell.width;
  const std::int64_t accumulated = end * ratioSpace_ / ratioChar_;
  cell.pitchCorrection = BoundedLayoutLength(accumulated - pitchCorrection_);
}

void CLineComposer::MeasureAndSpace(LayoutCell& cell, const CharFormat& f, std::int32_t x,
                                    const CLineSegment& segment) {
  CTextPart& part = *GetTextPart();
  const std::int32_t size = f.charSize;
  std::int32_t horz = f.horzRatio;
  std::int32_t vert = f.vertRatio;
  std::int32_t w = size;
  std::int32_t h = size;
  // The queue read the unit with the character's font.
  const std::int32_t queued = queue_.Current();
  const char16_t code = queued >= 0 && queue_.At(queued).position == cell.position ? queue_.At(queued).code
                                                                                  : UnitAt(cell.position);
  int cls = kClassNone;

  if (code == kInlineObject && PlaceInlineObject(cell)) {
    previousClass_ = kClassNone;
    return;
  }
  if (code == kFillUnit || code == kRubyStart || code == kTab) {
    cell.width = code == kFillUnit ? part.GetHorzScaledCharSize() : size;
    cell.height = Scale(size, vert);
    cell.flags |= LayoutCell::kNotFullWidth;
    if (code == kFillUnit) {
      cell.flags |= LayoutCell::kFill;
      box_->SetFill(true);
      distributionStart_ = firstCell_;
    }
    if (code == kTab) {
      std::fill(std::begin(accumulators_), std::end(accumulators_), 0);
      distributionStart_ = cellIndex_ + 1;
      MeasureTab(cell, x);
    }
    previousClass_ = kClassNone;
    return;
  }
  if (code == kSeparateContentUnit) {
    // It takes the room of the text it stands for, laid out apart when the
    // line is painted; one that stands for nothing is one character.
    cell.flags |= LayoutCell::kLineSizeHeight | LayoutCell::kNotFullWidth;
    cell.placement = 1;
    UnitContent content;
    const bool apart = LayoutUnitContent(cell.position, nullptr, nullptr, content);
    cell.width = apart ? content.advance : size;
    cell.height = apart ? content.height : size;
    box_->CountUnitContent();
    previousClass_ = kClassNone;
    return;
  }
  const bool lineEnd = IsLineEndUnit(code);
  if (lineEnd) {
    cell.flags |= LayoutCell::kNotFullWidth;
    w = static_cast<std::int32_t>(static_cast<std::int64_t>(size) * GetWidthFactor(cell.position, code) / kFull);
    if (code == kEndUnit) cell.rotation = 0;
  } else if (code == kSpace) {
    cell.flags |= LayoutCell::kNotFullWidth;
    const LayoutCell* previous = cellIndex_ > 0 ? box_->GetCell(cellIndex_ - 1) : nullptr;
    if (previous && (previous->flags & LayoutCell::kProportional) && !(previous->flags & LayoutCell::kInterWordSpace)) {
      cell.flags |= LayoutCell::kProportional | LayoutCell::kInterWordSpace;
      w = Scale(size, typesetting_.latinSpaceWidth);
    } else {
      w = size / 2;
    }
  } else {
    const std::int32_t factor = GetWidthFactor(cell.position, code);
    const std::int32_t q = queue_.Current();
    const bool full = q >= 0 && queue_.At(q).fullWidth;
    if (part.IsProportional(code, cell.font)) {
      cls = IsAsciiPunctuation(code) ? kClassNone : kClassLatin;
      cell.flags |= LayoutCell::kProportional | (full ? 0u : LayoutCell::kNotFullWidth);
    } else if (!full) {
      cell.flags |= LayoutCell::kNotFullWidth;
      const bool katakana = code >= 0xFF61 && code <= 0xFF9F && code != 0xFF65;
      cls = (code >= u'0' && code <= u'9') ? kClassDigit : katakana ? kClassJapanese : kClassHalfLetter;
    } else {
      cell.flags |= LayoutCell::kFullWidth;
      cls = code == kIdeographicSpace ? kClassNone : kClassJapanese;
    }
    w = static_cast<std::int32_t>(static_cast<std::int64_t>(size) * factor / kFull);
  }
  if (IsRotatedAngle(cell.rotation) && (w != h || horz != vert || (cell.flags & LayoutCell::kProportional))) {
    std::swap(w, h);
    std::swap(horz, vert);
  }
  if (horz != kPerMille) {
    w = Scale(w, horz);
    if (horz % kPerMille != 0) cell.flags &= ~LayoutCell::kFullWidth;
  }
  if (vert != kPerMille) h = Scale(h, vert);
  cell.width = w;
  cell.height = h;
  if (!lineEnd) {
    cell.letterSpacing = CellLetterSpacing(part, Scale(size, horz));
    cell.spaceAfter += cell.letterSpacing;
    ApplyPitchCorrection(cell, x);
  }

  // A unit 4 just before the cell was a hyphenation point after the last one.
  if (cellIndex_ > 0 && cell.position > 0 && UnitAt(cell.position - 1) == kHyphenPoint) {
    box_->GetCell(cellIndex_ - 1)->flags |= LayoutCell::kHyphenPointAfter;
  }
  if (!(cell.flags & LayoutCell::kFixed) && !lineEnd) {
    if (cell.flags & LayoutCell::kInterWordSpace) {
      const bool spacesCompress = packingMode_ != 0 && packingMode_ != 5 && packingMode_ != 7 && packingMode_ != 9;
      if (spacesCompress) {
        minimumSpace_ = Scale(size, typesetting_.minimumSpaceWidth);
        ++accumulators_[kSpaceCount];
        accumulators_[kSpaceTotal] += std::max(cell.FullAdvance() - cell.pitchCorrection - minimumSpace_, 0);
      }
    } else {
      ++accumulators_[kLetterCount];
      accumulators_[kLetterTotal] += cell.letterSpacing;
    }
  }

  const bool japanesePunctuation = (cell.flags & LayoutCell::kFullWidth) && !lineEnd &&
                                   code != kIdeographicSpace &&
                                   ((code >= 0x2018 && code <= 0x3015) || (code >= 0xFF08 && code <= 0xFF5D) ||
                                    code == 0x30FB) &&
                                   GetWidthFactor(cell.position, code) == kFull;
  if (japanesePunctuation && !IsRotatedAngle(cell.rotation)) {
    const int place = cellIndex_ == firstCell_ ? 1 : cellIndex_ == lastCellReached_ ? 2 : 0;
    LayoutCell* previous = cellIndex_ > firstCell_ ? box_->GetCell(cellIndex_ - 1) : nullptr;
    const std::int32_t previousAmount = previous ? previous->punctuationAmount : 0;
    int punctuationClass = 0;
    const std::int32_t released = ApplyPunctuationSpacing(cell, previous, place, typesetting_, punctuationClass,
                                                          previousPunctuationClass_);
    // What the previous cell gave up comes off the running x.
    x_ += released;
    if (released != 0 && previousAmount > 0) {
      --accumulators_[kPunctCount];
      accumulators_[kPunctTotal] -= previousAmount;
    }
    if (cell.punctuationAmount > 0) {
      ++accumulators_[kPunctCount];
      accumulators_[kPunctTotal] += cell.punctuationAmount;
    }
    if (punctuationClass != 0) cls = kClassNone;
    previousPunctuationClass_ = punctuationClass;
  } else {
    previousPunctuationClass_ = 0;
  }
  // Most characters follow one of their own class.
  if (cls != previousClass_) SpaceBetweenScripts(cell, cls, size);
  previousClass_ = cls;
  previousCharSize_ = size;
  (void)segment;  // the class of a cell does not depend on its segment
}

void CLineComposer::SpaceBetweenScripts(LayoutCell& cell, int cls, std::int32_t size) {
  if (cls == previousClass_ || cellIndex_ <= firstCell_ || cellIndex_ > lastCellReached_) return;
  const LayoutCell* previous = box_->GetCell(cellIndex_ - 1);
  if (!previous || (previous->flags & LayoutCell::kNoSpacingAfter)) return;
  const auto between = [&](int a, int b) {
    return (cls == a && previousClass_ == b) || (cls == b && previousClass_ == a);
  };
  // The share is taken of the Latin letter's or the digit's own size.
  const std::int32_t otherSize = cls == kClassJapanese ? previousCharSize_ : size;
  std::int32_t spacing = 0;
  if ((previous->flags & LayoutCell::kJapaneseLatinSwitch) && between(kClassJapanese, kClassLatin)) {
    spacing = Scale(otherSize, typesetting_.japaneseLatinSpacing);
  } else if ((previous->flags & LayoutCell::kJapaneseDigitSwitch) && between(kClassJapanese, kClassDigit)) {
    spacing = Scale(otherSize, typesetting_.japaneseDigitSpacing);
  }
  if (spacing == 0) return;
  cell.spaceBefore += spacing;
  cell.flags |= LayoutCell::kClassSpacingAdded;
}

std::int32_t CLineComposer::ApplyPunctuationSpacing(LayoutCell& cell, LayoutCell* previous, int place,
                                                    const TypesettingSettings& settings, int& punctuationClass,
                                                    int previousClass) {
  punctuationClass = 0;
  const char16_t c = cell.code;
  std::uint8_t side = 0;
  if (IsComma(c)) {
    side = LayoutCell::kSpaceAfter;
    punctuationClass = kPunctComma;
  } else if (IsOpening(c)) {
    side = LayoutCell::kSpaceBefore;
    punctuationClass = kPunctOpening;
  } else if (IsClosing(c)) {
    side = LayoutCell::kSpaceAfter;
    punctuationClass = kPunctClosing;
  } else if (IsMiddleMark(c) && settings.middleMarksArePunctuation) {
    side = LayoutCell::kSpaceBoth;
    punctuationClass = kPunctMiddle;
  } else {
    if (c == 0x30FB && (settings.pairMode == 1 || settings.pairMode == 2)) {
      const std::int32_t quarter = cell.width / 4;
      cell.spaceBefore = std::max(cell.spaceBefore - quarter, -cell.width / 2);
      cell.spaceAfter -= quarter;
    }
    return 0;
  }
  cell.punctuationSide = side;
  cell.punctuationState = LayoutCell::kPunctuationSpaced;
  cell.punctuationAmount = (cell.width + 1) / 2;
  bool compressible = true;
  if (settings.pairMode != 2 && settings.pairMode != 3 && place >= 0 && place <= 2) {
    const int setting = settings.punctuationHandling[place == 1 ? 0 : place == 2 ? 2 : 1];
    // the cell's own width shrinks; only a previous cell's release is counted
    if (setting == 1) static_cast<void>(cell.ReleasePunctuationSpace());
    if (setting == 2) compressible = false;
  }
  std::int32_t released = 0;
  const auto releasePrevious = [&] {
    if (previous && previous->punctuationState == LayoutCell::kPunctuationSpaced) {
      released = previous->ReleasePunctuationSpace();
    }
  };
  const auto releaseOwn = [&] {
    // the cell's own width shrinks; only a previous cell's release is counted
    if (cell.punctuationState == LayoutCell::kPunctuationSpaced) static_cast<void>(cell.ReleasePunctuationSpace());
  };
  switch (settings.pairMode) {
    case 0:
      if (previousClass == kPunctMiddle && punctuationClass == kPunctOpening) {
        releaseOwn();
      } else if (previousClass == kPunctClosing && punctuationClass == kPunctMiddle) {
        releasePrevious();
      } else if (previousClass == kPunctComma || previousClass == kPunctClosing) {
        releasePrevious();
      } else if (previousClass == kPunctOpening && punctuationClass == kPunctOpening) {
        releaseOwn();
      }
      break;
    case 1:
      if (punctuationClass == kPunctClosing && previousClass == kPunctComma) releasePrevious();
      if (punctuationClass != kPunctComma) releaseOwn();
      break;
    case 2: releaseOwn(); break;
    default: compressible = false; break;
  }
  if (punctuationClass == kPunctMiddle || !compressible || (cell.flags & LayoutCell::kFixed)) {
    cell.punctuationAmount = 0;
  }
  return released;
}

}  // namespace mavo::ovmavo
