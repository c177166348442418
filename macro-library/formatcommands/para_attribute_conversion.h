#pragma once
// The paragraph attribute dialog ("属性02") and the editor meet here: the
// dialog's value array turned into the 24 arguments of the paragraph
// style's SetParaAttribute and the character size of the paragraph's
// character style (element 25), Empty wherever an attribute stays; and
// what the editor reports for the selected paragraphs turned into the
// dialog's values.

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::automation {
class MacroValue;
}

namespace mavo::mavolib {

// The elements of the paragraph argument array.
inline constexpr int kParaSetArguments = 24;
inline constexpr int kParaCharSizeElement = 25;

// out (replaced) becomes the paragraph argument array of the dialog
// values, elements 1 to 25. Nothing is caught: a read the runtime refuses
// passes on, out holding what was written.
void BuildSetParaAttributeArgs(const platform::MacroValueRecord& dialogValues, automation::MacroValue& out);

// The editor's paragraph value and reference arrays written into the dialog
// values in place: an attribute the paragraphs disagree on shows its
// unchanged marker, its amounts still written.
void ConvertParaAttributesToDialog(platform::MacroValueRecord& dialogValues, const platform::MacroValueRecord& values,
                                   const platform::MacroValueRecord& references);

// CNVPARAATTRAPTODLG.
void BindParaAttributeConversionFunctions();

}  // namespace mavo::mavolib
