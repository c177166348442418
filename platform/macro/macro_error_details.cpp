#include "platform/macro/macro_error_details.h"

#include <optional>
#include <utility>

#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::platform {

namespace {

// The description of the error on its way up, with the code it went with:
// an error raised in between without one leaves it behind.
struct Pending {
  HRESULT code = S_OK;
  std::optional<MacroErrorDetails> details;
};

Pending& PendingDetails() {
  static Pending pending;
  return pending;
}

std::optional<MacroErrorDetails>& LastDetails() {
  static std::optional<MacroErrorDetails> last;
  return last;
}

MacroRaisedError& Raised() {
  static MacroRaisedError raised;
  return raised;
}

}  // namespace

const MacroRaisedError& MacroLatestRaisedError() { return Raised(); }

void MacroNoteRaised(HRESULT code, const MacroErrorClass* errorClass) {
  Raised() = {code, (errorClass ? *errorClass : MacroErrorClassOfCode(code)).name};
}

void MacroRaiseDescribed(const MacroErrorClass& errorClass, HRESULT code, MacroErrorDetails details) {
  PendingDetails() = {code, std::move(details)};
  MacroRaiseInClass(errorClass, code);
}

const MacroErrorDetails* MacroLastErrorDetails() { return LastDetails() ? &*LastDetails() : nullptr; }

const MacroErrorDetails* MacroCurrentErrorDetails(HRESULT code) {
  const Pending& pending = PendingDetails();
  if (Failed(code) && pending.details && pending.code == code) return &*pending.details;
  return LastDetails() ? &*LastDetails() : nullptr;
}

void MacroLatchErrorDetails(HRESULT code) {
  Pending& pending = PendingDetails();
  if (Failed(code) && pending.details && pending.code == code) {
    LastDetails() = std::move(pending.details);
  } else {
    LastDetails().reset();
  }
  pending = {};
}

void MacroForgetErrorDetails() {
  LastDetails().reset();
  Raised() = {};
  PendingDetails() = {};
}

}  // namespace mavo::platform
