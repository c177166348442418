#pragma once
// The process-wide window of up to 1024 units of one movable text store, with
// the lock that guards it. Made at module start, deleted at module end; the
// window belongs to whichever movable store was read last.

#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo {

struct CharAttr;

void InitTextWindowCache();
void DeleteTextWindowCache();

// How many times the cache lock has been created and deleted in this process;
// start-up and shutdown must each happen exactly once per module load.
[[nodiscard]] int TextWindowCacheInitCount();
[[nodiscard]] int TextWindowCacheDeleteCount();

// Switched on by the first store numbered 0, never off again (module start
// leaves it off).
void EnableTextWindowCache();
[[nodiscard]] bool IsTextWindowCacheEnabled();

// Holds the cache's lock for its lifetime (nothing when the cache is not made).
class TextWindowCacheLock {
 public:
  TextWindowCacheLock();
  ~TextWindowCacheLock();
  TextWindowCacheLock(const TextWindowCacheLock&) = delete;
  TextWindowCacheLock& operator=(const TextWindowCacheLock&) = delete;

 private:
  bool locked_;
};

// Where a fill reads from: the raw blocks of the store that asks.
class TextWindowSource {
 public:
  virtual ~TextWindowSource() = default;
  [[nodiscard]] virtual std::size_t ReadWindowUnits(std::int32_t pos, std::size_t count, char16_t* out) = 0;
  [[nodiscard]] virtual std::size_t ReadWindowCharAttrs(std::int32_t pos, std::size_t count, CharAttr* out) = 0;
};

// Lookups and updates; the caller holds the lock for lookups, updates take it.
[[nodiscard]] int TextWindowMap(TextWindowSource& store, std::int32_t pos);
[[nodiscard]] bool TextWindowMapRange(TextWindowSource& store, std::int32_t pos, std::int32_t count, std::int32_t& slot,
                        std::int32_t& available);
const char16_t* TextWindowUnits();
const CharAttr* TextWindowCharAttrs();
void TextWindowOnInsert(const TextWindowSource& store, std::int32_t pos, std::int32_t count, const char16_t* units,
                        const CharAttr* records);
void TextWindowOnDelete(const TextWindowSource& store, std::int32_t pos, std::int32_t count);
// Either source may be null: only the other kind was overwritten.
void TextWindowOnWrite(const TextWindowSource& store, std::int32_t pos, std::int32_t count, const char16_t* units,
                       const CharAttr* records);
void TextWindowInvalidate(const TextWindowSource& store);

struct TextWindowState {
  const TextWindowSource* owner;
  std::int32_t base;
  std::int32_t first;
  std::int32_t valid;
  std::int32_t leadRoom;
  std::int32_t firstSlot;
  std::int32_t tailRoom;
};
TextWindowState GetTextWindowState();

}  // namespace mavo::ovmavo
