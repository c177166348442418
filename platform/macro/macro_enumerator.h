#pragma once
// Enumerators: what a collection's _NewEnum member hands out, as a value of
// type 23. The enumeration steps are the runtime's (MacroEnumerator); a
// collection derives from it, supplies its items and answers IUnknown itself.

#include <atomic>
#include <cstdint>

#include "platform/com/unknown.h"

namespace mavo::platform {

struct MacroValueRecord;

class IMacroEnum : public IUnknown {
 public:
  // {5F0E8A32-6C2B-4D7E-9A15-2B4C7E3D9A01}
  static constexpr IID kIid{0x5F0E8A32, 0x6C2B, 0x4D7E, {0x9A, 0x15, 0x2B, 0x4C, 0x7E, 0x3D, 0x9A, 0x01}};

  // Writes up to count items into values (each made an owned copy, the rest
  // left empty) and how many into fetched; S_FALSE when fewer than count.
  [[nodiscard]] virtual HRESULT Next(std::uint32_t count, MacroValueRecord* values, std::uint32_t* fetched) = 0;
  // S_FALSE when the end came first.
  [[nodiscard]] virtual HRESULT Skip(std::uint32_t count) = 0;
  [[nodiscard]] virtual HRESULT Reset() = 0;
  // A new enumerator at the same position, with one reference.
  [[nodiscard]] virtual HRESULT Clone(IMacroEnum** out) = 0;
  // Number of items in all, whatever the position.
  [[nodiscard]] virtual HRESULT Count(std::uint32_t* out) = 0;

 protected:
  ~IMacroEnum() = default;
};

inline constexpr IID IID_IMacroEnum = IMacroEnum::kIid;

class MacroEnumerator : public IMacroEnum {
 public:
  [[nodiscard]] HRESULT Next(std::uint32_t count, MacroValueRecord* values, std::uint32_t* fetched) override;
  [[nodiscard]] HRESULT Skip(std::uint32_t count) override;
  [[nodiscard]] HRESULT Reset() override;
  [[nodiscard]] HRESULT Clone(IMacroEnum** out) override;
  [[nodiscard]] HRESULT Count(std::uint32_t* out) override;

 protected:
  virtual ~MacroEnumerator() = default;
  // Asked afresh at every step: a collection may change while it is walked.
  [[nodiscard]] virtual std::uint32_t ItemCount() = 0;
  // Writes item i (below ItemCount()) into an empty value, owning its payload.
  // May raise the runtime's errors.
  virtual void GetItem(std::uint32_t i, MacroValueRecord& out) = 0;
  // A fresh enumerator over the same items, with one reference; null when
  // out of memory.
  virtual MacroEnumerator* NewEnumerator() = 0;

 private:
  std::uint32_t position_ = 0;
};

// An enumerator that answers its own interface and keeps its own count.
class CountedEnumerator : public MacroEnumerator {
 public:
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

 protected:
  ~CountedEnumerator() override = default;

 private:
  std::atomic<std::uint32_t> refs_{1};
};

// What a _NewEnum getter answers: the object's enumeration interface as an
// owned value of type 23, or the empty value when it has none. The caller
// keeps its own reference to enumerator.
void MacroSetEnumeratorValue(MacroValueRecord& result, IUnknown* enumerator);

}  // namespace mavo::platform
