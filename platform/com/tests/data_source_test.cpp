/*
 * Checks how a data source answers requests for cached and for delayed formats, using a source
 * that counts how often it is asked to render. Cached data is handed over as stored and never
 * reaches the rendering hook, while delayed data calls the hook on each GetData. QueryGetData only
 * looks at what is offered. The error tells an unknown format from a known one asked for in the
 * wrong medium.
 */
#include "platform/com/data_source.h"

#include <gtest/gtest.h>

#include "platform/com/com_ptr.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"

namespace mavo::platform {
namespace {

// A source that renders one delayed format on request and counts the requests.
class CountingSource final : public DataSource {
 public:
  static CountingSource* Make() { return new CountingSource; }
  int renders = 0;
  bool refuse = false;

 protected:
  bool OnRenderData(const FormatEtc& format, StgMedium* medium) override {
    // Counted even when the request is then refused.
    ++renders;
    if (refuse) return false;
    // Echoes the medium it is handed. The delayed test asks for a block or a storage at once and
    // expects a block alone, so the request's whole mask must not come back out.
    medium->tymed = format.tymed;
    medium->global = {1, 2, 3};
    return true;
  }
};

FormatEtc Ask(std::uint16_t format, std::uint32_t tymed) {
  FormatEtc f;
  f.format = format;
  f.tymed = tymed;
  return f;
}

TEST(DataSource, CachedRenderingsComeBackAndOtherRequestsAreRefusedByKind) {
  const std::uint16_t picture = RegisterClipboardFormat(u"Data Source Test Picture");
  const std::uint16_t document = RegisterClipboardFormat(u"Data Source Test Document");
  ComPtr<CountingSource> source;
  source.Attach(CountingSource::Make());
  StgMedium block;
  block.tymed = TYMED_HGLOBAL;
  block.global = {7, 8};
  source->CacheData(picture, block);
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateMemoryCompoundFile(STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root), S_OK);
  StgMedium storage;
  storage.tymed = TYMED_ISTORAGE;
  storage.storage = root;
  source->CacheData(document, storage);

  StgMedium got;
  // The request may name several media as a mask; the one the data was cached in is picked.
  ASSERT_EQ(source->GetData(Ask(picture, TYMED_HGLOBAL | TYMED_ISTREAM), &got), S_OK);
  EXPECT_EQ(got.tymed, TYMED_HGLOBAL);
  EXPECT_EQ(got.global, (std::vector<std::uint8_t>{7, 8}));
  got.global[0] = 0;  // the caller's copy
  ASSERT_EQ(source->GetData(Ask(picture, TYMED_HGLOBAL), &got), S_OK);
  EXPECT_EQ(got.global[0], 7);
  ASSERT_EQ(source->GetData(Ask(document, TYMED_ISTORAGE), &got), S_OK);
  EXPECT_EQ(got.storage, root) << "the storage itself, not a copy";

  // The format is offered but only as a storage, so the medium is at fault and not the format.
  EXPECT_EQ(source->QueryGetData(Ask(document, TYMED_HGLOBAL)), DV_E_TYMED);
  EXPECT_EQ(source->GetData(Ask(document, TYMED_HGLOBAL), &got), DV_E_TYMED);
  EXPECT_EQ(source->QueryGetData(Ask(CF_DIB, TYMED_HGLOBAL)), DV_E_FORMATETC);
  FormatEtc otherAspect = Ask(picture, TYMED_HGLOBAL);
  // The aspect is part of what is matched: the same format under another aspect counts as not
  // offered.
  otherAspect.aspect = 4;
  EXPECT_EQ(source->QueryGetData(otherAspect), DV_E_FORMATETC);
  EXPECT_EQ(source->GetData(Ask(picture, TYMED_HGLOBAL), nullptr), E_POINTER);
  EXPECT_EQ(source->renders, 0);

  // A second cache of a format replaces the first and keeps its place.
  block.global = {9};
  source->CacheData(picture, block);
  ASSERT_EQ(source->GetData(Ask(picture, TYMED_HGLOBAL), &got), S_OK);
  EXPECT_EQ(got.global, (std::vector<std::uint8_t>{9}));
  // Caching the picture again left two entries, not three, with the picture still in front of the
  // document.
  const std::vector<FormatEtc> offered = source->Offered();
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0].format, picture);
  EXPECT_EQ(offered[1].format, document);
  EXPECT_EQ(offered[1].tymed, TYMED_ISTORAGE);
}

TEST(DataSource, DelayedFormatsAreRenderedAtEachRequestAndARefusalGivesNothing) {
  const std::uint16_t text = RegisterClipboardFormat(u"Data Source Test Text");
  ComPtr<CountingSource> source;
  source.Attach(CountingSource::Make());
  source->DelayRenderData(text, TYMED_HGLOBAL);
  EXPECT_EQ(source->QueryGetData(Ask(text, TYMED_HGLOBAL)), S_OK);
  EXPECT_EQ(source->renders, 0) << "asking whether is no rendering";
  StgMedium got;
  ASSERT_EQ(source->GetData(Ask(text, TYMED_HGLOBAL | TYMED_ISTORAGE), &got), S_OK);
  EXPECT_EQ(got.tymed, TYMED_HGLOBAL);
  EXPECT_EQ(got.global.size(), 3u);
  source->refuse = true;
  StgMedium none;
  // A refusal looks to the caller like a format never offered, although QueryGetData accepted it
  // earlier.
  EXPECT_EQ(source->GetData(Ask(text, TYMED_HGLOBAL), &none), DV_E_FORMATETC);
  EXPECT_EQ(none.tymed, TYMED_NULL);
  // One successful rendering and one refused one; the query added nothing.
  EXPECT_EQ(source->renders, 2);
}

}  // namespace
}  // namespace mavo::platform
