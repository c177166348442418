// The document's edit-mode, range and search-option members: which mode to
// enter or leave, the range unit numbers and the rule bits of the search
// engine.

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/macro/macro_runtime.h"

#include <array>
#include <optional>

namespace mavo::ovmavo {
namespace {

using automation::MacroArgList;
using automation::MacroValue;

constexpr std::int32_t kModeNormal = 1;
// A matching option the search-rule engine does not keep.
constexpr std::int32_t kSearchRuleRefused = 0x01010001;
constexpr std::int32_t kModeCaretOperation = 3;
constexpr std::int32_t kModeRange = 4;
constexpr std::int32_t kModePoint = 5;
constexpr std::int32_t kModeFrameSelect = 6;
constexpr std::int32_t kModeKelmo = 9;
constexpr std::int32_t kModeOperation = 11;
constexpr std::int32_t kModeRectangle = 13;
constexpr std::int32_t kModeFrame = 16;
constexpr std::int32_t kOriginRangeMode = 8;
constexpr std::int32_t kOriginXovRangeMode = 6;
constexpr int kRangeUnitParagraph = 5;
constexpr std::int32_t kCaretPosition = -2;
constexpr std::int32_t kRangeStatusCancelled = 2;

std::optional<int> InternalUnit(std::int32_t automation) { return InternalRangeUnit(automation); }

const MacroValue& LastArg(MacroArgList& args) {
  return args.GetCount() > 0 ? *args.GetArg(args.GetCount() - 1) : MacroValue::SharedEmpty();
}

const MacroValue& Arg(MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() ? *args.GetArg(i) : MacroValue::SharedEmpty();
}

void Redisplay(CEditCaret* caret) {
  if (caret) caret->Redisplay();
}

}  // namespace

std::int32_t CVantorDocument::BaseMode() { return control_.NeutralMode() == 1 ? 0 : kModeNormal; }

// ---- Range, point, frame-selection and proofreading modes ---------------------

void CVantorDocument::MemberGetRangeMode(Args&, Value& result) {
  result.SetLong(control_.EditMode() == kModeRange ? 1 : 0);
}

void CVantorDocument::PutRangeMode(Args& args, Value& result, std::int32_t origin) {
  const std::int16_t value = LastArg(args).ToShort();
  CEditPublic* edit = control_.GetEditPublic();
  CEditCaret* caret = control_.GetEditCaret();
  std::int32_t kept = 1;
  if (value == 1) {
    rangeModeOrigin_ = origin;
    kept = control_.SetEditMode(kModeRange);
    if (caret && kept) caret->SetRangeStartUnit(caret->RangeUnit() == kRangeUnitParagraph ? kRangeUnitParagraph : 0);
  } else {
    if (edit && edit->IsBuildingRange()) edit->CancelRangeBuild();
    // leaving is refused only without an engine, when no range mode can be on
    static_cast<void>(control_.SetEditMode(BaseMode()));
    if (caret) caret->ResetRangeState();
    kept = 0;
  }
  Redisplay(caret);
  result.SetLong(kept);
}

void CVantorDocument::MemberPutRangeMode(Args& args, Value& result) { PutRangeMode(args, result, kOriginRangeMode); }

void CVantorDocument::MemberPutXovRangeMode(Args& args, Value& result) {
  PutRangeMode(args, result, kOriginXovRangeMode);
}

void CVantorDocument::MemberGetPointMode(Args&, Value& result) {
  result.SetLong(control_.EditMode() == kModePoint ? 1 : 0);
}

void CVantorDocument::MemberPutPointMode(Args& args, Value& result) {
  const bool on = LastArg(args).ToShort() == 1;
  const bool switched = control_.SetEditMode(on ? kModePoint : BaseMode()) != 0;
  Redisplay(control_.GetEditCaret());
  result.SetLong(on && switched ? 1 : 0);
}

void CVantorDocument::MemberGetFrameSelectMode(Args&, Value& result) {
  CEditCaret* caret = control_.GetEditCaret();
  result.SetLong(caret && caret->IsFrameUnitKeyMode() ? 1 : 0);
}

void CVantorDocument::MemberPutFrameSelectMode(Args& args, Value& result) {
  const std::int16_t value = LastArg(args).ToShort();
  CEditCaret* caret = control_.GetEditCaret();
  bool selecting = false;
  if (value == 0) {
    if (caret) caret->EndFrameKeyMode();
  } else if (value == 1) {
    selecting = control_.SetEditMode(kModeFrameSelect) != 0 && caret && caret->StartFrameKeyMode() != 0;
    // normal mode is refused only without an engine, when no other mode can be on
    if (!selecting) static_cast<void>(control_.SetEditMode(kModeNormal));
  } else {
    // normal mode is refused only without an engine, when no other mode can be on
    static_cast<void>(control_.SetEditMode(kModeNormal));
  }
  if (CEditPublic* edit = control_.GetEditPublic()) edit->SetFrameSelectFlag(selecting);
  Redisplay(caret);
  result.SetLong(selecting ? 1 : 0);
}

void CVantorDocument::MemberGetKelmoMode(Args&, Value& result) { result.SetBool(control_.EditMode() == kModeKelmo); }

void CVantorDocument::MemberPutKelmoMode(Args& args, Value&) {
  // the property answers nothing; reading it back says whether the mode changed
  static_cast<void>(control_.SetEditMode(LastArg(args).ToBool() ? kModeKelmo : kModeNormal));
  Redisplay(control_.GetEditCaret());
}

// ---- Range units and ranges ----------------------------------------------------

void CVantorDocument::MemberGetUnitRange(Args&, Value& result) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!control_.GetEditPublic() || !caret) return;
  if (const std::optional<std::int32_t> unit = ExternalRangeUnit(caret->RangeUnit())) {
    result.SetShort(static_cast<std::int16_t>(*unit));
  }
}

