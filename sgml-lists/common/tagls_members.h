#pragma once
// What the module's controls share in their dispatch members: the argument
// records of their table entries, texts in and out of the macro values and
// the about box.

#include <cstdint>
#include <string>

#include "platform/com/result.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::tagls::members {

inline constexpr std::uint32_t kMin1 = 1;
inline constexpr std::uint32_t kMin2 = 2;
inline constexpr std::uint32_t kMin3 = 3;
inline constexpr platform::UvraParams kNone{0, 0, nullptr};
inline constexpr platform::UvraParams kOneArg{1, 1, nullptr};
inline constexpr platform::UvraParams kTwoArgs{2, 2, nullptr};
inline constexpr platform::UvraParams kThreeArgs{3, 3, nullptr};
// An indexed property's put: the index, then the value.
inline constexpr platform::UvraParams kIndexedPut{1, 2, nullptr};
inline constexpr std::uint8_t kNothing[] = {platform::kUvraTypeNone};
inline constexpr std::uint8_t kBoolValue[] = {platform::kUvraTypeBool};
inline constexpr std::uint8_t kLongValue[] = {platform::kUvraTypeLong};
inline constexpr std::uint8_t kShortValue[] = {platform::kUvraTypeShort};
inline constexpr std::uint8_t kTextValue[] = {platform::kUvraTypeString};
inline constexpr std::uint8_t kPutBool[] = {platform::kUvraTypeNone, platform::kUvraTypeBool};
inline constexpr std::uint8_t kPutLong[] = {platform::kUvraTypeNone, platform::kUvraTypeLong};
inline constexpr std::uint8_t kPutShort[] = {platform::kUvraTypeNone, platform::kUvraTypeShort};
inline constexpr std::uint8_t kLongOfText[] = {platform::kUvraTypeLong, platform::kUvraTypeString};
inline constexpr std::uint8_t kPutByText[] = {platform::kUvraTypeNone, platform::kUvraTypeString, platform::kUvraTypeLong};

// Argument i as text.
[[nodiscard]] std::u16string ArgText(automation::MacroArgList& args, std::uint32_t i);
void SetResultText(automation::MacroValue& result, const std::u16string& text);
// The module's about box of id, modal.
void ShowAboutBox(std::int32_t id);

}  // namespace mavo::tagls::members
