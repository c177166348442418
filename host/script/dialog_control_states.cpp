/*
 * Gives headless dialog controls their scroll, check and shown state by adding members to a
 * HostObject. The state sits in shared values captured by the members themselves, so it lasts as
 * long as they do. Reading a property leaves no note; an accepted put or a method call does.
 */
#include "host/script/dialog_control_states.h"

#include "platform/com/result.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::host {

using namespace platform;

namespace {

constexpr std::int32_t kThirdState = 2;

}  // namespace

void AddListViewMembers(HostObject& list, std::shared_ptr<std::int32_t> focus, std::function<void(std::string)> note,
                        const std::string& who) {
  auto top = std::make_shared<std::int32_t>(1);
  list.AddMethod(u"Refresh", [note, who](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { note(who + ".Refresh"); });
  list.AddMethod(u"DisprangeToFocus", [focus, top, note, who](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    // Without a focused entry the top stays where it was: a call with focus 7 makes TopIndex 7,
    // and a later call with focus 0 leaves it at 7.
    if (*focus > 0) *top = *focus;
    note(who + ".DisprangeToFocus " + std::to_string(*top));
  });
  list.AddProperty(u"TopIndex", [top](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, *top); });
}

void AddCheckStateMembers(HostObject& box, std::function<void(std::string)> note, const std::string& who) {
  auto three = std::make_shared<bool>(false);
  auto value = std::make_shared<std::int32_t>(0);
  box.AddProperty(u"ThreeState", [three, value, note, who](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostBool(r, *three);
    *three = HostBool(HostPutValue(args));
    // A box made two-state again cannot stay in the third state.
    if (!*three && *value == kThirdState) *value = 0;
    note(who + ".ThreeState " + (*three ? "true" : "false"));
  });
  box.AddProperty(u"Value", [three, value, note, who](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostLong(r, *value);
    const MacroValueRecord& given = HostPutValue(args);
    std::int32_t v = MacroTypeOf(given.tag) == kMacroBool ? (HostBool(given) ? 1 : 0) : HostLong(given);
    // Tested before the store, so a refused put changes nothing and leaves no note; 2 is refused
    // while ThreeState is false.
    if (v < 0 || v > kThirdState || (v == kThirdState && !*three)) MacroRaise(E_INVALIDARG);
    *value = v;
    note(who + ".Value " + std::to_string(v));
  });
}

void AddShownStateMembers(HostObject& control, std::function<void(std::string)> note, const std::string& who) {
  for (const char16_t* name : {u"Enabled", u"Visible"}) {
    // A flag is made in each pass, so the two properties change independently. The noted name is
    // picked by first letter, so another name in this list would need that choice extended.
    auto on = std::make_shared<bool>(true);
    const std::string shown = who + "." + (name[0] == u'E' ? "Enabled" : "Visible");
    control.AddProperty(name, [on, note, shown](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
      if (!IsPut(flags)) return SetHostBool(r, *on);
      *on = HostBool(HostPutValue(args));
      note(shown + " " + (*on ? "true" : "false"));
    });
  }
}

}  // namespace mavo::host
