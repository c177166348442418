#include "host/script/host_enumerator.h"

#include <utility>

#include "platform/com/unknown.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::host {

using namespace platform;

namespace {

class ItemEnumerator final : public MacroEnumerator {
 public:
  explicit ItemEnumerator(HostItems items) : items_(std::move(items)) {}
  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!(iid == IID_IUnknown || iid == IID_IMacroEnum)) return E_NOINTERFACE;
    *out = static_cast<IMacroEnum*>(this);
    AddRef();
    return S_OK;
  }
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override {
    const std::uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::uint32_t ItemCount() override { return static_cast<std::uint32_t>(items_().size()); }
  void GetItem(std::uint32_t i, MacroValueRecord& out) override { SetHostObject(out, items_()[i]); }
  MacroEnumerator* NewEnumerator() override { return new ItemEnumerator(items_); }
  HostItems items_;
  std::uint32_t refs_ = 1;
};

}  // namespace

HostObject::Body EnumeratorBody(HostItems items) {
  return [items = std::move(items)](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    auto* e = new ItemEnumerator(items);
    MacroResetValue(r);
    MacroSetEnumeratorValue(r, e);
    e->Release();
  };
}

}  // namespace mavo::host
