/*
 * Grows a control's members on demand: looking up a name that is not there yet adds a property
 * under it, so that the caller gets a number it can invoke. Such a property writes a line on a
 * put, then hands the call to a stored value; a get leaves no line.
 */
#include "host/script/journal_control.h"

#include <memory>

#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

HostObject::Body StoredValueBody() {
  // The deleter resets the record first, as deleting it alone would not release its payload.
  auto value = std::shared_ptr<MacroValueRecord>(new MacroValueRecord{kTagEmpty, 0, {}}, [](MacroValueRecord* v) {
    MacroResetValue(*v);
    delete v;
  });
  return [value](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& result) {
    if (IsPut(flags)) {
      MacroResetValue(*value);
      MacroCopyValue(*value, HostPutValue(args));
      return;
    }
    SetHostCopy(result, *value);
  };
}

JournalControl::JournalControl(std::vector<std::string>& journal, std::string prefix)
    : journal_(journal), prefix_(std::move(prefix)) {}

std::int32_t JournalControl::MemberNumberOfName(const char16_t* name) {
  const std::int32_t known = HostObject::MemberNumberOfName(name);
  if (known != kNoMember || !name || !*name) return known;
  HostObject::Body stored = StoredValueBody();
  const std::string shown = prefix_ + "." + Utf16ToUtf8(name);
  std::vector<std::string>* journal = &journal_;
  // The body holds the journal's address, so the journal must outlive this property.
  AddProperty(name, [stored, shown, journal](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (IsPut(flags)) journal->push_back(shown + "=" + Utf16ToUtf8(HostText(HostPutValue(args))));
    stored(flags, args, r);
  });
  return HostObject::MemberNumberOfName(name);
}

}  // namespace mavo::host
