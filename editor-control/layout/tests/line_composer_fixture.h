#pragma once
// A composer over the main text of a test document, on the fixed grid.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "platform/fonts/text_library.h"

// The new document's text on the fixed grid: characters of 370, a
// full-width one 370 wide and a half-width one 185; single spacing with a
// line space of 600 per mille, so every line feed is 370 + 222 = 592. A
// column 3700 wide holds ten full-width characters.
namespace mavo::ovmavo::testing {

constexpr std::int32_t kSize = 370;
constexpr std::int32_t kFeed = 592;
constexpr std::int32_t kTen = 3700;
constexpr std::int32_t kTall = 1000000;

// Characters of 1000 in a segment of 10000: ten full-width ones a line.
constexpr std::int32_t kS = 1000;
constexpr std::int32_t kWidth = 10000;

inline std::u16string Repeat(char16_t c, int n) { return std::u16string(static_cast<std::size_t>(n), c); }

class LineComposerTest : public testing::TextPartFixture {
 protected:
  void SetUp() override {
    TextPartFixture::SetUp();
    platform::TexSetMetric(platform::TexMetric::kFixedGrid);
    // No character grid: characters stand side by side at their own width,
    // whatever the width a test gives its column.
    doc().LineLengthKind = 1;
    doc().CharSpaceKind = 1;
    doc().CharSpace = 0;
  }
  void TearDown() override {
    flow.reset();
    part.reset();
    platform::TexSetMetric(platform::TexMetric::kOutline);
    TextPartFixture::TearDown();
  }

  // Characters of kS, aligned at the start and not justified.
  void UseLargeCharacters() {
    doc().CharSize = kS;
    doc().FormatPart.CharSize = kS;
    doc().Alignment = 0;
    doc().LineEndType = 0;
    doc().Justification = 0;
  }
  // A flow over the main text in one column; composed to the end.
  void Compose(std::int32_t width, std::int32_t height = kTall) {
    part = Open();
    ASSERT_NE(part, nullptr);
    part->SetTypesetting(typesetting);
    flow = std::make_unique<CTextFlow>(&owner.layout);
    ASSERT_EQ(flow->InitFlow(CTextFlow::kLargeLines), 1);
    auto context = std::make_unique<CPaginationContext>(part.get(), width, height);
    context_ = context.get();
    flow->SetPaginationContext(std::move(context));
    composer = flow->GetComposer();
    composer->SetAnchorPlacement(anchors);
    std::int32_t next = 0;
    ASSERT_EQ(composer->FormatLines(0, -1, next), 1);
  }
  // The same in a flow the layout manager owns, as the undo log finds
  // flows through it.
  void ComposeManaged(std::int32_t width) {
    part = Open();
    ASSERT_NE(part, nullptr);
    part->SetTypesetting(typesetting);
    CTextFlow* managed = owner.layout.CreateFlow(CTextFlow::kLargeLines);
    ASSERT_NE(managed, nullptr);
    managed->SetPaginationContext(std::make_unique<CPaginationContext>(part.get(), width, kTall));
    composer = managed->GetComposer();
    std::int32_t next = 0;
    ASSERT_EQ(composer->FormatLines(0, -1, next), 1);
  }
  std::vector<std::int32_t> Starts() {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; i <= composer->GetLastLineIndex(); ++i) out.push_back(composer->GetLine(i)->StartPosition());
    return out;
  }
  std::vector<std::int32_t> Tops() {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; i <= composer->GetLastLineIndex(); ++i) out.push_back(composer->GetLine(i)->top);
    return out;
  }
  std::vector<std::int32_t> EveryFeed(int lines) {
    std::vector<std::int32_t> out;
    for (int i = 0; i <= lines; ++i) out.push_back(i * kFeed);
    return out;
  }
  // An edit as the editing engine makes it: the store changes, the flow
  // hears of the shift.
  void InsertAt(std::int32_t at, const std::u16string& text) {
    Insert(text, at);
    const std::int32_t line = flow->FindLineOfPosition(0, at, false);
    flow->ShiftPositions(line, at, static_cast<std::int32_t>(text.size()));
  }
  void DeleteAt(std::int32_t at, std::int32_t count) {
    const std::int32_t line = flow->FindLineOfPosition(0, at, false);
    ASSERT_EQ(mainText()->DeleteUnits(at, count), count);
    flow->ShiftPositions(line, at, -count);
  }
  // Paragraph records give spacing values in absolute units.
  void SetAbsolute(std::uint16_t code, std::int32_t value) {
    SetRecord(code, {char16_t(0x8000 | (value >> 16)), char16_t(value & 0xFFFF)});
  }

  TypesettingSettings typesetting;
  CAnchorPlacement* anchors = nullptr;
  std::unique_ptr<CTextPart> part;
  std::unique_ptr<CTextFlow> flow;
  CLineComposer* composer = nullptr;
  CPaginationContext* context_ = nullptr;
};

}  // namespace mavo::ovmavo::testing
