#pragma once
// The frame the character and paragraph formatting commands run around
// their work: the command's guidance, the ranges that stand taken and
// checked, the command's dialog, a designation after the dialog when
// nothing stood (or before it, as one command wants), the worker over every
// range with redrawing held back, then the ranges handed back with the undo
// group their taking opened. One procedure; each command gives a settings
// record and the steps of its own.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

// When the empty-range question is asked: always when ranges stand, only
// for fewer than two targets (two or more are asked the joint check
// instead), or also when nothing stands, before the designation.
enum class FrameEmptyCheck : std::uint8_t { kAlways, kFewerThanTwo, kEvenWithoutRanges };
// The joint check Ranges.IsExecutable(258, 1): none, in place of the
// empty-range question for two or more targets, or after it while a fresh
// Ranges.Count is above 1.
enum class FrameJointCheck : std::uint8_t { kNone, kInsteadForTwoOrMore, kAfterForMoreThanOne };
// Window.AutoRedraw held off for two or more ranges only, or always (Lump 2
// for two or more either way).
enum class FrameRedraw : std::uint8_t { kTwoOrMore, kAlways };
// The dialog before the designation, or after a designation that succeeded.
enum class FrameDialogOrder : std::uint8_t { kBeforeDesignation, kAfterDesignation };

// One of PLURALRANGEQ's arguments 3 to 12 of the designating call.
struct FramePromptArg {
  enum class Kind : std::uint8_t { kEmpty, kLong, kFalse } kind = Kind::kEmpty;
  std::int32_t value = 0;
};
inline constexpr FramePromptArg kPromptEmpty{};
inline constexpr FramePromptArg PromptLong(std::int32_t v) { return {FramePromptArg::Kind::kLong, v}; }
inline constexpr FramePromptArg kPromptFalse{FramePromptArg::Kind::kFalse, 0};

struct FormatFrameSettings {
  std::int32_t unit;
  // Argument 7 of the taking call; 0 leaves it empty.
  std::int32_t takeCheck;
  // "Exist_EnptyRange?"'s argument; 0 asks without one.
  std::int32_t emptyRangeIndex;
  FrameEmptyCheck emptyCheck;
  FrameJointCheck jointCheck;
  // Each range's IsExecutable code (0: none), the message when no range may
  // take the command and the one shown at the end when only some may.
  std::int32_t perRangeCode;
  std::uint32_t noneMessage;
  std::uint32_t someMessage;
  // Null for a command without a dialog.
  const char16_t* dialog;
  FrameDialogOrder dialogOrder;
  FrameRedraw redraw;
  // The key mode of the designation and the designating call's arguments
  // 3 to 12.
  std::int32_t keyMode;
  std::array<FramePromptArg, 10> prompt;
};

struct FormatFrameSteps {
  // Before anything else (PARAATTRSET's preset); may stay empty.
  std::function<void()> first;
  // After the checks, before the dialog (the preset of CHARATTRSET).
  std::function<void()> beforeDialog;
  // Whether the dialog opens; without, it counts as confirmed.
  std::function<bool()> dialogOpens;
  // The dialog itself once the window is neutral: its answer. Without, the
  // host's "OpenDialog" with the settings' dialog.
  std::function<std::int32_t()> openDialog;
  // The answer seen, before the designation.
  std::function<void(std::int32_t answer)> afterDialog;
  // The designation when nothing stood: its answer. Without, the settings'
  // key mode and the twelve-argument PLURALRANGEQ.
  std::function<std::int32_t()> designate;
  // A designation that ended with the Del key (101): its cancel work, in
  // place of the work. Without, 101 changes nothing.
  std::function<void()> cancel;
  // The work on the ranges with the dialog's data, inside the bracket.
  std::function<void(platform::MacroValueRecord& dialogData)> work;
  // After the work whatever the designation answered, while confirmed.
  std::function<void()> afterWork;
};

// Ranges.Count plus the caret's selection when it counts as a range.
[[nodiscard]] std::int32_t CountFormatTargets();
// PLURALRANGEQ's nine-argument call that takes the ranges that stand:
// unit, {1: unit}, four empty, the take-check, two empty. The answer.
[[nodiscard]] std::int32_t TakeStandingRanges(const FormatFrameSettings& settings);
// Ranges.IsExecutable(258, 1); true (its message shown) when it objects.
[[nodiscard]] bool JointCheckRefuses();
// PLURALRANGEQ with arguments 1 to 12 in a fresh list: the answer.
[[nodiscard]] std::int32_t DesignateFormatRanges(const FormatFrameSettings& settings);
// The worker inside the redraw bracket of M ranges.
void RunInRedrawBracket(FrameRedraw redraw, std::int32_t ranges, const std::function<void()>& work);
// "GetDialogData"({1: name}) into out.
void ReadFormatDialogData(const char16_t* dialog, platform::MacroValueRecord& out);

// The whole frame under one guard: a failure puts Lump 0 and AutoRedraw
// true back, shows the window's last error and clears the runtime's error;
// the neutral mode it set goes back to 0 and the ranges it took or
// designated go with their undo group, so that the user's next edits are
// not caught in it. Nothing reaches the macro engine.
void RunFormatCommandFrame(const FormatFrameSettings& settings, const std::u16string& commandName,
                           const FormatFrameSteps& steps);

}  // namespace mavo::mavolib
