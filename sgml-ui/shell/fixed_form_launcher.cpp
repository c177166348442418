/*
 * Makes a fixed-form tool for one edit and turns its outcome into 1 or 0.
 */
#include "sgml-ui/shell/fixed_form_launcher.h"

#include <new>

#include "sgml-ui/fixedform/fixed_form_tool.h"
#include "sgml-ui/shell/sgml_ui.h"

namespace mavo::sgml {

std::int32_t CFixedFormLauncher::Edit(const std::u16string& fullPath) {
  auto* tool = new (std::nothrow) CFdDSFTool(owner_ ? owner_->Library() : nullptr);
  if (!tool) return 0;
  const bool done = tool->Edit(fullPath);
  // The outcome is already in done, since this may destroy the tool.
  tool->Release();
  return done ? 1 : 0;
}

}  // namespace mavo::sgml
