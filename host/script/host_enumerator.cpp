/*
 * Answers an enumeration request with a new enumerator that holds its own copy of the function
 * listing the items, and calls that function for every count and every fetch instead of keeping a
 * list.
 */
#include "host/script/host_enumerator.h"

#include <utility>

#include "platform/com/unknown.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::host {

using namespace platform;

namespace {

class ItemEnumerator final : public CountedEnumerator {
 public:
  explicit ItemEnumerator(HostItems items) : items_(std::move(items)) {}

 private:
  std::uint32_t ItemCount() override { return static_cast<std::uint32_t>(items_().size()); }
  void GetItem(std::uint32_t i, MacroValueRecord& out) override { SetHostObject(out, items_()[i]); }
  MacroEnumerator* NewEnumerator() override { return new ItemEnumerator(items_); }
  HostItems items_;
};

}  // namespace

HostObject::Body EnumeratorBody(HostItems items) {
  return [items = std::move(items)](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    auto* e = new ItemEnumerator(items);
    MacroResetValue(r);
    MacroSetEnumeratorValue(r, e);
    // Gives up the reference this body got from new, so that the result record alone keeps the
    // enumerator.
    e->Release();
  };
}

}  // namespace mavo::host
