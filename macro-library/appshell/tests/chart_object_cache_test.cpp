/*
 * Fills the shared chart object cache with small COM objects that write their name into a list
 * when they are destroyed, so the list shows which references were given up and in what order. The
 * cache outlives a test while the list does not, so a test must leave no such object in a slot
 * when it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "macro-library/appshell/chart_object_cache.h"
#include "platform/com/com_object.h"

namespace mavo::mavolib {
namespace {

using namespace platform;

// Notes its name in a shared list when its last reference goes.
class Held final : public ComObject<IUnknown> {
 public:
  Held(const char* name, std::vector<std::string>& gone) : name_(name), gone_(gone) {}
  ~Held() override { gone_.push_back(name_); }

 private:
  std::string name_;
  std::vector<std::string>& gone_;
};

TEST(ChartObjectCache, TheShutdownReleasesEachObjectOnceInItsOrderAndASecondPassDoesNothing) {
  std::vector<std::string> gone;
  ChartObjectCache& c = ChartCache();
  // Storing the new object hands its first reference to the cache: there is no AddRef here, and
  // the shutdown's release is what destroys it.
  c.dataSheet = new Held("sheet", gone);
  c.figure = new Held("figure", gone);
  c.formats = new Held("formats", gone);
  c.object = new Held("object", gone);
  c.frame = new Held("frame", gone);
  ReleaseChartObjectCache();
  EXPECT_EQ(gone, (std::vector<std::string>{"frame", "object", "formats", "figure", "sheet"}));
  EXPECT_EQ(c.frame, nullptr);
  EXPECT_EQ(c.dataSheet, nullptr);
  // The slots are null by now; releasing an object again would run a destructor twice or crash.
  ReleaseChartObjectCache();
  EXPECT_EQ(gone.size(), 5u);
}

TEST(ChartObjectCache, TheResetForgetsWithoutReleasingAndRestoresTheDialogValues) {
  std::vector<std::string> gone;
  ChartObjectCache& c = ChartCache();
  Held* frame = new Held("frame", gone);
  c.frame = frame;
  c.sourceRangeUnit = 9;
  c.figureAttributes2[1] = 7;
  c.figureAttributes = 0;
  ResetChartObjectCache();
  EXPECT_EQ(c.frame, nullptr);
  EXPECT_TRUE(gone.empty());
  EXPECT_EQ(c.sourceRangeUnit, 2);
  EXPECT_EQ(c.figureAttributes2[0], 1);
  EXPECT_EQ(c.figureAttributes2[1], 1);
  EXPECT_EQ(c.figureAttributes, 1);
  // The reset dropped the pointer without a Release, so the test still owns the reference and must
  // give it back itself.
  frame->Release();
  EXPECT_EQ(gone.size(), 1u);
}

TEST(ChartObjectCache, ReleasingASlotAnswersTheReleaseAndEmptiesIt) {
  std::vector<std::string> gone;
  Held* held = new Held("a", gone);
  held->AddRef();
  IUnknown* slot = held;
  // Two references are held, so this release leaves 1 and the object lives on; the emptied slot
  // then answers 0.
  EXPECT_EQ(ReleaseInterfaceSlot(slot), 1u);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(ReleaseInterfaceSlot(slot), 0u);
  EXPECT_TRUE(gone.empty());
  held->Release();
  EXPECT_EQ(gone.size(), 1u);
}

}  // namespace
}  // namespace mavo::mavolib
