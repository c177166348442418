#pragma once
// The registration file of ready-made calculation formulas: its process-wide
// name, the list read from it (the defaults when it holds none) and the list
// written back through a temporary file beside it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {

// The list in the data-block form: count, 0, then 68-byte entries.
class CalcFormatList {
 public:
  static constexpr std::size_t kEntryBytes = 68;
  static constexpr std::size_t kMaxTextBytes = 60;
  static constexpr std::size_t kHeadBytes = 4;

  CalcFormatList();
  explicit CalcFormatList(std::vector<std::uint8_t> block) : block_(std::move(block)) {}
  // False when the list has no head; the text is cut to 60 bytes, never inside a character.
  [[nodiscard]] bool Append(std::string_view sjis);
  [[nodiscard]] std::uint16_t Count() const;
  // The text of entry i up to its NUL; false past the entries held.
  [[nodiscard]] bool Entry(std::size_t i, std::string& sjis) const;
  [[nodiscard]] const std::vector<std::uint8_t>& Block() const { return block_; }

 private:
  std::vector<std::uint8_t> block_;
};

class CalcFormatFile {
 public:
  static constexpr std::int32_t kCannotOpen = 0x01012203;
  static constexpr std::size_t kMaxNameUnits = 254;
  static constexpr std::size_t kHeaderBytes = 128;
  static constexpr std::size_t kDataOffset = 144;

  // The one name of the process.
  static CalcFormatFile& Instance();

  // 0, or kCannotOpen when the file can be neither opened nor made; the name is taken either way.
  [[nodiscard]] std::int32_t SetFileName(std::u16string_view name);
  [[nodiscard]] const std::u16string& FileName() const { return name_; }
  // The file's list; the defaults, written into a new or empty file, when it holds none.
  [[nodiscard]] CalcFormatList Load();
  // False when the list could not be written; the file is then as it was.
  [[nodiscard]] bool Save(const CalcFormatList& list);

 private:
  std::u16string name_ = u"MAVO_STK.CAL";
};

}  // namespace mavo::ovmavo
