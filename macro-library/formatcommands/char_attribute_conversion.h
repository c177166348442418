#pragma once
// The character attribute dialog ("属性01") and the editor meet here: the
// dialog's value array turned into the replacement array of the editor's
// codes (Empty where an attribute stays), and what the editor reports for a
// selection turned into the dialog's values, an attribute that is not one
// over the whole selection shown with its unchanged marker.

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::automation {
class MacroValue;
}

namespace mavo::mavolib {

// The face that stands for "as the Japanese font" in the Latin font field.
inline constexpr char16_t kSameAsJapaneseFace[] = u"和文ﾌｫﾝﾄ";
// The unchanged marker of the dialog's font fields.
inline constexpr char16_t kUnchangedFontText[] = u"不変";

// The replacement array of the dialog values into out (replaced). Nothing is
// caught: a read the runtime refuses passes on, out holding what was written.
void ReplaceCharAttributes(const platform::MacroValueRecord& dialogValues, automation::MacroValue& out);

// The editor's value and reference arrays written into the dialog values
// in place (entries it does not write stay).
void ConvertCharAttributesToDialog(platform::MacroValueRecord& dialogValues, const platform::MacroValueRecord& values,
                                   const platform::MacroValueRecord& references);

// __REPLACECHARATTR and CNVCHARATTRAPTODLG.
void BindCharAttributeConversionFunctions();

}  // namespace mavo::mavolib
