#pragma once
// The attribute command frame's settings, one row per command that runs
// it: how the command confirms ranges that stand, which checks refuse them,
// the key mode and function key of a designation it starts, the
// designation's arguments, its remembered unit and the results it applies.

#include <array>
#include <cstdint>
#include <optional>

namespace mavo::mavolib {

enum class FrameCommand : std::uint8_t {
  kDecoration,          // the decoration commands but rotation
  kDecorationRotation,  // the rotation decoration
  kDecorationCancel,    // DECODEL
  kFontCancel,          // DELFNT
  kFontDialog,          // the FONTSIZE family
  kWidthConversion,     // ZENHANCONVERT
  kCharSizeKinds,       // __CHARSIZESET, size kinds 1 to 7
  kCharSizeKindEight,   // __CHARSIZESET, size kind 8
  kBoldItalicInput,     // BOLITAIN
  kFontBoxes,           // the tool box's font-size and font-name boxes
  kCharStyleCancel,     // CHARSTYLECANCEL's designation after its dialog
};

// How the ranges that stand are confirmed: "PluralRange?" with 1, {1}, four
// omitted arguments and 263, or PLURALRANGEQ itself with 1 and {1}.
enum class FrameConfirmation : std::uint8_t { kPluralRangeQuestion, kPluralRangeDirect };
// The empty-range check: none, "Exist_ENPTYRANGE?" always, or
// "Exist_EnptyRange?" with exactly one target.
enum class FrameEmptyRangeCheck : std::uint8_t { kNone, kAlways, kOneTarget };
// How the plural check's code is shown: no check, the error message of the
// code, or "ErrorMsgBoxEx" with it.
enum class FramePluralReport : std::uint8_t { kNone, kErrorMessageForCode, kErrorMsgBoxEx };
// What stands in F10's caption during the designation.
enum class FrameF10Blank : std::uint8_t { kNone, kEmptyValue, kEmptyText };
// The F10 function: the decoration kind's dialog opener, or an empty text.
enum class FrameF10Function : std::uint8_t { kEmptyText, kKindsOpener };
// Which results apply: 1 alone, or 1 and 101 (the Del key at the end point).
enum class FrameAccepts : std::uint8_t { kDesignatedOnly, kDesignatedOrDelete };

struct AttributeFrameSettings {
  FrameCommand command;
  FrameConfirmation confirmation;
  FrameEmptyRangeCheck emptyRangeCheck;
  FramePluralReport pluralReport;
  // The plural check's second argument 1.
  bool pluralSecondArgument;
  // False: the command works on the input style and designates nothing.
  bool designates;
  std::int32_t keyMode;
  FrameF10Function f10Function;
  FrameF10Blank f10Blank;
  // The allowed units, unitCount of them.
  std::array<std::int32_t, 3> units;
  std::uint8_t unitCount;
  // PLURALRANGEQ's arguments (2) to (5); none is omitted.
  std::optional<std::int32_t> startType, releaseFirst, invalidateContinuation, delKeyEnabled;
  std::int32_t commandType;
  bool keisenLineEnabled;
  FrameAccepts accepts;
  // The remembered unit goes to "SetRangeUnit" before the designation and
  // comes back from "GetRangeUnit".
  bool unitThroughEngine;
};

inline constexpr std::int32_t kAttributeKeyMode = 540;
inline constexpr std::int32_t kConversionKeyMode = 512;
inline constexpr std::int32_t kAttributeCommandType = 263;
inline constexpr std::int32_t kConversionCommandType = 255;

inline constexpr std::optional<std::int32_t> kFrameArgumentOmitted = std::nullopt;

inline constexpr AttributeFrameSettings kAttributeFrameSettings[] = {
    {FrameCommand::kDecoration, FrameConfirmation::kPluralRangeQuestion, FrameEmptyRangeCheck::kAlways, FramePluralReport::kNone,
     false, true, kAttributeKeyMode, FrameF10Function::kKindsOpener, FrameF10Blank::kNone, {1, 2, 5}, 3, 0, 0, 0, 1,
     kAttributeCommandType, true, FrameAccepts::kDesignatedOrDelete, false},
    {FrameCommand::kDecorationRotation, FrameConfirmation::kPluralRangeQuestion, FrameEmptyRangeCheck::kAlways,
     FramePluralReport::kErrorMessageForCode, false, true, kAttributeKeyMode, FrameF10Function::kKindsOpener,
     FrameF10Blank::kNone, {1, 2, 5}, 3, 0, 0, 2, 1, kAttributeCommandType, false, FrameAccepts::kDesignatedOrDelete,
     false},
    {FrameCommand::kDecorationCancel, FrameConfirmation::kPluralRangeQuestion, FrameEmptyRangeCheck::kAlways,
     FramePluralReport::kErrorMessageForCode, false, true, kAttributeKeyMode, FrameF10Function::kEmptyText,
     FrameF10Blank::kEmptyValue, {1, 2, 5}, 3, 0, 0, 0, 1, kAttributeCommandType, false,
     FrameAccepts::kDesignatedOrDelete, false},
    {FrameCommand::kFontCancel, FrameConfirmation::kPluralRangeQuestion, FrameEmptyRangeCheck::kAlways,
     FramePluralReport::kErrorMessageForCode, false, true, kAttributeKeyMode, FrameF10Function::kEmptyText,
     FrameF10Blank::kEmptyValue, {1, 2, 5}, 3, 0, 0, 0, 1, kAttributeCommandType, false,
     FrameAccepts::kDesignatedOrDelete, false},
    {FrameCommand::kFontDialog, FrameConfirmation::kPluralRangeQuestion, FrameEmptyRangeCheck::kAlways,
     FramePluralReport::kErrorMessageForCode, false, true, kAttributeKeyMode, FrameF10Function::kEmptyText,
     FrameF10Blank::kEmptyValue, {1, 2, 5}, 3, 0, 0, 2, 1, kAttributeCommandType, false,
     FrameAccepts::kDesignatedOrDelete, false},
    {FrameCommand::kWidthConversion, FrameConfirmation::kPluralRangeDirect, FrameEmptyRangeCheck::kNone,
     FramePluralReport::kErrorMsgBoxEx, true, true, kConversionKeyMode, FrameF10Function::kEmptyText,
     FrameF10Blank::kEmptyText, {1, 2, 0}, 2, kFrameArgumentOmitted, kFrameArgumentOmitted, kFrameArgumentOmitted, kFrameArgumentOmitted, kConversionCommandType, false,
     FrameAccepts::kDesignatedOnly, true},
    {FrameCommand::kCharSizeKinds, FrameConfirmation::kPluralRangeQuestion, FrameEmptyRangeCheck::kNone,
     FramePluralReport::kErrorMsgBoxEx, true, true, kConversionKeyMode, FrameF10Function::kEmptyText,
     FrameF10Blank::kEmptyText, {1, 2, 0}, 2, 0, 0, 0, 1, kConversionCommandType, false,
     FrameAccepts::kDesignatedOrDelete, true},
    {FrameCommand::kCharSizeKindEight, FrameConfirmation::kPluralRangeQuestion, FrameEmptyRangeCheck::kOneTarget,
     FramePluralReport::kErrorMsgBoxEx, true, true, kAttributeKeyMode, FrameF10Function::kEmptyText,
     FrameF10Blank::kEmptyText, {1, 2, 5}, 3, 0, 0, 2, 1, kAttributeCommandType, false,
     FrameAccepts::kDesignatedOrDelete, true},
    {FrameCommand::kBoldItalicInput, FrameConfirmation::kPluralRangeQuestion, FrameEmptyRangeCheck::kAlways,
     FramePluralReport::kNone, false, false, 0, FrameF10Function::kEmptyText, FrameF10Blank::kNone, {0, 0, 0}, 0,
     kFrameArgumentOmitted, kFrameArgumentOmitted, kFrameArgumentOmitted, kFrameArgumentOmitted, kAttributeCommandType,
     false, FrameAccepts::kDesignatedOnly, false},
    {FrameCommand::kFontBoxes, FrameConfirmation::kPluralRangeQuestion, FrameEmptyRangeCheck::kAlways,
     FramePluralReport::kErrorMessageForCode, false, false, 0, FrameF10Function::kEmptyText, FrameF10Blank::kNone,
     {0, 0, 0}, 0, kFrameArgumentOmitted, kFrameArgumentOmitted, kFrameArgumentOmitted, kFrameArgumentOmitted,
     kAttributeCommandType, false, FrameAccepts::kDesignatedOnly, false},
    {FrameCommand::kCharStyleCancel, FrameConfirmation::kPluralRangeQuestion, FrameEmptyRangeCheck::kOneTarget,
     FramePluralReport::kErrorMessageForCode, true, true, kAttributeKeyMode, FrameF10Function::kEmptyText,
     FrameF10Blank::kEmptyText, {1, 2, 5}, 3, 0, 0, 2, kFrameArgumentOmitted, kAttributeCommandType, false,
     FrameAccepts::kDesignatedOnly, true},
};

[[nodiscard]] const AttributeFrameSettings& FrameSettingsOf(FrameCommand command);

}  // namespace mavo::mavolib
