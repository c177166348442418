#pragma once
// The workers behind the small value dialogs: the values the user confirmed
// (element 2 of the dialog's data, by index) applied to every designated
// range in the collection's order, then one statement recorded while a
// macro is recorded. They check nothing and show no dialog. A failure on a
// range keeps the ranges done before it, skips the rest, records nothing
// and shows the window's last error; the worker returns normally.

#include <cstdint>

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::mavolib {

// "Indent": 1 to 4 the head, end, head-shift and end-shift indents, 5 the unit.
void ApplyIndent(const platform::MacroValueRecord& dialogData);
// "属性09": 1 the character spacing, 2 the unit.
void ApplyCharSpace(const platform::MacroValueRecord& dialogData);
// "属性10": 1 the base shift, 2 the unit.
void ApplyBaseShift(const platform::MacroValueRecord& dialogData);
// "改行01": 1 the line spacing, 4 the unit.
void ApplyLineSpacingValue(const platform::MacroValueRecord& dialogData);
// "改行02": 1 the total.
void ApplyWholeLineSpacing(const platform::MacroValueRecord& dialogData);
// "行文字": 1 the line length, 2 the character size in millimetres, 4
// whether the size is set too.
void ApplyLineLength(const platform::MacroValueRecord& dialogData);

// The paragraphs' line spacing type (7 takes it off) and base position (3
// takes it off), with their statements 550 and 1666.
void ApplyLineSpacingType(std::int32_t type);
void ApplyBasePosition(std::int32_t position);

}  // namespace mavo::mavolib
