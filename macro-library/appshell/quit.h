#pragma once
// Whether the application may quit, a document window may unload and the
// user may log off: every window asked, the active one first, and the reason
// of a refusal left in DocCloseResult. Nothing raises to the host.

namespace mavo::mavolib {

[[nodiscard]] bool IsApplicationModal();
[[nodiscard]] bool IsEscMenuOpen();

void BindQuitFunctions();

}  // namespace mavo::mavolib
