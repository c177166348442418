#pragma once
// Scripts that shape and apply the series dialog's tabs and run the chart
// data editor: the chart module registered, editChart() making a new chart
// the one being edited (as entering a chart frame caches it) and reachable
// as EditedChart, an empty clipboard and no held data editor sheet at the
// start and end of each case.
//
// Lua helpers: tab(name, controls): a dialog of those controls (check
// boxes, option buttons, edit values and texts, labels and buttons of their
// kinds by their names' stems, others plain), which is also its own tab's
// Control; shown(v): a value as text ('' for nil); joined(t): a list's
// elements joined by ','; shape(name, ...): what the global function of the
// name answers, element by element ("n=<count>" then "<kind>:<value>" with
// kind E empty, N number, T text), empty elements included; offerText(t):
// another program's text put on the clipboard.

#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/tests/library_symbols.h"
#include "host/tests/macro_script_fixture.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "platform/chart/chart_server.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_source.h"
#include "platform/com/module_loader.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/text/codepage.h"

namespace mavo::host::testing {

inline constexpr char kChartSeriesHelpers[] =
    "GPH_IS_CORVEL()\n"
    "local function kindOf(name)\n"
    "  if name:find('^CheckBox') then return 'OV.CheckBox.1' end\n"
    "  if name:find('OptionButton') then return 'OV.OptionButton.1' end\n"
    "  if name:find('^EditValue') then return 'OV.EditValue.1' end\n"
    "  if name:find('^EditText') then return 'OV.EditText.1' end\n"
    "  if name:find('^Static') then return 'OV.Label.1' end\n"
    "  if name:find('^CommandButton') then return 'OV.UnitButton.1' end\n"
    "  return ''\n"
    "end\n"
    "local tabs = 0\n"
    "local function tab(controls)\n"
    "  tabs = tabs + 1\n"
    "  local f = Dialogs:Add('系列タブ' .. tabs)\n"
    "  for _, name in ipairs(controls) do f:AddControl(name, kindOf(name)) end\n"
    "  return f\n"
    "end\n"
    "local function shown(v) if v == nil then return '' end return tostring(v) end\n"
    "local function joined(list)\n"
    "  if type(list) ~= 'table' then return shown(list) end\n"
    "  local t = {}\n"
    "  for i = 1, #list do t[#t + 1] = shown(list[i]) end\n"
    "  return table.concat(t, ',')\n"
    "end\n";

// A new chart put into the library's chart cache (held, in place of what
// it held), as entering a chart frame caches it, and made the global
// EditedChart; a Lua error when the chart module makes none.
inline int MakeEditedChart(lua_State* S, platform::IUnknown*& held) {
  platform::IUnknown* chart = nullptr;
  if (platform::Failed(platform::CreateObject(platform::chart::kChartProgId, platform::IID_IUnknown,
                                              reinterpret_cast<void**>(&chart)))) {
    return luaL_error(S, "no chart");
  }
  if (held) held->Release();
  held = chart;
  void* automation = nullptr;
  if (platform::Failed(chart->QueryInterface(platform::IID_IUvraObject, &automation))) {
    return luaL_error(S, "no chart object");
  }
  auto* object = static_cast<platform::IUvraObject*>(automation);
  static_cast<void>(platform::MacroApp().RemoveGlobal(u"EditedChart"));
  static_cast<void>(platform::MacroApp().AddGlobal(u"EditedChart", object));
  object->Release();
  return 0;
}

class ChartSeriesTest : public MacroScriptTest {
 protected:
  void SetUp() override {
    MacroScriptTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::chart::kModuleFileName),
              platform::S_OK);
    ASSERT_TRUE(library_.Open());
    ASSERT_TRUE(library_.Find(chartCache_, "_ZN4mavo7mavolib10ChartCacheEv"));
    ASSERT_TRUE(library_.Find(releaseSheet_, "_ZN4mavo7mavolib22ReleaseDataEditorSheetEv"));
    releaseSheet_();
    static_cast<void>(platform::OleSetClipboard(nullptr));
  }
  void TearDown() override {
    releaseSheet_();
    static_cast<void>(platform::OleSetClipboard(nullptr));
    platform::IUnknown*& held = chartCache_().object;
    if (held) held->Release();
    held = nullptr;
    static_cast<void>(platform::MacroApp().RemoveGlobal(u"EditedChart"));
    library_.Close();
    MacroScriptTest::TearDown();
  }

  std::string RunSeries(const std::string& body) {
    current_ = this;
    return Run("FOLDER = '" + Folder() + "'\n" + std::string(kMacroScriptHelpers) + kChartSeriesHelpers + body,
               "series", [](lua_State* L) {
                 lua_register(L, "editChart", &EditChart);
                 lua_register(L, "shape", &Shape);
                 lua_register(L, "offerText", &OfferText);
               });
  }

 private:
  static int EditChart(lua_State* S) { return MakeEditedChart(S, current_->chartCache_().object); }

  // shape(name, text...): the texts passed to the global function by name.
  static int Shape(lua_State* L) {
    const std::u16string name = platform::Utf8ToUtf16(luaL_checkstring(L, 1));
    std::vector<platform::MacroValueRecord> args(static_cast<std::size_t>(lua_gettop(L) - 1));
    for (std::size_t i = 0; i < args.size(); ++i) {
      platform::MacroSetEmpty(args[i]);
      const std::u16string text = platform::Utf8ToUtf16(luaL_checkstring(L, static_cast<int>(i) + 2));
      platform::MacroString* s = platform::MacroAllocString(static_cast<std::uint32_t>(text.size() + 1));
      for (std::size_t k = 0; k < text.size(); ++k) s->Chars()[k] = text[k];
      args[i].tag = platform::kTagStringOwned;
      args[i].payload.string = s;
    }
    platform::MacroValueRecord result;
    platform::MacroSetEmpty(result);
    const platform::HRESULT hr = platform::MacroCallGlobal(name, args.data(), args.size(), result);
    for (platform::MacroValueRecord& a : args) platform::MacroResetValue(a);
    if (platform::Failed(hr)) {
      platform::MacroClearLastError();
      return luaL_error(L, "call failed");
    }
    std::string out = "n=" + std::to_string(platform::MacroArrayCount(result));
    platform::MacroArrayVisit(result, [&](std::int32_t, std::u16string_view, const platform::MacroValueRecord& e) {
      switch (platform::MacroTypeOf(e.tag)) {
        case platform::kMacroEmpty: out += " E:"; break;
        case platform::kMacroString:
          out += " T:" + platform::Utf16ToUtf8(std::u16string_view(e.payload.string->Chars(), e.payload.string->Length()));
          break;
        default: {
          char buffer[32];
          std::snprintf(buffer, sizeof buffer, "%g", platform::MacroRoutinesFor(e.tag).toDouble(e));
          out += std::string(" N:") + buffer;
        }
      }
    });
    platform::MacroResetValue(result);
    lua_pushstring(L, out.c_str());
    return 1;
  }

  class TextOffer final : public platform::DataSource {};

  static int OfferText(lua_State* L) {
    platform::StgMedium medium;
    medium.tymed = platform::TYMED_HGLOBAL;
    for (const char16_t c : platform::Utf8ToUtf16(luaL_checkstring(L, 1))) {
      medium.global.push_back(static_cast<std::uint8_t>(c & 0xFF));
      medium.global.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    medium.global.insert(medium.global.end(), {0, 0});
    platform::ComPtr<TextOffer> offer;
    offer.Attach(new TextOffer);
    offer->CacheData(platform::CF_UNICODETEXT, std::move(medium));
    lua_pushboolean(L, platform::OleSetClipboard(offer.Get()) == platform::S_OK);
    return 1;
  }

  static inline ChartSeriesTest* current_ = nullptr;
  LoadedLibrary library_;
  mavolib::ChartObjectCache& (*chartCache_)() = nullptr;
  void (*releaseSheet_)() = nullptr;
};

}  // namespace mavo::host::testing
