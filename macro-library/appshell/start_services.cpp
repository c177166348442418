/*
 * Carries out three services on behalf of the start: handing a report target to the active
 * document, posting a report message to outside windows, and printing the active document. The
 * document is looked up anew through the host's global on each call, so nothing is kept between
 * calls. Failures come back in different ways: the first two answer a value, while printing shows
 * a message and returns nothing.
 */
#include "macro-library/appshell/start_services.h"

#include <string_view>

#include "editor-control/automation/document_report_interface.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "platform/com/result.h"
#include "platform/com/unknown.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/uvra_object.h"
#include "platform/text/codepage.h"
#include "platform/window/registered_messages.h"
#include "platform/window/window_system.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char kReportMessageName[] = "OVReportMessage";

// PrintOut's sixteen arguments: all pages once, in the foreground.
constexpr std::int32_t kFirstPage = 1;
constexpr std::int32_t kLastPage = 10000;
constexpr std::int32_t kCopies = 1;
constexpr std::int32_t kFirstRecord = 1;
constexpr std::int32_t kLastRecord = 10000;

// Upper-cases one UTF-16 unit at a time, so titles match only at equal length; the size test also
// keeps b[i] in range.
bool SameTitle(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (platform::ToUpperUnit(a[i]) != platform::ToUpperUnit(b[i])) return false;
  }
  return true;
}

// Whether the first page decoration is placed (its position not 0).
std::int32_t PageNumberAdded(IUvraObject* setup) {
  MacroObjectRef decosHolder, decoHolder;
  IUvraObject* decos = GetObjectProperty(setup, u"__PageDecos", decosHolder);
  MacroValue first;
  // The index is 0 for the first decoration, whereas ForEachHostItem counts its collections from
  // 1.
  static_cast<void>(CallMethodByName(decos, u"Item", &first, {MacroCallArg::Long(0)}));
  return GetLongProperty(TakeObject(first, decoHolder), u"__Position") != 0 ? 1 : 0;
}

}  // namespace

bool SetDocumentReportTarget(std::uint32_t flags, const std::u16string& target, std::int32_t id) {
  MacroObjectRef document;
  IUvraObject* host = TakeGlobalObject(kHostDocument, document);
  if (!host) return true;
  void* part = nullptr;
  if (platform::Failed(host->QueryInterface(ovmavo::IDocumentReport::kIid, &part)) || !part) return true;
  auto* report = static_cast<ovmavo::IDocumentReport*>(part);
  const platform::HRESULT hr = report->SetReportTarget(target.c_str(), id, flags);
  // QueryInterface gave a reference of its own, which the document holder does not cover, so it is
  // released here whether or not the target was accepted.
  report->Release();
  return !platform::Failed(hr);
}

std::int32_t BroadcastReportMessage(const std::u16string& target, std::uintptr_t value, std::intptr_t data) {
  const std::uint32_t message = platform::RegisterWindowMessage(kReportMessageName);
  if (target.empty()) return 0;
  // 1 says only that a target was named. It is also the answer when the message could not be
  // registered or no window has the title.
  if (message == 0) return 1;
  // Posted, never sent: the receiving process is not waited for.
  platform::EnumWindows([&](platform::HWND window) {
    if (SameTitle(platform::GetWindowText(window), target)) {
      static_cast<void>(platform::PostMessage(window, message, value, data));
    }
    // Going on after a match lets several windows with the same title each get the message.
    return true;
  });
  return 1;
}

void PrintActiveDocument() {
  MacroObjectRef document, setupHolder;
  IUvraObject* doc = TakeGlobalObject(kHostDocument, document);
  IUvraObject* setup = GetObjectProperty(doc, u"PageSetup", setupHolder);
  // Comes before the reads of the decoration and the start number, which take their values from
  // the setup object as this call leaves it.
  static_cast<void>(CallMethodByName(setup, u"__Initialize", nullptr));
  const std::int32_t addPageNumber = PageNumberAdded(setup);
  const std::int32_t startPage = GetLongProperty(setup, u"__StartPageNumber");
  MacroValue code;
  // The arguments go by position, so none may be dropped or moved. With a start number of 5 and a
  // placed decoration the list is 1, 10000, 1, 0, 5, 1, four zeros, 1, 10000 and four zeros.
  static_cast<void>(CallMethodByName(
      doc, u"PrintOut", &code,
      {MacroCallArg::Long(kFirstPage), MacroCallArg::Long(kLastPage), MacroCallArg::Long(kCopies),
       MacroCallArg::Long(0), MacroCallArg::Long(startPage), MacroCallArg::Long(addPageNumber), MacroCallArg::Long(0),
       MacroCallArg::Long(0), MacroCallArg::Long(0), MacroCallArg::Long(0), MacroCallArg::Long(kFirstRecord),
       MacroCallArg::Long(kLastRecord), MacroCallArg::Long(0), MacroCallArg::Long(0), MacroCallArg::Long(0),
       MacroCallArg::Long(0)}));
  // A call that leaves the result empty counts as success; otherwise the result is read as a
  // message number, with 0 for no failure.
  const std::int32_t failed = code.Type() == platform::kMacroEmpty ? 0 : code.ToLong();
  if (failed != 0) static_cast<void>(ShowLibraryMessage(failed));
}

}  // namespace mavo::mavolib
