#pragma once
// One tool-box record of the merge table carried out on the host's live
// tool bar. The control collection only appends, so an insertion cuts the
// controls from its place to the end away (keeping their looks), appends the
// new control and puts the cut ones back; a gap record makes the next
// control start a group.

#include <cstdint>
#include <string>

namespace mavo::automation {
class MacroObjectRef;
}

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

class MergeRecord;

// 0; -1 when the bar does not exist or nothing applies.
std::int32_t ApplyToolBarMergeEntry(const MergeRecord& record, std::int32_t operation);
// kind 1 a command's control, 2 a macro button: 0 or -1.
std::int32_t AddToolControl(automation::MacroObjectRef& holder, platform::IUvraObject* bar, const std::u16string& name,
                            std::int32_t kind, bool setUp);
// How many controls of that name and tag (0 counted as 1) were removed.
std::int32_t RemoveControlsByName(platform::IUvraObject* controls, const std::u16string& name, std::int32_t tag);

}  // namespace mavo::mavolib
