/*
 * Builds the collection for DroppedFiles out of the call's arguments and gives an empty function
 * for any other name.
 */
#include "host/script/drop_files.h"

#include <memory>
#include <string>
#include <vector>

#include "host/script/host_object.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::host {

using namespace platform;

MacroGlobalFunction DropFunction(std::u16string_view name) {
  if (!UvraSameName(name, u"DroppedFiles")) return {};
  return [](MacroArgFrame& args, MacroValueRecord& r) {
    // Shared with both members below, because the collection is read after this call has returned;
    // the paths are copies, so the arguments need not last.
    auto paths = std::make_shared<std::vector<std::u16string>>();
    for (std::uint32_t i = 0; i < args.count; ++i) paths->push_back(HostText(HostArg(args, i)));
    Held<HostObject> files = Make<HostObject>();
    // An index outside 1..Count is refused as a collection refuses it.
    files->SetDefault([paths](std::uint32_t, MacroArgFrame& a, MacroValueRecord& got) {
      const std::int32_t i = HostLong(HostArg(a, 0));
      // The test against 1 comes first, so a negative index never reaches the unsigned cast; of
      // three paths, index 3 is the last.
      if (i < 1 || static_cast<std::size_t>(i) > paths->size()) MacroRaise(DISP_E_BADINDEX);
      SetHostText(got, (*paths)[static_cast<std::size_t>(i - 1)]);
    });
    files->AddProperty(u"Count", [paths](std::uint32_t, MacroArgFrame&, MacroValueRecord& got) {
      SetHostLong(got, static_cast<std::int32_t>(paths->size()));
    });
    SetHostObject(r, files.get());
  };
}

}  // namespace mavo::host
