/*
 * Offers sets of clipboard formats, each with a storage medium, to ChoosePasteFormat and checks
 * which format and which kind of paste come out. One table drives the cases: the same data object
 * either goes on the clipboard or is handed over as a dropped object, together with state bits
 * that restrict pasting. At the end the engine's CanPaste is asked about the clipboard alone,
 * first with RTF on it and then with nothing.
 */
#include "editor-control/editing/paste_format.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_source.h"

namespace mavo::ovmavo {
namespace {

// Offers each format it is given with an empty rendering on its medium.
class Offer final : public platform::DataSource {
 public:
  // Formats are cached in the order given. A case can therefore list the less preferred format
  // first, as text before RTF, and show that the choice follows the rules and not the order of the
  // offer.
  static platform::ComPtr<Offer> Of(const std::vector<std::pair<std::uint16_t, std::uint32_t>>& formats) {
    platform::ComPtr<Offer> offer;
    offer.Attach(new Offer);
    for (const auto& [format, tymed] : formats) {
      platform::StgMedium medium;
      // Only the type of the medium is set, with no storage or memory behind it, so the choice is
      // tested by format and medium and not by content.
      medium.tymed = tymed;
      offer->CacheData(format, std::move(medium));
    }
    return offer;
  }
};

class PasteFormatTest : public testing::EditEngineFixture {
 protected:
  // The clipboard is emptied before the base fixture is torn down, so no Offer of this test is
  // left there for the next one.
  void TearDown() override {
    static_cast<void>(platform::OleSetClipboard(nullptr));  // emptying cannot fail
    EditEngineFixture::TearDown();
  }
};

constexpr std::uint32_t kStorage = platform::TYMED_ISTORAGE;
constexpr std::uint32_t kGlobal = platform::TYMED_HGLOBAL;

// The editor's fragments come before RTF, RTF before text; a drop takes an
// embeddable object before RTF, the clipboard after the text.
TEST_F(PasteFormatTest, ChoosesTheFirstFormatByTheRules) {
  Build(u"x");
  const std::uint16_t document = engine->ClipboardFormat(0);
  const std::uint16_t block = engine->ClipboardFormat(1);
  const std::uint16_t frame = engine->ClipboardFormat(2);
  const std::uint16_t rtf = engine->ClipboardFormat(7);
  const std::uint16_t picture = platform::RegisterClipboardFormat(u"OVSnapShot32");
  const std::uint16_t oldFrame = OldFrameObjectFormat();
  using C = PasteChoice;
  const struct {
    const char* name;
    std::vector<std::pair<std::uint16_t, std::uint32_t>> offered;
    bool drop;
    std::uint32_t state;
    bool pastes;
    // Rows with an embedded object expect format 0, so there the choice alone tells the kind of
    // paste.
    std::uint16_t format;
    int choice;
  } cases[] = {
      {"fragment and RTF", {{rtf, kGlobal}, {document, kStorage}}, false, 0, true, document, C::kIntoText},
      {"RTF and text", {{platform::CF_TEXT, kGlobal}, {rtf, kGlobal}}, false, 0, true, rtf, C::kIntoText},
      {"dropped RTF and object", {{rtf, kGlobal}, {picture, kGlobal}}, true, 0, true, 0, C::kEmbeddedObject},
      {"RTF and object on the clipboard", {{rtf, kGlobal}, {picture, kGlobal}}, false, 0, true, rtf, C::kIntoText},
      {"only an object", {{picture, kGlobal}}, false, 0, true, 0, C::kEmbeddedObject},
      {"Unicode before code-page text", {{platform::CF_TEXT, kGlobal}, {platform::CF_UNICODETEXT, kGlobal}}, false, 0,
       true, platform::CF_UNICODETEXT, C::kIntoText},
      {"block", {{block, kStorage}, {platform::CF_TEXT, kGlobal}}, false, 0, true, block, C::kIntoText},
      {"frame", {{frame, kStorage}}, false, 0, true, frame, C::kFrameFragment},
      {"older frame", {{oldFrame, kStorage}}, false, 0, true, oldFrame, C::kFrameFragment},
      {"fragment in memory is none", {{document, kGlobal}}, false, 0, false, 0, 0},
      {"corrections take text only", {{document, kStorage}, {platform::CF_TEXT, kGlobal}}, false, kStateCorrections,
       true, platform::CF_TEXT, C::kIntoText},
      {"corrections refuse drops", {{platform::CF_TEXT, kGlobal}}, true, kStateCorrections, false, 0, 0},
      {"fields only", {{platform::CF_TEXT, kGlobal}}, false, kStateFieldsOnly, false, 0, 0},
      {"locked", {{platform::CF_TEXT, kGlobal}}, false, kStatePasteLocked, false, 0, 0},
      {"locked with corrections goes on", {{platform::CF_TEXT, kGlobal}}, false, kStatePasteLocked | kStateCorrections,
       true, platform::CF_TEXT, C::kIntoText},
      {"empty", {}, false, 0, false, 0, 0},
  };
  for (const auto& c : cases) {
    platform::ComPtr<Offer> offer = Offer::Of(c.offered);
    // A drop case empties the clipboard and hands the offer over directly, so a choice wrongly
    // made from the clipboard would find nothing. In the other cases the null argument below sends
    // the choice to the clipboard.
    ASSERT_EQ(platform::OleSetClipboard(c.drop ? nullptr : offer.Get()), platform::S_OK);
    PasteChoice out;
    EXPECT_EQ(ChoosePasteFormat(*engine, c.drop ? offer.Get() : nullptr, c.state, out), c.pastes) << c.name;
    // In rows that refuse, the last two columns are only fillers; what a refusal leaves in out is
    // not checked.
    if (!c.pastes) continue;
    EXPECT_EQ(out.format, c.format) << c.name;
    EXPECT_EQ(out.choice, c.choice) << c.name;
  }
  // The engine answers the same for the clipboard.
  ASSERT_EQ(platform::OleSetClipboard(Offer::Of({{rtf, kGlobal}}).Get()), platform::S_OK);
  std::uint32_t format = 0;
  std::uint32_t medium = 0;
  EXPECT_EQ(engine->CanPaste(&format, &medium), 1);
  EXPECT_EQ(format, rtf);
  EXPECT_EQ(medium, kGlobal);
  // With the clipboard empty only the refusal is checked, not what format and medium then hold.
  ASSERT_EQ(platform::OleSetClipboard(nullptr), platform::S_OK);
  EXPECT_EQ(engine->CanPaste(&format, &medium), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
