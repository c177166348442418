/*
 * Forwards the member call to the free DSF editor function.
 */
#include "sgml-ui/shell/edit_launcher.h"

#include "sgml-ui/dsf/dsf_edit_dialog.h"

namespace mavo::sgml {

std::int32_t CSGMLEditLauncher::RunDSFEditor(const std::u16string& registered, const std::u16string& fullPath,
                                             const std::u16string& doctype) {
  // Unqualified, the name would find this member and recurse.
  return sgml::RunDSFEditor(registered, fullPath, doctype);
}

}  // namespace mavo::sgml
