#include "macro-library/formatcommands/attribute_icons.h"

#include <array>
#include <optional>

#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/query_flags.h"
#include "macro-library/commandui/recorded_statement.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/alert_boxes.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/range_designation.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/formatcommands/attribute_callbacks.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/range_walk.h"
#include "macro-library/formatcommands/value_args.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kBoldIcon = 219;
constexpr std::int32_t kItalicIcon = 220;
constexpr std::int32_t kOpenFaceIcon = 594;
constexpr std::int32_t kNotGiven = -1;
// The property reads: mode 100 on a range (non-empty: set), mode 2 on the
// input style (0: set).
constexpr std::int32_t kRangeReadMode = 100;
constexpr std::int32_t kInputReadMode = 2;
constexpr std::int32_t kRemoveMode = 2;
constexpr std::int32_t kOpenFaceEdge = 20;
constexpr std::int32_t kOpenFacePattern = 16;
constexpr std::int32_t kIconCommandType = 263;
constexpr std::int32_t kGreyoutByCommand = 3;
constexpr std::int32_t kRecordInput = 1713;
constexpr std::int32_t kPercentKinds = 100;
constexpr std::int32_t kReleaseRestore = 1;
constexpr char16_t kNoColour[] = u"R0G0B0";

// Where the kind and the colour come from: the dialog's values 1 or 2, a
// constant, or nowhere.
enum class From : std::uint8_t { kNothing, kFirst, kSecond, kOne, kMinusOne };
// How the decoration is set: a truth property, a kind in a slot, true in a
// slot, the open-face pair, or the colour alone.
enum class SetBy : std::uint8_t { kTruthProperty, kKindSlot, kTrueSlot, kOpenFacePair, kColourOnly };
// How a range's decoration goes: the truth property false, the property
// put with (2, true), or CancelCharAttribute's slots.
enum class CancelBy : std::uint8_t { kTruthProperty, kRemoveMode, kCancelSlots };

struct IconRow {
  std::int32_t command;
  const char16_t* property;
  const char16_t* dialog;
  From kind, colour;
  SetBy set;
  std::optional<CharSetSlot> setSlot, colourSlot;
  CancelBy cancel;
  std::array<std::optional<CharCancelSlot>, 3> cancelSlots;
  // The input style's colour property, if it has one.
  const char16_t* inputColour;
};

using S = CharSetSlot;
using C = CharCancelSlot;
constexpr std::optional<S> kNoSlot = std::nullopt;
constexpr std::array<std::optional<C>, 3> kNoCancel{};

constexpr IconRow kIcons[] = {
    {219, u"Bold", u"強調", From::kNothing, From::kNothing, SetBy::kTruthProperty, kNoSlot, kNoSlot,
     CancelBy::kTruthProperty, kNoCancel, nullptr},
    {220, u"Italic", u"斜体", From::kNothing, From::kNothing, SetBy::kTruthProperty, kNoSlot, kNoSlot,
     CancelBy::kTruthProperty, kNoCancel, nullptr},
    {588, u"UnderLine", u"UnderLine", From::kFirst, From::kSecond, SetBy::kKindSlot, S::kUnderLine, S::kDecoColor,
     CancelBy::kRemoveMode, kNoCancel, u"DecoColor"},
    {589, u"UpperLine", u"UpperLine", From::kFirst, From::kSecond, SetBy::kKindSlot, S::kUpperLine, S::kDecoColor,
     CancelBy::kRemoveMode, kNoCancel, u"DecoColor"},
    {590, u"StrikeThrough", u"取消Line", From::kFirst, From::kSecond, SetBy::kKindSlot, S::kStrikeThrough,
     S::kDecoColor, CancelBy::kRemoveMode, kNoCancel, u"DecoColor"},
    {591, u"CharBorder", u"文字囲", From::kFirst, From::kSecond, SetBy::kKindSlot, S::kCharBorder, S::kDecoColor,
     CancelBy::kRemoveMode, kNoCancel, u"DecoColor"},
    {592, u"PATTERN", u"塗潰し", From::kFirst, From::kSecond, SetBy::kKindSlot, S::kPattern, S::kDecoColor,
     CancelBy::kRemoveMode, kNoCancel, u"DecoColor"},
    {593, u"AsideDot", u"傍点", From::kFirst, From::kSecond, SetBy::kKindSlot, S::kAsideDot, S::kDecoColor,
     CancelBy::kRemoveMode, kNoCancel, nullptr},
    {594, u"OpenFaceEdge", u"中抜き", From::kOne, From::kFirst, SetBy::kOpenFacePair, kNoSlot, S::kCharColor,
     CancelBy::kCancelSlots, {C::kOpenFaceEdge, C::kOpenFacePattern, C::kCharColor}, u"CharColor"},
    {595, u"Reverse", u"反転", From::kOne, From::kFirst, SetBy::kTrueSlot, S::kReverse, S::kCharColor,
     CancelBy::kCancelSlots, {C::kReverse, C::kCharColor, std::nullopt}, u"CharColor"},
    {596, u"RotateAngle", u"回転角", From::kFirst, From::kSecond, SetBy::kKindSlot, S::kRotate, S::kCharColor,
     CancelBy::kCancelSlots, {C::kRotate, C::kCharColor, std::nullopt}, u"CharColor"},
    {597, u"CharColor", u"文字色", From::kMinusOne, From::kFirst, SetBy::kColourOnly, kNoSlot, S::kCharColor,
     CancelBy::kRemoveMode, kNoCancel, u"CharColor"},
    {598, u"Shadow", u"影文字", From::kOne, From::kFirst, SetBy::kTrueSlot, S::kShadow, S::kShadowColor,
     CancelBy::kCancelSlots, {C::kShadow, std::nullopt, std::nullopt}, u"ShadowColor"},
};

