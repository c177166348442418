#pragma once
// The dispatch object every automation object embeds: it points at the class's
// member table and answers IUvraObject for its owner. It holds no reference of
// its own; AddRef and Release are the owner's.

#include <cstdint>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "platform/macro/uvra_object.h"

namespace mavo::platform {
struct UvraClassInfo;
}

namespace mavo::automation {

class CAutomationTarget;

using platform::HRESULT;
using platform::IID;
using platform::MacroArgFrame;
using platform::MacroValueRecord;
using platform::UvraClassInfo;

// Set by every constructor in the offset word.
constexpr std::uint32_t kUvraOffsetMark = 0x20000;
constexpr std::uint32_t kUvraOffsetMask = 0xFFFF;

class CUvraDispatch final : public platform::IUvraObject {
 public:
  CUvraDispatch() = default;
  CUvraDispatch(const CUvraDispatch&) = delete;
  CUvraDispatch& operator=(const CUvraDispatch&) = delete;

  // Points at the class table and records the distance from the owner.
  void Attach(const UvraClassInfo* info, const CAutomationTarget* owner);
  void SetInfo(const UvraClassInfo* info, std::uint32_t offsetWord);
  const UvraClassInfo* Info() const { return m_info; }
  [[nodiscard]] std::uint32_t OffsetWord() const { return m_offset; }
  CAutomationTarget* Owner() const;

  [[nodiscard]] HRESULT QueryInterface(const IID& iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  [[nodiscard]] HRESULT GetTypeInfoCount(std::uint32_t* count) override;
  [[nodiscard]] HRESULT GetTypeInfo(std::uint32_t index, std::uint32_t locale, void** info) override;
  [[nodiscard]] HRESULT GetIDsOfNames(const IID& iid, const char16_t* const* names, std::uint32_t count, std::uint32_t locale,
                        std::int32_t* ids) override;
  [[nodiscard]] HRESULT Invoke(std::int32_t id, const IID& iid, std::uint32_t locale, std::uint16_t flags,
                 platform::MacroDispParams* params, MacroValueRecord* result, platform::MacroExcepInfo* excep,
                 std::uint32_t* argErr) override;
  const UvraClassInfo* GetClassInfo() override { return m_info; }
  [[nodiscard]] std::int32_t MemberOfIndex(std::uint32_t i) override;
  [[nodiscard]] std::int32_t MemberNumberOfName(const char16_t* name) override;
  [[nodiscard]] std::int32_t MemberKind(std::int32_t member) override;
  [[nodiscard]] HRESULT RuntimeSlot11() override;
  [[nodiscard]] HRESULT RuntimeSlot12() override;
  void InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override;
  [[nodiscard]] std::int32_t ExtendedQuery(void*, void*, void*) override { return 0; }
  void ForwardInvoke(std::int32_t member, const char16_t* name, std::uint32_t flags, MacroArgFrame& args,
                     MacroValueRecord& result, void* unused) override;
  [[nodiscard]] std::int32_t OffersCollection() override { return 0; }
  [[nodiscard]] std::int32_t IsDispatchHelper() override { return 1; }
  [[nodiscard]] std::int32_t IsCollection() override;
  void* IsValid() override { return this; }
  void ToValue(MacroValueRecord& result) override;
  void* GetOwner() override;

 private:
  const UvraClassInfo* m_info = nullptr;
  std::uint32_t m_offset = 0;
};

// The table entry of a member function of T: the runtime calls it with the
// owner, and it calls the member with the program's view of the frame.
template <class T, void (T::*Member)(MacroArgList&, MacroValue&)>
void UvraThunk(void* owner, MacroArgFrame& args, MacroValueRecord& result) {
  T* self = static_cast<T*>(static_cast<CAutomationTarget*>(owner));
  (self->*Member)(static_cast<MacroArgList&>(args), static_cast<MacroValue&>(result));
}

}  // namespace mavo::automation
