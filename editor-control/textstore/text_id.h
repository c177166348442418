#pragma once
// Names one text of a document: {kind, word 1, word 2, word 3}, the meaning of
// the words depending on the kind. Copied by value into what is made for it.

#include <cstdint>

namespace mavo::ovmavo {

struct TextId {
  static constexpr std::int32_t kMain = 0;
  static constexpr std::int32_t kFootnote = 1;
  static constexpr std::int32_t kPageDecoration = 2;  // word 2 page style key, word 3 decoration index
  static constexpr std::int32_t kFrame = 3;           // word 1 frame id
  static constexpr std::int32_t kSubText = 5;         // word 1 paragraph position, word 2 record 1-7

  std::int32_t kind = kMain;
  std::int32_t word1 = 0;
  std::int32_t word2 = 0;
  std::int32_t word3 = 0;
  friend bool operator==(const TextId&, const TextId&) = default;
};

}  // namespace mavo::ovmavo