// Bold and italic have no statement of their own here: their toggles
// record what the bold and italic toggle records.
struct TruthRecords {
  std::int32_t command, range, input;
};
constexpr TruthRecords kTruthRecords[] = {{kBoldIcon, 792, 649}, {kItalicIcon, 823, 651}};

const IconRow* RowOf(std::int32_t command) {
  for (const IconRow& row : kIcons) {
    if (row.command == command) return &row;
  }
  return nullptr;
}

const TruthRecords* TruthRecordsOf(std::int32_t command) {
  for (const TruthRecords& r : kTruthRecords) {
    if (r.command == command) return &r;
  }
  return nullptr;
}

struct Choice {
  std::int32_t kind = kNotGiven;
  std::int32_t colour = kNotGiven;
};

// ---- Internal operations, each guarded: a failure shows the window's last
// error and gives the default -------------------------------------------------------------

template <typename T, typename Body>
T GuardedOr(T fallback, Body body) {
  try {
    return body();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    Quietly([] { static_cast<void>(ShowWindowLastError()); });
    platform::MacroClearLastError();
    return fallback;
  }
}

bool IsCommandAvailable(std::int32_t command, std::u16string& name) {
  return GuardedOr(false, [&] {
    MacroObjectRef status;
    IUvraObject* s = TakeGlobalObject(kHostMavoStatus, status);
    MacroValue state;
    static_cast<void>(CallMethodByName(s, u"GetGrayoutStatus", &state,
                                       {MacroCallArg::Long(command), MacroCallArg::Long(kGreyoutByCommand)}));
    if (!state.ToBool()) return false;
    MacroValue got;
    static_cast<void>(CallMethodByName(s, u"GetName", &got, {MacroCallArg::Long(command)}));
    name = ValueText(got);
    return true;
  });
}

std::int32_t StoredValue(const MacroValueRecord& data, std::int32_t i) {
  MacroValue v;
  if (GetArrayElement(data, v, {MacroCallArg::Long(2), MacroCallArg::Long(i)}) == 0 || v.Type() == platform::kMacroEmpty) {
    return kNotGiven;
  }
  return v.ToLong();
}

std::int32_t Pick(From from, const MacroValueRecord& data) {
  switch (from) {
    case From::kFirst: return StoredValue(data, 1);
    case From::kSecond: return StoredValue(data, 2);
    case From::kOne: return 1;
    case From::kMinusOne:
    case From::kNothing: return kNotGiven;
  }
  return kNotGiven;
}

Choice ReadAttributeDialogValues(const IconRow& row) {
  if (row.kind == From::kNothing) return {};
  return GuardedOr(Choice{}, [&] {
    MacroValue data;
    ReadAttributeDialogData(row.dialog, data);
    return Choice{Pick(row.kind, data), Pick(row.colour, data)};
  });
}

bool IsAttributeSet(IUvraObject* style, const IconRow& row, bool onRange) {
  return GuardedOr(false, [&] {
    MacroValue v;
    static_cast<void>(GetPropertyByName(style, row.property, v,
                                        {MacroCallArg::Long(onRange ? kRangeReadMode : kInputReadMode)}));
    return onRange ? v.Type() != platform::kMacroEmpty : v.ToLong() == 0;
  });
}

void PutBoolProperty(IUvraObject* object, const char16_t* property, bool flag) {
  static_cast<void>(PutPropertyByName(object, property, {MacroCallArg::Bool(flag)}));
}

void PutRemoved(IUvraObject* object, const char16_t* property) {
  static_cast<void>(PutPropertyByName(object, property, {MacroCallArg::Long(kRemoveMode), MacroCallArg::Bool(true)}));
}

