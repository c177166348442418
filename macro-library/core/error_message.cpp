#include "macro-library/core/macro_text.h"
#include "macro-library/core/error_message.h"

#include <algorithm>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "platform/com/resource_module.h"
#include "platform/macro/macro_runtime.h"
#include "platform/memory/byte_order.h"
#include "platform/text/codepage.h"
#include "platform/window/window_metrics.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

constexpr std::uint16_t kGroupTypeBase = 256;
constexpr std::size_t kRecordSize = 30;
constexpr std::size_t kPlaceholderTableSize = 16;
constexpr std::size_t kButtonTableSize = 48;
constexpr std::uint16_t kButtonIdTable = 2;
constexpr std::int32_t kWordsPerRow = 8;
constexpr std::int32_t kRows = 3;
constexpr std::int32_t kButtonCountWord = 2;
constexpr std::int32_t kMaxButtons = 5;
// Buffers of the string loader, terminator included.
constexpr std::size_t kTemplateBuffer = 1024;
constexpr std::size_t kLongTextBuffer = 512;
constexpr std::size_t kShortTextBuffer = 32;
constexpr std::size_t kValueRoom = 256;  // 255 characters and the terminator
// Room for the placeholder text around the template, as the output is sized.
constexpr std::int32_t kPixelsPerCharacter = 16;
constexpr std::int32_t kMaxLineCharacters = 60;
constexpr std::int32_t kBreakSteps = 2;

LineBreakMover gMover = nullptr;

// A multibyte text as the system converts it: nullopt when it cannot be.
std::optional<std::u16string> Converted(const std::string& ansi) { return platform::AnsiToUnicodeStrict(ansi); }

std::string TextOfValue(const platform::MacroValueRecord& value) { return platform::UnicodeToAnsi(Utf16TextOf(value)); }

// The row argument at i: 1 when omitted.
std::int32_t RowArgument(MacroArgList& args, std::uint32_t i) {
  if (args.GetCount() <= i || args.GetArg(i)->Type() == platform::kMacroEmpty) return 1;
  return args.GetArg(i)->ToLong();
}

}  // namespace

void SetLineBreakMover(LineBreakMover mover) { gMover = mover; }

std::int32_t MessageLineWidth() {
  const std::int32_t w = platform::GetSystemMetrics(platform::SM_CXSCREEN) / kPixelsPerCharacter;
  return std::clamp(w, 1, kMaxLineCharacters);
}

namespace {

using automation::Fn;
using automation::kMin0;
using automation::kNoParams;
using automation::MemberSpec;
using CE = CErrorMessage;

constexpr platform::UvraParams kOptionalRow{0, 1, nullptr};
constexpr platform::UvraParams kButtonAndRow{1, 2, nullptr};
constexpr std::uint32_t kMin1 = 1;
constexpr platform::UvraEntry kMessage{Fn<CE, &CE::Message>, &kMin0, &kNoParams, automation::kTypesAny};
constexpr platform::UvraEntry kPlaceGet{Fn<CE, &CE::GetPlaceFolder>, &kMin0, &kNoParams, automation::kTypesAny};
constexpr platform::UvraEntry kPlacePut{Fn<CE, &CE::PutPlaceFolder>, &kMin0, &automation::kOneValue,
                                        automation::kTypesPutAny};
constexpr platform::UvraEntry kPlaceCount{Fn<CE, &CE::PlaceFolderCount>, &kMin0, &kNoParams, automation::kTypesAny};
constexpr platform::UvraEntry kType{Fn<CE, &CE::Type>, &kMin0, &kNoParams, automation::kTypesAny};
constexpr platform::UvraEntry kButtons{Fn<CE, &CE::Buttons>, &kMin0, &kOptionalRow, automation::kTypesAny};
constexpr platform::UvraEntry kFocus{Fn<CE, &CE::Focus>, &kMin0, &kOptionalRow, automation::kTypesAny};
constexpr platform::UvraEntry kButtonId{Fn<CE, &CE::GetButtonId>, &kMin1, &kButtonAndRow, automation::kTypesAny};
constexpr platform::UvraEntry kHelpContext{Fn<CE, &CE::HelpContextId>, &kMin0, &kNoParams, automation::kTypesAny};
constexpr platform::UvraEntry kHelpFile{Fn<CE, &CE::HelpFileName>, &kMin0, &kNoParams, automation::kTypesAny};
constexpr platform::UvraEntry kHelpWindow{Fn<CE, &CE::HelpWindowName>, &kMin0, &kNoParams, automation::kTypesAny};
constexpr platform::UvraEntry kCategory{Fn<CE, &CE::Category>, &kMin0, &kNoParams, automation::kTypesAny};
constexpr platform::UvraEntry kErrorCode{Fn<CE, &CE::ErrorCode>, &kMin0, &kNoParams, automation::kTypesAny};
constexpr platform::UvraEntry kOvErrorCode{Fn<CE, &CE::OvErrorCode>, &kMin0, &kNoParams, automation::kTypesAny};
constexpr platform::UvraEntry kInnerErrorCode{Fn<CE, &CE::InnerErrorCode>, &kMin0, &kNoParams, automation::kTypesAny};

constexpr MemberSpec kSpecs[] = {
    {u"MESSAGE", &kMessage},
    {u"PLACEFOLDER", &kPlaceGet, &kPlacePut},
    {u"PLACEFOLDERCOUNT", &kPlaceCount},
    {u"TYPE", &kType},
    {u"BUTTONS", &kButtons},
    {u"FOCUS", &kFocus},
    {u"GETBUTTONID", &kButtonId, nullptr, platform::kUvraKindMethod},
    {u"HELPCONTEXTID", &kHelpContext},
    {u"HELPFILENAME", &kHelpFile},
    {u"HELPWINDOWNAME", &kHelpWindow},
    {u"CATEGORY", &kCategory},
    {u"ERRORCODE", &kErrorCode},
    {u"OVERRORCODE", &kOvErrorCode},
    {u"INNERERRORCODE", &kInnerErrorCode},
};

// {7A3D0E13-4C1B-4F7A-8E21-5B9C0D3E6F11}
constexpr platform::IID kErrorMessageIid{0x7A3D0E13, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}};

}  // namespace

