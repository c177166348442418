#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/tests/laid_out_fixture.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/tests/tag_builders.h"

// A page reference shows the page its target is laid out on: the target's
// line, when shown, records its page; the reference's line, when shown next,
// takes the new text.
namespace mavo::ovmavo {
namespace {

using testing::Header;
using testing::operator+;
using testing::Part;
using testing::Units;

constexpr std::uint32_t kComputed = 0x84;
constexpr std::uint16_t kLink = 2;

class PageRefPagesTest : public testing::LaidOutFixture {
 protected:
  // One-line paragraphs; the reference of link 2 closes the first, the
  // target of link 2 opens paragraph `at`; laid out through the target's page.
  void Build(int paragraphs, int at) {
    InsertParagraphs(paragraphs);
    const Units target = Header(12, kComputed, {kLink}) + Part(0, Units{});
    const Units reference = Header(13, kComputed, {kLink}) + Part(0, Units{});
    ASSERT_EQ(mainText()->InsertUnitsDefault(at * 6, static_cast<std::int32_t>(target.size()), target.data()),
              static_cast<std::int32_t>(target.size()));
    refPos = 6;
    ASSERT_EQ(mainText()->InsertUnitsDefault(refPos, static_cast<std::int32_t>(reference.size()), reference.data()),
              static_cast<std::int32_t>(reference.size()));
    targetPos = at * 6 + static_cast<std::int32_t>(reference.size());
    links = model().GetPageRefLinks(0);
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(links->AddLink(kLink, 0), 1);  // made on the first page
    EXPECT_EQ(owner.log.EndStep(), 1);
    ASSERT_EQ(layout().FormatToPage(0, 0), 1);
    flow = layout().GetMainFlow();
    ASSERT_NE(flow, nullptr);
    ASSERT_EQ(layout().FormatToLine(flow, at + 1), 1);
    refLine = flow->FindLineOfPosition(0, refPos, false);
    targetLine = flow->FindLineOfPosition(0, targetPos, false);
    targetPage = layout().FindPageOfLine(flow, targetLine);
  }
  // What a reference to the target's page shows.
  std::u16string TargetPageText() {
    std::u16string text = u"P.";
    for (const char c : std::to_string(targetPage + 1)) text += static_cast<char16_t>(c);
    return text + u"参照";
  }
  // The reference's shown text.
  std::u16string Shown() {
    CElementEditor elements(mainText(), &model());
    std::u16string text;
    EXPECT_GE(elements.GetPartText(refPos, 0, text), 0);
    return text;
  }
  void Show(std::int32_t line) { ASSERT_EQ(flow->GetComposer()->GetLineBox()->LoadLine(line, 1, 0), 1); }
  std::int16_t RecordedPage() {
    std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> r{};
    EXPECT_TRUE(links->ReadLink(kLink, r));
    return static_cast<std::int16_t>(r[CPageRefLinkTable::kPageAt] | r[CPageRefLinkTable::kPageAt + 1] << 8);
  }

