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

// An icon's picture stands as an address: each named icon asked for gets one
// of its own, and an added icon takes the address it is given.
constexpr std::int32_t kFirstAddress = 0x1000;

struct Icon {
  std::u16string name;
  std::int32_t address = 0;
};

struct IconTableState {
  std::u16string staticPath, userPath;
  bool staticOpen = false, userOpen = false;
  std::vector<Icon> icons;  // the index of an icon is its place, from 1
  std::int32_t nextAddress = kFirstAddress;

  Icon* Named(const std::u16string& name) {
    for (Icon& icon : icons) {
      if (!name.empty() && icon.name == name) return &icon;
    }
    return nullptr;
  }
  Icon* At(std::int32_t index) {
    return index >= 1 && index <= static_cast<std::int32_t>(icons.size()) ? &icons[static_cast<std::size_t>(index - 1)]
                                                                          : nullptr;
  }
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
  // AddIcon: a new empty icon, its index the answer. GetIconAddress(name):
  // the named icon's picture, 0 for a name the table does not hold.
  // SetIcon(index, address), SetIconName(index or name, text).
  table->AddMethod(u"AddIcon", [j, state](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    state->icons.push_back({});
    const auto index = static_cast<std::int32_t>(state->icons.size());
    j->push_back("IconTable.AddIcon " + std::to_string(index));
    SetHostLong(r, index);
  });
  table->AddMethod(u"GetIconAddress", [state](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const Icon* icon = state->Named(HostText(HostArg(a, 0)));
    SetHostLong(r, icon ? icon->address : 0);
  });
  // The test's own: DefineIcon(name), a static icon of the table with a
  // picture of its own.
  table->AddMethod(u"DefineIcon", [state](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    state->icons.push_back({HostText(HostArg(a, 0)), state->nextAddress++});
    SetHostLong(r, static_cast<std::int32_t>(state->icons.size()));
  });
  table->AddMethod(u"SetIcon", [j, state](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    Icon* icon = state->At(HostLong(HostArg(a, 0)));
    if (!icon) MacroRaise(E_INVALIDARG);
    icon->address = HostLong(HostArg(a, 1));
    j->push_back("IconTable.SetIcon " + std::to_string(HostLong(HostArg(a, 0))) + " " + std::to_string(icon->address));
  });
  table->AddMethod(u"SetIconName", [j, state](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    const MacroValueRecord& which = HostArg(a, 0);
    const bool byName = MacroTypeOf(which.tag) == kMacroString;
    Icon* icon = byName ? state->Named(HostText(which)) : state->At(HostLong(which));
    const std::u16string text = HostText(HostArg(a, 1));
    j->push_back("IconTable.SetIconName " + (byName ? Utf16ToUtf8(HostText(which)) : std::to_string(HostLong(which))) +
                 " " + Utf16ToUtf8(text));
    if (icon) icon->name = text;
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
