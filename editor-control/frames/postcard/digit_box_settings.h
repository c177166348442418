#pragma once
// Where the printed postal-code digit boxes of each card type are: read from
// the postcard settings file whose folder the machine's setup names.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

// 1/100 mm from the card's top-left corner.
struct DigitBox {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  bool operator==(const DigitBox&) const = default;
};

namespace postcard {
inline constexpr char kSetupKey[] = "SOFTWARE\\Orvane\\Common\\Setup\\Folder";
inline constexpr char kSetupValue[] = "Mavowin8Pcard";
inline constexpr char kSettingsFileName[] = "ovhgk.ini";
inline constexpr std::size_t kSettingsPathLimit = 512;
inline constexpr int kCardSections = 7;
inline constexpr int kKeysPerSection = 24;
inline constexpr std::size_t kValueLimit = 99;
}  // namespace postcard

// Four comma-separated decimal numbers; any other character counts as '0',
// missing numbers are 0.
[[nodiscard]] DigitBox ParseBoxValue(std::string_view value);

// Index of a card type's section (302 first; any other type 0).
[[nodiscard]] int DigitCardIndex(std::int32_t cardType);
// The box set an area uses for a code of that length; -1 when none.
[[nodiscard]] int DigitBoxSet(std::int32_t areaKind, std::size_t length);

class DigitBoxSettings {
 public:
  static constexpr int kEntries = postcard::kCardSections * postcard::kKeysPerSection;

  // The settings file named by the setup; nullopt when the setup names no
  // folder, the file is missing or any key is empty.
  [[nodiscard]] static std::optional<DigitBoxSettings> Read();
  [[nodiscard]] static std::optional<DigitBoxSettings> ReadFile(const std::string& path);
  // The folder's settings file, or "" when the setup does not name one usably.
  [[nodiscard]] static std::string SettingsPath();

  [[nodiscard]] const DigitBox& Box(int cardIndex, int set, int digit) const;

 private:
  std::array<DigitBox, kEntries> entries_{};
};

}  // namespace mavo::ovmavo
