#pragma once
// Three small streams the control writes itself: the merge data source's
// name record ("MergeDataName", kept as read), the document's HTML settings
// ("HtmlAdditionalData") and the picture of one page ("VisualList").

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/picture_descriptor.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {
namespace oldformat {
class CRecordCodec;
}

class CMergeDataName {
 public:
  static constexpr std::uint32_t kOldRecord = 31;

  // The stream as read: two header words, then the bytes kept unread. A
  // missing stream keeps nothing (1 or a code; nothing kept on failure).
  [[nodiscard]] int LoadMergeDataName(platform::Storage& root);
  // A failure while writing the block does not fail the save.
  [[nodiscard]] int SaveMergeDataName(platform::Storage& root) const;
  [[nodiscard]] int LoadOldMergeDataName(const oldformat::CRecordCodec& codec, platform::Storage& records);
  [[nodiscard]] int SaveOldMergeDataName(const oldformat::CRecordCodec& codec, platform::Storage& records) const;

  [[nodiscard]] bool HasBlock() const { return block_.has_value(); }
  const std::vector<std::uint8_t>& Block() const { return *block_; }
  [[nodiscard]] std::uint16_t Word(int i) const { return words_[i & 1]; }
  void Drop() {
    block_.reset();
    words_ = {0, 0};
  }

 private:
  std::optional<std::vector<std::uint8_t>> block_;
  std::array<std::uint16_t, 2> words_{};
};

// The document's seven HTML settings, in the stream's id order: strings
// 1, 2, 5, 6 and numbers 3, 4, 7.
struct HtmlSettings {
  static constexpr int kStrings = 4;
  static constexpr int kNumbers = 3;
  static constexpr std::int32_t kDefaultNumber = 1;
  std::array<std::optional<std::u16string>, kStrings> strings;
  std::array<std::int32_t, kNumbers> numbers{kDefaultNumber, kDefaultNumber, kDefaultNumber};
};

// Items of a stream are set as they come; a missing stream changes nothing.
[[nodiscard]] int LoadHtmlSettings(platform::Storage& root, HtmlSettings& settings);
// Settings all at their defaults leave no stream behind.
[[nodiscard]] int SaveHtmlSettings(platform::Storage& root, const HtmlSettings& settings);

// A page drawn as printed: the graphics library's description, its pixel
// data and the palette its colour format calls for.
struct PagePicture {
  platform::PictureDescriptor descriptor;
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> palette;
};

class PagePictureSource {
 public:
  // page counts from 1; false when that page cannot be drawn.
  [[nodiscard]] virtual bool GetPagePicture(std::int32_t page, PagePicture& out) = 0;

 protected:
  ~PagePictureSource() = default;
};

// The page of a version-6 file's "VisualList" (0 without one).
[[nodiscard]] std::int32_t LoadVisualPage(platform::Storage& root, int version);

struct VisualListSave {
  bool intoCurrentFile = false;  // Save, not SaveAs
  std::uint32_t flags = 0;
  std::int32_t currentPage = 0;  // the document's picture page
  std::int32_t requestedPage = 0;  // SaveAs's VisualPage
};
// page is set to the page written on success; the stream goes when there is no page to draw.
[[nodiscard]] int SaveVisualList(platform::Storage& root, const VisualListSave& save, PagePictureSource& source,
                                 std::int32_t& page);
[[nodiscard]] int SaveOldVisualList(const oldformat::CRecordCodec& codec, platform::Storage& records,
                                    const VisualListSave& save, PagePictureSource& source, std::int32_t& page);

}  // namespace mavo::ovmavo
