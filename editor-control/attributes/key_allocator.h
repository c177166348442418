#pragma once
// Hands out the 16-bit keys of page styles and style formats: the wanted key
// when it is free, else the lowest free one. Keys above the range limit are
// kept in a second bitmap counted down from 0xFFFF, so that the rank formats'
// reserved keys do not push ordinary keys up. Owned by the style table.

#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

// One half of the key space: bit b of word w stands for local key 16w + b + 1.
class CKeyBitmap {
 public:
  void Init(std::uint16_t largest) {
    largest_ = largest;
    words_.clear();
  }
  // The wanted local key when it is free and in range, else the lowest free
  // one; 0 when the half is full.
  [[nodiscard]] std::uint16_t Take(std::uint16_t wanted);
  [[nodiscard]] std::uint16_t Peek(std::uint16_t wanted) const;
  void Release(std::uint16_t local);
  [[nodiscard]] bool IsTaken(std::uint16_t local) const;

 private:
  [[nodiscard]] std::uint16_t Lowest() const;

  std::vector<std::uint16_t> words_;
  std::uint16_t largest_ = 0;
};

class CKeyAllocator {
 public:
  static constexpr std::uint16_t kAny = 0xFFFF;

  // false for a limit of 0; 0xFFFF gives the whole space to the lower half.
  [[nodiscard]] bool Init(std::uint16_t limit);
  // The key given (kAny: the lowest free); 0xFFFF when none is left.
  [[nodiscard]] std::uint16_t Allocate(std::uint16_t wanted);
  [[nodiscard]] std::uint16_t Peek(std::uint16_t wanted = kAny) const;
  void Release(std::uint16_t key);

 private:
  // The half a key lives in and its local number; false for key 0.
  [[nodiscard]] bool Locate(std::uint16_t key, bool& upper, std::uint16_t& local) const;

  CKeyBitmap lower_;
  CKeyBitmap upper_;
  std::uint16_t limit_ = 0;
};

}  // namespace mavo::ovmavo
