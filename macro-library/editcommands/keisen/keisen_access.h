#pragma once
// What the ruled-line commands share: the process-wide state they keep
// between calls, the host window's two ruled-line objects (held there by
// reference), the stored values of the ruled-line dialogs, the status-bar
// texts and function-key captions of the mode, and its recorded statements.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "editor-control/automation/macro_value.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/insertion_frame.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// Lives as long as the library is loaded; every value starts at 0.
struct KeisenCommandState {
  // The drawing operation last started, 1-5; 0 is read as 1.
  std::int32_t lastOperation = 0;
  // 1 "行固定" or 2 "行指定"; 0 is read as 1 and then stored as 1.
  std::int32_t columnOperationMode = 0;
  // 1 once the copy dialog was confirmed during the current copy.
  std::int32_t frameAttributeDialogUsed = 0;
};
[[nodiscard]] KeisenCommandState& KeisenState();
void ResetKeisenCommandsForTests();

// ---- The two objects -----------------------------------------------------------
inline constexpr char16_t kKeisenMakeObject[] = u"KeisenMakeObject";
inline constexpr char16_t kKeisenModifyObject[] = u"KeisenModifyObject";
// IEdit.KeisenMakeExist / KeisenModifyExist of the active window.
[[nodiscard]] bool KeisenMakeExists();
[[nodiscard]] bool KeisenModifyExists();
// The window's property into holder; null while it holds Empty or Nothing.
platform::IUvraObject* WindowKeisenObject(const char16_t* property, automation::MacroObjectRef& holder);
// The object put on the window by reference (Empty for null).
void AssignWindowKeisenObject(const char16_t* property, platform::IUvraObject* object);
// Delete on the window's object, then Empty put on the property by reference.
void DeleteWindowKeisenObject(const char16_t* property);

[[nodiscard]] std::int32_t ObjectLong(platform::IUvraObject* object, const char16_t* member);
[[nodiscard]] bool ObjectBool(platform::IUvraObject* object, const char16_t* member);
void PutObjectLong(platform::IUvraObject* object, const char16_t* member, std::int32_t value);
void PutObjectBool(platform::IUvraObject* object, const char16_t* member, bool value);

// ---- Stored dialog values --------------------------------------------------------
inline constexpr char16_t kKeisenMakeDialog[] = u"罫線01";
inline constexpr char16_t kKeisenChangeDialog[] = u"罫線06";
inline constexpr char16_t kFrameAttributeDialog[] = u"枠設定01";
inline constexpr std::int32_t kDialogValues = 2;
inline constexpr std::int32_t kDialogExtra = 3;

// A dialog's value array as "GetDialogData" answers it: element 1 the name,
// 2 the values, 3 the extra list. A missing element reads as absent.
class KeisenDialogData {
 public:
  explicit KeisenDialogData(const char16_t* name);
  // Filled from a value array given by the caller.
  KeisenDialogData(const char16_t* name, const platform::MacroValueRecord& data);
  [[nodiscard]] bool Has(std::int32_t list, std::int32_t element) const;
  [[nodiscard]] bool IsEmpty(std::int32_t list, std::int32_t element) const;
  [[nodiscard]] std::int32_t Long(std::int32_t list, std::int32_t element) const;
  [[nodiscard]] bool Bool(std::int32_t list, std::int32_t element) const;
  [[nodiscard]] std::optional<std::int32_t> LongIfPresent(std::int32_t list, std::int32_t element) const;
  void Set(std::int32_t list, std::int32_t element, const platform::MacroValueRecord& value);
  void SetLong(std::int32_t list, std::int32_t element, std::int32_t value);
  // element 1..n of a list from a list value (an array moved in).
  void SetList(std::int32_t list, automation::MacroValue& value);
  void Store();
  // The list (2 values, 3 extra) as an array, or null.
  [[nodiscard]] const platform::MacroValueRecord* List(std::int32_t list) const;

 private:
  [[nodiscard]] const platform::MacroValueRecord* Element(std::int32_t list, std::int32_t element) const;
  std::u16string name_;
  automation::MacroValue data_;
};

// Element k of an array (null for none or no array), and whether it holds
// nothing.
[[nodiscard]] const platform::MacroValueRecord* ArrayElement(const platform::MacroValueRecord* array, std::int32_t k);
[[nodiscard]] bool IsEmptyElement(const platform::MacroValueRecord* value);

// The element put on the object as a long or a truth value; nothing when the
// stored values lack it.
void PutStoredLong(platform::IUvraObject* object, const char16_t* member, const KeisenDialogData& data,
                   std::int32_t list, std::int32_t element);
void PutStoredBool(platform::IUvraObject* object, const char16_t* member, const KeisenDialogData& data,
                   std::int32_t list, std::int32_t element);

// ---- The status display --------------------------------------------------------------
// "Kei_n" shows value v through the status text table; an entry the table
// lacks leaves the control as it is.
void SetKeisenStatusText(std::int32_t n, std::int32_t v);
// F-key n's caption without a prefix replaced by text, its other three kept,
// when the host's Keys has the key.
void SetKeisenFunctionKeyCaption(std::int32_t key, const std::u16string& text);

// ---- Recording ----------------------------------------------------------------------
// The statement with the integers at the given argument numbers (others left
// empty), while a macro is recorded.
void RecordKeisenStatement(std::int32_t command, std::initializer_list<std::pair<std::int32_t, std::int32_t>> args);

// HoldStatusRefresh(1) for the time of a step, released also when the step
// raises (a hold left on freezes the status bar).
class KeisenStatusHold {
 public:
  KeisenStatusHold();
  ~KeisenStatusHold();
  void Release();
  KeisenStatusHold(const KeisenStatusHold&) = delete;
  KeisenStatusHold& operator=(const KeisenStatusHold&) = delete;

 private:
  bool held_ = true;
};

// Runs body; a runtime error is caught, cleared, and the window's last error
// shown, after undo ran (each step quietly).
template <typename Body, typename Undo>
void RunKeisenGuarded(Body body, Undo undo) {
  try {
    body();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    Quietly(undo);
    platform::MacroClearLastError();
    ShowLastErrorQuietly();
  }
}

}  // namespace mavo::mavolib
