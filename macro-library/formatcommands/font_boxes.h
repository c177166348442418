#pragma once
// The tool box's font-size and font-name boxes: a size in points or a font
// name typed or picked goes to the designated ranges and to the input
// style; Escape puts a box back from the character at the caret. No
// designation starts: without ranges only the input style changes.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// The sizes the editor takes, in millimetres (about 2.98 to 500 points).
inline constexpr double kSmallestCharSize = 1.05;
inline constexpr double kLargestCharSize = 176.4;

// commit non-zero applies the text; 0 only shows the standard value again.
void CommitFontSizeBox(const std::u16string& value, std::int32_t commit);
void CommitFontNameBox(const std::u16string& text, std::int32_t commit, platform::IUvraObject* box);
// which: 1 the name box, 2 the size box, 3 the style box.
void CancelFontBox(std::int32_t which);

// The keyboard back to the document window: its handle handed to the
// host's MavoStatus.SetFocus.
void GiveFocusToDocumentWindow();

// The tool box's combos handed their commits.
void BindFontBoxFunctions();

}  // namespace mavo::mavolib
