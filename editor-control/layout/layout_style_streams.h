#pragma once
// The layout style streams as the style loaders receive them: the page
// styles with their header stream, and the text layout styles. A document
// without them gets an empty integer list in their place.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editor-control/attributes/style_streams.h"

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {


// The 32-bit values a style loader collects, grown 16 at a time.
class CLayoutIntList {
 public:
  static constexpr std::size_t kGrowBy = 16;

  explicit CLayoutIntList(std::int32_t tag = 0) : tag_(tag) {}

  [[nodiscard]] std::int32_t Tag() const { return tag_; }
  // False on memory exhaustion; the list is unchanged then.
  [[nodiscard]] bool Append(std::int32_t value);
  // Drops the spare room; memory exhaustion leaves it as it is.
  void ShrinkToCount();
  [[nodiscard]] std::size_t Count() const { return values_.size(); }
  [[nodiscard]] std::size_t Capacity() const { return values_.capacity(); }
  const std::vector<std::int32_t>& Values() const { return values_; }

 private:
  std::vector<std::int32_t> values_;
  std::int32_t tag_;
};

inline constexpr int kLayoutListFailed = -32;

// The loader gets the main stream and the header stream (null when absent).
using PageStyleLoader = std::function<int(platform::Stream& styles, platform::Stream* header,
                                          std::unique_ptr<CLayoutIntList>& list)>;
using TextStyleLoader = std::function<int(platform::Stream& styles, std::unique_ptr<CLayoutIntList>& list)>;

// Without the style stream: an empty list and 1, or kLayoutListFailed when
// it cannot be made. Otherwise the loader's answer.
[[nodiscard]] int OpenPageLayoutStyleStreams(platform::Storage& storage, std::unique_ptr<CLayoutIntList>& list,
                               const PageStyleLoader& load);
[[nodiscard]] int OpenTextLayoutStyleStream(platform::Storage& storage, std::unique_ptr<CLayoutIntList>& list,
                              const TextStyleLoader& load);

}  // namespace mavo::ovmavo
