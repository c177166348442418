#pragma once
// The macro runtime's services: the value stack, conversions by type code,
// string and data-block allocation, arrays, validation and the raised-error
// protocol. One copy per process (in the platform library); used on the
// user-interface thread only.
//
// Raising: a service that fails throws MacroRuntimeError carrying the result
// code and the argument number of the current error context. The runtime's
// own entry points (the dispatch-style Invoke and the call-by-name functions)
// catch it and answer the code; it never leaves them.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/com/result.h"
#include "platform/macro/macro_records.h"

namespace mavo::platform {

struct MacroErrorClass;

class MacroRuntimeError : public std::exception {
 public:
  // Without a class the error's class follows from its code.
  MacroRuntimeError(HRESULT code, std::uint32_t argument, const MacroErrorClass* errorClass = nullptr)
      : code_(code), argument_(argument), class_(errorClass) {}
  [[nodiscard]] HRESULT code() const { return code_; }
  // 1-based argument the error names, 0 for none.
  [[nodiscard]] std::uint32_t argument() const { return argument_; }
  // The class callers tell errors apart by (macro_error_classes.h).
  [[nodiscard]] const MacroErrorClass& errorClass() const;
  const char* what() const noexcept override { return "macro runtime error"; }

 private:
  HRESULT code_;
  std::uint32_t argument_;
  const MacroErrorClass* class_;
};

// Raises code, naming the argument of the current error context.
[[noreturn]] void MacroRaise(HRESULT code);
// The same in a class of the caller's choice.
[[noreturn]] void MacroRaiseInClass(const MacroErrorClass& errorClass, HRESULT code);
MacroErrorContext& MacroCurrentErrorContext();

// ---- Value stack --------------------------------------------------------
// Slots never move once made, so a slot pointer stays good while its frame
// lives. Every slot at or above top is empty.
class MacroValueStack {
 public:
  MacroValueStack();
  ~MacroValueStack();
  MacroValueStack(const MacroValueStack&) = delete;
  MacroValueStack& operator=(const MacroValueStack&) = delete;

  std::uint32_t top = 0;
  std::uint32_t capacity = 0;

