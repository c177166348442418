#pragma once
// The postcard auto-layout data of one document: the card type, the areas of
// the card with their text items and the default rectangles of the area
// kinds. Owned by the document's area collection; the automation objects find
// their records by serial and kind, so a removed record is never reached.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {

namespace postcard {
inline constexpr std::int32_t kNoKind = -1;
// Item kinds.
inline constexpr std::int32_t kPostalCode = 101;
inline constexpr std::int32_t kAddress1 = 102;
inline constexpr std::int32_t kAddress2 = 103;
inline constexpr std::int32_t kCompany = 104;
inline constexpr std::int32_t kDepartment = 105;
inline constexpr std::int32_t kTitle = 106;
inline constexpr std::int32_t kName = 107;
inline constexpr std::int32_t kHonorific = 108;
inline constexpr std::int32_t kFirstContact = 117;
inline constexpr std::int32_t kMail1 = 122;
inline constexpr std::int32_t kLastItem = 124;
// Card types.
inline constexpr std::int32_t kFirstCard = 301;
inline constexpr std::int32_t kLastCard = 307;
inline constexpr std::int32_t kDefaultCard = 302;

// Kind of a name of the table; -1 for a name not in it.
[[nodiscard]] std::int32_t KindOfName(std::u16string_view name);
// Name of a kind; "" for a kind not in the table.
[[nodiscard]] std::u16string_view NameOfKind(std::int32_t kind);
// The item kinds an area of that kind holds, in order.
[[nodiscard]] std::vector<std::int32_t> ItemKindsOfArea(std::int32_t areaKind);

[[nodiscard]] bool IsVerticalTextArea(std::int32_t kind);
[[nodiscard]] bool IsHorizontalTextArea(std::int32_t kind);
[[nodiscard]] bool IsPostalCodeArea(std::int32_t kind);
[[nodiscard]] bool IsDigitBoxArea(std::int32_t kind);
// The main name and the joint names (107, 109, 111, 113, 115).
[[nodiscard]] bool IsNameItem(std::int32_t kind);
// Their honorifics (108, 110, ..., 116).
[[nodiscard]] bool IsHonorificItem(std::int32_t kind);
}  // namespace postcard

namespace postcard {
// Millimetres from the card's top-left corner (or fractions of an area).
struct AreaRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  bool operator==(const AreaRect&) const = default;
};
}  // namespace postcard

struct AutoLayoutFrameRecord {
  static constexpr int kSlots = 4;
  static constexpr std::size_t kFontNameLength = 63;

  std::int32_t kind = postcard::kNoKind;
  std::u16string text;
  postcard::AreaRect placement{};
  std::int16_t objectType = 0;
  std::int32_t reserved = 0;
  std::int32_t direction = 0;  // 1 horizontal, 2 vertical; set by layout
  std::int32_t documentFrame = -1;
  std::array<std::int16_t, kSlots> fontNumbers{-1, -1, -1, -1};
  std::array<std::u16string, kSlots> fontNames;
  std::int32_t charRatio = 0;
  std::int32_t sizePercent = 0;
  std::int32_t pitch = 0;
  std::int32_t fitting = 0;

  // Kept to its first 63 units.
  void SetFontName(int slot, std::u16string_view name);
};

struct AutoLayoutAreaRecord {
  std::int32_t kind = postcard::kNoKind;
  postcard::AreaRect rect{};
  std::int32_t page = 1;
  std::int16_t objectType = 0;
  std::int32_t reserved = 0;
  std::int32_t serial = 0;
  std::vector<std::unique_ptr<AutoLayoutFrameRecord>> frames;

  // One record per item kind of the area's kind.
  void CreateFrames();
  // The first item of that kind; null when the area holds none.
  AutoLayoutFrameRecord* FindFrame(std::int32_t kind) const;
};

// What removing areas with flag 1 asks of the document: its frames made by
// layout deleted (-1 matches any code) and the frames laid out again.
class PostcardFrameSink {
 public:
  virtual void DeletePostcardFrames(std::int32_t areaKind, std::int32_t itemKind, std::int32_t third) = 0;
  virtual void RelayoutPostcardFrames() = 0;

 protected:
  ~PostcardFrameSink() = default;
};

class AutoLayoutData {
 public:
  std::int32_t cardType = postcard::kDefaultCard;
  std::int32_t nextSerial = 0;
  std::vector<std::unique_ptr<AutoLayoutAreaRecord>> areas;
  std::map<std::int32_t, postcard::AreaRect> defaults;

  // The seven fixed rectangles and, for cards 301-307, the nine of the card;
  // 1 for a card type, 0 for any other value (the nine stay as they were).
  [[nodiscard]] int LoadDefaultAreas(std::int32_t type);
  [[nodiscard]] bool DefaultRect(std::int32_t kind, postcard::AreaRect& out) const;
  // Appended with the next serial and its items; null only on memory failure.
  AutoLayoutAreaRecord* AddArea(std::int32_t kind, std::int32_t page, const postcard::AreaRect& rect);
  // Every area's rectangle set to its kind's default, in list order; false at
  // the first area without one (the rest keep theirs).
  [[nodiscard]] bool ResetAreaRects();
  // The card type set by kind: -1 only clears it; else the defaults of the
  // kind are loaded and the areas take them (an area without one leaves -1).
  void ApplyCardType(std::int32_t kind);
  // Every area of the kind (all for -1) freed with its items; with flag 1
  // and a sink the document frames made for them go first.
  void RemoveAreas(std::int32_t kind, int flag, PostcardFrameSink* sink);
  AutoLayoutAreaRecord* FindArea(std::int32_t serial) const;
};

}  // namespace mavo::ovmavo
