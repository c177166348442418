/*
 * Turns a kind and an error code into a message number and shows that message in a box with an OK
 * button. The macro functions and ShowSpellCheckError both go through the number functions, which
 * search the constant tables, and then through ShowNumber, which also handles a box that fails. No
 * state is kept between calls.
 */
#include "macro-library/editcommands/proofreading/kelmo_messages.h"

#include "editor-control/automation/macro_arg_list.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/proofreading/kelmo_message_tables.h"
#include "editor-control/automation/macro_value.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

// The module sits in the high word, 0x01030000, so a number found in a table is never 0 and 0 is
// free to mean unlisted.
constexpr std::uint32_t kMessageModule = 0x0103u << 16;
constexpr std::int32_t kButtonSetOk = 1;

// The size is deduced from the table, so rows can be added without a change here.
template <std::size_t N>
std::uint32_t Lookup(const std::array<ErrorCodeMessage, N>& table, std::int32_t code) {
  for (const ErrorCodeMessage& row : table) {
    if (row.code == code) return kMessageModule | row.message;
  }
  return 0;
}

// A runtime error from the box ends here: the macro's last error is cleared, the window error is
// shown instead, and the caller gets 0 rather than an exception. An unlisted code also arrives
// here, as number 0.
std::int32_t ShowNumber(std::uint32_t number) {
  try {
    return ShowErrorMessage(number, nullptr, kButtonSetOk, false);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
    return 0;
  }
}

void KelmoErrorMessage(MacroArgList& args, MacroValue& result) {
  const std::int32_t answer = ShowNumber(KelmoErrorMessageNumber(ArgLongOr(args, 0), ArgLongOr(args, 1)));
  result.Reset();
  result.SetLong(answer);
}

void SpellCheckErrorMessage(MacroArgList& args, MacroValue& result) {
  const std::int32_t answer = ShowSpellCheckError(ArgLongOr(args, 0), ArgLongOr(args, 1));
  result.Reset();
  result.SetLong(answer);
}

}  // namespace

// Kind 0 tries its own table first: code 255 gives 0x01031F56 there, while code 46 is found only
// in the second, as 0x01031F9A.
std::uint32_t KelmoErrorMessageNumber(std::int32_t kind, std::int32_t code) {
  if (kind == 0) {
    if (const std::uint32_t n = Lookup(kKelmoKind0Messages, code)) return n;
    return Lookup(kKelmoKind1Messages, code);
  }
  return kind == 1 ? Lookup(kKelmoKind1Messages, code) : 0;
}

// The same order over the spell checker's tables: kind 0 with code 1 gives 0x01032066, kind 1 with
// code 1 gives 0x0103201A.
std::uint32_t SpellCheckErrorMessageNumber(std::int32_t kind, std::int32_t code) {
  if (kind == 0) {
    if (const std::uint32_t n = Lookup(kSpellKind0Messages, code)) return n;
    return Lookup(kSpellKind1Messages, code);
  }
  return kind == 1 ? Lookup(kSpellKind1Messages, code) : 0;
}

std::int32_t ShowSpellCheckError(std::int32_t kind, std::int32_t code) {
  return ShowNumber(SpellCheckErrorMessageNumber(kind, code));
}

void BindKelmoMessageFunctions() {
  static_cast<void>(BindLibraryFunction(u"KELMOERRORMESSAGE", &KelmoErrorMessage));
  static_cast<void>(BindLibraryFunction(u"SPELLCHECKERRORMESSAGE", &SpellCheckErrorMessage));
}

}  // namespace mavo::mavolib
