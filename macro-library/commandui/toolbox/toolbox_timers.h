#pragma once
// What the tool-box module serves the other rooms beyond its bars: the
// proofreading component's confirmation setting, the proofreading objects
// its commands keep until the library unloads, and the SGML and summarizing
// search dialogs of the system's tool library.

#include <cstdint>
#include <vector>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// "SGMLDlgSearch"(flag, true) inside a hold of the tool library (kind 14).
void OpenSgmlSearchDialog(std::int32_t flag);
// "SummarizeDlgSearch"(flag1, flag2) inside the same hold.
void OpenSummarizeSearchDialog(std::int32_t flag1, std::int32_t flag2);

// The confirmation value: read from the registry first when mode is 1.
[[nodiscard]] std::int32_t GetKelmoConfirm(std::int32_t mode);
void SetKelmoConfirm(std::int32_t value);

// The three interfaces and the buffer the proofreading commands keep; each
// reference held is counted.
struct ProofreadingObjects {
  platform::IUvraObject* references[3] = {nullptr, nullptr, nullptr};
  std::vector<unsigned char> buffer;
};
[[nodiscard]] ProofreadingObjects& HeldProofreadingObjects();
// Each reference set is released and cleared, then the buffer freed.
void ReleaseProofreadingObjects();

// GETKELMOCONFIRM, and the search dialogs into the shell's slots.
void BindToolBoxTimerFunctions();
// The load-time values again, for a test that starts afresh.
void ResetToolBoxTimersForTests();

}  // namespace mavo::mavolib
