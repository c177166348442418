// The resident application's icon messages, the named event a closed
// document signals, and the system window, as macros and the library's own
// start-up work reach them. The system window is shown by the menu-file
// update, whose room is not built yet: the test calls the library's own
// show and close (showSystemWindow, closeSystemWindow).

#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <cairo.h>

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

#include "host/tests/journal_lines.h"
#include "host/tests/library_symbols.h"
#include "host/tests/macro_script_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/graphics/tests/png_ink.h"
#include "platform/system/named_events.h"
#include "platform/text/codepage.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

struct SystemWindowHooks {
  testing::LoadedLibrary library;
  void (*show)(std::string_view) = nullptr;
  void (*close)() = nullptr;
  bool Open() {
    return library.Open() &&
           library.Find(show, "_ZN4mavo7mavolib16ShowSystemWindowESt17basic_string_viewIcSt11char_traitsIcEE") &&
           library.Find(close, "_ZN4mavo7mavolib17CloseSystemWindowEv");
  }
};

SystemWindowHooks& WindowHooks() {
  static SystemWindowHooks hooks;
  return hooks;
}

// showSystemWindow(text): the text (UTF-8 here) in the system code page.
int ShowSystemWindowHook(lua_State* L) {
  WindowHooks().show(platform::UnicodeToAnsi(platform::Utf8ToUtf16(luaL_checkstring(L, 1))));
  return 0;
}
int CloseSystemWindowHook(lua_State*) {
  WindowHooks().close();
  return 0;
}

// The pixel at (x, y) of a PNG as 0xRRGGBB, or -1.
long PngPixel(const std::string& path, int x, int y) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  long pixel = -1;
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(image) &&
      y < cairo_image_surface_get_height(image)) {
    cairo_surface_flush(image);
    const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    pixel = static_cast<long>(reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF);
  }
  cairo_surface_destroy(image);
  return pixel;
}

class ScriptStationary : public MacroScriptTest {
 protected:
  void SetUp() override {
    MacroScriptTest::SetUp();
    ASSERT_TRUE(WindowHooks().Open());
  }
  void TearDown() override {
    WindowHooks().close();
    WindowHooks().library.Close();
    MacroScriptTest::TearDown();
  }
  std::string RunStationary(const std::string& body) {
    return Run("FOLDER = '" + Folder() + "'\n" + std::string(testing::kMacroScriptHelpers) + testing::kJournalLines + body,
               "stationary", [](lua_State* L) {
                 lua_pushcfunction(L, ShowSystemWindowHook);
                 lua_setglobal(L, "showSystemWindow");
                 lua_pushcfunction(L, CloseSystemWindowHook);
                 lua_setglobal(L, "closeSystemWindow");
               });
  }
};

// ---- The icon's messages -----------------------------------------------------------

TEST_F(ScriptStationary, TheIconsDoubleClickStartsTheProgramAgainAndOtherCodesDoNothing) {
  const std::string out = RunStationary(
      "mark()\n"
      "for _, code in ipairs({0, 512, 514, 516, 1000}) do EVENT_STATIONARYMSG(code, 10, 20) end\n"
      "out('[' .. lines() .. ']')\n"
      "mark(); EVENT_STATIONARYMSG(515, 10, 20); out(lines('^System '))\n"
      // A left click tracks the icon's menu above the point: without recent
      // files two rows of 12 + 4 pixels and the frame's 6.
      "function GetSystemVersion() return 4.0 end\n"
      "mark(); out(err(EVENT_STATIONARYMSG, 513, 10, 20), lines('TrackPopup'), MenuBars('StatOnLeftClick').Menus.Count)\n");
  EXPECT_EQ(out, "[]\nSystem Mavo.exe /Exist\nok nil\tMenuBar StatOnLeftClick.TrackPopup 1,2,10,-18\t2\n");
}

// ---- The named event of a closed document -------------------------------------------

