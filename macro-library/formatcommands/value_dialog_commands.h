#pragma once
// The small value dialogs' commands: indent, character spacing, base
// shift, free line spacing and line spacing by a total share one routine
// driven by a kind; the line length runs the same frame designating first.
// The paragraph line spacing type and base position commands take their
// value as an argument and have no dialog.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

// Kinds: 1 indent, 2 character spacing, 4 base shift, 5 free line spacing,
// 6 line spacing by a total. dialogSwitch 0 shows the dialog where the kind
// lets it be skipped.
void RunValueDialogCommand(const std::u16string& commandName, std::int32_t dialogSwitch, std::int32_t kind);
void LineLengthCommand(const std::u16string& commandName);
void LineSpacingTypeCommand(const std::u16string& commandName, std::int32_t type);
void BasePositionCommand(const std::u16string& commandName, std::int32_t position);

// INDENTSET, CHARSPACESET, BASESHIFTSET, LINESPACINGFREE, LINESPACINGSUM,
// XOVTLLINELENGTH, __LINESPACING and __BASEPOSITIONSET.
void BindValueDialogCommandFunctions();

}  // namespace mavo::mavolib
