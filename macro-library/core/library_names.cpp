#include "macro-library/core/library_names.h"

#include <array>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "macro-library/core/library_names_data.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;
using automation::MemberSpec;
using platform::MacroArgFrame;
using platform::MacroValueRecord;

namespace {

std::array<LibraryFunction, kLibrarySlotCount>& Slots() {
  static std::array<LibraryFunction, kLibrarySlotCount> slots{};
  return slots;
}

void RunSlot(std::size_t slot, MacroArgFrame& args, MacroValueRecord& result) {
  const LibraryFunction function = Slots()[slot];
  if (!function) platform::MacroRaise(platform::E_NOTIMPL);
  function(static_cast<MacroArgList&>(args), static_cast<MacroValue&>(result));
}

// The entry stubs: one per slot, each handing (arguments, result) to the
// function bound to its slot.
template <std::size_t Slot>
void SlotStub(void*, MacroArgFrame& args, MacroValueRecord& result) {
  RunSlot(Slot, args, result);
}

void ReturnAtOnce(void*, MacroArgFrame&, MacroValueRecord&) {}

// The parameters are the implementation's to read: the table takes any
// number of any values until a row says more.
constexpr std::uint32_t kNoMinimum = 0;
constexpr platform::UvraParams kAnyArguments{0, 0xFFFF, nullptr};

template <std::size_t... S>
constexpr std::array<platform::UvraEntry, sizeof...(S)> MakeSlotEntries(std::index_sequence<S...>) {
  return {{platform::UvraEntry{&SlotStub<S>, &kNoMinimum, &kAnyArguments, automation::kTypesAny}...}};
}

constexpr auto kSlotEntries = MakeSlotEntries(std::make_index_sequence<kLibrarySlotCount>());
constexpr platform::UvraEntry kReturnEntry{&ReturnAtOnce, &kNoMinimum, &kAnyArguments, automation::kTypesAny};

constexpr MemberSpec SpecOf(const LibraryNameRow& row) {
  return {row.name, row.slot < 0 ? &kReturnEntry : &kSlotEntries[static_cast<std::size_t>(row.slot)], nullptr,
          platform::kUvraKindMethod};
}

template <std::size_t... I>
struct LibrarySpecs {
  static constexpr MemberSpec rows[] = {SpecOf(kLibraryNameRows[I])...};
};

template <std::size_t... I>
LibrarySpecs<I...> SpecsOf(std::index_sequence<I...>);

using Specs = decltype(SpecsOf(std::make_index_sequence<kLibraryNameCount>()));

// {7A3D0E10-4C1B-4F7A-8E21-5B9C0D3E6F11}
constexpr platform::IID kLibraryIid{0x7A3D0E10, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}};

using LibraryClass = automation::MemberClass<Specs::rows, kLibraryIid>;
static_assert(LibraryClass::info.memberCount == kLibraryNameCount);
static_assert(LibraryClass::info.indexCount == kLibraryNameCount);

}  // namespace

const platform::UvraClassInfo& LibraryClassInfo() { return LibraryClass::info; }

const LibraryNameRow* LibraryRowOfMember(std::int32_t member) {
  if (member < 1 || static_cast<std::size_t>(member) > kLibraryNameCount) return nullptr;
  return &kLibraryNameRows[static_cast<std::size_t>(member) - 1];
}

const LibraryNameRow* LibraryRowOfName(std::u16string_view name) {
  return LibraryRowOfMember(platform::UvraFindMember(LibraryClassInfo(), name));
}

bool BindLibraryFunction(std::u16string_view name, LibraryFunction function) {
  const LibraryNameRow* row = LibraryRowOfName(name);
  if (!row || row->slot < 0) return false;
  Slots()[static_cast<std::size_t>(row->slot)] = function;
  return true;
}

LibraryFunction BoundLibraryFunction(std::u16string_view name) {
  const LibraryNameRow* row = LibraryRowOfName(name);
  if (!row || row->slot < 0) return nullptr;
  return Slots()[static_cast<std::size_t>(row->slot)];
}

void UnbindLibraryFunctions() { Slots().fill(nullptr); }

}  // namespace mavo::mavolib
