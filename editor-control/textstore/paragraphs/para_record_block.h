#pragma once
// Accessor of a paragraph's record block: the tag of kind 16 at the start of
// a paragraph holding records (code, length, data) in ascending code order,
// closed by the end record 0xFFFF. Made on the stack by whoever reads or
// writes a paragraph's attributes; the store is not owned.

#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

class CTextStore;
struct CharAttr;
struct ParaProps;

namespace para {
inline constexpr std::uint16_t kStyleKey = 0;
inline constexpr std::uint16_t kLineLength = 2;
inline constexpr std::uint16_t kLineSpacing = 32;
inline constexpr std::uint16_t kStyleLink = 80;
inline constexpr std::uint16_t kFirstSmallText = 128;
inline constexpr std::uint16_t kLastSmallText = 134;
inline constexpr std::uint16_t kRunText = 143;
inline constexpr std::uint16_t kRunTextAlias = 144;  // always stored and looked up as 143
inline constexpr std::uint16_t kEndCode = 0xFFFF;
inline constexpr std::int32_t kEmptyBlockLength = 10;
inline constexpr std::int32_t kRecordsStart = 4;
inline constexpr std::int32_t kTrailerUnits = 6;  // end record and block trailer
inline constexpr std::int32_t kMaxRecordData = 0xFFFF;
}  // namespace para

class CParaRecordBlock {
 public:
  explicit CParaRecordBlock(CTextStore* store) : store_(store) {}

  [[nodiscard]] bool IsBound() const { return pos_ >= 0; }
  // Binds to the block of the paragraph starting at pos, stepping over the
  // elements that stand before it; 1 when found, else 0 and unbound.
  [[nodiscard]] int Locate(std::int32_t pos);
  // Binds to a block known to start at pos; 0 when none is there.
  [[nodiscard]] int AttachAt(std::int32_t pos);
  [[nodiscard]] int GetPosition(std::int32_t& pos, std::int32_t& length) const;

  // 1 when present with the position of its code unit and its data length
  // (firstData: the first data unit); 0 when absent, codePos then being the
  // insertion point (-1 for a malformed block).
  [[nodiscard]] int FindRecord(std::uint16_t code, std::int32_t& codePos, std::int32_t& length, char16_t* firstData = nullptr);
  // Stored length (0 when absent); 0 when unbound. For 143 see GetTextLength.
  [[nodiscard]] int GetRecordLength(std::uint16_t code, std::int32_t& length);
  // The expanded length of the run text; 0 when unbound.
  [[nodiscard]] int GetTextLength(std::int32_t& length);
  // At most max units when max > 0; 1 when as many were read as asked.
  [[nodiscard]] int ReadRecord(std::uint16_t code, char16_t* dst, std::int32_t max, std::int32_t& count);
  [[nodiscard]] int ReadRecordWithCharAttrs(std::uint16_t code, char16_t* dst, CharAttr* attrs, std::int32_t max,
                              std::int32_t& count);
  // Replaces or inserts the record; delta receives the change of the block length.
  [[nodiscard]] int SetRecord(std::uint16_t code, const char16_t* data, std::int32_t length, std::int32_t& delta);
  [[nodiscard]] int SetRecordWithCharAttrs(std::uint16_t code, const char16_t* data, const CharAttr* attrs, std::int32_t length,
                             std::int32_t& delta);
  // 1 with delta (negative, or 0 when the record was absent); 0 when unbound.
  [[nodiscard]] int DeleteRecord(std::uint16_t code, std::int32_t& delta);
  // Deletes the whole block and unbinds; length receives its length.
  [[nodiscard]] int DeleteBlock(std::int32_t& length);
  [[nodiscard]] int InsertEmptyBlock(std::int32_t pos, std::int32_t& length);
  // 1 when at least one record was stored.
  [[nodiscard]] int Parse(ParaProps& out);

 private:
  void Unbind();
  [[nodiscard]] bool ReadBlock(std::vector<char16_t>& units) const;
  [[nodiscard]] int Write(std::uint16_t code, const char16_t* data, const CharAttr* attrs, std::int32_t length,
            std::int32_t& delta);
  [[nodiscard]] bool WriteLength(std::int32_t length);

  CTextStore* store_;
  std::int32_t pos_ = -1;
  std::int32_t length_ = 0;
};

// The same search over a block's units read into memory: at is the index of
// the code unit or the insertion point, -1 for a malformed block.
[[nodiscard]] int FindRecordInBlock(const std::vector<char16_t>& block, std::uint16_t code, std::int32_t& at,
                      std::int32_t& length);

// Record 143: the run-length form of a text (count unit, then pairs of unit
// and repeat count - 1, each pair carrying its run's record in stored form).
void EncodeRuns(const char16_t* text, const CharAttr* attrs, std::int32_t n, std::vector<char16_t>& units,
                std::vector<CharAttr>& records);
// Between the stored form of a run's record and the CharAttr form.
void NormaliseCharAttrForRun(CharAttr& attr, bool forReading);

}  // namespace mavo::ovmavo
