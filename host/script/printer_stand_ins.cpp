/*
 * Adds members to two host objects whose data lives inside the lambdas. The print options are a
 * stored value wrapped so that a put is journalled before it is kept. The papers sit in one map
 * shared by the lookup and AddPaper.
 */
#include "host/script/printer_stand_ins.h"

#include <map>
#include <memory>

#include "host/script/journal_control.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

void AddPrinterSetupMembers(HostObject& printer, std::function<void(std::string)> note) {
  printer.AddProperty(u"NameList", StoredValueBody());
  HostObject::Body options = StoredValueBody();
  printer.AddProperty(u"xovPrintOptions", [options, note](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (IsPut(flags)) {
      std::string shown = "PrinterSetup.xovPrintOptions";
      const MacroValueRecord& given = HostPutValue(args);
      // An array is journalled entry by entry, so Copies = 2 gives "PrinterSetup.xovPrintOptions
      // Copies=2"; another value leaves just the property's name.
      if (MacroTypeOf(given.tag) == kMacroArray) {
        MacroArrayVisit(given, [&](std::int32_t, std::u16string_view key, const MacroValueRecord& v) {
          shown += " " + Utf16ToUtf8(std::u16string(key)) + "=" + Utf16ToUtf8(HostText(v));
        });
      }
      note(shown);
    }
    // Gets and puts both end in the stored body, so a get answers what was last put.
    options(flags, args, r);
  });
}

void AddPaperInformationMembers(HostObject& papers) {
  // Shared by the members' lambdas, so it lives as long as they do. Names are matched exactly,
  // letter case included.
  auto known = std::make_shared<std::map<std::u16string, Held<HostObject>>>();
  const auto item = [known](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const auto it = known->find(HostText(HostArg(args, 0)));
    if (it != known->end()) return SetHostObject(r, it->second.get());
    // An unknown paper answers as plain paper.
    Held<HostObject> plain = Make<HostObject>();
    // Made for this answer and not entered in the map, so a later AddPaper of the name takes
    // effect.
    for (const char16_t* name : {u"Type", u"HCount", u"VCount"}) {
      plain->AddProperty(name, [](std::uint32_t, MacroArgFrame&, MacroValueRecord& v) { SetHostLong(v, 0); });
    }
    SetHostObject(r, plain.get());
  };
  papers.SetDefault(item);
  papers.AddMethod(u"Item", item);
  papers.AddMethod(u"AddPaper", [known](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    Held<HostObject> paper = Make<HostObject>();
    // The numbers are read now and copied into the paper. Adding the name again replaces the map's
    // entry, while a paper object already handed out keeps its old numbers.
    const std::int32_t values[3] = {HostLong(HostArg(args, 1)), HostLong(HostArg(args, 2)), HostLong(HostArg(args, 3))};
    const char16_t* names[3] = {u"Type", u"HCount", u"VCount"};
    for (int i = 0; i < 3; ++i) {
      const std::int32_t n = values[i];
      paper->AddProperty(names[i], [n](std::uint32_t, MacroArgFrame&, MacroValueRecord& v) { SetHostLong(v, n); });
    }
    (*known)[HostText(HostArg(args, 0))] = paper;
  });
}

}  // namespace mavo::host
