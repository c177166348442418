/*
 * Tracks the 16-bit keys in use with two bitmaps that each number their keys from local 1.
 * Allocate, Peek and Release go through Locate, which turns a key into a half and a local number;
 * upper results are mirrored back as 0xFFFF - local. Local 0 means no key inside the bitmaps, as
 * kAny does outside them. Init must succeed first, because until then both halves have an empty
 * range.
 */
#include "editor-control/attributes/key_allocator.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kFullWord = 0xFFFF;
constexpr int kBitsPerWord = 16;

}  // namespace

bool CKeyBitmap::IsTaken(std::uint16_t local) const {
  if (local == 0 || local > largest_) return false;
  // Local 20 is bit 3 of word 1: 19 / 16 = 1 and 19 % 16 = 3.
  const std::size_t word = (local - 1u) / kBitsPerWord;
  return word < words_.size() && (words_[word] >> ((local - 1u) % kBitsPerWord) & 1u) != 0;
}

std::uint16_t CKeyBitmap::Lowest() const {
  std::size_t w = 0;
  while (w < words_.size() && words_[w] == kFullWord) ++w;
  int bit = 0;
  if (w < words_.size()) {
    while ((words_[w] >> bit & 1u) != 0) ++bit;
  }
  // With all stored words full, w is one past the end and bit is 0, so two full words give local
  // 33. The sum stays in size_t until it has been checked against largest_.
  const std::size_t local = w * kBitsPerWord + static_cast<std::size_t>(bit) + 1;
  return local > largest_ ? 0 : static_cast<std::uint16_t>(local);
}

std::uint16_t CKeyBitmap::Peek(std::uint16_t wanted) const {
  if (wanted != 0 && wanted <= largest_ && !IsTaken(wanted)) return wanted;
  return Lowest();
}

std::uint16_t CKeyBitmap::Take(std::uint16_t wanted) {
  const std::uint16_t local = Peek(wanted);
  if (local == 0) return 0;
  const std::size_t word = (local - 1u) / kBitsPerWord;
  if (words_.size() <= word) words_.resize(word + 1, 0);
  words_[word] = static_cast<std::uint16_t>(words_[word] | 1u << ((local - 1u) % kBitsPerWord));
  return local;
}

void CKeyBitmap::Release(std::uint16_t local) {
  if (!IsTaken(local)) return;
  const std::size_t word = (local - 1u) / kBitsPerWord;
  // Zero words at the end are then dropped; a word that is not stored counts as free.
  words_[word] = static_cast<std::uint16_t>(words_[word] & ~(1u << ((local - 1u) % kBitsPerWord)));
  while (!words_.empty() && words_.back() == 0) words_.pop_back();
}

bool CKeyAllocator::Init(std::uint16_t limit) {
  if (limit == 0) return false;
  if (limit == 0xFFFF) {
    limit_ = 0xFFFE;
    lower_.Init(0xFFFE);
    upper_.Init(0);
  } else {
    limit_ = limit;
    lower_.Init(limit);
    // A limit of 0xFFF0 leaves 14 upper keys, 0xFFF1 to 0xFFFE.
    upper_.Init(static_cast<std::uint16_t>(0xFFFE - limit));
  }
  return true;
}

bool CKeyAllocator::Locate(std::uint16_t key, bool& upper, std::uint16_t& local) const {
  if (key == 0) return false;
  // kAny goes to the lower half, where 0xFFFF lies above largest_ and so falls through to the
  // lowest free key.
  upper = key != kAny && key > limit_;
  local = upper ? static_cast<std::uint16_t>(0xFFFF - key) : key;
  return true;
}

std::uint16_t CKeyAllocator::Allocate(std::uint16_t wanted) {
  bool upper = false;
  std::uint16_t local = 0;
  if (!Locate(wanted, upper, local)) return kAny;
  if (upper) {
    const std::uint16_t taken = upper_.Take(local);
    // A full upper half yields kAny; the search does not move on to the lower half.
    return taken == 0 ? kAny : static_cast<std::uint16_t>(0xFFFF - taken);
  }
  const std::uint16_t taken = lower_.Take(local);
  return taken == 0 ? kAny : taken;
}

std::uint16_t CKeyAllocator::Peek(std::uint16_t wanted) const {
  bool upper = false;
  std::uint16_t local = 0;
  if (!Locate(wanted, upper, local)) return kAny;
  if (upper) {
    const std::uint16_t next = upper_.Peek(local);
    return next == 0 ? kAny : static_cast<std::uint16_t>(0xFFFF - next);
  }
  const std::uint16_t next = lower_.Peek(local);
  return next == 0 ? kAny : next;
}

void CKeyAllocator::Release(std::uint16_t key) {
  bool upper = false;
  std::uint16_t local = 0;
  if (!Locate(key, upper, local)) return;
  (upper ? upper_ : lower_).Release(local);
}

}  // namespace mavo::ovmavo
