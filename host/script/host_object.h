#pragma once
// The host's own automation objects, without member tables: members by name
// (any case), each a method or a property with its body; member 0 is the
// default member. A name an object lacks may reach another object (a window's
// control). Reference-counted; deleted with the last reference.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/macro/memberless_object.h"

namespace mavo::platform {
struct MacroArgFrame;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::host {

using platform::MacroArgFrame;
using platform::MacroValueRecord;

class HostObject : public platform::MemberlessObject {
 public:
  // flags are the call's (a property tells a get from a put by them).
  using Body = std::function<void(std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& result)>;

  HostObject() = default;
  HostObject(const HostObject&) = delete;
  HostObject& operator=(const HostObject&) = delete;

  void AddMethod(std::u16string_view name, Body body);
  void AddProperty(std::u16string_view name, Body body);
  void SetDefault(Body body);
  // Names this object lacks reach target (borrowed; cleared with null).
  void ForwardTo(platform::IUvraObject* target) { forward_ = target; }

  [[nodiscard]] platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override;
  [[nodiscard]] std::int32_t MemberNumberOfName(const char16_t* name) override;
  [[nodiscard]] std::int32_t MemberKind(std::int32_t member) override;
  void InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override;
  // One type information: the name of the default member, or none.
  [[nodiscard]] platform::HRESULT GetTypeInfoCount(std::uint32_t* count) override;
  [[nodiscard]] platform::HRESULT GetTypeInfo(std::uint32_t index, std::uint32_t locale, void** info) override;
  [[nodiscard]] std::int32_t IsDispatchHelper() override { return 0; }
  void* IsValid() override { return this; }
  void ToValue(MacroValueRecord& result) override;
  void* GetOwner() override { return this; }

 protected:
  virtual ~HostObject() = default;

 private:
  struct Member {
    std::u16string upper;
    std::uint32_t kind;
    Body body;
  };
  void Add(std::u16string_view name, std::uint32_t kind, Body body);
  std::uint32_t refs_ = 1;
  std::vector<Member> members_{Member{}};  // [0] the default member
  platform::IUvraObject* forward_ = nullptr;
};

// ---- Values for the bodies ---------------------------------------------------
// Argument i of the call, the shared empty value past its count.
const MacroValueRecord& HostArg(const MacroArgFrame& args, std::uint32_t i);
[[nodiscard]] std::int32_t HostLong(const MacroValueRecord& value);
[[nodiscard]] bool HostBool(const MacroValueRecord& value);
[[nodiscard]] std::u16string HostText(const MacroValueRecord& value);
// The value a put assigns: its last argument.
const MacroValueRecord& HostPutValue(const MacroArgFrame& args);
[[nodiscard]] bool IsPut(std::uint32_t flags);
void SetHostLong(MacroValueRecord& result, std::int32_t value);
void SetHostBool(MacroValueRecord& result, bool value);
void SetHostText(MacroValueRecord& result, std::u16string_view text);
// Adds a reference for the value; null gives Nothing.
void SetHostObject(MacroValueRecord& result, platform::IUvraObject* object);
// A copy the result owns.
void SetHostCopy(MacroValueRecord& result, const MacroValueRecord& value);

// ---- Holding objects and values -------------------------------------------
// An owned reference that goes with its holder.
template <typename T>
class Held {
 public:
  Held() = default;
  explicit Held(T* p) : p_(p) {}  // takes the reference
  Held(const Held& o) : p_(o.p_) {
    if (p_) p_->AddRef();
  }
  Held& operator=(const Held& o) {
    if (o.p_) o.p_->AddRef();
    Reset();
    p_ = o.p_;
    return *this;
  }
  ~Held() { Reset(); }
  void Reset() {
    T* p = p_;
    p_ = nullptr;
    if (p) p->Release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }

 private:
  T* p_ = nullptr;
};

template <typename T>
Held<T> Make() {
  return Held<T>(new T());
}

// An empty value, released with its last holder.
[[nodiscard]] std::shared_ptr<MacroValueRecord> NewValue();
// A property that reads the value back and whose put replaces it.
[[nodiscard]] HostObject::Body Stored(std::shared_ptr<MacroValueRecord> value);

}  // namespace mavo::host