TEST_F(ScriptStationary, AClosedDocumentsPathSignalsTheEventNamedWithSlashes) {
  // "表" ends in the byte of a backslash in the system code page: only the
  // backslash characters become slashes.
  platform::NamedEvent closed(platform::UnicodeToAnsi(u"C:/文書/表計算/報告.omd"));
  platform::NamedEvent plain(platform::UnicodeToAnsi(u"report.omd"));
  platform::NamedEvent untouched(platform::UnicodeToAnsi(u"C:/文書/ほかの文書.omd"));
  const std::string longest = "C:/" + std::string(508, 'a');
  const std::string tooLong = longest + "b";
  platform::NamedEvent atLimit(longest);
  platform::NamedEvent pastLimit(tooLong);
  ASSERT_TRUE(closed.IsOpen() && plain.IsOpen() && untouched.IsOpen() && atLimit.IsOpen() && pastLimit.IsOpen());
  std::atomic<bool> seen{false};
  std::thread waiter([&] { seen = closed.Wait(20000); });
  const std::string out = RunStationary(
      "APLIB_KEBINFORMCLOSEDOCUMENT('C:\\\\文書\\\\表計算\\\\報告.omd')\n"
      "APLIB_KEBINFORMCLOSEDOCUMENT('report.omd')\n"
      "APLIB_KEBINFORMCLOSEDOCUMENT('C:\\\\どこにもない.omd')\n"
      "APLIB_KEBINFORMCLOSEDOCUMENT('C:\\\\" + std::string(508, 'a') + "')\n"
      "APLIB_KEBINFORMCLOSEDOCUMENT('C:\\\\" + std::string(508, 'a') + "b')\n"
      "out('told')\n");
  waiter.join();
  EXPECT_EQ(out, "told\n");
  EXPECT_TRUE(seen);
  EXPECT_TRUE(plain.Wait(0));
  EXPECT_TRUE(atLimit.Wait(0));
  EXPECT_FALSE(pastLimit.Wait(0));
  EXPECT_FALSE(untouched.Wait(0));
  EXPECT_FALSE(closed.Wait(0));  // set once, taken once
}

// Names are escaped into the system's own prefix: no other program's
// semaphore can be named, whatever the path holds.
TEST(NamedEventNames, EveryNameLivesUnderTheSystemsPrefix) {
  const std::string cases[] = {"report.omd", "../../dev/shm/x", "/etc/passwd", std::string(600, 'z'), ""};
  for (const std::string& name : cases) {
    const std::string object = platform::NamedEventObjectName(name);
    EXPECT_EQ(object.rfind("/mavo-event-", 0), 0u) << name;
    EXPECT_EQ(object.find('/', 1), std::string::npos) << name;
    EXPECT_LE(object.size(), 250u) << name;
  }
  EXPECT_NE(platform::NamedEventObjectName(std::string(600, 'z')), platform::NamedEventObjectName(std::string(601, 'z')));
  EXPECT_FALSE(platform::SignalNamedEvent("no such event, nobody waits"));
}

// ---- The system window ------------------------------------------------------------------

TEST_F(ScriptStationary, AnEmptySystemWindowIsTwoCharactersWideCentredAndWhite) {
  const std::string png = Folder() + "/empty.png";
  const std::string out = RunStationary(
      "showSystemWindow('')\n"
      "out(SystemWindowImage('" + png + "'))\n");
  // The face's average width 6 and height 12 at 12 logical units: 12 wide,
  // 15 + 24 high, centred on the 1024 by 768 screen.
  EXPECT_EQ(out, "506 364 12 39\n");
  const platform::testing::PngInk ink = platform::testing::ReadPngInk(png);
  EXPECT_EQ(ink.width, 12);
  EXPECT_EQ(ink.height, 39);
  EXPECT_EQ(ink.pixels, 0);
  EXPECT_EQ(PngPixel(png, 0, 0), 0xFFFFFF);
  EXPECT_EQ(PngPixel(png, 11, 38), 0xFFFFFF);
}

// The width counts the text's bytes in the system code page; the text is
// drawn black, centred in the inset area.
TEST_F(ScriptStationary, TheSystemWindowShowsItsTextBlackOnWhiteCentred) {
  const std::string png = Folder() + "/text.png";
  const std::string out = RunStationary(
      "showSystemWindow('メニューを更新しています')\n"
      "out(SystemWindowImage('" + png + "'))\n");
  // Twelve double-byte characters: 24 bytes, (24 + 2) x 6 wide.
  EXPECT_EQ(out, "434 364 156 39\n");
  const platform::testing::PngInk ink = platform::testing::ReadPngInk(png);
  ASSERT_GT(ink.pixels, 100);
  EXPECT_GE(ink.left, 5);
  EXPECT_LE(ink.right, 156 - 5);
  EXPECT_GE(ink.top, 11);
  EXPECT_LE(ink.bottom, 39 - 11 + 1);
  EXPECT_LE(std::abs(ink.left - (156 - ink.right)), 3);
  EXPECT_EQ(PngPixel(png, 1, 1), 0xFFFFFF);
}

TEST_F(ScriptStationary, ClosingTheSystemWindowDispelsTheWorkPlaceWithOrWithoutAWindow) {
  const std::string out = RunStationary(
      "mark(); closeSystemWindow(); out(lines('Dispel'), SystemWindowImage(''))\n"
      "showSystemWindow('起動しています'); showSystemWindow('更新しています')\n"
      "out(SystemWindowImage(''))\n"
      "mark(); closeSystemWindow(); out(lines('Dispel'), SystemWindowImage(''))\n");
  EXPECT_EQ(out, "WorkPlace.Dispel\tnil\n464 364 96 39\nWorkPlace.Dispel\tnil\n");
}

}  // namespace
}  // namespace mavo::host
