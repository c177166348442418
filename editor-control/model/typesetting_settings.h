#pragma once
// Typesetting values the line composer reads through the text part. The
// bracket overlap (punctuation handling and pair mode) comes from the page
// styles, the Latin space widths and the spacing between scripts from the
// document page style; the others no stored page-style field carries, and a
// part answers these defaults for them until its caller gives it others.

#include <cstdint>

namespace mavo::ovmavo {

struct TypesettingSettings {
  // Punctuation handling at line start, in the middle and at line end:
  // 1 releases the half space at once, 2 never compresses it, 3 compresses
  // it first.
  int punctuationHandling[3] = {0, 0, 0};
  // How neighbouring punctuation shares its half spaces (0-3).
  int pairMode = 0;
  // 0x30FB, 0xFF1A and 0xFF1B count as punctuation.
  bool middleMarksArePunctuation = false;
  // Characters a hyphenation keeps on each side of the hyphen.
  int hyphenMinimumPerSide = 2;
  // Inter-word space between Latin words, its largest and its smallest
  // width, per mille of the character size.
  int latinSpaceWidth = 500;
  int maximumSpaceWidth = 1000;
  int minimumSpaceWidth = 250;
  // Spacing added between Japanese and Latin letters and between Japanese
  // and digits, per mille of the Latin character's size.
  int japaneseLatinSpacing = 0;
  int japaneseDigitSpacing = 0;
  // How far justification may widen a gap after a Japanese character and a
  // gap between Latin letters, per mille of the character size; no page
  // style bounds them.
  static constexpr int kUnlimited = -1;
  int maximumJapaneseExpansion = kUnlimited;
  int maximumLatinExpansion = kUnlimited;
  // A paragraph's last line is justified when its leftover exceeds 1 minus
  // this value.
  int lastLineValue = 0;
};

}  // namespace mavo::ovmavo
