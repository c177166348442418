#pragma once
// The character and paragraph style cancels: the user picks in a dialog the
// attributes to take off, then (when nothing stood) designates the ranges,
// and the chosen attributes come off every range, returning it to what its
// style gives.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

// CHARSTYLECANCEL: dialog "文属解除", designation in the remembered unit
// among characters, lines and blocks.
void CancelCharacterStyle(const std::u16string& commandName);
// PARAGRAPHSTYLECANCEL: dialog "段属解除", designation by paragraphs.
void CancelParagraphStyle(const std::u16string& commandName);

void BindStyleCancelFunctions();

}  // namespace mavo::mavolib
