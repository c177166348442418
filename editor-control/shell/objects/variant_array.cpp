/*
 * Answers Count and Item for a list of strings that C++ code fills and a script reads. The
 * constant tables tie the two names to the member functions, and the constructor hands the
 * finished class table to the automation base, which needs it to find a member by name.
 */
#include "editor-control/shell/objects/variant_array.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::ovmavo {

using automation::MacroArgList;
using automation::MacroValue;
using namespace platform;

void CVariantArray::MemberGetCount(MacroArgList&, MacroValue& result) {
  result.SetLong(static_cast<std::int32_t>(items_.size()));
}

void CVariantArray::MemberItem(MacroArgList& args, MacroValue& result) {
  // Only a character, short or long index counts; any other type finds nothing.
  const std::int32_t index = panes::IndexArg(*args.GetArg(0));
  // With three strings, 1 to 3 give items_[0] to items_[2]; 0 and 4 leave the result unset.
  if (index < 1 || static_cast<std::size_t>(index) > items_.size()) return;
  automation::MacroStringRef text(items_[index - 1].c_str());
  result.SetString(text);
}

namespace {

constexpr std::uint32_t kMin0 = 0;
constexpr std::uint32_t kMin1 = 1;
constexpr UvraParams kNoParams{0, 0, nullptr};
// The index is declared as any value, so the choice of accepted types is left to MemberItem.
constexpr UvraParam kIndexParam{0x11, kUvraTypeAnyValue, 0, {nullptr, nullptr}};
constexpr const UvraParam* kIndexRecords[] = {&kIndexParam};
constexpr UvraParams kOneIndex{1, 1, kIndexRecords};
constexpr std::uint8_t kTypesLong[] = {kUvraTypeLong};
constexpr std::uint8_t kTypesItem[] = {kUvraTypeAnyValue, kUvraTypeAnyValue};

constexpr UvraEntry kCount{&automation::UvraThunk<CVariantArray, &CVariantArray::MemberGetCount>, &kMin0, &kNoParams,
                           kTypesLong};
constexpr UvraEntry kItem{&automation::UvraThunk<CVariantArray, &CVariantArray::MemberItem>, &kMin1, &kOneIndex,
                          kTypesItem};
constexpr auto kNameCount = MakeUvraName(u"Count");
constexpr auto kNameItem = MakeUvraName(u"Item");
// kIndex names these rows by position from 1, Count as 1 and Item as 2, so moving a row means
// renumbering there.
constexpr UvraMember kMembers[] = {
    {&kNameCount.head, 0, &kCount, nullptr, kUvraKindProperty},
    {&kNameItem.head, 0, &kItem, nullptr, kUvraKindMethod},
};
// "ITEM" 0x4D455449+4 sorts before "COUNT" 0x4E554F9C as signed.
constexpr UvraIndexEntry kIndex[] = {{&kNameItem.head, 2}, {&kNameCount.head, 1}};
// Stops the build when a new name is put in out of order.
static_assert(UvraIndexIsSorted(kIndex));
constexpr std::int32_t kNoSpecials[kUvraSpecialCount] = {-1, -1, -1, -1, -1, -1, -1};
constexpr UvraClassInfo kClass{nullptr, 1, kIndex, 2, kNoSpecials, kUvraSpecialCount, kMembers, 2, nullptr, 0};

}  // namespace

// All arrays share this one constant table; an instance adds just its strings.
CVariantArray::CVariantArray() : CAutomationTarget(&kClass) {}

}  // namespace mavo::ovmavo
