/*
 * Checks that the kind in a context decides which source is laid over the document page style when
 * page settings are put together. A style table with a document style and a page style under key
 * 7, plus a stub answering page and frame lookups, is run through a table of contexts. Each case
 * fills a fresh output record, so what is read back comes from that one call.
 */
#include "editor-control/attributes/page_settings_context.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor-control/attributes/frame_text_layout_codec.h"
#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"

namespace mavo::ovmavo {
namespace {

// Page 3 carries page style 7; frame 2 is a layout box.
class Sources : public PageSettingsSources {
 public:
  std::uint16_t GetPageStyleNumber(std::int32_t page) const override { return page == 3 ? 7 : 0; }
  const FrameTextLayout* GetFrameTextLayout(std::int32_t frame) const override {
    return frame == 2 ? &layout : nullptr;
  }
  FrameTextLayout layout{};
};

TEST(PageSettingsContextTest, EachKindAppliesItsOwnSourceOnTheDocumentPageStyle) {
  CStyleTable styles;
  DocumentPageStyleRecord& doc = styles.DocumentPageStyle();
  InitPageStyleRecord(doc, true, true, true);
  doc.PageByte6 = 0;
  doc.PageByte7 = 0;
  // The two character sizes differ on purpose: 900 in the result means the format part was
  // applied, 370 that the document's own size was kept.
  doc.FormatPart.CharSize = 900;
  doc.CharSize = 370;

  auto style = std::make_unique<CPageStyleBuffer>();
  InitListPageStyleRecord(style->record, false, false, false);
  style->record.PageByte7 = 1;
  style->key = 7;
  styles.AppendLoadedPageStyle(std::move(style));

  Sources sources;
  InitFrameTextLayoutUnset(sources.layout);
  sources.layout.TextFlow = 1;

  // A context lists kind, page and frame. Kind 1 uses the page, so page 3 leads to style 7 and
  // PageByte7 becomes 1; {-1, 3, 2} names a known page and frame and still applies neither.
  struct Case {
    const char* name;
    PageSettingsContext context;
    std::uint8_t pageByte6;
    std::uint8_t pageByte7;
    std::int32_t charSize;
  } cases[] = {
      {"page with a page style", {1, 3, 0}, 0, 1, 370},
      {"page without one", {1, 4, 0}, 0, 0, 370},
      {"format part", {3, 0, 0}, 0, 0, 900},
      {"layout box", {4, 0, 2}, 1, 0, 370},
      {"frame without a text layout", {4, 0, 5}, 0, 0, 370},
      {"no context", {-1, 3, 2}, 0, 0, 370},
  };
  for (const Case& c : cases) {
    DocumentPageStyleRecord out{};
    EXPECT_EQ(ApplyPageSettingsForContext(out, styles, sources, c.context), 1) << c.name;
    EXPECT_EQ(out.PageByte6, c.pageByte6) << c.name;
    EXPECT_EQ(out.PageByte7, c.pageByte7) << c.name;
    EXPECT_EQ(out.CharSize, c.charSize) << c.name;
    EXPECT_EQ(out.PageWidth, doc.PageWidth) << c.name;
  }
  DocumentPageStyleRecord out{};
  // With no context the whole record has to equal the document style, not just the four fields
  // compared in the loop.
  ASSERT_EQ(ApplyPageSettingsForContext(out, styles, sources, {-1, 0, 0}), 1);
  EXPECT_EQ(out, doc);
}

}  // namespace
}  // namespace mavo::ovmavo