  CPageRefLinkTable* links = nullptr;
  CTextFlow* flow = nullptr;
  std::int32_t refPos = 0, targetPos = 0, refLine = -1, targetLine = -1, targetPage = -1;
};

TEST_F(PageRefPagesTest, AReferenceShowsThePageItsTargetIsShownOn) {
  Build(420, 400);
  ASSERT_EQ(layout().FindPageOfLine(flow, refLine), 0);
  ASSERT_GE(targetPage, 9) << "a page number of two digits";
  const std::int32_t builtNext = flow->GetLine(refLine + 1)->StartPosition();

  // The first text of a new link is no user edit: the undo history stays.
  const std::uint32_t steps = owner.log.UndoCount();
  ASSERT_GE(steps, 1u);
  Show(refLine);
  EXPECT_EQ(Shown(), u"P.1参照");
  EXPECT_EQ(owner.log.EndStep(), 1);
  EXPECT_EQ(owner.log.UndoCount(), steps + 1);

  // Its target shown on a later page records the page and asks for the views again.
  owner.state = 0;
  Show(targetLine);
  EXPECT_EQ(RecordedPage(), targetPage + 1);
  EXPECT_NE(owner.state & CPageRefLinkTable::kViewsRefreshState, 0u);

  // Shown again, the reference says that page; the lines after it moved by the added unit.
  const std::int32_t nextStart = flow->GetLine(refLine + 1)->StartPosition();
  Show(refLine);
  EXPECT_EQ(Shown(), TargetPageText());
  EXPECT_EQ(flow->GetLine(refLine + 1)->StartPosition(), nextStart + 1);
  // The target moved as far as the line after the reference (the first
  // text and the added unit); it opens its paragraph's line, not the one before.
  const std::int32_t moved = flow->GetLine(refLine + 1)->StartPosition() - builtNext;
  EXPECT_EQ(flow->GetLine(targetLine)->StartPosition(), targetPos + moved) << "the target opens its line";
  EXPECT_EQ(flow->FindLineOfPosition(0, targetPos + moved, false), targetLine) << "the target keeps its line";
  // Steps recorded before the change of length are dropped: they would undo at shifted places.
  EXPECT_EQ(owner.log.EndStep(), 1);
  EXPECT_EQ(owner.log.UndoCount(), 2u);

  // Nothing new to show: the text stays and nothing is recorded.
  owner.state = 0;
  Show(targetLine);
  Show(refLine);
  EXPECT_EQ(Shown(), TargetPageText());
  EXPECT_EQ(owner.state & CPageRefLinkTable::kViewsRefreshState, 0u);
}

TEST_F(PageRefPagesTest, TheReferenceTextTakesTheReferencesStyleAndItsFontsByScript) {
  auto entry = std::make_unique<CStyleEntry>();
  InitStyleFormatRecord(entry->record);
  entry->name = u"標準";
  entry->key = 5;
  entry->used = true;
  CStyleEntry* style = entry.get();
  styles->AppendLoadedStyleFormat(std::move(entry));
  style->record.JapaneseFont = 7;
  style->record.KanaFont = 8;
  style->record.RomanFont = 9;
  style->record.NumericFont = 10;
  Build(120, 100);
  ASSERT_EQ(targetPage + 1, 3);
  // The old text's look carries over; a font it sets stays.
  CharAttr look = kDefaultCharAttr;
  look.charSize = 44;
  Show(refLine);
  ASSERT_EQ(Shown(), u"P.1参照");
  const std::int32_t content = refPos + static_cast<std::int32_t>(Header(13, kComputed, {kLink}).size()) + 7;
  ASSERT_EQ(mainText()->WriteCharAttrs(content, 1, &look), 1);
  Show(targetLine);
  Show(refLine);
  ASSERT_EQ(Shown(), TargetPageText());
  const std::uint16_t fonts[] = {9, 9, 10, 7, 7};  // P . 3 参 照
  for (std::int32_t i = 0; i < 5; ++i) {
    CharAttr r;
    ASSERT_TRUE(mainText()->GetCharAttr(content + i, r));
    EXPECT_EQ(r.charStyleKey, style->key) << i;
    EXPECT_EQ(r.charSize, 44) << i;
    EXPECT_EQ(r.fontId, fonts[i]) << i;
  }
}

TEST_F(PageRefPagesTest, DrawingAPageShowsItsReferencesAnew) {
  Build(120, 100);
  Show(targetLine);
  ASSERT_EQ(RecordedPage(), targetPage + 1);
  ASSERT_GT(targetPage, 0);
  // The painters compose each line of the paper they draw.
  CALayoutInterface* cursor = layout().CreateLayoutInterface(layout().GetPaperOfPage(0), nullptr, 0);
  ASSERT_NE(cursor, nullptr);
  bool composed = false;
  std::function<void()> walk = [&] {
    const bool main = cursor->GetArea() && cursor->GetArea()->GetFlow() == flow;
    if (cursor->GetItemKind() == kItemLine && main && cursor->GetLine() == refLine) composed = cursor->ComposeLine(0) != nullptr;
    if (!cursor->Down()) return;
    do {
      walk();
    } while (cursor->Next());
  };
  walk();
  layout().DeleteLayoutInterface(cursor);
  EXPECT_TRUE(composed);
  EXPECT_EQ(Shown(), TargetPageText());
}

}  // namespace
}  // namespace mavo::ovmavo