CErrorMessage::CErrorMessage() : CAutomationTarget(&automation::MemberClass<kSpecs, kErrorMessageIid>::info) {}

bool CErrorMessage::Load(const platform::ResourceModule* module, std::uint32_t number) {
  if (!module) return false;
  module_ = module;
  const auto type = static_cast<std::uint16_t>((number >> 16) + kGroupTypeBase);
  const auto record = module->Find(type, static_cast<std::uint16_t>(number & 0xFFFF));
  if (!record || record->size() < kRecordSize) return false;
  const std::uint8_t* r = record->data();
  innerHigh_ = platform::GetLe16(r + 0);
  innerLow_ = platform::GetLe16(r + 2);
  templateId_ = platform::GetLe16(r + 4);
  helpFileId_ = platform::GetLe16(r + 6);
  categoryId_ = platform::GetLe16(r + 8);
  helpWindowId_ = platform::GetLe16(r + 10);
  buttonTableId_ = platform::GetLe16(r + 12);
  type_ = platform::GetLe16(r + 14);
  placeholderCount_ = platform::GetLe16(r + 16);
  const std::uint16_t table = platform::GetLe16(r + 18);
  helpContextId_ = platform::GetLe32(r + 20);
  errorCode_ = platform::GetLe32(r + 24);
  makerErrorCode_ = platform::GetLe16(r + 28);
  // More placeholders than the table holds is outside the format.
  if (placeholderCount_ > kMaxPlaceholders) return false;
  if (table != 0) {
    const auto places = module->Find(platform::kResourceTypeRawData, table);
    if (!places || places->size() < kPlaceholderTableSize) return false;
    for (std::size_t i = 0; i < kMaxPlaceholders; ++i) {
      placeholderNames_[i] = platform::GetLe16(places->data() + 2 * i);
      placeholderPositions_[i] = platform::GetLe16(places->data() + 8 + 2 * i);
    }
  }
  for (auto& value : placeholderValues_) value.reset();
  return true;
}

std::string CErrorMessage::BuildText() const {
  const std::string text = module_->LoadAnsiString(templateId_, kTemplateBuffer);
  std::string out;
  for (std::size_t p = 0;; ++p) {
    for (std::uint16_t i = 0; i < placeholderCount_; ++i) {
      if (placeholderPositions_[i] != p) continue;
      if (placeholderValues_[i]) {
        out += *placeholderValues_[i];
      } else {
        out += '<' + module_->LoadAnsiString(placeholderNames_[i], kShortTextBuffer) + '>';
      }
    }
    if (p >= text.size()) break;
    if (text[p] == '\r') continue;
    out += text[p];
  }
  return out;
}

void CErrorMessage::Message(MacroArgList&, MacroValue& result) {
  if (templateId_ == 0) return;
  const std::string text = BuildText();
  result.MakeArray();
  std::int32_t index = platform::kMacroArrayLowerBound;
  const std::int32_t width = MessageLineWidth();
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::u16string line = platform::AnsiToUnicode(std::string_view(text).substr(start, end - start));
    if (line.empty()) break;
    std::u16string_view rest(line);
    while (!rest.empty()) {
      std::int32_t take = static_cast<std::int32_t>(rest.size());
      if (take > width) {
        take = gMover ? gMover(rest, width, kBreakSteps) : width;
        if (take <= 0 || take > static_cast<std::int32_t>(rest.size())) take = width;
      }
      MacroValue piece;
      SetUtf16Text(piece, std::u16string(rest.substr(0, static_cast<std::size_t>(take))));
      automation::MacroArray::SetByIndex(result, index++, piece);
      rest.remove_prefix(static_cast<std::size_t>(take));
    }
    if (end >= text.size()) break;
    start = end + 1;
  }
}

