#pragma once
// What the proofreading findings do on the screen and with elements: the
// caret and the element accessors stand above the session, so the automation
// objects reach them through these.

#include <cstdint>
#include <string>

#include "editor-control/editing/reverse_rect_list.h"
#include "editor-control/language/kelmo_if.h"

namespace mavo::ovmavo {

class CVantorControl;

namespace proofread {

// The caret goes to the part and the position; false when it cannot.
[[nodiscard]] bool MoveCaret(CVantorControl& control, std::uint16_t part, std::int32_t position);
// The location highlighted under key (the focus -1, a finding its handle),
// with the box when given, and the caret at its start; false, and nothing
// shown, when it cannot be shown.
[[nodiscard]] bool Show(CVantorControl& control, CIKelmoIf& kelmo, std::int32_t key, const KelmoLocation& at,
                        const ReverseRecord* box);
// A finding's highlight turned on (at null: nothing to show) or off; shown
// says whether it stands on the screen.
void SetHighlight(CVantorControl& control, CIKelmoIf& kelmo, std::int32_t key, const KelmoLocation* at, bool on,
                  bool& shown, const ReverseRecord* box = nullptr);
// -1 when the location's line cannot be reached or correction mode is on; else 0 when a ruby may be put over it, or the element check's code.
[[nodiscard]] std::int32_t RubyCheck(CVantorControl& control, const KelmoLocation& at);
// A finding's IsExecutable: type 3 asks about a ruby (as RubyCheck), other
// types answer 0 where the line can be reached, else -1.
[[nodiscard]] std::int32_t IsExecutable(CVantorControl& control, const KelmoLocation& at, std::int16_t type);
// A ruby with the text over the location; the text's length change, false
// with nothing changed when the element check refuses.
[[nodiscard]] bool SetRuby(CVantorControl& control, const KelmoLocation& at, const std::u16string& text,
                           std::int32_t& change);

}  // namespace proofread
}  // namespace mavo::ovmavo