 private:
  friend MacroValueRecord* MacroStackSlot(MacroValueStack&, std::uint32_t);
  friend std::uint32_t MacroStackGrow(MacroValueStack&, std::uint32_t);
  std::vector<std::unique_ptr<MacroValueRecord[]>> chunks_;
};

constexpr std::uint32_t kMacroStackLimit = 1u << 20;

MacroValueStack& MacroStack();
MacroValueRecord* MacroStackSlot(MacroValueStack& stack, std::uint32_t index);
// Makes room up to newTop (raises past kMacroStackLimit); answers the old top.
std::uint32_t MacroStackGrow(MacroValueStack& stack, std::uint32_t newTop);
// Empties the slots from index up and makes index the top.
void MacroStackPop(MacroValueStack& stack, std::uint32_t index);

// ---- Conversions by type code ------------------------------------------
struct MacroTypeRoutines {
  bool (*toBool)(const MacroValueRecord&);
  std::int32_t (*toLong)(const MacroValueRecord&);
  double (*toDouble)(const MacroValueRecord&);
  // Releases the handle's owned string, then stores the text.
  void (*toString)(const MacroValueRecord&, MacroStringHandle&);
  // Resolves an indirect view in place.
  void (*resolve)(MacroValueRecord&);
};
const MacroTypeRoutines& MacroRoutinesFor(std::uint32_t tag);

// Releases an owned value's payload; the tag is left alone.
void MacroClearPayload(MacroValueRecord& value);
// Makes value empty without releasing what it held.
void MacroSetEmpty(MacroValueRecord& value);
// Releases an owned payload, then makes the value empty.
void MacroResetValue(MacroValueRecord& value);
// Copies value into an empty dst so that dst owns what it holds.
void MacroCopyValue(MacroValueRecord& dst, const MacroValueRecord& value);
// Assignment to an argument slot: a reference slot passes it to its target.
void MacroCheckedAssign(MacroValueRecord& slot, const MacroValueRecord& value);

// ---- Strings ------------------------------------------------------------
MacroString* MacroEmptyString();
// A string of count - 1 NUL characters and a NUL; count from 1.
MacroString* MacroAllocString(std::uint32_t count);
MacroString* MacroReallocString(MacroString* s, std::uint32_t count);
void MacroFreeString(MacroString* s);
void MacroAppendChars(MacroStringHandle& h, const char16_t* chars, std::uint32_t n);
void MacroAppendText(MacroStringHandle& h, const char16_t* text);
void MacroAppendString(MacroStringHandle& h, const MacroStringHandle& tail);

// ---- Data blocks (type 15) ---------------------------------------------
MacroDataBlock* MacroNewDataBlock(std::span<const std::uint8_t> bytes);
MacroDataBlock* MacroCloneDataBlock(const MacroDataBlock* block);
void MacroFreeDataBlock(MacroDataBlock* block);
std::span<const std::uint8_t> MacroDataBlockBytes(const MacroDataBlock* block);
// Fills a shared handle from a data-block value; raises for any other type.
void MacroFillDataBlock(const MacroValueRecord& value, MacroDataBlockHandle& out);

// ---- Validation, Nothing, base tags ------------------------------------
// Non-zero when the value may be used.
[[nodiscard]] int MacroValidate(const MacroValueRecord& value);
IUvraObject* MacroNothing();
// Base tag of a type code, 0 for a code the runtime does not know.
[[nodiscard]] std::uint32_t MacroBaseTag(std::uint32_t type);

// ---- Exported error word --------------------------------------------------
// The word the runtime exports to its callers: a member that answers a date
// or time it could not form from stored values sets it (8 a date, 9 a time).
[[nodiscard]] std::int32_t MacroErrorWord();
void MacroSetErrorWord(std::int32_t word);

// ---- Arrays -------------------------------------------------------------
// Arrays are sparse: elements by integer index and by text key. Keys match
// without regard to ASCII case; an element keeps the spelling it was first
// stored under.
constexpr std::int32_t kMacroArrayLowerBound = 1;

// Builds an empty array in the payload (the caller sets the tag).
void MacroMakeArray(MacroValueRecord& value);
[[nodiscard]] std::int32_t MacroArrayLowerBound(const MacroValueRecord& array);
[[nodiscard]] std::uint32_t MacroArrayCount(const MacroValueRecord& array);
// True when the two texts name one keyed element.
[[nodiscard]] bool MacroSameKey(std::u16string_view a, std::u16string_view b);
// The element's slot, made empty when missing.
MacroValueRecord* MacroArraySlotByIndex(MacroValueRecord& array, std::int32_t index);
MacroValueRecord* MacroArraySlotByKey(MacroValueRecord& array, std::u16string_view key);
// The element or null.
const MacroValueRecord* MacroArrayFindIndex(const MacroValueRecord& array, std::int32_t index);
const MacroValueRecord* MacroArrayFindKey(const MacroValueRecord& array, std::u16string_view key);
// The element an index value addresses: a string finds a keyed element, any
// other value is taken as a long index. Raises the element error class when
// there is none.
const MacroValueRecord& MacroArrayElement(const MacroValueRecord& array, const MacroValueRecord& index);
// Visits indexed elements in ascending order, then keyed ones by key.
void MacroArrayVisit(const MacroValueRecord& array,
                     const std::function<void(std::int32_t index, std::u16string_view key,
                                              const MacroValueRecord& element)>& visit);
// Moves source into an empty slot; a source that owns nothing is copied, so
// that an array owns every element it holds. source is left empty.
void MacroMoveValue(MacroValueRecord& slot, MacroValueRecord& source);

// ---- Objects ------------------------------------------------------------
// The interface a value holds (no reference added); raises when it holds none.
// withChecks also asks a reference's target and validates the object.
IUvraObject* MacroToObject(const MacroValueRecord& value, bool withChecks);

}  // namespace mavo::platform
