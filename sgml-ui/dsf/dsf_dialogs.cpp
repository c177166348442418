#include "sgml-ui/dsf/dsf_dialogs.h"

namespace mavo::sgml {

const platform::DialogTemplate& DsfDialog(std::int32_t id) {
  const platform::DialogTemplate* found = platform::FindDialogTemplate(DsfDialogTemplates(), id);
  // every id the editor opens stands in its table (checked by its test)
  return found ? *found : DsfDialogTemplates().front();
}

}  // namespace mavo::sgml
