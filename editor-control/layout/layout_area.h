#pragma once
// One area of the page layout (a column, a header, a frame's box), as far
// as the text parts read it: the ruled-line tags laid out in it, by the
// position of each tag in the area's text.

#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

class CLayoutArea {
 public:
  virtual ~CLayoutArea() = default;

  // Null when the area lays out no ruled lines.
  const std::vector<std::int32_t>* GetRuledLineTags() const { return hasRuledLines_ ? &ruledLineTags_ : nullptr; }
  void AddRuledLineTag(std::int32_t pos) {
    hasRuledLines_ = true;
    ruledLineTags_.push_back(pos);
  }

 private:
  bool hasRuledLines_ = false;
  std::vector<std::int32_t> ruledLineTags_;
};

}  // namespace mavo::ovmavo
