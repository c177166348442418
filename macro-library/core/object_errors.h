#pragma once
// The application objects' shared errors and their call guard: the fixed
// table of 95 object errors and the raise of one row (error number
// 0x01060000 + row, help in "MAVOLIB.HLP"), the map from the library's
// message numbers to rows, the process-wide object-call flag that makes the
// message box treat a member call like a running macro, the guard every
// member call of the documents, windows and ruled-table sample classes runs
// under, and the temporary switch to the system project.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::mavolib {

struct ObjectErrorRow {
  std::u16string_view message;
  std::int32_t errorClass;  // index of the runtime's error class
  std::int32_t status;
  std::int32_t code;
};

inline constexpr std::size_t kObjectErrorRowCount = 95;
inline constexpr std::int32_t kObjectErrorInvalidObject = 0;
inline constexpr std::int32_t kObjectErrorFailed = 2;
inline constexpr std::int32_t kObjectErrorNoSuchMacro = 88;
inline constexpr std::int32_t kObjectErrorNumberBase = 0x01060000;
inline constexpr std::int32_t kObjectErrorHelpContextBase = 0x30000;
inline constexpr std::int32_t kObjectErrorHelpValue = 0x60000;
inline constexpr char16_t kLibraryHelpFile[] = u"MAVOLIB.HLP";

// The row, null outside 0 .. 94.
[[nodiscard]] const ObjectErrorRow* ObjectErrorOfRow(std::int32_t row);
// Raises the row's error; a row outside the table raises row 2 ("the
// command did not end normally") rather than reading past it.
[[noreturn]] void RaiseObjectError(std::int32_t row);
// The row a message number reports, -1 for 0 (no error); a number the map
// turns into an OLE exception raises it (std::bad_alloc for out of memory).
[[nodiscard]] std::int32_t MapMessageToObjectError(std::int32_t message);

// ---- The object-call flag -------------------------------------------------
// 1 while a guarded member call, a forwarded folder command or ONRUNSYSMACRO
// runs. A call that ends puts back the value it found, so that a nested call
// does not end the outer call's protection.
[[nodiscard]] std::int32_t ObjectCallFlag();
std::int32_t SetObjectCallFlag(std::int32_t value);  // answers value
[[nodiscard]] bool IsObjectCallActive();

// Sets the flag to 1 for its life and puts the previous value back.
class ObjectCallScope {
 public:
  ObjectCallScope() : previous_(ObjectCallFlag()) { SetObjectCallFlag(1); }
  ~ObjectCallScope() { SetObjectCallFlag(previous_); }
  ObjectCallScope(const ObjectCallScope&) = delete;
  ObjectCallScope& operator=(const ObjectCallScope&) = delete;

 private:
  std::int32_t previous_;
};

// ---- The guard -------------------------------------------------------------
enum class GuardedObjectKind { kKeisenTableName, kDocument, kDocuments, kWindow, kWindows };

// Runs invoke (the runtime's standard invoke of the member) under the guard
// of kind: usable false is a deleted sample (nothing runs) or an unusable
// document or window (object error row 0). Documents first tell the engine
// to drop its saved break key; documents and windows run with the warning
// mode 1 and the object-call flag 1, both put back however invoke ends.
void ObjectCallGuard(GuardedObjectKind kind, bool usable, const std::function<void()>& invoke);

// Makes the system project "Mavo" current until holder (the caller's,
// empty) is released; nothing without an application object.
void SwitchToSystemProject(platform::MacroValueRecord& holder);

// The by-name functions RAISEMAVOOBJECTERROR, GETMAVOCLOSEPARAM,
// CHECKMAXARGNUM and ONRUNSYSMACRO.
void BindObjectErrorFunctions();

}  // namespace mavo::mavolib
