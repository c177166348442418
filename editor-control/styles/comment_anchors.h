#pragma once
// The document's comment anchors: which note's comment stands at which text
// position of which part. The anchor editor places a comment at the caret
// and finds and removes the one at a position.

#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

class CCommentAnchors {
 public:
  // 1 when the comment of note stands at the position afterwards; 0 at no
  // text position, or where a comment is anchored already.
  [[nodiscard]] int Place(std::int16_t note, std::uint16_t part, std::int32_t position);
  // The note whose comment stood at the position, now removed; -1 when none.
  [[nodiscard]] std::int32_t RemoveAt(std::uint16_t part, std::int32_t position);
  [[nodiscard]] std::int32_t NoteAt(std::uint16_t part, std::int32_t position) const;
  [[nodiscard]] std::size_t Count() const { return anchors_.size(); }
  // The next Place refuses, once.
  void RefuseNextForTests() { refuseNext_ = true; }

 private:
  struct Anchor {
    std::int16_t note;
    std::uint16_t part;
    std::int32_t position;
  };
  std::vector<Anchor> anchors_;
  bool refuseNext_ = false;
};

}  // namespace mavo::ovmavo
