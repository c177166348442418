#include "host/script/icon_table_object.h"

#include <filesystem>
#include <memory>

#include "platform/com/result.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

struct IconTableState {
  std::u16string staticPath, userPath;
  bool staticOpen = false, userOpen = false;
};

}  // namespace

// OpenStaticIcon(path) and OpenUserIcon(path) answer whether the file is
// there; SaveAs(path) writes the user icons back (an empty path: where they
// were opened from) and is refused while none are open; CloseUserIcon lets
// them go; Close lets everything go. CurrentColor and CurrentSize are kept as given.
Held<HostObject> MakeIconTable(std::vector<std::string>& journal) {
  Held<HostObject> table = Make<HostObject>();
  auto state = std::make_shared<IconTableState>();
  std::vector<std::string>* j = &journal;
  const auto exists = [](const std::u16string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(Utf16ToUtf8(path), ec);
  };
  table->AddMethod(u"OpenStaticIcon", [j, state, exists](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    state->staticPath = HostText(HostArg(a, 0));
    state->staticOpen = exists(state->staticPath);
    j->push_back("IconTable.OpenStaticIcon " + Utf16ToUtf8(state->staticPath));
    SetHostBool(r, state->staticOpen);
  });
  table->AddMethod(u"OpenUserIcon", [j, state, exists](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    state->userPath = HostText(HostArg(a, 0));
    state->userOpen = true;
    j->push_back("IconTable.OpenUserIcon " + Utf16ToUtf8(state->userPath));
    SetHostBool(r, exists(state->userPath));
  });
  table->AddMethod(u"SaveAs", [j, state](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    std::u16string path = HostText(HostArg(a, 0));
    if (path.empty()) path = state->userPath;
    j->push_back("IconTable.SaveAs " + Utf16ToUtf8(path));
    if (!state->userOpen || path.empty()) MacroRaise(E_FAIL);
  });
  table->AddMethod(u"CloseUserIcon", [j, state](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    j->push_back("IconTable.CloseUserIcon");
    state->userOpen = false;
  });
  table->AddMethod(u"Close", [j, state](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    j->push_back("IconTable.Close");
    state->staticOpen = state->userOpen = false;
  });
  for (const char16_t* property : {u"CurrentColor", u"CurrentSize"}) {
    const std::string line = "IconTable." + Utf16ToUtf8(property) + "=";
    auto value = std::make_shared<std::int32_t>(0);
    table->AddProperty(property, [j, line, value](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord& r) {
      if (IsPut(flags)) {
        *value = HostLong(HostPutValue(a));
        j->push_back(line + std::to_string(*value));
        return;
      }
      SetHostLong(r, *value);
    });
  }
  return table;
}

}  // namespace mavo::host
