/*
 * Applies a character attribute chosen in a dialog to the designated ranges and records the
 * matching macro statement. AttributeCallbackOf picks a callback by family and kind; the callback
 * reads its settings from the data array and fills a CallbackWork with a change, a statement and a
 * command number. RunCallbackFrame then runs the change over the ranges and records the statement
 * only if that walk succeeded. The change runs after the preparing lambda has returned, so it must
 * own whatever it uses. Two tables searched by name drive the line and colour decorations.
 */
#include "macro-library/formatcommands/attribute_callbacks.h"

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/recorded_statement.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/alert_boxes.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/formatcommands/range_walk.h"
#include "macro-library/formatcommands/value_args.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroValue;

namespace {

constexpr std::int32_t kRecordBold = 792;
constexpr std::int32_t kRecordItalic = 823;
constexpr std::int32_t kRecordSize = 676;
// Shared by the cancel branches of fonts, size and ratios; the argument set to true tells them
// apart: 1 for fonts, 2 for size, 3 and 4 for the ratios.
constexpr std::int32_t kRecordCancel = 675;
constexpr std::int32_t kRecordFont = 1668;
// The recorded Roman font element that says "as the Japanese font".
constexpr std::int32_t kRecordSameAsJapanese = 10;
// The recorded mode: add, overwrite, cancel.
constexpr std::int32_t kModeAdd = 1;
constexpr std::int32_t kModeOverwrite = 2;
constexpr std::int32_t kModeCancel = 0;
// The mode argument of a property put that takes the attribute off.
constexpr std::int32_t kRemoveMode = 2;
// The shading kinds: above 100 a pattern, up to 100 a percentage.
constexpr std::int32_t kPercentKinds = 100;
// The emphasis mark recorded as the first kind.
constexpr std::int32_t kAsideDotRecordedAsFirst = 3;

// Compared character by character with the Roman font name from the dialog, so the half-width
// katakana must stay exactly as the dialog writes them.
constexpr char16_t kSameAsJapaneseFont[] = u"和文ﾌｫﾝﾄ";

// kColorDecorations repeats this text as a literal. ApplyColorDecoration finds its row by that
// literal and then compares with this constant, so if the two differed, a mark's kind would be
// recorded as a colour.
constexpr char16_t kAsideDotName[] = u"傍点";
constexpr char16_t kPatternName[] = u"塗潰し";
constexpr char16_t kRotateName[] = u"回転角";

// ---- Reading the dialog's settings ------------------------------------------------------------

bool IsGiven(const platform::MacroValueRecord* v) {
  // Tells an omitted setting from a real 0, which LongSetting cannot do: it gives 0 for both a
  // missing entry and a stored 0. The decorations use this to leave a colour alone when none was
  // chosen.
  return v && platform::MacroTypeOf(v->tag) != platform::kMacroEmpty;
}

// A missing entry reads as 0, but a value that cannot be converted raises, which RunCallbackFrame
// catches while the work is being prepared.
std::int32_t LongSetting(const platform::MacroValueRecord& data, std::int32_t i) {
  const platform::MacroValueRecord* v = DialogSetting(data, i);
  return v ? static_cast<const MacroValue*>(v)->ToLong() : 0;
}

double DoubleSetting(const platform::MacroValueRecord& data, std::int32_t i) {
  const platform::MacroValueRecord* v = DialogSetting(data, i);
  return v ? static_cast<const MacroValue*>(v)->ToDouble() : 0.0;
}

bool BoolSetting(const platform::MacroValueRecord& data, std::int32_t i) {
  const platform::MacroValueRecord* v = DialogSetting(data, i);
  return v && static_cast<const MacroValue*>(v)->ToBool();
}

std::u16string TextSetting(const platform::MacroValueRecord& data, std::int32_t i) {
  const platform::MacroValueRecord* v = DialogSetting(data, i);
  return v ? ValueText(*v) : std::u16string();
}

// The data array holds the decoration's name at index 1 and the array of settings at index 2.
// Without a name the result is empty and matches no table row.
std::u16string DataName(const platform::MacroValueRecord& data) {
  if (platform::MacroTypeOf(data.tag) != platform::kMacroArray) return {};
  const platform::MacroValueRecord* name = platform::MacroArrayFindIndex(data, 1);
  return name ? ValueText(*name) : std::u16string();
}

// ---- The argument lists of the character style's members ---------------------------------------

// Every slot empty (omitted) until set.
template <std::uint32_t N, typename Slot>
class SlotArguments {
 public:
  SlotArguments() { slots_.fill(MacroCallArg::Empty()); }
  SlotArguments& Set(Slot slot, MacroCallArg value) {
    // The slot's enum value is the argument's position and is not range-checked; it must be below
    // N, which matters most for cancel lists, whose length differs between callers.
    slots_[static_cast<std::size_t>(slot)] = value;
    return *this;
  }
  void Call(IUvraObject* style, const char16_t* member) const {
    static_cast<void>(CallMethodByNameV(style, member, nullptr, N, slots_.data()));
  }

