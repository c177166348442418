#include "macro-library/editcommands/calculation_names.h"

#include <memory>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/editcommands/calculation_binding.h"
#include "macro-library/editcommands/editor_calls.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/password_property.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroValue;

namespace {

constexpr std::uint32_t kReadShared = platform::STGM_READ | platform::STGM_SHARE_DENY_NONE;

// The file's root opened for reading; null when it cannot be opened or it
// asks for a password that was not given right.
std::shared_ptr<platform::Storage> OpenCalculationFile(const std::u16string& file, const std::u16string& password) {
  std::shared_ptr<platform::Storage> root;
  if (file.empty() || platform::Failed(platform::OpenCompoundFile(platform::Utf16ToUtf8(file), kReadShared, &root)) || !root) {
    return nullptr;
  }
  if (password.empty()) return platform::AsksForPassword(*root) ? nullptr : root;
  std::unique_ptr<platform::PasswordProperty> property;
  if (platform::Failed(platform::PasswordProperty::Create(platform::kPasswordPropertyType, &property)) || !property) {
    return nullptr;
  }
  property->SetPassword(password);
  if (platform::Failed(property->ApplyTo(*root, platform::kApplyPasswordToOpen))) return nullptr;
  return root;
}

void PutText(MacroValueRecord& array, std::int32_t index, std::u16string_view text) {
  MacroValue v;
  SetUtf16Text(v, text);
  MacroArray::SetByIndex(array, index, v);
}

// The pairs of the buffer in its order, from the runtime's lower bound; a
// count or a length past the buffer ends the list where it stands.
void ReadPairs(const std::uint16_t* units, std::size_t unitCount, MacroValue& result) {
  result.Reset();
  result.MakeArray();
  if (!units || unitCount == 0) return;
  const std::size_t pairs = units[0];
  std::size_t table = 1;
  std::size_t text = table + 2 * pairs;
  if (text > unitCount) return;
  for (std::size_t i = 0; i < pairs; ++i) {
    const std::size_t first = units[table + 2 * i];
    const std::size_t second = units[table + 2 * i + 1];
    if (first > unitCount - text || second > unitCount - text - first) return;
    const char16_t* at = reinterpret_cast<const char16_t*>(units + text);
    MacroValue pair;
    pair.MakeArray();
    PutText(pair, 0, std::u16string_view(at, first));
    PutText(pair, 1, std::u16string_view(at + first, second));
    MacroArray::SetByIndex(result, platform::kMacroArrayLowerBound + static_cast<std::int32_t>(i), pair);
    text += first + second;
  }
}

void GetRangeData(MacroArgList& args, MacroValue& result) {
  const std::shared_ptr<platform::Storage> root = OpenCalculationFile(ArgTextOrEmpty(args, 0), ArgTextOrEmpty(args, 1));
  if (!root) return;
  const std::uint16_t* units = nullptr;
  std::size_t unitCount = 0;
  if (CalcListUpNamePair(root.get(), &units, &unitCount) < 0) return;
  ReadPairs(units, unitCount, result);
  static_cast<void>(CalcFreeListUpNamePair(units));
}

void CheckRange(MacroArgList& args, MacroValue& result) {
  std::int32_t status = kCalcFileUnreadable;
  std::int32_t value = 0;
  if (const auto root = OpenCalculationFile(ArgTextOrEmpty(args, 0), ArgTextOrEmpty(args, 1))) {
    const std::u16string range = ArgTextOrEmpty(args, 2);
    status = CalcCheckRangeString(root.get(), range.c_str(), &value);
  }
  result.Reset();
  result.MakeArray();
  MacroValue s, v;
  s.SetLong(status);
  v.SetLong(value);
  MacroArray::SetByIndex(result, platform::kMacroArrayLowerBound, s);
  MacroArray::SetByIndex(result, platform::kMacroArrayLowerBound + 1, v);
}

}  // namespace

void BindCalculationNameFunctions() {
  static_cast<void>(BindLibraryFunction(u"XOVMRGCALCGETRANGEDATA", &GetRangeData));
  static_cast<void>(BindLibraryFunction(u"XOVMRGCALCCHECKRANGE", &CheckRange));
}

}  // namespace mavo::mavolib
