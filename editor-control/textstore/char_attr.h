#pragma once
// The 40-byte record of a character's direct attributes, kept beside every
// text unit by the text store. A field holding its unset value lets the
// character take the attribute from its style, paragraph or page style.

#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo {

struct CharAttr {
  std::uint16_t charStyleKey = 0xFFFF;  // 0xA000 also means no style
  std::uint16_t charSize = 0;
  std::uint16_t fontId = 0xFFFF;
  std::uint16_t rotateAngle = 0xFFFF;
  std::uint8_t horzRatio = 0;
  std::uint8_t vertRatio = 0;
  std::int8_t slantHAngle = -128;
  std::int8_t slantVAngle = -128;
  std::uint8_t boldEdge = 0xFF;
  std::uint8_t openFaceEdge = 0xFF;
  std::uint8_t openFacePattern = 0xFF;
  std::uint8_t pattern = 0xFF;
  std::uint16_t decoration = 0;  // four 4-bit kinds, each valid only with its flag bit 4-7
  std::uint16_t shadow = 0xFFFF;
  std::int16_t charSpace = 0;
  std::int16_t baseShift = 0;
  std::uint32_t charColor = 0xFFFFFFFF;
  std::uint32_t decoColor = 0xFFFFFFFF;
  std::uint32_t shadowColor = 0xFFFFFFFF;
  std::uint32_t flags = 0;  // 2-bit switches; bit 31: may differ from the default

  friend bool operator==(const CharAttr&, const CharAttr&) = default;
};
static_assert(sizeof(CharAttr) == 40, "CharAttr is stored as exactly 40 bytes");

inline constexpr std::size_t kCharAttrSize = 40;
inline constexpr std::uint32_t kCharAttrMayDiffer = 0x80000000u;
inline constexpr std::uint16_t kNoCharStyle = 0xA000;

// The record of every unit inserted without records.
inline constexpr CharAttr kDefaultCharAttr{};

// The record as its 40 bytes (little-endian, field by field) and back.
void EncodeCharAttr(const CharAttr& a, std::uint8_t out[kCharAttrSize]);
CharAttr DecodeCharAttr(const std::uint8_t in[kCharAttrSize]);
void EncodeCharAttrs(const CharAttr* a, std::size_t n, std::uint8_t* out);
void DecodeCharAttrs(const std::uint8_t* in, std::size_t n, CharAttr* out);

void FillDefaultCharAttrs(CharAttr* dst, std::size_t count);
void SetPositionSwitchOnRecords(CharAttr* records, int type, std::size_t count);

// Access to the switches of one record. Every setter marks the record as
// possibly different from the default.
class CharAttrRef {
 public:
  explicit CharAttrRef(CharAttr& a) : a_(a) {}

  [[nodiscard]] static bool IsDefault(const CharAttr& a);
  [[nodiscard]] static bool HasNoCharStyle(const CharAttr& a) { return a.charStyleKey == 0xFFFF || a.charStyleKey == kNoCharStyle; }
  // The 4-bit decoration kind 0-3 (underline, over-line, strike-through,
  // border), or -1 when the record does not give it.
  [[nodiscard]] static int GivenDecoration(const CharAttr& a, int which);

  void SetUnderline(int kind) { SetDecoration(0, kind); }
  void SetDecorationField1(int kind) { SetDecoration(1, kind); }
  void SetStrikeout(int kind) { SetDecoration(2, kind); }
  void SetDecorationField3(int kind) { SetDecoration(3, kind); }
  void SetSwitch0(bool on) { SetSwitch(0, on ? 2 : 1); }
  void SetSwitch2(bool on) { SetSwitch(2, on ? 2 : 1); }
  void SetSwitch10(int type) { SetSwitch(10, type == 1 ? 2 : type == 2 ? 3 : 1); }
  void SetSwitch16(int value) { SetSwitch(16, value >= 1 && value <= 3 ? value : 0); }
  void SetSwitch20(bool on, bool second) { SetSwitch(20, !on ? 1 : second ? 3 : 2); }
  void SetSwitch22(bool on, bool second) { SetSwitch(22, !on ? 1 : second ? 3 : 2); }
  void SetSwitch26(bool set) { SetSwitch(26, set ? 1 : 3); }
  void SetSwitch28(bool set) { SetSwitch(28, set ? 1 : 3); }

 private:
  void SetDecoration(int which, int kind);
  void SetSwitch(int shift, unsigned value);
  CharAttr& a_;
};

}  // namespace mavo::ovmavo