void CVantorDocument::MemberPutUnitRange(Args& args, Value&) {
  CEditCaret* caret = control_.GetEditCaret();
  const std::optional<int> unit = InternalUnit(LastArg(args).ToShort());
  // a refused unit leaves everything as it was; the property answers nothing
  if (caret && unit) static_cast<void>(caret->SetRangeUnit(*unit));
}

void CVantorDocument::MemberPutEnableUnitRange(Args& args, Value&) {
  MacroValue list;
  list.CopyViewDeref(LastArg(args));
  std::uint32_t mask = 0;
  const auto add = [&mask](const MacroValue& v) {
    if (const std::optional<int> unit = InternalUnit(v.ToShort())) mask |= 1u << *unit;
  };
  if (list.Type() == platform::kMacroArray) {
    platform::MacroArrayVisit(list, [&add](std::int32_t, std::u16string_view, const platform::MacroValueRecord& e) {
      MacroValue element;
      element.CopyViewDeref(e);
      add(element);
    });
  } else if (list.Type() != platform::kMacroEmpty) {
    add(list);
  }
  if (CEditCaret* caret = control_.GetEditCaret()) caret->SetEnabledRangeUnits(mask);
}

void CVantorDocument::MemberStartRange(Args&, Value& result) {
  if (control_.EditMode() != kModeRange) {
    result.SetBool(false);
    return;
  }
  CEditPublic* edit = control_.GetEditPublic();
  CEditCaret* caret = control_.GetEditCaret();
  int started = 0;
  if (edit && edit->IsBuildingRange()) {
    started = edit->StartRangeBuild(kCaretPosition);
  } else if (caret) {
    started = caret->StartRange(kCaretPosition);
  }
  result.SetBool(started == 1);
}

void CVantorDocument::MemberGetRangeState(Args&, Value& result) {
  if (control_.EditMode() != kModeRange) return result.SetLong(0);
  CEditCaret* caret = control_.GetEditCaret();
  result.SetLong(caret && caret->HasRange() ? 2 : 1);
}

void CVantorDocument::MemberBackRange(Args& args, Value& result) {
  CEditCaret* caret = control_.GetEditCaret();
  if (control_.EditMode() != kModeRange || !caret) {
    result.SetBool(false);
    return;
  }
  result.SetBool(caret->CloseRangeMode(Arg(args, 0).ToLong() == 1));
}

void CVantorDocument::MemberCancelMode(Args&, Value& result) {
  CEditCaret* caret = control_.GetEditCaret();
  switch (control_.EditMode()) {
    case kModeCaretOperation:
      if (caret) caret->EndCaretMode3();
      break;
    case kModeRange: {
      MacroValue status[2];
      status[0].SetLong(kRangeStatusCancelled);
      status[1].SetLong(0);
      control_.FireEvent(kEventRangeStatusChanged, status, 2);
      if (caret) caret->CancelRanges();
      break;
    }
    case kModePoint: {
      MacroValue status;
      status.SetLong(0);
      control_.FireEvent(kEventPointStatusChanged, &status, 1);
      break;
    }
    case kModeFrameSelect:
      if (!caret) break;
      caret->EndFrameKeyMode();
      caret->SetFrameSelectionWord(0);
      return;
    case kModeOperation:
    case kModeFrame:
      return;
    case kModeRectangle: {
      MacroValue status;
      status.SetLong(0);
      control_.FireEvent(kEventRectStatusChanged, &status, 1);
      break;
    }
    default:
      break;
  }
  // normal mode is refused only without an engine, when no other mode can be on
  static_cast<void>(control_.SetEditMode(kModeNormal));
  CEditPublic* edit = control_.GetEditPublic();
  if (edit && edit->PendingRangeEntries() > 0) edit->CancelPendingRanges();
  if (caret) {
    if (caret->HasPendingOperation()) caret->EndPendingCaretOperation();
    caret->SetFrameSelectionWord(0);
    caret->Redisplay();
  }
  result.SetBool(true);
}