void SetRangeAttribute(IUvraObject* style, const IconRow& row, const Choice& c) {
  if (row.set == SetBy::kTruthProperty) return PutBoolProperty(style, row.property, true);
  std::array<MacroCallArg, kSetCharAttributeArguments> a;
  a.fill(MacroCallArg::Empty());
  if (c.kind != kNotGiven) {
    if (row.set == SetBy::kOpenFacePair) {
      a[static_cast<std::size_t>(S::kOpenFaceEdge)] = MacroCallArg::Long(kOpenFaceEdge);
      a[static_cast<std::size_t>(S::kOpenFacePattern)] = MacroCallArg::Long(kOpenFacePattern);
    } else if (row.set == SetBy::kTrueSlot) {
      a[static_cast<std::size_t>(*row.setSlot)] = MacroCallArg::Bool(true);
    } else if (row.set == SetBy::kKindSlot) {
      a[static_cast<std::size_t>(*row.setSlot)] = MacroCallArg::Long(c.kind);
    }
  }
  if (c.colour != kNotGiven && row.colourSlot) a[static_cast<std::size_t>(*row.colourSlot)] = MacroCallArg::Long(c.colour);
  a[static_cast<std::size_t>(S::kDecoMode)] = MacroCallArg::Bool(false);
  static_cast<void>(CallMethodByNameV(style, u"SetCharAttribute", nullptr, kSetCharAttributeArguments, a.data()));
}

void CancelRangeAttribute(IUvraObject* style, const IconRow& row) {
  if (row.cancel == CancelBy::kTruthProperty) return PutBoolProperty(style, row.property, false);
  if (row.cancel == CancelBy::kRemoveMode) return PutRemoved(style, row.property);
  std::array<MacroCallArg, kColourCancelArguments> a;
  a.fill(MacroCallArg::Empty());
  for (const std::optional<C>& slot : row.cancelSlots) {
    if (slot) a[static_cast<std::size_t>(*slot)] = MacroCallArg::Bool(true);
  }
  static_cast<void>(CallMethodByNameV(style, u"CancelCharAttribute", nullptr, kColourCancelArguments, a.data()));
}

void SetInputAttribute(IUvraObject* style, const IconRow& row, const Choice& c) {
  if (row.set == SetBy::kTruthProperty) return PutBoolProperty(style, row.property, true);
  if (c.kind != kNotGiven) {
    const std::int32_t kind = row.command == kOpenFaceIcon ? kOpenFaceEdge : c.kind;
    static_cast<void>(PutPropertyByName(style, row.property, {MacroCallArg::Long(kind)}));
    if (row.command == kOpenFaceIcon) {
      static_cast<void>(PutPropertyByName(style, u"OpenFacePattern", {MacroCallArg::Long(kOpenFacePattern)}));
    }
  }
  if (c.colour != kNotGiven && row.inputColour) {
    static_cast<void>(PutPropertyByName(style, row.inputColour, {MacroCallArg::Long(c.colour)}));
  }
}

void CancelInputAttribute(IUvraObject* style, const IconRow& row) {
  if (row.set == SetBy::kTruthProperty) return PutBoolProperty(style, row.property, false);
  PutRemoved(style, row.property);
  if (row.cancel == CancelBy::kCancelSlots && row.command != 598) PutRemoved(style, u"CharColor");
  if (row.command == kOpenFaceIcon) PutRemoved(style, u"OpenFacePattern");
}

// ---- Recording ----------------------------------------------------------------------------

std::u16string ColourText(std::int32_t colour) { return FormatRgbText(static_cast<std::uint32_t>(colour)); }

void RecordRangeStatement(const IconRow& row, const Choice& c, bool apply) {
  if (const TruthRecords* truth = TruthRecordsOf(row.command)) {
    RecordedStatement t;
    t.Bool(2, apply);
    return t.Record(truth->range);
  }
  std::int32_t statement = 0, form = 0;
  GetDecorationRecordInfo(row.command, statement, form);
  RecordedStatement t;
  const bool coloured = c.colour != kNotGiven;
  if (form == 2) {
    if (apply && coloured) t.Text(1, ColourText(c.colour));
    t.Long(2, apply ? 1 : 0);
  } else if (!apply) {
    t.Long(3, 0);
  } else if (form == 3) {
    if (c.kind != kNotGiven) t.Long(1, c.kind);
    if (coloured) t.Text(2, ColourText(c.colour));
    t.Long(3, 1);
  } else {
    if (form == 4 && c.kind >= kPercentKinds) {
      t.Long(1, c.kind - kPercentKinds);
    } else {
      t.Long(1, kPercentKinds);
      t.Long(4, c.kind);
    }
    if (coloured) t.Text(2, ColourText(c.colour));
    t.Long(3, 1);
  }
  t.Record(statement);
}

