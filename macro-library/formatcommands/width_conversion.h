#pragma once
// ZENHANCONVERT: the characters of the designated ranges converted between
// full and half width, class by class as the conversion dialog chose; the
// conversion is the editor's, range by range.

#include <array>
#include <cstdint>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

// ConvertCode's six arguments (Roman, Space, Numeric, Symbol, Kana, Kanji)
// take the dialog's values in this order: its element 2 is Kana and its
// element 5 Space, as the dialog has always stored them.
inline constexpr std::array<std::int32_t, 6> kConvertCodeElements = {1, 5, 3, 4, 2, 6};

void ConvertCharacterWidth(const std::u16string& commandName);
// Every designated range converted with the dialog data's values; the
// first range the editor refuses shows its error and ends the loop.
void ApplyWidthConversion(const platform::MacroValueRecord& dialogData);

void BindWidthConversionFunctions();

}  // namespace mavo::mavolib
