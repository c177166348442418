#include "editor-control/shell/core/control_class_table.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/shell/core/measure_context.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/resize_bars.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_switches.h"
#include "editor-control/views/view_caret.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/print/print_manager.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <vector>

namespace mavo::ovmavo {

using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;
using namespace platform;

void CVantorControl::MemberEstablishSession(MacroArgList& args, MacroValue& result) {
  MacroValue record;
  record.CopyViewDeref(args.GetCount() > 0 ? *args.GetArg(0) : MacroValue::SharedEmpty());
  result.SetLong(EstablishSession(record));
}

void CVantorControl::MemberSetInquireInstructionResult(MacroArgList& args, MacroValue&) {
  SetInquireInstructionResult(args.GetArg(0)->ToLong());
}

void CVantorControl::MemberDisposeKeyEvent(MacroArgList&, MacroValue&) { keyEventDisposed_ = 1; }

void CVantorControl::MemberGetLastError(MacroArgList&, MacroValue& result) { result.SetLong(TakeLastError()); }

void CVantorControl::MemberGetMacroRecording(MacroArgList&, MacroValue& result) { result.SetBool(macroRecording_ != 0); }

void CVantorControl::MemberPutMacroRecording(MacroArgList& args, MacroValue&) {
  SetMacroRecording(args.GetArg(args.GetCount() - 1)->ToBool());
}

void CVantorControl::MemberGetWindowHandle(MacroArgList&, MacroValue& result) {
  result.SetLong(static_cast<std::int32_t>(Window().id()));
}

void CVantorControl::MemberGetPanes(MacroArgList&, MacroValue& result) {
  if (!panes_) return;
  panes_->GetDispatch()->AddRef();
  result.SetObject(panes_->GetDispatch(), automation::kObjectHandOver);
}

void CVantorControl::MemberGetDocument(MacroArgList&, MacroValue& result) {
  if (!document_) return;
  document_->GetDispatch()->AddRef();
  result.SetObject(document_->GetDispatch(), automation::kObjectHandOver);
}

namespace {

constexpr std::uint32_t kFlagKeyAssign2 = 51;
constexpr std::uint32_t kFlagCompatibilityMode = 138;
constexpr std::int32_t kModeNeutral = 0;

// The runtime's Nothing: an object value without an object.
void SetNothing(MacroValue& result) { result.SetObject(nullptr, 0); }

const MacroValue& ValueArg(MacroArgList& args) {
  return args.GetCount() > 0 ? *args.GetArg(args.GetCount() - 1) : MacroValue::SharedEmpty();
}

// Writes the no-redraw mark into all three screens when the current one
// differs; true when the copy changed.
bool MarkNoRedraw(ViewSettings& settings, bool mark) {
  if (((settings.Current().flags & kRedrawSuspended) != 0) == mark) return false;
  settings.SetRedrawSuspended(mark, kSelectAll);
  return true;
}

}  // namespace

void CVantorControl::MemberGetAutoRedraw(MacroArgList&, MacroValue& result) {
  const ViewSettings* pane = tiles_ ? tiles_->ActivePaneSettings() : nullptr;
  if (!pane) return SetNothing(result);
  result.SetBool((pane->Current().flags & kRedrawSuspended) == 0);
}

void CVantorControl::SetRedraw(bool on) {
  if (!on) {
    if (viewCaret_) viewCaret_->Hide();
    if (platform::IsWindowVisible(window_)) {
      platform::SendMessage(window_, platform::WM_SETREDRAW, 0, 0);
      redrawOff_ = true;
    }
    return;
  }
  if (redrawOff_) {
    platform::SendMessage(window_, platform::WM_SETREDRAW, 1, 0);
    redrawOff_ = false;
  }
  if (viewCaret_) viewCaret_->Show();
}

void CVantorControl::MemberPutAutoRedraw(MacroArgList& args, MacroValue&) {
  const bool value = ValueArg(args).ToBool();
  if (!tiles_) return;
  if (args.GetCount() >= 2) tiles_->SetRedrawLock(!args.GetArg(0)->ToBool());
  SwitchRedraw(tiles_->RedrawLock() ? false : value);
}

int CVantorControl::IsRedrawOn() const {
  const CTileChild* pane = tiles_ ? tiles_->GetFirstPane() : nullptr;
  if (!pane) return -1;
  return (pane->Settings().Current().flags & kRedrawSuspended) == 0 ? 1 : 0;
}

void CVantorControl::SwitchRedraw(bool on) {
  if (!tiles_) return;
  SetRedraw(on);
  ViewSettings managerCopy = tiles_->Settings();
  if (MarkNoRedraw(managerCopy, !on)) (void)ApplySettingsToManager(*tiles_, managerCopy);  // a manager that refuses the mark keeps redrawing; the panes go on
  for (int i = 0; CTileChild* pane = tiles_->PaneAt(static_cast<std::size_t>(i)); ++i) {
    ViewSettings paneCopy = pane->Settings();
    if (!MarkNoRedraw(paneCopy, !on)) continue;
    try {
      (void)ApplySettingsToPane(*pane, paneCopy);  // a pane that refuses the mark keeps redrawing; the others go on
    } catch (const std::exception&) {
      // One pane that cannot take the mark leaves the others theirs.
    }
  }
  if (!on) {
    if (CEditCaret* caret = GetEditCaret()) caret->Redisplay();
    return;
  }
  platform::EnumChildWindows(window_, [](HWND child) {
    if (dynamic_cast<CTileResizeBar*>(CTilePane::FromWindow(child))) platform::InvalidateRect(child, nullptr, true);
    return true;
  });
  if (viewSettingsHost_) viewSettingsHost_->RefreshScreenStatus();
}

void CVantorControl::MemberGetFunctionMode(MacroArgList&, MacroValue& result) {
  result.SetShort(static_cast<std::int16_t>(editMode_));
}

void CVantorControl::MemberGetDisplayFullScreen(MacroArgList&, MacroValue& result) {
  const ViewSettings* pane = tiles_ ? tiles_->ActivePaneSettings() : nullptr;
  if (!pane) return SetNothing(result);
  result.SetBool(pane->common.fullScreen != 0);
}

void CVantorControl::MemberPutDisplayFullScreen(MacroArgList& args, MacroValue&) {
  const std::int32_t value = ValueArg(args).ToBool() ? 1 : 0;
  if (!tiles_) return;
  if (tiles_->Settings().common.fullScreen != value) {
    ViewSettings copy = tiles_->Settings();
    copy.common.fullScreen = value;
    (void)ApplySettingsToManager(*tiles_, copy);  // a manager that refuses keeps its screen; the panes below follow either way
  }
  for (int i = 0; CTileChild* pane = tiles_->PaneAt(static_cast<std::size_t>(i)); ++i) {
    if (pane->Settings().common.fullScreen == value) continue;
    ViewSettings copy = pane->Settings();
    copy.common.fullScreen = value;
    CTileManager::ApplyPaneViewSettings(*pane, copy);
  }
}

ControlSystemFile* CVantorControl::GetSystemFile() {
  if (!systemFile_ && parts_.systemFile) systemFile_ = parts_.systemFile(*this);
  return systemFile_;
}

void CVantorControl::MemberGetSystemFile(MacroArgList&, MacroValue& result) {
  if (!GetSystemFile()) return;
  systemFile_->GetDispatch()->AddRef();
  result.SetObject(systemFile_->GetDispatch(), automation::kObjectHandOver);
}

void CVantorControl::MemberGetKeyAssign(MacroArgList&, MacroValue& result) {
  result.SetShort(static_cast<std::int16_t>(keyAssign_));
}

void CVantorControl::MemberPutKeyAssign(MacroArgList& args, MacroValue&) {
  keyAssign_ = ValueArg(args).ToShort();
  keyAssign_ == 2 ? SetStatusFlag(kFlagKeyAssign2) : ClearStatusFlag(kFlagKeyAssign2);
  SelectAcceleratorTable();
}

void CVantorControl::MemberGetHelpContextID(MacroArgList&, MacroValue&) {}

void CVantorControl::MemberPutHelpContextID(MacroArgList& args, MacroValue& result) {
  const MacroValue& value = ValueArg(args);
  const MacroValueRecord* array = &value;
  if (value.Type() == kMacroReference && value.payload.ref.target) array = value.payload.ref.target;
  if (MacroTypeOf(array->tag) != kMacroArray) return;
  std::vector<std::pair<std::int32_t, std::int32_t>> table;
  // Only keyed elements name an area; indexed ones are not pairs.
  MacroArrayVisit(*array, [&table](std::int32_t, std::u16string_view key, const MacroValueRecord& element) {
    if (key.empty()) return;
    MacroValue text;
    const std::u16string keyText(key);
    MacroStringRef k(keyText.c_str());
    text.SetString(k);
    table.emplace_back(text.ToLong(), static_cast<const MacroValue&>(element).ToLong());
  });
  if (table.empty()) return;
  helpTable_ = std::move(table);
  result.Clear();
}

void CVantorControl::MemberGetMemo(MacroArgList&, MacroValue& result) {
  if (!memo_ && parts_.memo) memo_ = parts_.memo(*this);
  if (!memo_) return;
  memo_->GetDispatch()->AddRef();
  result.SetObject(memo_->GetDispatch(), automation::kObjectHandOver);
}

void CVantorControl::MemberGetNeutralMode(MacroArgList&, MacroValue& result) { result.SetShort(neutralMode_); }

void CVantorControl::MemberPutNeutralMode(MacroArgList& args, MacroValue&) {
  const std::int16_t value = ValueArg(args).ToShort();
  neutralMode_ = value;
  if (value == 1) {
    neutralSavedMode_ = editMode_;
    // the property answers nothing; reading the edit mode back says whether it switched
    static_cast<void>(SetEditMode(kModeNeutral));
  } else if (value == 0) {
    // the property answers nothing; reading the edit mode back says whether it switched
    static_cast<void>(SetEditMode(neutralSavedMode_));
    if (CEditCaret* caret = GetEditCaret()) caret->Redisplay();
  }
}

void CVantorControl::MemberGetQuitType(MacroArgList&, MacroValue& result) { result.SetLong(quitType_); }

void CVantorControl::MemberPutQuitType(MacroArgList& args, MacroValue&) { quitType_ = ValueArg(args).ToLong(); }

void CVantorControl::MemberGetRuredMode(MacroArgList&, MacroValue& result) { result.SetBool(compatibilityMode_ != 0); }

void CVantorControl::MemberPutRuredMode(MacroArgList& args, MacroValue&) {
  compatibilityMode_ = ValueArg(args).ToLong() != 0 ? 1 : 0;
  CEditCaret* caret = GetEditCaret();
  CEditSetup* setup = edit_ ? edit_->GetSetup() : nullptr;
  CInputStyle* style = setup ? setup->MakeInputStyle() : nullptr;
  if (compatibilityMode_) {
    if (caret) {
      if (style) {
        style->EnterRuredMode(caret->CharScale());
      } else {
        CharScaleBytes none;
        caret->CharScale().Enter(none);
      }
      ReportCharScale(true);
      caret->Redisplay();
      static_cast<void>(caret->SetLocation(caret->GetColumn(), caret->GetLine(), 0));  // refused: it stays
    }
    SetStatusFlag(kFlagCompatibilityMode);
  } else {
    if (caret) {
      caret->Redisplay();
      static_cast<void>(caret->SetLocation(caret->GetColumn(), caret->GetLine(), 0));  // as above
      ReportCharScale(false);
    }
    ClearStatusFlag(kFlagCompatibilityMode);
  }
  SelectAcceleratorTable();
  if (tiles_) tiles_->RefreshBottomBars();
  if (IsFocused()) FireFunctionIn(editMode_);
}

void CVantorControl::MemberGetRuredKeisenDrawing(MacroArgList&, MacroValue& result) {
  result.SetBool(compatibilityMode_ != 0 && subMode_ != 0);
}

void CVantorControl::MemberGetForbidDisplayRuredGadget(MacroArgList&, MacroValue& result) {
  result.SetBool(ForbidsScaleGadget());
}

void CVantorControl::MemberRedraw(MacroArgList&, MacroValue&) {
  if (edit_) edit_->RedrawAllPanes();
}

void CVantorControl::MemberInformFontChanged(MacroArgList&, MacroValue&) {
  if (measure_) measure_->RecreatePrinterFont();
}

void CVantorControl::MemberStockPrinterInformation(MacroArgList&, MacroValue&) {
  const CStyleTable* styles = ovmavo::GetStyleTable(model_.get());
  if (!styles) return;
  DocumentPageStyleRecord page{};
  if (!styles->GetDocumentPageStyle(page)) return;
  platform::StockPrinterInformation(std::span<const std::uint8_t, platform::kPaperBlockSize>(page.PrinterBlock));
}

void CVantorControl::MemberGetBorderStyle(MacroArgList&, MacroValue& result) { result.SetShort(borderStyle_); }

namespace {

constexpr std::uint32_t kMin0 = 0;
constexpr std::uint32_t kMin1 = 1;
constexpr UvraParams kNoParams{0, 0, nullptr};
constexpr UvraParams kOneAnyParam{1, 1, nullptr};
constexpr UvraParam kLongValue{0x11, kUvraTypeLong, 0, {nullptr, nullptr}};
constexpr const UvraParam* kLongValueRecords[] = {&kLongValue};
constexpr UvraParams kOneLongParam{1, 1, kLongValueRecords};
constexpr UvraParam kBoolValue{0x11, kUvraTypeBool, 0, {nullptr, nullptr}};
constexpr const UvraParam* kBoolValueRecords[] = {&kBoolValue};
constexpr UvraParams kOneBoolParam{1, 1, kBoolValueRecords};
constexpr UvraParam kShortValue{0x11, kUvraTypeShort, 0, {nullptr, nullptr}};
constexpr const UvraParam* kShortValueRecords[] = {&kShortValue};
constexpr UvraParams kOneShortParam{1, 1, kShortValueRecords};
// AutoRedraw: an optional switch, then the value.
constexpr UvraParam kSwitchParam{0x21, kUvraTypeBool, 0, {nullptr, nullptr}};
constexpr UvraParam kRedrawValue{0x11, kUvraTypeBool, 1, {nullptr, nullptr}};
constexpr const UvraParam* kRedrawRecords[] = {&kSwitchParam, &kRedrawValue};
constexpr UvraParams kRedrawPutParams{1, 2, kRedrawRecords};
constexpr const UvraParam* kSwitchRecords[] = {&kSwitchParam};
constexpr UvraParams kRedrawGetParams{0, 1, kSwitchRecords};

constexpr std::uint8_t kTypesNone[] = {kUvraTypeNone};
constexpr std::uint8_t kTypesLong[] = {kUvraTypeLong};
constexpr std::uint8_t kTypesShort[] = {kUvraTypeShort};
constexpr std::uint8_t kTypesBool[] = {kUvraTypeBool};
constexpr std::uint8_t kTypesObject[] = {kUvraTypeObject};
constexpr std::uint8_t kTypesAny[] = {kUvraTypeAnyValue};
constexpr std::uint8_t kTypesBoolSwitch[] = {kUvraTypeBool, kUvraTypeBool};
constexpr std::uint8_t kTypesAnyToLong[] = {kUvraTypeLong, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesPutLong[] = {kUvraTypeNone, kUvraTypeLong};
constexpr std::uint8_t kTypesPutShort[] = {kUvraTypeNone, kUvraTypeShort};
constexpr std::uint8_t kTypesPutBool[] = {kUvraTypeNone, kUvraTypeBool};
constexpr std::uint8_t kTypesPutAny[] = {kUvraTypeAnyValue, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesPutRedraw[] = {kUvraTypeNone, kUvraTypeBool, kUvraTypeBool};

template <void (CVantorControl::*F)(MacroArgList&, MacroValue&)>
constexpr UvraMemberFn Member = &automation::UvraThunk<CVantorControl, F>;

#define MAVO_GETTER(name, fn, types) \
  constexpr UvraEntry name{Member<&CVantorControl::fn>, &kMin0, &kNoParams, types}

MAVO_GETTER(kGetPanes, MemberGetPanes, kTypesObject);
MAVO_GETTER(kGetDocument, MemberGetDocument, kTypesObject);
MAVO_GETTER(kGetWindow, MemberGetWindowHandle, kTypesLong);
constexpr UvraEntry kGetAutoRedraw{Member<&CVantorControl::MemberGetAutoRedraw>, &kMin0, &kRedrawGetParams,
                                   kTypesBoolSwitch};
constexpr UvraEntry kPutAutoRedraw{Member<&CVantorControl::MemberPutAutoRedraw>, &kMin0, &kRedrawPutParams,
                                   kTypesPutRedraw};
MAVO_GETTER(kGetFunctionMode, MemberGetFunctionMode, kTypesShort);
MAVO_GETTER(kGetFullScreen, MemberGetDisplayFullScreen, kTypesBool);
constexpr UvraEntry kPutFullScreen{Member<&CVantorControl::MemberPutDisplayFullScreen>, &kMin0, &kOneBoolParam,
                                   kTypesPutBool};
MAVO_GETTER(kGetSystemFile, MemberGetSystemFile, kTypesObject);
MAVO_GETTER(kGetKeyAssign, MemberGetKeyAssign, kTypesShort);
constexpr UvraEntry kPutKeyAssign{Member<&CVantorControl::MemberPutKeyAssign>, &kMin0, &kOneShortParam,
                                  kTypesPutShort};
MAVO_GETTER(kGetHelp, MemberGetHelpContextID, kTypesAny);
constexpr UvraEntry kPutHelp{Member<&CVantorControl::MemberPutHelpContextID>, &kMin0, &kOneAnyParam, kTypesPutAny};
MAVO_GETTER(kGetMemo, MemberGetMemo, kTypesObject);
MAVO_GETTER(kGetNeutral, MemberGetNeutralMode, kTypesShort);
constexpr UvraEntry kPutNeutral{Member<&CVantorControl::MemberPutNeutralMode>, &kMin0, &kOneShortParam,
                                kTypesPutShort};
MAVO_GETTER(kGetLastError, MemberGetLastError, kTypesLong);
MAVO_GETTER(kGetQuitType, MemberGetQuitType, kTypesLong);
constexpr UvraEntry kPutQuitType{Member<&CVantorControl::MemberPutQuitType>, &kMin0, &kOneLongParam, kTypesPutLong};
MAVO_GETTER(kGetRecording, MemberGetMacroRecording, kTypesBool);
constexpr UvraEntry kPutRecording{Member<&CVantorControl::MemberPutMacroRecording>, &kMin0, &kOneBoolParam,
                                  kTypesPutBool};
MAVO_GETTER(kGetRured, MemberGetRuredMode, kTypesBool);
constexpr UvraEntry kPutRured{Member<&CVantorControl::MemberPutRuredMode>, &kMin0, &kOneBoolParam, kTypesPutBool};
MAVO_GETTER(kGetKeisenDrawing, MemberGetRuredKeisenDrawing, kTypesBool);
MAVO_GETTER(kGetForbidGadget, MemberGetForbidDisplayRuredGadget, kTypesBool);
constexpr UvraEntry kEstablish{Member<&CVantorControl::MemberEstablishSession>, &kMin1, &kOneAnyParam,
                               kTypesAnyToLong};
MAVO_GETTER(kRedraw, MemberRedraw, kTypesNone);
MAVO_GETTER(kDispose, MemberDisposeKeyEvent, kTypesNone);
MAVO_GETTER(kInformFont, MemberInformFontChanged, kTypesNone);
constexpr UvraEntry kInquireResult{Member<&CVantorControl::MemberSetInquireInstructionResult>, &kMin1,
                                   &kOneLongParam, kTypesPutLong};
MAVO_GETTER(kStockPrinter, MemberStockPrinterInformation, kTypesNone);
MAVO_GETTER(kGetBorderStyle, MemberGetBorderStyle, kTypesShort);

#undef MAVO_GETTER

constexpr auto kNamePanes = MakeUvraName(u"Panes");
constexpr auto kNameDocument = MakeUvraName(u"Document");
constexpr auto kNameWindow = MakeUvraName(u"WindowHandle");
constexpr auto kNameAutoRedraw = MakeUvraName(u"AutoRedraw");
constexpr auto kNameFunctionMode = MakeUvraName(u"FunctionMode");
constexpr auto kNameFullScreen = MakeUvraName(u"DisplayFullScreen");
constexpr auto kNameSystemFile = MakeUvraName(u"SystemFile");
constexpr auto kNameKeyAssign = MakeUvraName(u"KeyAssign");
constexpr auto kNameHelp = MakeUvraName(u"HelpContextID");
constexpr auto kNameMemo = MakeUvraName(u"Memo");
constexpr auto kNameNeutral = MakeUvraName(u"NeutralMode");
constexpr auto kNameLastError = MakeUvraName(u"LastError");
constexpr auto kNameQuitType = MakeUvraName(u"QuitType");
constexpr auto kNameRecording = MakeUvraName(u"MacroRecording");
constexpr auto kNameRured = MakeUvraName(u"RuredMode");
constexpr auto kNameKeisenDrawing = MakeUvraName(u"xovRuredKeisenDrawing");
constexpr auto kNameForbidGadget = MakeUvraName(u"xovForbidDisplayRuredGadget");
constexpr auto kNameEstablish = MakeUvraName(u"EstablishSession");
constexpr auto kNameRedraw = MakeUvraName(u"Redraw");
constexpr auto kNameDispose = MakeUvraName(u"DisposeKeyEvent");
constexpr auto kNameInformFont = MakeUvraName(u"InformFontChanged");
constexpr auto kNameInquireResult = MakeUvraName(u"SetInquireInstructionResult");
constexpr auto kNameStockPrinter = MakeUvraName(u"xovStockPrinterInformation");
constexpr auto kNameBorderStyle = MakeUvraName(u"BorderStyle");

// Member n is dispatch id n.
constexpr UvraMember kMembers[] = {
    {&kNamePanes.head, 0, &kGetPanes, nullptr, kUvraKindProperty},
    {&kNameDocument.head, 0, &kGetDocument, nullptr, kUvraKindProperty},
    {&kNameWindow.head, 0, &kGetWindow, nullptr, kUvraKindProperty},
    {&kNameAutoRedraw.head, 0, &kGetAutoRedraw, &kPutAutoRedraw, kUvraKindProperty},
    {&kNameFunctionMode.head, 0, &kGetFunctionMode, nullptr, kUvraKindProperty},
    {&kNameFullScreen.head, 0, &kGetFullScreen, &kPutFullScreen, kUvraKindProperty},
    {&kNameSystemFile.head, 0, &kGetSystemFile, nullptr, kUvraKindProperty},
    {&kNameKeyAssign.head, 0, &kGetKeyAssign, &kPutKeyAssign, kUvraKindProperty},
    {&kNameHelp.head, 0, &kGetHelp, &kPutHelp, kUvraKindProperty},
    {&kNameMemo.head, 0, &kGetMemo, nullptr, kUvraKindProperty},
    {&kNameNeutral.head, 0, &kGetNeutral, &kPutNeutral, kUvraKindProperty},
    {&kNameLastError.head, 0, &kGetLastError, nullptr, kUvraKindProperty},
    {&kNameQuitType.head, 0, &kGetQuitType, &kPutQuitType, kUvraKindProperty},
    {&kNameRecording.head, 0, &kGetRecording, &kPutRecording, kUvraKindProperty},
    {&kNameRured.head, 0, &kGetRured, &kPutRured, kUvraKindProperty},
    {&kNameKeisenDrawing.head, 0, &kGetKeisenDrawing, nullptr, kUvraKindProperty},
    {&kNameForbidGadget.head, 0, &kGetForbidGadget, nullptr, kUvraKindProperty},
    {&kNameEstablish.head, 0, &kEstablish, nullptr, kUvraKindMethod},
    {&kNameRedraw.head, 0, &kRedraw, nullptr, kUvraKindMethod},
    {&kNameDispose.head, 0, &kDispose, nullptr, kUvraKindMethod},
    {&kNameInformFont.head, 0, &kInformFont, nullptr, kUvraKindMethod},
    {&kNameInquireResult.head, 0, &kInquireResult, nullptr, kUvraKindMethod},
    {&kNameStockPrinter.head, 0, &kStockPrinter, nullptr, kUvraKindMethod},
};
constexpr std::int32_t kDispidBorderStyle = -504;
constexpr UvraStockMember kStock[] = {
    {kDispidBorderStyle, &kNameBorderStyle.head, 0, &kGetBorderStyle, nullptr, kUvraKindProperty},
};

constexpr auto kIndex = [] {
  std::array<UvraIndexEntry, 24> index{{
      {&kNamePanes.head, 1},          {&kNameDocument.head, 2},       {&kNameWindow.head, 3},
      {&kNameAutoRedraw.head, 4},     {&kNameFunctionMode.head, 5},   {&kNameFullScreen.head, 6},
      {&kNameSystemFile.head, 7},     {&kNameKeyAssign.head, 8},      {&kNameHelp.head, 9},
      {&kNameMemo.head, 10},          {&kNameNeutral.head, 11},       {&kNameLastError.head, 12},
      {&kNameQuitType.head, 13},      {&kNameRecording.head, 14},     {&kNameRured.head, 15},
      {&kNameKeisenDrawing.head, 16}, {&kNameForbidGadget.head, 17},  {&kNameEstablish.head, 18},
      {&kNameRedraw.head, 19},        {&kNameDispose.head, 20},       {&kNameInformFont.head, 21},
      {&kNameInquireResult.head, 22}, {&kNameStockPrinter.head, 23},  {&kNameBorderStyle.head, kDispidBorderStyle},
  }};
  std::sort(index.begin(), index.end(), [](const UvraIndexEntry& a, const UvraIndexEntry& b) {
    return UvraSortKey(a.name->hash) < UvraSortKey(b.name->hash);
  });
  return index;
}();
static_assert(std::adjacent_find(kIndex.begin(), kIndex.end(), [](const auto& a, const auto& b) {
                return a.name->hash == b.name->hash;
              }) == kIndex.end());

constexpr std::int32_t kNoSpecials[kUvraSpecialCount] = {-1, -1, -1, -1, -1, -1, -1};
// IOVMavo.
constexpr IID kControlIid{0x1F6C3A90, 0x7B25, 0x4E41, {0x9D, 0x02, 0x6A, 0xC8, 0x31, 0xE5, 0x4B, 0x77}};
constexpr UvraClassInfo kControlClass{&kControlIid, 1,        kIndex.data(), kIndex.size(), kNoSpecials,
                                      kUvraSpecialCount, kMembers, std::size(kMembers), kStock, std::size(kStock)};

}  // namespace

const UvraClassInfo& ControlClassInfo() { return kControlClass; }

}  // namespace mavo::ovmavo