void CVantorDocument::MemberGetMoveCursorMode(Args&, Value& result) {
  CEditCaret* caret = control_.GetEditCaret();
  result.SetLong(caret ? caret->MoveCursorModeWord() : 0);
}

void CVantorDocument::MemberPutMoveCursorMode(Args& args, Value&) {
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* edit = control_.GetEditPublic();
  if (!caret) return;
  const bool on = LastArg(args).ToLong() != 0;
  caret->SetMoveCursorModeWord(on ? 1 : 2);
  if (edit) edit->ApplyMoveCursorMode();
  if (!on) caret->SetMoveCursorModeWord(0);
}

// ---- Search options ---------------------------------------------------------------

std::intptr_t CVantorDocument::GetSearchRuleEngine() {
  if (!searchRuleEngine_) searchRuleEngine_ = Tovro_Create();
  return searchRuleEngine_;
}

bool CVantorDocument::GetSearchRuleBit(std::uint32_t mask) {
  const std::intptr_t engine = GetSearchRuleEngine();
  if (!engine) return false;
  SearchRuleRecord rule;
  rule.version = static_cast<std::uint16_t>(Tovro_VersionGet(engine));
  Tovro_GetRule(engine, rule);
  return (rule.options & mask) == mask;
}

bool CVantorDocument::SetSearchRuleBits(std::uint32_t mask, bool on) {
  const std::intptr_t engine = GetSearchRuleEngine();
  if (!engine) return false;
  const std::uint16_t version = static_cast<std::uint16_t>(Tovro_VersionGet(engine));
  SearchRuleRecord rule;
  rule.version = version;
  Tovro_GetRule(engine, rule);
  rule.version = version;
  rule.options = on ? (rule.options | mask) : (rule.options & ~mask);
  Tovro_SetRule(engine, rule);
  // The engine keeps only the options it matches by.
  SearchRuleRecord kept;
  Tovro_GetRule(engine, kept);
  return kept.options == rule.options;
}

template <std::uint32_t Mask>
void CVantorDocument::MemberGetSearchRule(Args&, Value& result) {
  result.SetBool(GetSearchRuleBit(Mask));
}

template <std::uint32_t Mask>
void CVantorDocument::MemberPutSearchRule(Args& args, Value&) {
  // An option the engine cannot match by is refused, not stored inert.
  if (!SetSearchRuleBits(Mask, LastArg(args).ToBool())) control_.ThrowAutomationError(kSearchRuleRefused);
}

#define MAVO_SEARCH_RULE(mask)                                                  \
  template void CVantorDocument::MemberGetSearchRule<mask>(Args&, Value&); \
  template void CVantorDocument::MemberPutSearchRule<mask>(Args&, Value&)
MAVO_SEARCH_RULE(0x8);
MAVO_SEARCH_RULE(0x14);
MAVO_SEARCH_RULE(0x820);
MAVO_SEARCH_RULE(0x40);
MAVO_SEARCH_RULE(0x80);
MAVO_SEARCH_RULE(0x100);
MAVO_SEARCH_RULE(0x200);
MAVO_SEARCH_RULE(0x400);
MAVO_SEARCH_RULE(0x1000);
MAVO_SEARCH_RULE(0x2000);
MAVO_SEARCH_RULE(0x4000);
MAVO_SEARCH_RULE(0x8000);
MAVO_SEARCH_RULE(0x10000);
MAVO_SEARCH_RULE(0x20000);
MAVO_SEARCH_RULE(0x40000);
MAVO_SEARCH_RULE(0x180000);
MAVO_SEARCH_RULE(0x200000);
MAVO_SEARCH_RULE(0x400000);
MAVO_SEARCH_RULE(0x800000);
MAVO_SEARCH_RULE(0x1000000);
MAVO_SEARCH_RULE(0x40000000);
MAVO_SEARCH_RULE(0x80000000);
#undef MAVO_SEARCH_RULE

}  // namespace mavo::ovmavo
