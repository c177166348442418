#pragma once
// The enumerator a collection hands out through _NewEnum: it walks the
// collection's items as they stand at each step and holds a reference on the
// collection. A collection supplies EnumCount() and EnumItem(i) (null for
// an item it cannot hand out), or EnumAnswer(i, value).

#include <cstdint>
#include <new>

#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_records.h"

namespace mavo::ovmavo {

template <class Collection>
class CCollectionEnum final : public platform::MacroEnumerator {
 public:
  // With one reference, at the first item; null when out of memory.
  static CCollectionEnum* Create(Collection& collection) { return new (std::nothrow) CCollectionEnum(collection); }

  [[nodiscard]] platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override {
    if (!out) return platform::E_POINTER;
    if (iid == platform::IID_IUnknown || iid == platform::IID_IMacroEnum) {
      *out = static_cast<platform::IMacroEnum*>(this);
      AddRef();
      return platform::S_OK;
    }
    *out = nullptr;
    return platform::E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override {
    const std::uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 private:
  explicit CCollectionEnum(Collection& collection) : collection_(collection) { collection_.ExternalAddRef(); }
  ~CCollectionEnum() override { collection_.ExternalRelease(); }

  [[nodiscard]] std::uint32_t ItemCount() override { return collection_.EnumCount(); }
  void GetItem(std::uint32_t i, platform::MacroValueRecord& out) override {
    auto& value = static_cast<automation::MacroValue&>(out);
    // A collection that makes its item objects as it hands them out answers them itself.
    if constexpr (requires { collection_.EnumAnswer(i, value); }) {
      collection_.EnumAnswer(i, value);
    } else if (auto* item = collection_.EnumItem(i)) {
      panes::SetObjectResult(value, *item);
    }
  }
  MacroEnumerator* NewEnumerator() override { return Create(collection_); }

  Collection& collection_;
  std::uint32_t refs_ = 1;
};

// A _NewEnum member's answer: a new enumerator over the collection.
template <class Collection>
void AnswerCollectionEnum(Collection& collection, automation::MacroValue& result) {
  CCollectionEnum<Collection>* walker = CCollectionEnum<Collection>::Create(collection);
  if (!walker) throw std::bad_alloc();  // the class library's memory exception
  platform::MacroSetEnumeratorValue(result, walker);
  walker->Release();
}

}  // namespace mavo::ovmavo
