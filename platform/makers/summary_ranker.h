#pragma once
// Our summarizer library: splits the text handed to it into sentences and
// ranks them, best first. Reached through the maker-library table under its
// file name, like any maker library.
//
// A sentence ends at a break index the caller gives, at a line feed, after
// 。．！？!? (and the closing brackets right after them) and after a '.'
// followed by a blank. Its score weighs how often its terms recur in the
// whole text (words of letters and digits; runs of kanji or katakana), where
// it stands (the first sentence of the text, of a paragraph), and the
// character and paragraph weights the caller adds. Equal scores keep the
// text's order, so the same text and settings always give the same list.
//
// The data folder may hold the dictionary "ovicmp.dic": UTF-8 lines of a term,
// a tab and a weight from -9 to 9 (0 or below: the term never counts), '#'
// starting a comment line. A dictionary that cannot be read fails the open.

#include "platform/makers/maker_library.h"

namespace mavo::platform {

const MakerLibraryImage& SummaryLibraryImage();

}  // namespace mavo::platform
