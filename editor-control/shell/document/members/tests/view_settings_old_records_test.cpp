// The older document format keeps the view in three fixed records; a file
// read into a control gives its panes only the first record of each kind,
// and the next load counts again.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/views/old_view_records.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings_store.h"

namespace mavo::ovmavo {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint16_t Word(const Bytes& b, std::size_t i) { return static_cast<std::uint16_t>(b[2 * i] | (b[2 * i + 1] << 8)); }
void SetWord(Bytes& b, std::size_t i, std::uint16_t v) {
  b[2 * i] = static_cast<std::uint8_t>(v);
  b[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
}

class OldViewRecordsTest : public DocumentFileTest {
 protected:
  static CTileManager& Tiles(Editor& e) { return *e.Control().GetTileManager(); }
  static CViewSettingsStore& StoreOf(Editor& e) { return *e.Control().GetViewSettingsStore(); }
  static ViewSettings Current(Editor& e) {
    ViewSettings s;
    EXPECT_TRUE(StoreOf(e).GetCurrentSettings(s));
    return s;
  }
  static void Show(Editor& e, const ViewSettings& s) { StoreOf(e).ApplyToAllPanes(s, 0); }
  static Bytes Write(Editor& e, std::uint16_t tag, bool version4) {
    Bytes payload;
    EXPECT_TRUE(StoreOf(e).MakeOldRecord(tag, version4, payload)) << std::hex << tag;
    return payload;
  }
  // A load of the records into a control, shown as a loaded document is.
  static void Load(Editor& e, const std::vector<std::pair<std::uint16_t, Bytes>>& records, bool version4) {
    for (const auto& [tag, payload] : records) StoreOf(e).TakeOldRecord(tag, version4, payload);
    StoreOf(e).FinishLoad(1);
  }
  // Every pane and the manager's own settings.
  static std::vector<const ViewSettings*> Everywhere(Editor& e) {
    std::vector<const ViewSettings*> all{&Tiles(e).Settings()};
    for (std::size_t i = 0; Tiles(e).PaneAt(i); ++i) all.push_back(&Tiles(e).PaneAt(i)->Settings());
    return all;
  }
};

// Only the first record of each tag in a load counts.
TEST_F(OldViewRecordsTest, OnlyTheFirstRecordOfATagIsTaken) {
  Editor a(frame_);
  ViewSettings s = Current(a);
  s.SetScreenType(kScreenDraft);
  Show(a, s);
  const Bytes draft = Write(a, kOldViewDisplayRecord, true);
  Bytes image = draft;
  SetWord(image, 0, Word(draft, 0) | 0x800);
  Bytes flagged = Write(a, kOldViewFlagRecord, true);
  SetWord(flagged, 0, 0x800C);

  Editor b(frame_);
  Tiles(b).SetPaneCountForTests(2);
  Load(b, {{kOldViewDisplayRecord, draft}, {kOldViewDisplayRecord, image}, {kOldViewFlagRecord, flagged},
           {kOldViewFlagRecord, Write(a, kOldViewFlagRecord, true)}},
       true);
  for (const ViewSettings* r : Everywhere(b)) {
    EXPECT_EQ(r->ScreenType(), kScreenDraft);
    EXPECT_EQ(r->common.oldRecordFlag, 1);
  }
  // A new load counts again.
  Load(b, {{kOldViewDisplayRecord, image}}, true);
  EXPECT_EQ(Tiles(b).Settings().ScreenType(), kScreenImage);
}

}  // namespace
}  // namespace mavo::ovmavo
