#pragma once
// What an embedded-object frame links to: its hyperlink strings, its
// clickable map (regions of the object with their own links) and its source
// link, and the hit test that answers which link lies under a point.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/picture_records.h"
#include "platform/window/window_types.h"

namespace mavo::platform {
class DataSource;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class FigureDrawingLibrary;

// The two strings a link hit answers.
struct LinkStrings {
  std::u16string first;
  std::u16string second;
};

class HyperlinkStrings {
 public:
  static constexpr int kAddress = 0;
  static constexpr int kSubAddress = 1;
  static constexpr int kCaption = 2;

  // Replaces one string with a copy; nullopt frees it. False on memory
  // failure (the old string stays).
  [[nodiscard]] bool SetString(int which, std::optional<std::u16string_view> text);
  [[nodiscard]] const std::optional<std::u16string>& Get(int which) const { return strings_[which]; }
  // The address or sub-address exists, empty or not.
  [[nodiscard]] bool HasLinkText() const { return strings_[kAddress] || strings_[kSubAddress]; }
  // The address or sub-address holds a character.
  [[nodiscard]] bool HasLink() const;
  [[nodiscard]] bool IsEmpty() const { return !strings_[0] && !strings_[1] && !strings_[2]; }

 private:
  std::array<std::optional<std::u16string>, 3> strings_;
};

class ClickableMap {
 public:
  static constexpr std::size_t kHeaderSize = 12;
  // A copy of the block; its first word (least significant byte first) gives
  // its length, which must lie within what is given and hold the header.
  // An empty span clears. False on memory failure or a bad length (the old
  // block stays).
  [[nodiscard]] bool SetBlock(std::span<const std::uint8_t> block);
  [[nodiscard]] bool HasBlock() const { return !block_.empty(); }
  [[nodiscard]] const std::vector<std::uint8_t>& Block() const { return block_; }
  // The strings of the region under the point; natural size and displayed
  // extent of the object. False: no link there.
  [[nodiscard]] bool HitTest(std::int32_t naturalWidth, std::int32_t naturalHeight, std::int32_t extentWidth,
                             std::int32_t extentHeight, const platform::WindowPoint& point, LinkStrings& out,
                             FigureDrawingLibrary* drawing) const;

 private:
  std::vector<std::uint8_t> block_;
};

struct SourceLink {
  std::optional<std::u16string> text;
  std::int32_t status = 0;
  [[nodiscard]] bool IsPresent() const { return text.has_value() || status != 0; }
};

// A region of one map entry with its two link strings: a rectangle (left and
// top inside, right and bottom outside) or a polygon filled alternately.
struct CLinkRegion {
  bool isPolygon = false;
  platform::WindowRect rect{};
  std::vector<platform::WindowPoint> points;
  LinkStrings strings;
  [[nodiscard]] bool Contains(std::int32_t x, std::int32_t y) const;
};

class CLinkRegionList {
 public:
  // True when every entry became a region; a broken entry chain, an entry
  // outside the block or an ellipse the drawing library cannot compute stops
  // the build (the regions made so far stay).
  [[nodiscard]] bool Build(std::span<const std::uint8_t> block, std::int32_t width, std::int32_t height,
                           FigureDrawingLibrary* drawing);
  // The first region holding the point; null none.
  [[nodiscard]] const CLinkRegion* Find(std::int32_t x, std::int32_t y) const;
  [[nodiscard]] std::size_t Count() const { return regions_.size(); }

 private:
  std::vector<CLinkRegion> regions_;
};

// Undo records of the three data, written before each changes.
inline constexpr std::uint32_t kHyperlinkRecord = 118;
inline constexpr std::uint32_t kClickableMapRecord = 119;
inline constexpr std::uint32_t kSourceLinkRecord = 120;

// Bits of the frame's link flags.
inline constexpr std::uint32_t kHyperlinkFlag = 0x1;
inline constexpr std::uint32_t kClickableMapFlag = 0x2;
inline constexpr std::uint32_t kSourceLinkFlag = 0x4;

// What the frame layer reads of an embedded object's client item for a link
// hit: the container answers for its item.
class EmbeddedItemView {
 public:
  // The item's state word; 3 and 4 take no link hits.
  [[nodiscard]] virtual std::int32_t State() const = 0;
  // Active in place, with or without its user interface (states 3 and 4).
  [[nodiscard]] bool IsInPlace() const { return State() == 3 || State() == 4; }
  // The object's own size, loading the item when needed; false when unknown.
  [[nodiscard]] virtual bool NaturalSize(std::int32_t& width, std::int32_t& height) = 0;
  // Its displayed extent.
  [[nodiscard]] virtual bool Extent(std::int32_t& width, std::int32_t& height) = 0;
  // Nothing to show: no object, no picture, nothing stored.
  [[nodiscard]] virtual bool IsBlank() const { return false; }
  // The object's data size and the size it is presented at, in one unit;
  // false when the item keeps none.
  [[nodiscard]] virtual bool ZoomSizes(std::int32_t& /*dataWidth*/, std::int32_t& /*dataHeight*/,
                                       std::int32_t& /*presentedWidth*/, std::int32_t& /*presentedHeight*/) {
    return false;
  }
  // The presentation follows the frame from its old rectangle to its new
  // one (document units): 0 moved, 1 scaled per axis, 2 keeping proportions.
  // An item that keeps no presentation size has nothing to change.
  virtual void ChangePresentation(const platform::WindowRect& /*before*/, const platform::WindowRect& /*after*/,
                                  int /*mode*/) {}
  // The presentation area: width, height, horizontal and vertical offset
  // (document units); false when the item keeps none. Taking one stores it
  // as it is and redraws nothing.
  [[nodiscard]] virtual bool PresentationArea(std::array<std::int32_t, 4>& /*area*/) const { return false; }
  virtual void TakePresentationArea(const std::array<std::int32_t, 4>& /*area*/) {}
  // Its frame's width and height are exchanged against the object's.
  [[nodiscard]] virtual bool IsTurned() const { return false; }
  // A control composed anew on every resize keeps the size it composes
  // itself at, whatever its frame was given.
  [[nodiscard]] virtual bool IsRecomposing() { return false; }
  // The frame the item shows in; -1 leaves it without one.
  virtual void BindToFrame(std::int32_t /*index*/) {}
  // The object's own clipboard data (its storage, its descriptor with the
  // size and the point where a drag holds it, its picture) cached into the
  // source; false when the item has nothing to give.
  [[nodiscard]] virtual bool OfferClipboardData(platform::DataSource& /*into*/, platform::WindowPoint /*hold*/,
                                                std::int32_t /*width*/, std::int32_t /*height*/) {
    return false;
  }
  // 1 hit, 0 miss, -1 when the object cannot test itself.
  [[nodiscard]] virtual int ObjectHitTest(const platform::WindowPoint& /*point*/) { return -1; }
  // The item's picture as records over their logical rectangle; false without one.
  [[nodiscard]] virtual bool PictureRecords(platform::PictureRecords& /*records*/, platform::GciRect& /*logical*/) {
    return false;
  }

 protected:
  ~EmbeddedItemView() = default;
};

}  // namespace mavo::ovmavo
