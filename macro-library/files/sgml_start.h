#pragma once
// The start of the program on an SGML document: a window made or taken
// over, the SGML project started, the report target registered, the document
// preloaded by the editor's SGML object (and its DTD opened when the
// document names one), the window closed again when the start fails.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

struct SgmlStartRequest;

// The preload's low bits: what follows it.
inline constexpr std::int32_t kSgmlPreloadReady = 0;
inline constexpr std::int32_t kSgmlPreloadOpenDtd = 1;
inline constexpr std::int32_t kSgmlPreloadNewDocument = 2;

// True when the document is ready in its window.
[[nodiscard]] bool SgmlProjectStart(const SgmlStartRequest& request);
// flag set: the number of windows now; else -1.
void SetSgmlWindowBaseline(std::int32_t flag);
[[nodiscard]] std::int32_t SgmlWindowBaseline();
void ResetSgmlStartForTests();

// Binds the start to the command line's SGML options.
void BindSgmlStartServices();

}  // namespace mavo::mavolib
