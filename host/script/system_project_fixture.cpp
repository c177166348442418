#include "host/script/system_project_fixture.h"

#include "host/script/host_object.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::host {

using namespace platform;

namespace {

struct Bar {
  const char16_t* name;
  bool visible, fixed;
};
// The tool bars the system ships: the standard one shown and fixed, the
// format bar shown, the drawing and graph bars hidden.
constexpr Bar kToolBars[] = {
    {u"標準", true, true}, {u"書式", true, false}, {u"描画", false, false}, {u"グラフ", false, false}};
constexpr const char16_t* kMenuBars[] = {u"メインメニュー", u"NoMDIChildMenu"};
constexpr char16_t kStatus[] = u"1,標準,1,0,0;2,書式,1,0,1";

struct Definition {
  const char16_t* name;
  const char16_t* text;
};
// Tool bars: the caption, the settings line, then kind, name, width,
// height and values per control. Menu bars: depth, type, caption, name,
// command, command type, message, checked, enabled, break, tag, help
// context, demand load per entry.
constexpr Definition kDefinitions[] = {
    {u"標準", u"標準\n@\tButtonWidth=i27;\tButtonHeight=i26;\tHIntMode=i1;\n"
             u"BUTTON\tTB_Open\t24\t22\tICONNAME=開く\tTAGNUMBER=193\n"
             u"BUTTON\tTB_Copy\t24\t22\tICONNAME=コピー\tTAGNUMBER=10\n"
             u"BUTTON\tTB_Paste\t24\t22\tICONNAME=貼り付け\tTAGNUMBER=20\n"},
    {u"書式", u"書式\n@\tButtonWidth=i27;\tButtonHeight=i26;\tHIntMode=i1;\n"
             u"COMBO\tFontName\t120\t22\tTAGNUMBER=221\n"
             u"BUTTON\tTB_Repeat\t24\t22\tICONNAME=繰り返し\tTAGNUMBER=701\n"},
    {u"描画", u"描画\n@\tButtonWidth=i27;\tButtonHeight=i26;\n"
             u"BUTTON\t線幅\t24\t22\tICONNAME=線幅\nBUTTON\t矢印\t24\t22\tICONNAME=矢印\n"},
    {u"グラフ", u"グラフ\n@\nBUTTON\t棒グラフ\t24\t22\n"},
    {u"メインメニュー", u"0\t2\tファイル(&F)\tFile\t\t1\t\t0\t1\t0\t\t0\t0\n"
                     u"1\t1\t開く(&O)...\tFileOpen\tFileOpen\t1\t文書を開きます\t0\t1\t0\t\t0\t0\n"
                     u"1\t1\t終了(&X)\tExit\tExit\t1\t終了します\t0\t1\t0\t\t0\t0\n"
                     u"0\t2\t編集(&E)\tEdit\t\t1\t\t0\t1\t0\t\t0\t0\n"
                     u"1\t1\tコピー(&C)\tCopy\tCopy\t1\t範囲をコピーします\t0\t1\t0\t\t0\t0\n"},
    {u"NoMDIChildMenu", u"0\t2\tファイル(&F)\tFile\t\t1\t\t0\t1\t0\t\t0\t0\n"},
    {u"グラフメニュー", u"0\t2\t編集(&E)\tEdit\t\t1\t\t0\t1\t0\t\t0\t0\n"
                     u"1\t1\tコピー(&C)\tCopy\tCopy\t1\t\t0\t1\t0\t\t0\t0\n"
                     u"0\t2\tグラフ(&G)\tGraph\t\t1\t\t0\t1\t0\t\t0\t0\n"},
    {u"ToolBars", u"-- the tool bars' macros\n"},
    {u"Tbstd", u"-- the standard buttons' macros\n"},
};

MacroValueRecord& Slot(MacroValueRecord& array, const char16_t* key) { return *MacroArraySlotByKey(array, key); }

void MakeArray(MacroValueRecord& value) {
  MacroResetValue(value);
  MacroMakeArray(value);
  value.tag = kTagArrayOwned;
}

}  // namespace

void SystemProjectCaption(MacroValueRecord& out) {
  MakeArray(out);
  SetHostText(Slot(out, u"CRT"), u"OV Mavo");
  SetHostText(Slot(out, u"Status"), kStatus);
  MacroValueRecord& bars = Slot(out, u"ToolBars");
  MakeArray(bars);
  std::int32_t n = 0;
  for (const Bar& b : kToolBars) {
    MacroValueRecord& entry = *MacroArraySlotByIndex(bars, ++n);
    MakeArray(entry);
    SetHostText(Slot(entry, u"Name"), b.name);
    SetHostBool(Slot(entry, u"Visible"), b.visible);
    SetHostBool(Slot(entry, u"Fixed"), b.fixed);
  }
  MacroValueRecord& menus = Slot(out, u"MenuBars");
  MakeArray(menus);
  n = 0;
  for (const char16_t* name : kMenuBars) {
    MacroValueRecord& entry = *MacroArraySlotByIndex(menus, ++n);
    MakeArray(entry);
    SetHostText(Slot(entry, u"Name"), name);
    SetHostLong(Slot(entry, u"Kind"), 1);
  }
}

std::u16string SystemElementDefinition(std::u16string_view name) {
  for (const Definition& d : kDefinitions) {
    if (UvraSameName(d.name, name)) return d.text;
  }
  return u"";
}

}  // namespace mavo::host
