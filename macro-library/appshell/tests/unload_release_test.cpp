// The objects the library keeps for reuse, made once through the macro
// engine and let go as the library object goes: after the release every
// slot is empty and each object has its reference back, and the next use
// makes a new one.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/backup_restore.h"
#include "macro-library/appshell/font_career.h"
#include "macro-library/appshell/unload_release.h"
#include "macro-library/commandui/album_objects.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_application.h"

namespace mavo::mavolib {
namespace {

using testing::FakeObject;
using namespace platform;

TEST(UnloadRelease, EveryCachedObjectIsLetGoAndItsSlotEmptied) {
  std::map<std::u16string, FakeObject> made;
  std::map<std::u16string, int> creations;
  FakeObject engine;
  engine.Add(u"CreateObject", [&](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    automation::MacroStringRef s;
    static_cast<automation::MacroArgList&>(a).GetArg(0)->ToString(s);
    const std::u16string progId(s.GetText(), s.GetLength());
    ++creations[progId];
    static_cast<automation::MacroValue&>(r).SetObject(&made[progId], automation::kObjectAddRef);
  });
  ASSERT_EQ(MacroApp().AddGlobal(u"MacroEngine", &engine), S_OK);
  FakeObject album;
  IUvraObject* career = GetFontCareerObject();
  IUvraObject* backups = GetBackupDirectoryObject();
  IUvraObject* utility = GetDocumentUtility();
  AlbumObject().Hold(&album);
  // Made once each, and three objects, not one slot shared.
  EXPECT_EQ(GetFontCareerObject(), career);
  EXPECT_NE(career, backups);
  EXPECT_NE(backups, utility);
  EXPECT_EQ(creations, (std::map<std::u16string, int>{
                           {u"OV.BackupDirectory.1", 1}, {u"OV.DocumentUtility.1", 1}, {u"OV.FontCareer", 1}}));
  for (auto& [progId, object] : made) EXPECT_EQ(object.refs, 2u);
  ReleaseCachedObjects();
  for (auto& [progId, object] : made) EXPECT_EQ(object.refs, 1u);
  EXPECT_EQ(album.refs, 1u);
  EXPECT_EQ(AlbumObject().Get(), nullptr);
  static_cast<void>(GetFontCareerObject());
  EXPECT_EQ(creations[u"OV.FontCareer"], 2) << "a new one after the release";
  ReleaseCachedObjects();
  static_cast<void>(MacroApp().RemoveGlobal(u"MacroEngine"));
}

}  // namespace
}  // namespace mavo::mavolib
