#pragma once
// What the chart module's objects share (internal to the module): members
// found by name only on the kinds of object that have them, and the values
// a put or an index hands over.

#include <cstddef>
#include <cstdint>

#include "platform/storage/document_utility/module_values.h"
#include "platform/storage/document_utility/named_member_object.h"

namespace mavo::platform::chart {

inline bool IsPut(std::uint32_t flags) { return (flags & (kInvokePut | kInvokePutRef)) != 0; }

inline const MacroValueRecord& PutValue(const MacroArgFrame& args) {
  if (args.count == 0) MacroRaise(DISP_E_BADPARAMCOUNT);
  return docutil::ArgValue(args, args.count - 1u);
}
inline std::int32_t PutLong(const MacroArgFrame& args) {
  const MacroValueRecord& v = PutValue(args);
  return MacroRoutinesFor(v.tag).toLong(v);
}
inline bool PutBool(const MacroArgFrame& args) {
  const MacroValueRecord& v = PutValue(args);
  return MacroRoutinesFor(v.tag).toBool(v);
}
inline double PutDouble(const MacroArgFrame& args) {
  const MacroValueRecord& v = PutValue(args);
  return MacroRoutinesFor(v.tag).toDouble(v);
}

// A made object as the member's answer; the answer holds the only reference.
inline void AnswerObject(MacroValueRecord& result, IUvraObject* object) {
  MacroResetValue(result);
  if (!object) MacroRaise(E_OUTOFMEMORY);
  object->ToValue(result);
  object->Release();
}

// An index from 1 that a script gave, as a position from 0 below count.
inline std::size_t Position(std::int32_t index, std::size_t count) {
  if (index < 1 || static_cast<std::size_t>(index) > count) MacroRaise(DISP_E_BADINDEX);
  return static_cast<std::size_t>(index - 1);
}

// An object whose kind has some members of its class's table: the others
// are unknown names on it.
class MemberSetObject : public docutil::NamedMemberObject {
 public:
  using NamedMemberObject::NamedMemberObject;

  std::int32_t MemberNumberOfName(const char16_t* name) override {
    const std::int32_t member = NamedMemberObject::MemberNumberOfName(name);
    if (member < 0) return member;
    return Has(member) ? member : -1;
  }
  HRESULT GetIDsOfNames(const IID&, const char16_t* const* names, std::uint32_t count, std::uint32_t,
                        std::int32_t* ids) override {
    if (!names || !ids) return E_POINTER;
    HRESULT hr = S_OK;
    for (std::uint32_t i = 0; i < count; ++i) {
      ids[i] = MemberNumberOfName(names[i]);
      if (ids[i] < 0) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
  }

 protected:
  ~MemberSetObject() override = default;
  // Whether this object's kind has the member (its number in the table).
  [[nodiscard]] virtual bool Has(std::int32_t member) const = 0;
};

}  // namespace mavo::platform::chart
