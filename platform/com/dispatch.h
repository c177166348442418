#pragma once
// Late-bound calls between a container and an embedded control: the dispatch
// interface (events a control fires into its container, ambient properties
// the container answers), the type information that names a control's
// members, and the connection points through which a control finds the
// container's sinks.

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch_errors.h"
#include "platform/com/unknown.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace mavo::platform {

constexpr HRESULT CONNECT_E_NOCONNECTION = MakeResult(0x80040200);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = MakeResult(0x80040202);

constexpr std::int32_t DISPID_UNKNOWN = -1;

constexpr std::uint16_t DISPATCH_METHOD = 0x1;
constexpr std::uint16_t DISPATCH_PROPERTYGET = 0x2;
constexpr std::uint16_t DISPATCH_PROPERTYPUT = 0x4;

class IDispatch;
class ITypeInfo;

// An object passed or answered; it holds its own reference.
struct DispObject {
  ComPtr<IDispatch> object;
  friend bool operator==(const DispObject& a, const DispObject& b) { return a.object.Get() == b.object.Get(); }
};
// A 16-bit argument the callee may set; the caller keeps it for the call.
struct DispShortRef {
  std::int16_t* value = nullptr;
  friend bool operator==(const DispShortRef& a, const DispShortRef& b) { return a.value == b.value; }
};

// One argument or result of a late-bound call.
using DispValue = std::variant<std::monostate, std::int32_t, bool, double, std::u16string, DispObject,
                               std::vector<std::int16_t>, DispShortRef>;

class IDispatch : public IUnknown {
 public:
  static constexpr IID kIid{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  [[nodiscard]] virtual HRESULT GetTypeInfoCount(std::uint32_t* count) = 0;
  // info receives a reference.
  [[nodiscard]] virtual HRESULT GetTypeInfo(std::uint32_t index, ITypeInfo** info) = 0;
  [[nodiscard]] virtual HRESULT GetIDsOfNames(const std::vector<std::u16string>& names, std::int32_t* ids) = 0;
  // args in call order; result may be null.
  [[nodiscard]] virtual HRESULT Invoke(std::int32_t id, std::uint16_t flags, const std::vector<DispValue>& args,
                                       DispValue* result) = 0;

 protected:
  ~IDispatch() = default;
};

// Implementation flags of an implemented interface of a class.
constexpr std::int32_t IMPLTYPEFLAG_FDEFAULT = 0x1;
constexpr std::int32_t IMPLTYPEFLAG_FSOURCE = 0x2;

struct TypeAttr {
  IID guid{};
  std::uint16_t funcCount = 0;
  std::uint16_t implTypeCount = 0;
};

struct FuncDesc {
  std::int32_t memberId = DISPID_UNKNOWN;
  std::int16_t paramCount = 0;
};

class ITypeInfo : public IUnknown {
 public:
  static constexpr IID kIid{0x00020401, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  [[nodiscard]] virtual HRESULT GetTypeAttr(TypeAttr* out) = 0;
  [[nodiscard]] virtual HRESULT GetFuncDesc(std::uint32_t index, FuncDesc* out) = 0;
  // Up to max names of the member: its own name first, then its parameters'.
  [[nodiscard]] virtual HRESULT GetNames(std::int32_t memberId, std::uint32_t max, std::vector<std::u16string>* out) = 0;
  [[nodiscard]] virtual HRESULT GetImplTypeFlags(std::uint32_t index, std::int32_t* flags) = 0;
  [[nodiscard]] virtual HRESULT GetRefTypeOfImplType(std::uint32_t index, std::uint32_t* href) = 0;
  // out receives a reference.
  [[nodiscard]] virtual HRESULT GetRefTypeInfo(std::uint32_t href, ITypeInfo** out) = 0;

 protected:
  ~ITypeInfo() = default;
};

class IProvideClassInfo : public IUnknown {
 public:
  static constexpr IID kIid{0xB196B283, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
  // The class's type information, with a reference.
  [[nodiscard]] virtual HRESULT GetClassInfo(ITypeInfo** out) = 0;

 protected:
  ~IProvideClassInfo() = default;
};

class IPropertyNotifySink : public IUnknown {
 public:
  static constexpr IID kIid{0x9BFBBC02, 0xEFF1, 0x101A, {0x84, 0xED, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
  [[nodiscard]] virtual HRESULT OnChanged(std::int32_t id) = 0;
  // S_OK lets the edit go on, S_FALSE refuses it.
  [[nodiscard]] virtual HRESULT OnRequestEdit(std::int32_t id) = 0;

 protected:
  ~IPropertyNotifySink() = default;
};

class IConnectionPoint : public IUnknown {
 public:
  static constexpr IID kIid{0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
  [[nodiscard]] virtual HRESULT GetConnectionInterface(IID* out) = 0;
  // The sink is queried for the connection's interface; CONNECT_E_CANNOTCONNECT when it has none.
  [[nodiscard]] virtual HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) = 0;
  [[nodiscard]] virtual HRESULT Unadvise(std::uint32_t cookie) = 0;

 protected:
  ~IConnectionPoint() = default;
};

class IConnectionPointContainer : public IUnknown {
 public:
  static constexpr IID kIid{0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
  // point receives a reference; CONNECT_E_NOCONNECTION when the object has none for iid.
  [[nodiscard]] virtual HRESULT FindConnectionPoint(const IID& iid, IConnectionPoint** point) = 0;

 protected:
  ~IConnectionPointContainer() = default;
};

// A connection point an object keeps for one outgoing interface: it holds
// the sinks advised on it, each by the interface the connection names.
class ConnectionPointSinks {
 public:
  explicit ConnectionPointSinks(const IID& iid) : iid_(iid) {}
  ~ConnectionPointSinks();
  ConnectionPointSinks(const ConnectionPointSinks&) = delete;
  ConnectionPointSinks& operator=(const ConnectionPointSinks&) = delete;

  [[nodiscard]] const IID& Iid() const { return iid_; }
  [[nodiscard]] HRESULT Advise(IUnknown* sink, std::uint32_t* cookie);
  [[nodiscard]] HRESULT Unadvise(std::uint32_t cookie);
  // The advised sinks, each as the connection's interface.
  [[nodiscard]] std::vector<IUnknown*> Sinks() const;
  [[nodiscard]] std::size_t Count() const { return sinks_.size(); }

 private:
  IID iid_;
  std::map<std::uint32_t, IUnknown*> sinks_;
  std::uint32_t last_ = 0;
};

}  // namespace mavo::platform
