/*
 * Supplies style table tests with an owner that records what the table reports to it, and with
 * helpers that write user settings and fill or read text stores. The owner's undo log replays
 * attribute changes through pointers that a test sets, and state and renumberings show afterwards
 * what an edit caused. Settings must be written before the table reads its defaults from them.
 */
#pragma once
// A style table on a control stand-in with a state word, and writers of the
// user settings it reads its defaults from (in a temporary settings folder).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/attributes/attribute_undo_replay.h"
#include "editor-control/attributes/format_attrs.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/tests/test_owner.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::testing {

// Ends in a backslash because Section appends the section name directly.
inline constexpr char kUserSettingsRoot[] = "Software\\Orvane\\Mavo\\8.0\\USER\\";

class StateOwner : public TestOwner {
 public:
  std::uint32_t state = 0;
  CPageIndexLinkTable* index = nullptr;
  CPageRefLinkTable* pageRefs = nullptr;
  CStyleTable* styles = nullptr;
  // The callbacks capture this and read the pointers only when a replay needs them. The pointers
  // can therefore be set after construction, but the owner must stay where it was built.
  StateOwner() {
    RegisterAttributeReplay(log, [this] { return styles; }, [this] { return pageRefs; }, [this] { return index; });
  }
  std::uint32_t GetDocumentStateFlags() override { return state; }
  void SetDocumentStateFlags(std::uint32_t flags) override { state = flags; }
  void MarkDocumentModified() override { state |= kModified; }
  int renumberings = 0;
  void MarkFootnoteLinksForRenumber() override { ++renumberings; }

  // Two bits, 31 and 30: mask the state with it and compare with the whole value, since a test for
  // non-zero would pass with just one of them set.
  static constexpr std::uint32_t kModified = 0xC0000000u;
};

// Tab slots past a format's tab count carry nothing and are not stored:
// taken from the reference so that whole records compare by what they hold.
template <class R>
void MatchTabSlotsPastCount(const R& reference, R& r) {
  // Starts at r's own tab count, so with two tabs slots 0 and 1 stay untouched and a real
  // difference in them still shows.
  for (int i = UsedTabCount(r); i < kMaxTabStops; ++i) {
    r.TabKinds[i] = reference.TabKinds[i];
    r.TabPositions[i] = reference.TabPositions[i];
  }
}
inline void MatchTabSlotsPastCount(const PageStyleRecord& reference, PageStyleRecord& r) {
  MatchTabSlotsPastCount(reference.Attrs, r.Attrs);
  MatchTabSlotsPastCount(reference.FormatPart, r.FormatPart);
  for (int i = 0; i < kDecorationCount; ++i) MatchTabSlotsPastCount(reference.Decorations[i], r.Decorations[i]);
}

class StyleTableFixture : public ::testing::Test {
 protected:
  platform::RegistryKey Section(const std::string& section) {
    platform::RegistryKey key;
    EXPECT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::CurrentUser, kUserSettingsRoot + section, key),
              platform::ERROR_SUCCESS);
    return key;
  }
  void SetString(const std::string& section, const std::string& name, std::u16string_view value) {
    ASSERT_EQ(Section(section).SetString(name, platform::UnicodeToAnsi(value)), platform::ERROR_SUCCESS);
  }
  void SetBytes(const std::string& section, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(Section(section).SetBinary(name, bytes.data(), bytes.size()), platform::ERROR_SUCCESS);
  }
  // Puts text at the start of a store of the owner's table.
  void SetText(std::uint16_t number, std::u16string_view text) {
    // Text goes in front of what the store already holds: "new" set on "old" gives "newold". A
    // failed ASSERT leaves only this helper, and the test runs on.
    CTextStore* store = nullptr;
    ASSERT_TRUE(owner.table.GetStore(number, store));
    ASSERT_EQ(store->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
              static_cast<std::int32_t>(text.size()));
  }
  std::u16string TextOf(std::uint16_t number) {
    CTextStore* store = nullptr;
    if (!owner.table.GetStore(number, store) || !store) return u"<none>";
    // Count() is one more than the length of the text, so "- 1 -" with five units has a count of
    // 6.
    std::u16string text(static_cast<std::size_t>(store->Count() - 1), u'\0');
    EXPECT_EQ(store->ReadUnits(0, static_cast<std::int32_t>(text.size()), text.data()), static_cast<std::int32_t>(text.size()));
    return text;
  }

  // Members are built in this order and destroyed in reverse, so the temporary settings folder
  // outlives the rest and the owner outlives the table that works on it.
  platform::TempSettingsHome home;
  StateOwner owner;
  CFontTable fonts;
  CStyleTable table;
};

}  // namespace mavo::ovmavo::testing
