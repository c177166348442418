#pragma once
// Settings moved as keyed arrays through the host's Registry object: one
// array per transfer, {key: values}. A read that raises repairs the key once
// and reads it again (a second failure passes to the caller); a named write
// rewrites the key's values with one of them changed, an unnamed array is
// merged into the key. Nothing is cached: every operation asks for the
// Registry object again.

#include <cstdint>

namespace mavo::automation {
class MacroArgList;
class MacroStringRef;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::MacroValueRecord;

// The per-user system settings; a group suffix follows ("\General\File").
inline constexpr char16_t kSystemSettingsKey[] = u"\\MAVO\\8.0\\USER\\System";
inline constexpr char16_t kPaperSettingsKey[] = u"\\COMMON\\Printer\\Paper";

// Who repairs a key that cannot be read.
enum class KeyRepair : std::uint8_t { kSystem, kPaper, kDialog, kCommonDialog };

// The repair sequences: the defaults library of the host's system project
// loaded around one repair call.
void RepairSystemKey(const char16_t* key);
void RepairPaperKey(const char16_t* key);
void RepairDialogKey(const char16_t* key);
void RepairCommonDialogKey(const char16_t* key);
void RepairKey(KeyRepair repair, const char16_t* key);

// One value of the key (a name looked up without regard to case), or its
// whole values array for an empty name: a long, a text or a copied array;
// empty when absent; any other type leaves result as it was.
void ReadKeySetting(const char16_t* key, const MacroStringRef& name, MacroValue& result,
                    KeyRepair repair = KeyRepair::kSystem);
// The key's values array read with repair (a new array, empty when the key
// holds none).
void ReadKeyValues(const char16_t* key, KeyRepair repair, MacroValue& values);
void ReadSystemSetting(const char16_t* suffix, const MacroStringRef& name, MacroValue& result);
// A named long or text value (a truth value is stored as the long 0 or 1), or
// an array merged into the key under an empty name; anything else is not
// written.
void WriteKeySetting(const char16_t* key, const MacroStringRef& name, const MacroValueRecord& value,
                     KeyRepair repair = KeyRepair::kSystem);
// The SETREG body: argument 1 the name, argument 2 the value taken by value.
void StoreSystemSetting(MacroArgList& args, const char16_t* suffix);
void StoreKeySetting(MacroArgList& args, const char16_t* key, KeyRepair repair);

// Argument i taken by value: a by-reference argument stays the reference, an
// array is copied, anything else is used as it is (an indirect view resolved).
void TakeArgumentByValue(const MacroArgList& args, std::uint32_t i, MacroValue& out);

// The key's values array (a new array); the repair is the global function of
// that name called with the key.
void ReadRegistryArrayBin(const char16_t* key, const MacroStringRef& repairFunction, MacroValue& result);
void ReadRegistryArray(const char16_t* key, const MacroStringRef& repairFunction, MacroValue& result);
// Nested: subkeys as "\Name" elements; repaired as a system key.
void ReadRegistryArrayEx(const char16_t* key, MacroValue& result);
// Bin writes replace the key's values; plain writes set only those given.
void WriteRegistryArrayBin(const char16_t* key, const MacroValueRecord& values);
void WriteRegistryArray(const char16_t* key, const MacroValueRecord& values);
// One named text value, or a nested array for an empty name; else nothing.
void WriteRegistryValueEx(const char16_t* key, const MacroStringRef& name, const MacroValueRecord& value);
// The key's element of one read with repair, copied as it is (an array as a
// new array); empty when the key holds none.
void ReadKeyElement(const char16_t* key, KeyRepair repair, MacroValue& result);
// A dialog key common to all users, repaired by its own defaults.
void ReadCommonDialogArray(const char16_t* key, MacroValue& result);

// The element of that text key as a long; 0 when the array has none.
[[nodiscard]] std::int32_t GetArrayLong(const MacroValueRecord& array, const char16_t* key);

// Binds READREGDATABYSPRDATA, WRITEREGDATABYARRAY, WRITEREGDATABYSPRDATA,
// REPAIRREGKEYDLG and REGWRITEDATAFILTER.
void BindRegistryLayerFunctions();

}  // namespace mavo::mavolib