 private:
  std::array<MacroCallArg, N> slots_;
};

using SetArguments = SlotArguments<kSetCharAttributeArguments, CharSetSlot>;
// The length is a parameter because the cancel member is called with two list lengths:
// kCancelCharAttributeArguments for fonts, size and ratios, kColourCancelArguments for the colour
// decorations.
template <std::uint32_t N>
using CancelArguments = SlotArguments<N, CharCancelSlot>;

constexpr char16_t kSetMember[] = u"SetCharAttribute";
constexpr char16_t kCancelMember[] = u"CancelCharAttribute";

// ---- The frame every callback runs ---------------------------------------------------------------

struct CallbackWork {
  // The change on one range's character style.
  std::function<void(IUvraObject* style)> change;
  RecordedStatement record;
  std::int32_t command = 0;
};

// The wait guidance and cursor for the whole callback; the settings read
// (a failure there ends it with the window's last error shown); the change
// on every range; the statement recorded once every range has taken it. A
// failure among the ranges keeps those changed so far (the command's undo
// group takes them back) and is shown, not recorded.
void RunCallbackFrame(const std::function<void(CallbackWork&)>& prepare) {
  // Held in an optional so that it can be ended before an error message is shown, instead of
  // lasting until the function returns.
  std::optional<BusyWork> busy;
  CallbackWork work;
  try {
    busy.emplace();
    prepare(work);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    busy.reset();
    Quietly([] { static_cast<void>(ShowWindowLastError()); });
    platform::MacroClearLastError();
    return;
  }
  // Starts as true so that work without a change is not reported as a failure.
  bool walked = true;
  if (work.change) walked = ForEachDesignatedCharStyle(work.change);
  if (walked && work.command != 0) {
    // By now the ranges are changed, so a failure to record is only cleared: the change stays and
    // no message appears.
    try {
      work.record.Record(work.command);
    } catch (const platform::MacroRuntimeError&) {
      platform::MacroClearLastError();
    }
  }
  busy.reset();
  if (!walked) {
    Quietly([] { static_cast<void>(ShowWindowLastError()); });
    platform::MacroClearLastError();
  }
}

void PutTruth(IUvraObject* style, const char16_t* property, bool value) {
  static_cast<void>(PutPropertyByName(style, property, {MacroCallArg::Bool(value)}));
}

// For bold and italic the cancel flag is setting 3, where sizes, ratios and decorations keep it in
// setting 4 and fonts in setting 5. Cancelling puts false and records 0 as argument 2; applying
// puts true and records 1.
void ApplyTruthProperty(const platform::MacroValueRecord& data, const char16_t* property, std::int32_t command) {
  RunCallbackFrame([&](CallbackWork& work) {
    const bool cancel = BoolSetting(data, 3);
    work.change = [property, cancel](IUvraObject* style) { PutTruth(style, property, !cancel); };
    work.record.Long(2, cancel ? 0 : 1);
    work.command = command;
  });
}

// The size in points as recorded: millimetres × 72 / 25.4 through the
// engine's Round to one decimal.
std::u16string PointSizeText(double millimetres) { return RoundedPointsText(millimetres * 72.0 / 25.4); }

// Used for the Japanese, Roman and combined font callbacks alike: cancelling any of them also
// takes off italic and bold.
void CancelFontSlots(CallbackWork& work) {
  work.change = [](IUvraObject* style) {
    CancelArguments<kCancelCharAttributeArguments>()
        .Set(CharCancelSlot::kFont, MacroCallArg::Bool(true))
        .Set(CharCancelSlot::kItalic, MacroCallArg::Bool(true))
        .Set(CharCancelSlot::kBold, MacroCallArg::Bool(true))
        .Call(style, kCancelMember);
  };
  work.record.Bool(1, true);
  work.command = kRecordCancel;
}

// The name and style of a font as the font slots take them.
std::u16string FontArgument(const std::u16string& name, const std::u16string& style) { return name + u"," + style; }

// The fonts as they will be applied, with a flag that remembers whether the Roman one was given as
// "same as Japanese", since the replaced names no longer show it.
struct FontChoice {
  std::u16string japaneseName, japaneseStyle, romanName, romanStyle;
  bool romanAsJapanese = false;
};

FontChoice ReadFonts(const platform::MacroValueRecord& data) {
  FontChoice f;
  f.japaneseName = TextSetting(data, 1);
  f.japaneseStyle = TextSetting(data, 2);
  f.romanName = TextSetting(data, 3);
  f.romanStyle = TextSetting(data, 4);
  // The flag must be set before the name is overwritten. With Japanese font "A", style "B" and the
  // marker as Roman name, the Roman pair becomes "A" and "B" while the flag stays true for the
  // record.
  f.romanAsJapanese = f.romanName == kSameAsJapaneseFont;
  if (f.romanAsJapanese) {
    f.romanName = f.japaneseName;
    f.romanStyle = f.japaneseStyle;
  }
  return f;
}

// Writes the marker number in argument 3 instead of the substituted name, so the statement keeps
// the relation between the two fonts; argument 4 is then left unset.
void RecordRomanFont(RecordedStatement& record, const FontChoice& f) {
  if (f.romanAsJapanese) {
    record.Long(3, kRecordSameAsJapanese);
    return;
  }
  record.Text(3, f.romanName);
  record.Text(4, f.romanStyle);
}

// Which fonts a font callback sets: the Japanese slots, the Roman ones, or both.
enum class FontSlots { kJapanese, kRoman, kAll };

void ApplyFonts(const platform::MacroValueRecord& data, FontSlots which) {
  RunCallbackFrame([&](CallbackWork& work) {
    // The cancel flag is tested before the names are read, so cancelling does not depend on the
    // font settings.
    if (BoolSetting(data, 5)) {
      CancelFontSlots(work);
      return;
    }
    const FontChoice f = ReadFonts(data);
    // Name and style are joined by a comma, so "A" and "B" give "A,B"; an empty style leaves the
    // comma at the end.
    const std::u16string japanese = FontArgument(f.japaneseName, f.japaneseStyle);
    const std::u16string roman = FontArgument(f.romanName, f.romanStyle);
    // A Japanese font alone goes into all four slots.
    const std::u16string& first = which == FontSlots::kRoman ? roman : japanese;
    const std::u16string& last = which == FontSlots::kJapanese ? japanese : roman;
    // Capturing first and last copies the strings although they are declared as references. That
    // is needed because japanese and roman are gone by the time the change runs on the ranges.
    work.change = [which, first, last](IUvraObject* style) {
      SetArguments args;
      // kJapanese fills all four slots from one font, kAll fills the upper two from the Japanese
      // font and the lower two from the Roman one, and kRoman leaves the Japanese and kana slots
      // omitted.
      if (which != FontSlots::kRoman) {
        args.Set(CharSetSlot::kJapaneseFont, MacroCallArg::Text(first.c_str()))
            .Set(CharSetSlot::kKanaFont, MacroCallArg::Text(first.c_str()));
      }
      args.Set(CharSetSlot::kRomanFont, MacroCallArg::Text(last.c_str()))
          .Set(CharSetSlot::kNumericFont, MacroCallArg::Text(last.c_str()))
          .Set(CharSetSlot::kDecoMode, MacroCallArg::Bool(false))
          .Call(style, kSetMember);
    };
    // The record holds what was chosen, not each slot filled: a Japanese font alone writes
    // arguments 1 and 2 only, though it also went into the Roman and numeric slots.
    if (which != FontSlots::kRoman) {
      work.record.Text(1, f.japaneseName);
      work.record.Text(2, f.japaneseStyle);
    }
    if (which != FontSlots::kJapanese) RecordRomanFont(work.record, f);
    work.command = kRecordFont;
  });
}

// ---- The two families of decorations ------------------------------------------------------------

enum class LineRecordForm : std::uint8_t { kKind, kShading, kAngle };

// Ties a decoration's name to the slots that apply it, the properties that take it off, and the
// shape of its recorded statement. An unused second cancel property is null and skipped.
struct LineDecorationRow {
  const char16_t* name;
  CharSetSlot kindSlot;
  CharSetSlot colourSlot;
  // Put with (2, true) to take the decoration off, in this order.
  std::array<const char16_t*, 2> cancelProperties;
  std::int32_t command;
  LineRecordForm form;
};

// The first column is matched against the name in the data, while the cancel column is passed to
// the style as a property name. They can differ in case, as in "Underline" and "UnderLine", so
// neither can stand in for the other. The rotation row alone puts its colour in the character
// colour slot, and so takes off two properties when cancelled.
constexpr LineDecorationRow kLineDecorations[] = {
    {u"UpperLine", CharSetSlot::kUpperLine, CharSetSlot::kDecoColor, {u"UpperLine", nullptr}, 614, LineRecordForm::kKind},
    {u"Underline", CharSetSlot::kUnderLine, CharSetSlot::kDecoColor, {u"UnderLine", nullptr}, 828, LineRecordForm::kKind},
    {u"取消Line", CharSetSlot::kStrikeThrough, CharSetSlot::kDecoColor, {u"StrikeThrough", nullptr}, 1721,
     LineRecordForm::kKind},
    {u"文字囲", CharSetSlot::kCharBorder, CharSetSlot::kDecoColor, {u"CharBorder", nullptr}, 794, LineRecordForm::kKind},
    {u"塗潰し", CharSetSlot::kPattern, CharSetSlot::kDecoColor, {u"Pattern", nullptr}, 815, LineRecordForm::kShading},
    {u"回転角", CharSetSlot::kRotate, CharSetSlot::kCharColor, {u"RotateAngle", u"CharColor"}, 821,
     LineRecordForm::kAngle},
};

// A slot a colour decoration always sets beside its value.
struct FixedSlot {
  CharSetSlot slot;
  bool truth;  // true: the truth value true; false: the number
  std::int32_t number;
};

// A decoration set through one value from the dialog plus up to two constant slots. The cancel
// slots are listed separately, since taking it off must clear the constant slots as well as the
// value's own.
struct ColorDecorationRow {
  const char16_t* name;
  // The colour's slot, or the mark kind's for the emphasis marks.
  CharSetSlot valueSlot;
  std::array<std::optional<FixedSlot>, 2> fixed;
  std::array<std::optional<CharCancelSlot>, 3> cancelSlots;
  std::int32_t command;
};

constexpr ColorDecorationRow kColorDecorations[] = {
    {u"中抜き",
     CharSetSlot::kCharColor,
     {FixedSlot{CharSetSlot::kOpenFaceEdge, false, 20}, FixedSlot{CharSetSlot::kOpenFacePattern, false, 16}},
     {CharCancelSlot::kCharColor, CharCancelSlot::kOpenFaceEdge, CharCancelSlot::kOpenFacePattern},
     813},
    {u"反転",
     CharSetSlot::kCharColor,
     {FixedSlot{CharSetSlot::kReverse, true, 0}, std::nullopt},
     {CharCancelSlot::kCharColor, CharCancelSlot::kReverse, std::nullopt},
     819},
    {u"影文字",
     CharSetSlot::kShadowColor,
     {FixedSlot{CharSetSlot::kShadow, true, 0}, std::nullopt},
     {CharCancelSlot::kShadow, CharCancelSlot::kShadowColor, std::nullopt},
     612},
    {u"文字色", CharSetSlot::kCharColor, {std::nullopt, std::nullopt}, {CharCancelSlot::kCharColor, std::nullopt, std::nullopt}, 798},
    {u"傍点", CharSetSlot::kAsideDot, {std::nullopt, std::nullopt}, {CharCancelSlot::kAsideDot, std::nullopt, std::nullopt}, 606},
};

template <typename Row, std::size_t N>
const Row* FindByName(const Row (&rows)[N], const std::u16string& name) {
  // The comparison is exact and the first match wins. Rows have static storage, so a change may
  // capture the returned pointer and use it later.
  for (const Row& row : rows) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

// Cancel takes precedence over overwrite: with both true the result is 0.
std::int32_t ModeNumber(bool overwrite, bool cancel) {
  if (cancel) return kModeCancel;
  return overwrite ? kModeOverwrite : kModeAdd;
}

// Argument 1 holds the kind and argument 4 a percentage or angle where the form has one. Shading
// kind 103 is recorded as 3 with no argument 4, and kind 40 as 100 with 40. An angle of 45 is
// recorded as 100 with 45. Other forms record the kind unchanged.
void RecordLineDecoration(RecordedStatement& record, const LineDecorationRow& row, std::int32_t kind,
                          const std::optional<std::int32_t>& colour, bool overwrite) {
  std::int32_t first = kind;
  std::optional<std::int32_t> percent;
  if (row.form == LineRecordForm::kShading) {
    // Exactly 100 counts as a percentage, so it is recorded as 100 in both arguments.
    if (kind > kPercentKinds) {
      first = kind - kPercentKinds;
    } else {
      first = kPercentKinds;
      percent = kind;
    }
  } else if (row.form == LineRecordForm::kAngle) {
    first = kPercentKinds;
    percent = kind;
  }
  record.Long(1, first);
  // Without a chosen colour, argument 2 stays unset, just as the colour slot is omitted in the
  // change.
  if (colour) record.Text(2, FormatRgbText(static_cast<std::uint32_t>(*colour)));
  record.Long(3, ModeNumber(overwrite, false));
  if (percent) record.Long(4, *percent);
}

}  // namespace

// Gives null when either array is missing or of another type, so the typed readers fall back to
// zero, false or empty text. The values at index 2 are taken as they stand; a reference there is
// not followed.
const platform::MacroValueRecord* DialogSetting(const platform::MacroValueRecord& data, std::int32_t i) {
  if (platform::MacroTypeOf(data.tag) != platform::kMacroArray) return nullptr;
  const platform::MacroValueRecord* values = platform::MacroArrayFindIndex(data, 2);
  if (!values || platform::MacroTypeOf(values->tag) != platform::kMacroArray) return nullptr;
  return platform::MacroArrayFindIndex(*values, i);
}

void ApplyBold(const platform::MacroValueRecord& data) { ApplyTruthProperty(data, u"Bold", kRecordBold); }
void ApplyItalic(const platform::MacroValueRecord& data) { ApplyTruthProperty(data, u"Italic", kRecordItalic); }

void ApplyFreeSize(const platform::MacroValueRecord& data) {
  RunCallbackFrame([&](CallbackWork& work) {
    // Size and adjustment are read even when cancelling, so a value that cannot be converted ends
    // the callback in that case too.
    const double size = DoubleSetting(data, 1);
    const bool adjustment = BoolSetting(data, 3);
    if (BoolSetting(data, 4)) {
      work.change = [](IUvraObject* style) {
        CancelArguments<kCancelCharAttributeArguments>()
            .Set(CharCancelSlot::kSize, MacroCallArg::Bool(true))
            .Set(CharCancelSlot::kAdjustment, MacroCallArg::Bool(true))
            .Call(style, kCancelMember);
      };
      work.record.Bool(2, true);
      work.command = kRecordCancel;
      return;
    }
    work.change = [size, adjustment](IUvraObject* style) {
      SetArguments()
          .Set(CharSetSlot::kSize, MacroCallArg::Double(size))
          .Set(CharSetSlot::kAdjustment, MacroCallArg::Bool(adjustment))
          .Set(CharSetSlot::kDecoMode, MacroCallArg::Bool(false))
          .Call(style, kSetMember);
    };
    // The style gets the size in millimetres but the statement holds points: 3.7 becomes 3.7 × 72
    // / 25.4 = 10.488, recorded as 10.5.
    work.record.Text(5, PointSizeText(size));
    work.record.Long(8, adjustment ? 1 : 0);
    work.command = kRecordSize;
  });
}

void ApplyCharRatio(const platform::MacroValueRecord& data) {
  RunCallbackFrame([&](CallbackWork& work) {
    // The ratios are recorded under the same command as the size, in arguments 6 and 7 beside the
    // size's 5; argument 8 is the adjustment in both, so these positions must not overlap.
    const std::int32_t vertical = LongSetting(data, 1);
    const std::int32_t horizontal = LongSetting(data, 2);
    const bool adjustment = BoolSetting(data, 3);
    if (BoolSetting(data, 4)) {
      work.change = [](IUvraObject* style) {
        CancelArguments<kCancelCharAttributeArguments>()
            .Set(CharCancelSlot::kVRatio, MacroCallArg::Bool(true))
            .Set(CharCancelSlot::kHRatio, MacroCallArg::Bool(true))
            .Call(style, kCancelMember);
      };
      // One cancel takes off both ratios, so both arguments are recorded.
      work.record.Bool(3, true);
      work.record.Bool(4, true);
      work.command = kRecordCancel;
      return;
    }
    work.change = [vertical, horizontal, adjustment](IUvraObject* style) {
      SetArguments()
          .Set(CharSetSlot::kAdjustment, MacroCallArg::Bool(adjustment))
          .Set(CharSetSlot::kVRatio, MacroCallArg::Long(vertical))
          .Set(CharSetSlot::kHRatio, MacroCallArg::Long(horizontal))
          .Set(CharSetSlot::kDecoMode, MacroCallArg::Bool(false))
          .Call(style, kSetMember);
    };
    work.record.Long(6, vertical);
    work.record.Long(7, horizontal);
    work.record.Long(8, adjustment ? 1 : 0);
    work.command = kRecordSize;
  });
}

void ApplyJapaneseFont(const platform::MacroValueRecord& data) { ApplyFonts(data, FontSlots::kJapanese); }
void ApplyRomanFont(const platform::MacroValueRecord& data) { ApplyFonts(data, FontSlots::kRoman); }
void ApplyAllFonts(const platform::MacroValueRecord& data) { ApplyFonts(data, FontSlots::kAll); }

void ApplyLineDecoration(const platform::MacroValueRecord& data) {
  RunCallbackFrame([&](CallbackWork& work) {
    const LineDecorationRow* row = FindByName(kLineDecorations, DataName(data));
    // An unknown name leaves the work without change or command, so the frame touches no range and
    // records nothing.
    if (!row) return;
    const std::int32_t kind = LongSetting(data, 1);
    std::optional<std::int32_t> colour;
    if (IsGiven(DialogSetting(data, 2))) colour = LongSetting(data, 2);
    const bool overwrite = BoolSetting(data, 3);
    // Set before the branches because applying and cancelling are recorded under the same command
    // and differ in the mode argument.
    work.command = row->command;
    if (BoolSetting(data, 4)) {
      work.change = [row](IUvraObject* style) {
        // Line decorations are taken off by putting their properties in remove mode, not through
        // the cancel member the other callbacks use.
        for (const char16_t* property : row->cancelProperties) {
          if (property) {
            static_cast<void>(
                PutPropertyByName(style, property, {MacroCallArg::Long(kRemoveMode), MacroCallArg::Bool(true)}));
          }
        }
      };
      // Cancelling records the mode alone, as 0; kind and colour are left out.
      work.record.Long(3, ModeNumber(overwrite, true));
      return;
    }
    work.change = [row, kind, colour, overwrite](IUvraObject* style) {
      SetArguments args;
      args.Set(row->kindSlot, MacroCallArg::Long(kind));
      if (colour) args.Set(row->colourSlot, MacroCallArg::Long(*colour));
      // The dialog's overwrite choice goes to the style here, where fonts, sizes and ratios pass
      // false.
      args.Set(CharSetSlot::kDecoMode, MacroCallArg::Bool(overwrite)).Call(style, kSetMember);
    };
    RecordLineDecoration(work.record, *row, kind, colour, overwrite);
  });
}

void ApplyColorDecoration(const platform::MacroValueRecord& data) {
  RunCallbackFrame([&](CallbackWork& work) {
    const std::u16string name = DataName(data);
    const ColorDecorationRow* row = FindByName(kColorDecorations, name);
    if (!row) return;
    std::optional<std::int32_t> value;
    // Holds a colour, or the mark's kind for the emphasis marks; the row's valueSlot decides where
    // it goes.
    if (IsGiven(DialogSetting(data, 1))) value = LongSetting(data, 1);
    const bool overwrite = BoolSetting(data, 3);
    const bool cancel = BoolSetting(data, 4);
    work.command = row->command;
    if (cancel) {
      work.change = [row](IUvraObject* style) {
        CancelArguments<kColourCancelArguments> args;
        for (const std::optional<CharCancelSlot>& slot : row->cancelSlots) {
          if (slot) args.Set(*slot, MacroCallArg::Bool(true));
        }
        args.Call(style, kCancelMember);
      };
    } else {
      work.change = [row, value, overwrite](IUvraObject* style) {
        SetArguments args;
        if (value) args.Set(row->valueSlot, MacroCallArg::Long(*value));
        // The constant slots are set even when no colour was chosen, so a decoration such as 反転 is
        // still applied, with its colour slot omitted.
        for (const std::optional<FixedSlot>& fixed : row->fixed) {
          if (fixed) args.Set(fixed->slot, fixed->truth ? MacroCallArg::Bool(true) : MacroCallArg::Long(fixed->number));
        }
        args.Set(CharSetSlot::kDecoMode, MacroCallArg::Bool(overwrite)).Call(style, kSetMember);
      };
    }
    const std::int32_t mode = ModeNumber(overwrite, cancel);
    // The marks record their kind as a number and the mode in argument 3; the colour decorations
    // record a colour text and the mode in argument 2. In both, a given value is recorded on
    // cancel too.
    if (name == kAsideDotName) {
      if (value) work.record.Long(1, *value == kAsideDotRecordedAsFirst ? 0 : *value);
      work.record.Long(3, mode);
      return;
    }
    if (value) work.record.Text(1, FormatRgbText(static_cast<std::uint32_t>(*value)));
    work.record.Long(2, mode);
  });
}

namespace {

// Several kinds share one callback, which then tells them apart by the name in the data, so a
// decoration handled by ApplyLineDecoration or ApplyColorDecoration needs a row here and one in
// the matching table. Font and size rows have a null name because their callbacks do not read one.
constexpr AttributeKindRow kAttributeKinds[] = {
    {AttributeCommandFamily::kDecoration, 1, kAsideDotName, &ApplyColorDecoration},
    {AttributeCommandFamily::kDecoration, 2, u"強調", &ApplyBold},
    {AttributeCommandFamily::kDecoration, 3, u"文字囲", &ApplyLineDecoration},
    {AttributeCommandFamily::kDecoration, 4, u"斜体", &ApplyItalic},
    {AttributeCommandFamily::kDecoration, 5, kPatternName, &ApplyLineDecoration},
    {AttributeCommandFamily::kDecoration, 6, u"影文字", &ApplyColorDecoration},
    {AttributeCommandFamily::kDecoration, 7, u"取消Line", &ApplyLineDecoration},
    {AttributeCommandFamily::kDecoration, 8, u"UpperLine", &ApplyLineDecoration},
    {AttributeCommandFamily::kDecoration, 9, u"文字色", &ApplyColorDecoration},
    {AttributeCommandFamily::kDecoration, 10, kRotateName, &ApplyLineDecoration},
    {AttributeCommandFamily::kDecoration, 11, u"反転", &ApplyColorDecoration},
    {AttributeCommandFamily::kDecoration, 12, u"中抜き", &ApplyColorDecoration},
    {AttributeCommandFamily::kDecoration, 13, u"Underline", &ApplyLineDecoration},
    {AttributeCommandFamily::kFontAndSize, 1, nullptr, &ApplyJapaneseFont},
    {AttributeCommandFamily::kFontAndSize, 2, nullptr, &ApplyRomanFont},
    {AttributeCommandFamily::kFontAndSize, 3, nullptr, &ApplyAllFonts},
    {AttributeCommandFamily::kFontAndSize, 4, nullptr, &ApplyFreeSize},
    {AttributeCommandFamily::kFontAndSize, 5, nullptr, &ApplyCharRatio},
};

}  // namespace

// The rows have static storage, so the caller must not free them; count is overwritten.
const AttributeKindRow* AttributeKindRows(std::uint32_t& count) {
  count = static_cast<std::uint32_t>(std::size(kAttributeKinds));
  return kAttributeKinds;
}

// Kind numbers start again at 1 in each family, so both must match: kind 1 is the emphasis mark in
// one and the Japanese font in the other. An unknown pair gives null, which the caller must test
// before calling.
AttributeCallback AttributeCallbackOf(AttributeCommandFamily family, std::int32_t kind) {
  for (const AttributeKindRow& row : kAttributeKinds) {
    if (row.family == family && row.kind == kind) return row.callback;
  }
  return nullptr;
}

}  // namespace mavo::mavolib
