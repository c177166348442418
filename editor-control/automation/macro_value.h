#pragma once
// The program's side of the runtime's tagged value: setters, views,
// validation and conversions. Setters write tag and payload without releasing
// what the value held; Reset and Clear release an owned payload.

#include <cstdint>

#include "platform/macro/macro_records.h"

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::automation {

using platform::IUvraObject;
using platform::MacroValueRecord;
class MacroStringRef;
class MacroObjectRef;
class MacroDataBlockRef;

// SetObject modes besides ownership bits: add a reference.
constexpr std::uint32_t kObjectAddRef = 1;
constexpr std::uint32_t kObjectHandOver = 0x80000000;

class MacroValue : public MacroValueRecord {
 public:
  MacroValue() { InitEmpty(); }
  ~MacroValue() { Destroy(); }
  MacroValue(const MacroValue&) = delete;
  MacroValue& operator=(const MacroValue&) = delete;
  // Takes the other's payload, ownership included, and leaves it empty.
  MacroValue(MacroValue&& other) noexcept : MacroValueRecord(other) { other.InitEmpty(); }

  // This module's shared empty value: what a missing argument reads as.
  static const MacroValue& SharedEmpty();

  MacroValue& InitEmpty();
  void SetEmptyTag();
  void Clear();
  void Destroy() { Clear(); }
  void Reset();

  [[nodiscard]] std::uint32_t Type() const { return platform::MacroTypeOf(tag); }

  std::uint8_t SetBool(std::int32_t v);
  void SetShort(std::int16_t v);
  void SetLong(std::int32_t v);
  void SetDouble(double v);
  void SetString(const MacroStringRef& s);
  void SetObject(IUvraObject* object, std::uint32_t mode);
  void SetObjectMode(IUvraObject* object, std::uint32_t mode);
  void SetObjectFromRef(const MacroObjectRef& ref);
  void SetReference(MacroValueRecord* target);
  void SetDataBlock(const MacroDataBlockRef& block);
  void MakeArray();

  void CopyView(const MacroValueRecord& source);
  void Deref();
  void CopyViewDeref(const MacroValueRecord& source);
  // Raises the runtime's invalid-value error when the value may not be used.
  void Validate() const;
  void CheckIfFlagged(std::uint32_t mask) const;
  void ViewChecked(const MacroValueRecord& source, std::uint32_t mask);
  void ViewCheckedDeref(const MacroValueRecord& source);
  void ViewAndValidate(const MacroValueRecord& source);

  [[nodiscard]] bool ToBool() const;
  [[nodiscard]] std::int32_t ToLong() const;
  // Raises the runtime's overflow error (and yields 0) outside 16 signed bits.
  [[nodiscard]] std::int16_t ToShort() const;
  double ToDouble() const;
  void ToString(MacroStringRef& out) const;
};
static_assert(sizeof(MacroValue) == 24);

// Elements of a runtime array value. The value is moved in: an owned value
// hands its payload to the element and is left empty.
struct MacroArray {
  static void SetByIndex(MacroValueRecord& array, std::int32_t index, MacroValue& value);
  static void SetByKey(MacroValueRecord& array, const char16_t* key, MacroValue& value);
  // The element at position 0, 1, ... from the lower bound; a script's array
  // need not hold one there (named or negative keys), which raises the
  // runtime's invalid-value error.
  static const MacroValueRecord& InOrder(const MacroValueRecord& array, std::uint32_t position);
};

// A holder of one automation object interface; releases it at scope end.
class MacroObjectRef {
 public:
  MacroObjectRef() = default;
  ~MacroObjectRef() { Release(); }
  MacroObjectRef(const MacroObjectRef&) = delete;
  MacroObjectRef& operator=(const MacroObjectRef&) = delete;

  void InitNull() { object_ = nullptr; }
  void Attach(IUvraObject* object, bool addRef);
  void Release();
  IUvraObject* Get() const { return object_; }
  // Takes the object a value holds (with a reference).
  void FromValueNoCheck(const MacroValueRecord& value);
  // The same, then keeps it only when the object says it is valid.
  void FromValue(const MacroValueRecord& value);

 private:
  IUvraObject* object_ = nullptr;
};

// Handle of a runtime data block: state 1 shared, 2 owned.
class MacroDataBlockRef : public platform::MacroDataBlockHandle {
 public:
  MacroDataBlockRef() : platform::MacroDataBlockHandle{platform::kStringShared, 0, nullptr} {}
  ~MacroDataBlockRef() { Release(); }
  MacroDataBlockRef(const MacroDataBlockRef&) = delete;
  MacroDataBlockRef& operator=(const MacroDataBlockRef&) = delete;
  void Release();
};

}  // namespace mavo::automation