void RecordInputStatement(const IconRow& row, const Choice& c, bool apply) {
  if (const TruthRecords* truth = TruthRecordsOf(row.command)) {
    RecordedStatement t;
    t.Bool(1, apply);
    return t.Record(truth->input);
  }
  std::int32_t k = 0;
  GetDecorationStyleIndex(row.command, k);
  const std::int32_t type = k == 12 ? 13 : (k >= 3 && k <= 7) ? 2 : 1;
  const bool coloured = c.colour != kNotGiven;
  RecordedStatement t;
  if (!apply) {
    if (type == 13) {
      t.Long(12, 0);
      t.Text(13, kNoColour);
    } else {
      t.Text(type, kNoColour);
      t.Long(k, 0);
    }
    return t.Record(kRecordInput);
  }
  if ((type == 1 || type == 2) && coloured) t.Text(type, ColourText(c.colour));
  if (type == 2) {
    t.Long(k, c.kind);
  } else if (k == 10) {
    t.Long(10, c.kind);
  } else if (k != 1) {
    t.Long(k, 1);
  }
  if (type == 13 && coloured) t.Text(13, ColourText(c.colour));
  t.Record(kRecordInput);
}

// ---- The toggle ----------------------------------------------------------------------------

struct IconRun {
  bool busy = false, lumped = false, designating = false;
};

void ToggleOnRanges(const IconRow& row, const Choice& c, std::int32_t count, IconRun& run) {
  PluralRangeRequest request;
  request.unit = 1;
  request.allowedUnits = {1, 2, 3, 4, 5};
  MacroValue type;
  type.SetLong(kIconCommandType);
  request.commandType = &type;
  request.outOfDocumentAllowed = 1;
  request.keisenLineEnabled = 0;
  run.designating = true;
  static_cast<void>(RunPluralRangeDesignation(request));
  if (!CallGlobalBool(u"Exist_ENPTYRANGE?", {MacroCallArg::Long(1)})) {
    std::optional<BusyWork> busy;
    busy.emplace();
    run.busy = true;
    if (count > 1) {
      run.lumped = true;
      EditorPut(EditorObject::kRanges, u"Lump", MacroCallArg::Long(1));
      EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(false));
    }
    bool apply = true;
    if (count == 1) {
      ForEachRangeCharStyle([&](IUvraObject* style) {
        apply = !IsAttributeSet(style, row, true);
        return false;
      });
    } else {
      apply = false;
      ForEachRangeCharStyle([&](IUvraObject* style) {
        if (IsAttributeSet(style, row, true)) return true;
        apply = true;
        return false;
      });
    }
    ForEachRangeCharStyle([&](IUvraObject* style) {
      if (apply) {
        SetRangeAttribute(style, row, c);
      } else {
        CancelRangeAttribute(style, row);
      }
      return true;
    });
    if (IsMacroRecording()) RecordRangeStatement(row, c, apply);
    if (run.lumped) {
      EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(true));
      EditorPut(EditorObject::kRanges, u"Lump", MacroCallArg::Long(0));
      run.lumped = false;
    }
    busy.reset();
    run.busy = false;
    CharacterInformationFlags flags;
    flags.fill(1);
    flags[0] = flags[1] = flags[4] = 0;
    ShowCharacterInformation(flags);
  }
  RestoreRangesAfterCommand(kReleaseRestore);
  run.designating = false;
}

void ToggleOnInputStyle(const IconRow& row, const Choice& c) {
  MacroObjectRef input;
  IUvraObject* style = InputStyleObject(input);
  const bool set = IsAttributeSet(style, row, false);
  if (set) {
    CancelInputAttribute(style, row);
  } else {
    SetInputAttribute(style, row, c);
  }
  if (IsMacroRecording()) RecordInputStatement(row, c, !set);
}

void ToggleSlot(std::int32_t command) { ToggleAttributeIcon(command); }

}  // namespace

void ToggleAttributeIcon(std::int32_t command) {
  const IconRow* row = RowOf(command);
  std::u16string name;
  if (!row || !IsCommandAvailable(command, name)) return;
  IconRun run;
  try {
    GetCommandGuidance(name.c_str());
    const std::int32_t count = CountAttributeTargets();
    const Choice c = ReadAttributeDialogValues(*row);
    if (count > 0) {
      ToggleOnRanges(*row, c, count, run);
    } else {
      ToggleOnInputStyle(*row, c);
    }
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    if (run.busy) Quietly([] { ShowGuidancePanel(); });
    Quietly([] { EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(true)); });
    Quietly([] { EditorPut(EditorObject::kRanges, u"Lump", MacroCallArg::Long(0)); });
    // The designation's undo group closes and the ranges go.
    if (run.designating) Quietly([] { RestoreRangesAfterCommand(kReleaseRestore); });
    Quietly([] { static_cast<void>(ShowWindowLastError()); });
    platform::MacroClearLastError();
  }
}

void BindAttributeIconFunctions() { ShellServices().runDecorationCommand = &ToggleSlot; }

}  // namespace mavo::mavolib
