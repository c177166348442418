/*
 * Wraps the values of one event in a reference-counted object that a container's script can read
 * by position. The list is moved in when the object is made and is not changed afterwards; each
 * read converts one entry into the caller's result record.
 */
#include "editor-control/shell/ole/event_values_object.h"

#include <array>
#include <new>
#include <string>
#include <variant>

#include "editor-control/shell/core/vantor_control_module.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/document_utility/module_values.h"
#include "platform/storage/document_utility/named_member_object.h"

namespace mavo::ovmavo {

namespace {

using namespace platform;

constexpr std::int32_t kValueAt = 0;
constexpr std::int32_t kCount = 1;
constexpr std::array<docutil::MemberName, 1> kMembers{{{u"Count", 0}}};

void SetValue(MacroValueRecord& r, const DispValue& v) {
  // The record is emptied before the type is tested, so a value that matches no branch reads as
  // empty and nothing of the old content stays.
  MacroResetValue(r);
  if (const auto* n = std::get_if<std::int32_t>(&v)) {
    docutil::SetLong(r, *n);
  } else if (const auto* b = std::get_if<bool>(&v)) {
    docutil::SetBool(r, *b);
  } else if (const auto* d = std::get_if<double>(&v)) {
    r.tag = kTagDouble;
    r.payload.f64 = *d;
  } else if (const auto* t = std::get_if<std::u16string>(&v)) {
    docutil::SetText(r, *t);
  }
  // Objects and arrays of the event are not passed on: they read as empty.
}

class EventValuesObject final : public docutil::NamedMemberObject {
 public:
  explicit EventValuesObject(std::vector<DispValue> values)
      : NamedMemberObject(kMembers, CVantorControlModule::Lifetime()), values_(std::move(values)) {}

  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    if (member == kCount) {
      MacroResetValue(result);
      return docutil::SetLong(result, static_cast<std::int32_t>(values_.size()));
    }
    // An unknown member raises an error, whereas a position out of range is no error and just
    // reads as empty.
    if (member != kValueAt) MacroRaise(DISP_E_MEMBERNOTFOUND);
    const std::int32_t i = docutil::ArgLong(args, 0, 0);
    MacroResetValue(result);
    // The lower bound is tested first, so the subtraction never goes below 0: position 1 reads
    // values_[0].
    if (i >= 1 && static_cast<std::size_t>(i) <= values_.size()) SetValue(result, values_[static_cast<std::size_t>(i - 1)]);
  }

 private:
  // Private, so outside code cannot delete the object or put it on the stack; it has to go through
  // its reference count.
  ~EventValuesObject() override = default;
  std::vector<DispValue> values_;
};

}  // namespace

// The list is moved, not copied, so handing it over takes no second block of memory.
IUvraObject* MakeEventValuesObject(std::vector<DispValue> values) {
  return new (std::nothrow) EventValuesObject(std::move(values));
}

}  // namespace mavo::ovmavo