void CErrorMessage::GetPlaceFolder(MacroArgList&, MacroValue& result) {
  result.MakeArray();
  for (std::uint16_t i = 0; i < placeholderCount_; ++i) {
    const std::u16string name = platform::AnsiToUnicode(module_->LoadAnsiString(placeholderNames_[i], kShortTextBuffer));
    MacroValue value;
    if (placeholderValues_[i]) {
      std::string kept = *placeholderValues_[i];
      if (kept.size() > kValueRoom - 1) kept.resize(kValueRoom - 1);
      SetUtf16Text(value, platform::AnsiToUnicode(kept));
    }
    automation::MacroArray::SetByKey(result, name.c_str(), value);
  }
}

// Only an array with elements changes the values; a name the array lacks
// leaves its placeholder without a value.
void CErrorMessage::PutPlaceFolder(MacroArgList& args, MacroValue&) {
  if (args.GetCount() == 0) return;
  MacroValue given;
  given.CopyViewDeref(*args.GetArg(args.GetCount() - 1));
  if (given.Type() != platform::kMacroArray || platform::MacroArrayCount(given) == 0) return;
  for (std::uint16_t i = 0; i < placeholderCount_; ++i) {
    placeholderValues_[i].reset();
    const std::u16string name = platform::AnsiToUnicode(module_->LoadAnsiString(placeholderNames_[i], kShortTextBuffer));
    const platform::MacroValueRecord* element = platform::MacroArrayFindKey(given, name);
    if (element) placeholderValues_[i] = TextOfValue(*element);
  }
}

void CErrorMessage::PlaceFolderCount(MacroArgList&, MacroValue& result) { result.SetLong(placeholderCount_); }
void CErrorMessage::Type(MacroArgList&, MacroValue& result) { result.SetLong(type_); }

std::optional<std::uint16_t> CErrorMessage::ButtonWord(std::int32_t row, std::int32_t word) const {
  if (row < 1 || row > kRows || word < 0 || word >= kWordsPerRow) return std::nullopt;
  const auto table = module_->Find(platform::kResourceTypeRawData, buttonTableId_);
  if (!table || table->size() < kButtonTableSize) return std::nullopt;
  return platform::GetLe16(table->data() + 2 * ((row - 1) * kWordsPerRow + word));
}

void CErrorMessage::Buttons(MacroArgList& args, MacroValue& result) {
  const std::int32_t row = RowArgument(args, 0);
  const std::optional<std::uint16_t> count = ButtonWord(row, kButtonCountWord);
  if (!count || *count == 0) return;
  result.MakeArray();
  const std::int32_t n = std::min<std::int32_t>(*count, kMaxButtons);
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroValue caption;
    SetText(caption, ButtonWord(row, kButtonCountWord + i).value_or(0), kShortTextBuffer);
    automation::MacroArray::SetByIndex(result, platform::kMacroArrayLowerBound + i - 1, caption);
  }
}

void CErrorMessage::Focus(MacroArgList& args, MacroValue& result) {
  const std::optional<std::uint16_t> focus = ButtonWord(RowArgument(args, 0), 0);
  if (focus) result.SetLong(*focus);
}

// A button outside 1-5, a row outside 1-3, an empty caption slot or an id of
// 0 is no button: an empty value, never the entry before the table.
void CErrorMessage::GetButtonId(MacroArgList& args, MacroValue& result) {
  const std::int32_t n = args.GetArg(0)->ToLong();
  if (n < 1 || n > kMaxButtons) return;
  const std::optional<std::uint16_t> caption = ButtonWord(RowArgument(args, 1), kButtonCountWord + n);
  if (!caption || *caption == 0) return;
  const auto ids = module_->Find(platform::kResourceTypeRawData, kButtonIdTable);
  const std::size_t at = 2 * (static_cast<std::size_t>(*caption) - 1);
  if (!ids || at + 2 > ids->size()) return;
  const std::uint16_t id = platform::GetLe16(ids->data() + at);
  if (id != 0) result.SetLong(id);
}

void CErrorMessage::SetText(MacroValue& result, std::uint16_t id, std::size_t buffer) const {
  if (id == 0) return;
  const std::optional<std::u16string> text = Converted(module_->LoadAnsiString(id, buffer));
  if (text) SetUtf16Text(result, *text);
}

void CErrorMessage::HelpContextId(MacroArgList&, MacroValue& result) {
  result.SetLong(static_cast<std::int32_t>(helpContextId_));
}
void CErrorMessage::HelpFileName(MacroArgList&, MacroValue& result) { SetText(result, helpFileId_, kLongTextBuffer); }
void CErrorMessage::HelpWindowName(MacroArgList&, MacroValue& result) {
  SetText(result, helpWindowId_, kLongTextBuffer);
}
void CErrorMessage::Category(MacroArgList&, MacroValue& result) { SetText(result, categoryId_, kLongTextBuffer); }
void CErrorMessage::ErrorCode(MacroArgList&, MacroValue& result) { result.SetLong(static_cast<std::int32_t>(errorCode_)); }
void CErrorMessage::OvErrorCode(MacroArgList&, MacroValue& result) { result.SetLong(makerErrorCode_); }
void CErrorMessage::InnerErrorCode(MacroArgList&, MacroValue& result) {
  result.SetLong(static_cast<std::int32_t>((static_cast<std::uint32_t>(innerHigh_) << 16) | innerLow_));
}

}  // namespace mavo::mavolib
