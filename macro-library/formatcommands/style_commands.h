#pragma once
// Character and paragraph styles put on designated ranges: chosen in the
// style dialog (and refined in its details dialog), or given by name with
// the designation the style's type asks for; and the one-range routine the
// tool box's style box uses.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// Style kinds of a style put on one range: 1 a character style by name, 2 a
// paragraph style by name, 3 the standard character style, 4 the standard
// paragraph style.
inline constexpr std::int32_t kCharacterStyleKind = 1;
inline constexpr std::int32_t kParagraphStyleKind = 2;
inline constexpr std::int32_t kStandardCharacterKind = 3;
inline constexpr std::int32_t kStandardParagraphKind = 4;

// The range's StyleFormatName by kind (1 and 3 on its CharStyle, 2 and 4 on
// its Paragraph; 3 and 4 put the standard back); other kinds do nothing.
void SetStyleFormatName(platform::IUvraObject* range, const std::u16string& name, std::int32_t kind);
// SUBCHARPARASTYLE: the style format of that name put on ranges designated
// by its type; rangesGiven is not 0 when ranges stood before.
void SubCharParaStyle(const std::u16string& name, std::int32_t rangesGiven);

void BindStyleCommandFunctions();

}  // namespace mavo::mavolib
