#pragma once
// The library object's by-name table: its 1,497 names in member order, how
// each entry behaves and which implementation slot it calls. The rows are data
// (library_names_data.h, generated from tools/data/library_names.tsv); names
// that share an implementation share a slot. The module binds each slot to its
// room's function when it starts; a name whose slot is unbound raises "not
// implemented" (E_NOTIMPL), never an empty success.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mavo::platform {
struct UvraClassInfo;
}

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

inline constexpr std::size_t kLibraryNameCount = 1497;

enum class LibraryEntry : std::uint8_t {
  kCall,         // calls the function bound to its slot
  kReturnAtOnce, // does nothing; the result stays as the runtime prepared it
  kNothing,      // calls a slot the module binds to an implementation that does nothing
};

struct LibraryNameRow {
  std::u16string_view name;
  std::uint8_t subsystem;  // that implements the name; 0 for the do-nothing names
  LibraryEntry entry;
  std::int32_t slot;  // -1 for an entry that returns at once
};

// An implementation: the call's arguments and its result.
using LibraryFunction = void (*)(automation::MacroArgList& args, automation::MacroValue& result);

// The class descriptor of the library object (first member number 1).
const platform::UvraClassInfo& LibraryClassInfo();
// The row of a member number, null outside 1 .. kLibraryNameCount.
[[nodiscard]] const LibraryNameRow* LibraryRowOfMember(std::int32_t member);
// The row of a name in any case, null for a name not in the table.
[[nodiscard]] const LibraryNameRow* LibraryRowOfName(std::u16string_view name);

// Binds the slot of name (and so every name sharing it); false for a name not
// in the table or an entry that returns at once.
[[nodiscard]] bool BindLibraryFunction(std::u16string_view name, LibraryFunction function);
// The function bound to name's slot, null when none.
[[nodiscard]] LibraryFunction BoundLibraryFunction(std::u16string_view name);
// Forgets every binding (the module's unload).
void UnbindLibraryFunctions();

}  // namespace mavo::mavolib
