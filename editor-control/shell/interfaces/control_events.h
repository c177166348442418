/*
 * Describes the events as constant data that needs no set-up before use. FindControlEvent takes a
 * dispatch id, such as a ControlEventId value, and walks kControlEvents to the row that carries
 * it. That row gives the argument count, one type byte per argument and the fired flag. R builds
 * the type bytes of by-reference arguments, and the two masks take such a byte apart again.
 * Nothing here changes at run time, so lookups share no state and may come in any order.
 */
#pragma once
// The control's events to its host: dispatch ids, argument types and whether
// the control fires them at all. Written once here; every firing is checked
// against this table.

#include <array>
#include <cstdint>
#include <string_view>

namespace mavo::ovmavo {

// Argument types of an event; kByRef marks an argument the host may change.
enum EventArg : std::uint8_t {
  // Types start at 1, so a zero byte in a row is an empty slot and not a type. Values must stay
  // below 0x80, the bit kEvByRef uses.
  kEvI2 = 1,
  kEvI4 = 2,
  kEvBool = 3,
  kEvString = 4,
  kEvObject = 5,
  kEvVariant = 6,
};
inline constexpr std::uint8_t kEvByRef = 0x80;
// Strips the by-reference mark before a type is compared: 0x81 & 0x7F gives 1, kEvI2.
inline constexpr std::uint8_t kEvTypeMask = 0x7F;

// Set by the widest row, xovInputStyleChanged, which fills all 16 slots; an event with more
// arguments needs this raised first.
inline constexpr std::size_t kMaxEventArgs = 16;

struct ControlEventInfo {
  std::int32_t dispid;
  std::string_view name;
  // Only the first argCount entries of args count; the slots after them are zero-filled by the
  // row's initializer.
  std::uint8_t argCount;
  std::array<std::uint8_t, kMaxEventArgs> args;
  bool fired;  // false for events declared but never fired by the control
};

// Dispatch ids the control fires itself.
enum ControlEventId : std::int32_t {
  // Each value here repeats the dispid of a row in kControlEvents. The lookup goes by number
  // alone, so the two have to change together.
  kEventError = -608,
  // The negative ids are the standard OLE stock event ids. The first argument of the three key
  // events is by reference, so a sink can replace the value.
  kEventKeyUp = -604,
  kEventKeyPress = -603,
  kEventKeyDown = -602,
  kEventFunctionIn = 2,
  kEventFunctionOut = 3,
  kEventShortcutMenuRequired = 4,
  kEventGuidance = 5,
  kEventKeyEvent = 6,
  kEventPresentStyleChanged = 7,
  kEventInputStyleChanged = 8,
  kEventRangeStatusChanged = 9,
  // Not the same event as id 10, xovFrameRectStatusChanged, which also carries a single kEvI4.
  kEventRectStatusChanged = 11,
  kEventDropFiles = 12,
  kEventSelectFramePoint = 14,
  kEventRequestAlbumContent = 15,
  kEventLock = 18,
  kEventPointStatusChanged = 19,
  kEventEnterRangeMode = 20,
  kEventRangeUnitChanged = 21,
  kEventWaitGuidance = 22,
  kEventActivatePane = 24,
  kEventBeforeDeactivatePane = 25,
  kEventInquireInstruction = 26,
  kEventSetFocus = 27,
  kEventBeforeKillFocus = 28,
  kEventMacroRecord = 33,
  kEventDocumentButtonClicked = 34,
  kEventPostCardPrinted = 35,
  kEventMessageSlotClicked = 38,
  kEventSGMLTagClicked = 39,
  kEventMoveCursorStatusChanged = 40,
  kEventHyperLinkClicked = 42,
  kEventProgress = 45,
  kEventSummarizeStatusChanged = 46,
  kEventInquirePassword = 47,
  kEventCursorOnUnknownTag = 48,
  kEventRuredCharScaleChanged = 49,
};

// The operands promote to int, so the cast brings the result back to one byte: R(kEvI4) is 2 |
// 0x80 = 0x82.
constexpr std::uint8_t R(EventArg a) { return static_cast<std::uint8_t>(a | kEvByRef); }

// clang-format off
inline constexpr std::array<ControlEventInfo, 58> kControlEvents{{
    {-608, "Error", 7, {kEvI2, R(kEvString), kEvI4, kEvString, kEvString, kEvI4, R(kEvBool)}, true},
    {-607, "MouseUp", 4, {kEvI2, kEvI2, kEvI4, kEvI4}, false},
    {-606, "MouseMove", 4, {kEvI2, kEvI2, kEvI4, kEvI4}, false},
    {-605, "MouseDown", 4, {kEvI2, kEvI2, kEvI4, kEvI4}, false},
    {-604, "KeyUp", 2, {R(kEvI2), kEvI2}, true},
    {-603, "KeyPress", 1, {R(kEvI2)}, true},
    {-602, "KeyDown", 2, {R(kEvI2), kEvI2}, true},
    {-601, "DblClick", 0, {}, false},
    {-600, "Click", 0, {}, false},
    {1, "xovEscape", 0, {}, false},
    {2, "xovFunctionIn", 1, {kEvI2}, true},
    {3, "xovFunctionOut", 1, {kEvI2}, true},
    {4, "xovShortcutMenuRequired", 3, {kEvI4, kEvI4, kEvI4}, true},
    {5, "xovGuidance", 1, {kEvI4}, true},
    {6, "xovKeyEvent", 2, {R(kEvI4), kEvI4}, true},
    {7, "xovPresentStyleChanged", 3, {kEvBool, kEvBool, kEvBool}, true},
    {8, "xovInputStyleChanged", 16, {kEvBool, kEvBool, kEvBool, kEvBool, kEvBool, kEvBool, kEvBool, kEvBool,
                                     kEvBool, kEvBool, kEvBool, kEvBool, kEvBool, kEvBool, kEvBool, kEvBool}, true},
    {9, "xovRangeStatusChanged", 2, {kEvI4, kEvI4}, true},
    {10, "xovFrameRectStatusChanged", 1, {kEvI4}, true},
    {11, "xovRectStatusChanged", 1, {kEvI4}, true},
    {12, "xovDropFiles", 4, {kEvI2, kEvObject, kEvI2, kEvI2}, true},
    {13, "xovActivePaneChanged", 0, {}, false},
    {14, "xovSelectFramePoint", 1, {kEvI4}, true},
    {15, "xovRequestAlbumContent", 2, {kEvString, R(kEvVariant)}, true},
    {16, "xovKeisenModifyGuidance", 2, {kEvI4, kEvI4}, true},
    {17, "xovKeisenStatusChanged", 2, {kEvI4, kEvI4}, true},
    {18, "xovLock", 2, {kEvBool, kEvBool}, true},
    {19, "xovPointStatusChanged", 1, {kEvI4}, true},
    {20, "xovEnterRangeMode", 1, {kEvI4}, true},
    {21, "xovRangeUnitChanged", 1, {kEvI4}, true},
    {22, "xovWaitGuidance", 1, {kEvI4}, true},
    {23, "xovOperationGuidance", 1, {kEvI4}, true},
    {24, "xovActivatePane", 0, {}, true},
    {25, "xovBeforeDeactivatePane", 0, {}, true},
    {26, "xovInquireInstruction", 3, {kEvI4, kEvI4, kEvI4}, true},
    {27, "xovSetFocusEvent", 0, {}, true},
    {28, "xovBeforeKillFocusEvent", 0, {}, true},
    {29, "xovDemandActivate", 0, {}, false},
    {30, "xovDemandJob", 1, {kEvI4}, true},
    {31, "xovDrawEditModeChanged", 1, {kEvI4}, true},
    {32, "xovBeforeInplaceClient", 0, {}, true},
    {33, "xovMacroRecord", 2, {kEvI4, kEvVariant}, true},
    {34, "xovDocumentButtonClicked", 3, {kEvString, kEvI4, kEvI4}, true},
    {35, "xovPostCardPrinted", 1, {R(kEvBool)}, true},
    {36, "xovDrawModeStart", 0, {}, true},
    {37, "xovDrawModeEnd", 0, {}, true},
    {38, "xovMessageSlotClicked", 1, {kEvI4}, true},
    {39, "xovSGMLTagClicked", 3, {kEvI4, kEvI4, kEvI4}, true},
    {40, "xovMoveCursorStatusChanged", 1, {kEvI4}, true},
    {41, "xovFrameUIActiveChanged", 2, {kEvBool, kEvObject}, true},
    {42, "xovHyperLinkClicked", 2, {kEvString, kEvString}, true},
    {43, "xovDelegate", 4, {kEvObject, kEvString, kEvI4, kEvVariant}, true},
    {44, "xovOLEObjectMakeOnSuccess", 1, {kEvObject}, true},
    {45, "xovProgress", 2, {kEvI4, kEvI4}, true},
    {46, "xovSummarizeStatusChanged", 0, {}, true},
    {47, "xovInquirePassword", 1, {kEvObject}, true},
    {48, "xovCursorOnUnknownTag", 1, {kEvString}, true},
    {49, "xovRuredCharScaleChanged", 2, {kEvBool, kEvString}, true},
}};
// clang-format on

// The entry of a dispatch id, null for an id that is no event.
constexpr const ControlEventInfo* FindControlEvent(std::int32_t dispid) {
  // A linear scan over 58 rows whose ids are all different, so the first match is the only one.
  // The pointer refers to the constant table: it stays valid for the whole program and is not the
  // caller's to free.
  for (const ControlEventInfo& e : kControlEvents) {
    if (e.dispid == dispid) return &e;
  }
  // Reached for ids such as 0 or 50. A non-null answer does not mean the event is fired: -607
  // finds MouseUp, whose fired is false, so callers have to look at that flag too.
  return nullptr;
}

}  // namespace mavo::ovmavo
