#pragma once
// The interface of every automation object's dispatch object: dispatch over
// the class tables, lookup of members by name and invocation by member number.
// Slots 3-7 and 9-13 are the macro runtime's services over the tables; the
// others belong to the dispatch object and its owner.

#include <cstdint>

#include "platform/com/unknown.h"

namespace mavo::platform {

struct MacroArgFrame;
struct MacroValueRecord;
struct UvraClassInfo;

// {00020400-0000-0000-C000-000000000046}
inline constexpr IID IID_IDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {5F0E8A31-6C2B-4D7E-9A15-2B4C7E3D9A01}
inline constexpr IID IID_IUvraObject{0x5F0E8A31, 0x6C2B, 0x4D7E, {0x9A, 0x15, 0x2B, 0x4C, 0x7E, 0x3D, 0x9A, 0x01}};

// Call flags of invocation.
constexpr std::uint32_t kInvokeMethod = 1;
constexpr std::uint32_t kInvokeGet = 2;
constexpr std::uint32_t kInvokeMethodOrGet = 3;
constexpr std::uint32_t kInvokePut = 4;
constexpr std::uint32_t kInvokePutRef = 8;

// Arguments of the dispatch-style Invoke, in call order (first argument first).
struct MacroDispParams {
  MacroValueRecord* args;
  std::uint32_t count;
};

// Filled by the dispatch-style Invoke when it answers DISP_E_EXCEPTION.
struct MacroExcepInfo {
  std::int32_t code;
  std::uint32_t argument;  // 1-based, 0 when the error names no argument
};

class IUvraObject : public IUnknown {
 public:
  // 3-6: dispatch over the class tables.
  [[nodiscard]] virtual HRESULT GetTypeInfoCount(std::uint32_t* count) = 0;
  [[nodiscard]] virtual HRESULT GetTypeInfo(std::uint32_t index, std::uint32_t locale, void** info) = 0;
  [[nodiscard]] virtual HRESULT GetIDsOfNames(const IID& iid, const char16_t* const* names, std::uint32_t count,
                                std::uint32_t locale, std::int32_t* ids) = 0;
  [[nodiscard]] virtual HRESULT Invoke(std::int32_t id, const IID& iid, std::uint32_t locale, std::uint16_t flags,
                         MacroDispParams* params, MacroValueRecord* result, MacroExcepInfo* excep,
                         std::uint32_t* argErr) = 0;
  // 7: the class tables the object is dispatched over (null for none).
  virtual const UvraClassInfo* GetClassInfo() = 0;
  // 8: entry i of the special-member table, -1 past its end.
  [[nodiscard]] virtual std::int32_t MemberOfIndex(std::uint32_t i) = 0;
  // 9: member number of a NUL-terminated name, -1 when there is none.
  [[nodiscard]] virtual std::int32_t MemberNumberOfName(const char16_t* name) = 0;
  // 10: 1 method, 0 property, -1 no such member.
  [[nodiscard]] virtual std::int32_t MemberKind(std::int32_t member) = 0;
  // 11-12: unassigned runtime slots.
  [[nodiscard]] virtual HRESULT RuntimeSlot11() = 0;
  [[nodiscard]] virtual HRESULT RuntimeSlot12() = 0;
  // 13: invoke a member; errors are raised (MacroRuntimeError), not returned.
  virtual void InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags,
                            MacroArgFrame& args, MacroValueRecord& result) = 0;
  [[nodiscard]] virtual std::int32_t ExtendedQuery(void* a, void* b, void* c) = 0;
  virtual void ForwardInvoke(std::int32_t member, const char16_t* name, std::uint32_t flags,
                             MacroArgFrame& args, MacroValueRecord& result, void* unused) = 0;
  [[nodiscard]] virtual std::int32_t OffersCollection() = 0;
  [[nodiscard]] virtual std::int32_t IsDispatchHelper() = 0;
  [[nodiscard]] virtual std::int32_t IsCollection() = 0;
  // 19: non-null while the object may be used.
  virtual void* IsValid() = 0;
  // 20: the object as an owned object value (adds a reference).
  virtual void ToValue(MacroValueRecord& result) = 0;
  virtual void* GetOwner() = 0;

 protected:
  ~IUvraObject() = default;
};

// Asks any object for its dispatch object and releases the object it was
// given; answers the interface (with its own reference) or null.
IUvraObject* QueryUvraObject(IUnknown* object);

}  // namespace mavo::platform
