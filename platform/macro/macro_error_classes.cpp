#include "platform/macro/macro_error_classes.h"

#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::platform {

namespace {

constexpr MacroErrorClass kGeneral{0, u"RuntimeError"};
constexpr MacroErrorClass kElement{kMacroNoClassIndex, u"ElementError"};
// The classes the object errors select by index.
constexpr MacroErrorClass kIndexed[] = {
    {2, u"ArgumentError"},   {4, u"PermissionError"}, {5, u"ResourceError"}, {6, u"ObjectError"},
    {7, u"StateError"},      {9, u"OperationError"},  {11, u"CancelError"},
};
// Classes the macro engine's collections raise, reached by name only: no
// macro of the name, a name already taken, source that cannot run; and the
// host's file failures: a file another process holds, a file or path that is
// not there, a file that cannot be read or written, a medium that failed.
constexpr MacroErrorClass kNamed[] = {
    {kMacroNoClassIndex, u"SearchError"}, {kMacroNoClassIndex, u"ConstraintError"},
    {kMacroNoClassIndex, u"SyntaxError"}, {kMacroNoClassIndex, u"BusyError"},
    {kMacroNoClassIndex, u"NotFoundError"}, {kMacroNoClassIndex, u"FileError"},
    {kMacroNoClassIndex, u"DiskError"},
};

}  // namespace

const MacroErrorClass* MacroErrorClassByIndex(std::int32_t index) {
  for (const MacroErrorClass& c : kIndexed) {
    if (c.index == index) return &c;
  }
  return nullptr;
}

const MacroErrorClass* MacroErrorClassByName(std::u16string_view name) {
  if (UvraSameName(name, kGeneral.name)) return &kGeneral;
  if (UvraSameName(name, kElement.name)) return &kElement;
  for (const MacroErrorClass& c : kIndexed) {
    if (UvraSameName(name, c.name)) return &c;
  }
  for (const MacroErrorClass& c : kNamed) {
    if (UvraSameName(name, c.name)) return &c;
  }
  return nullptr;
}

const MacroErrorClass& MacroElementErrorClass() { return kElement; }

const MacroErrorClass& MacroErrorClassOfCode(HRESULT code) {
  switch (code) {
    case DISP_E_BADINDEX: return kElement;
    case DISP_E_TYPEMISMATCH:
    case DISP_E_OVERFLOW:
    case DISP_E_BADPARAMCOUNT:
    case DISP_E_PARAMNOTOPTIONAL:
    case DISP_E_PARAMNOTFOUND:
    case E_INVALIDARG: return *MacroErrorClassByIndex(2);
    default: return kGeneral;
  }
}

void MacroRaiseStandardError(std::uint32_t number) {
  switch (number) {
    case kMacroErrorWrongArgumentCount: MacroRaiseInClass(*MacroErrorClassByIndex(2), DISP_E_BADPARAMCOUNT);
    case kMacroErrorInvalidArgumentValue: MacroRaiseInClass(*MacroErrorClassByIndex(2), kMacroErrorOutOfRange);
    default: MacroRaiseInClass(kGeneral, E_INVALIDARG);
  }
}

}  // namespace mavo::platform
