#pragma once
// A light accessor bound to one element header in a text, for elements whose
// parts hold plain text only (part ends are found by the next unit 30). Made
// on the stack by whoever reads or edits such an element; the store is not owned.

#include <cstdint>

namespace mavo::ovmavo {

class CTextStore;
struct CharAttr;

class ElementHeader {
 public:
  explicit ElementHeader(CTextStore* store) : store_(store) {}

  [[nodiscard]] bool IsBound() const { return pos_ >= 0; }
  [[nodiscard]] std::int32_t Position() const { return pos_; }
  [[nodiscard]] std::int32_t Type() const { return type_; }
  [[nodiscard]] std::int32_t Subtype() const { return subtype_; }
  [[nodiscard]] std::uint32_t Flags() const { return flags_; }
  [[nodiscard]] std::int32_t HeaderLength() const { return headerLength_; }
  [[nodiscard]] std::int32_t PayloadLength() const { return payloadLength_; }

  // Binds to the header at pos; false (and unbound) when none is there.
  [[nodiscard]] bool ReadAt(std::int32_t pos);
  // Inserts a header with n payload units at pos and binds to it; on failure
  // nothing stays inserted. length receives the header length.
  [[nodiscard]] bool Insert(std::int32_t pos, std::uint16_t type, std::uint32_t flags, std::uint16_t subtype,
              const char16_t* payload, std::int32_t n, const CharAttr* records, std::int32_t& length);
  [[nodiscard]] bool ReadPayload(std::int32_t offset, std::int32_t n, char16_t* dst, CharAttr* records = nullptr) const;

  // Replaces the content of part id (n < 1 empties it) or, when absent,
  // inserts the part in id order. delta receives the change in length.
  [[nodiscard]] bool SetPart(std::uint16_t id, std::uint16_t flags, const char16_t* text, std::int32_t n, const CharAttr* records,
               std::int32_t& delta);
  // Deletes the part whose open tag is at pos; answers the units deleted.
  [[nodiscard]] std::int32_t DeletePart(std::int32_t pos);
  // Deletes the bound element with its parts and unbinds; 0 when unbound.
  [[nodiscard]] int DeleteElement(std::int32_t& length);

  // Binds the next element header from `from` (one exactly at `from` only
  // when acceptAtFrom) before `to` (-1: the end of the text); 1 or 0.
  [[nodiscard]] int FindNext(std::int32_t from, std::int32_t to, bool acceptAtFrom);
  [[nodiscard]] int FindNextOfType(std::int32_t from, std::int32_t to, std::uint16_t type, bool acceptAtFrom);
  // The position after the last part; -1 when unbound or a part never closes.
  [[nodiscard]] std::int32_t GetEnd() const;

 private:
  void Unbind();
  // The open tag of part id, or (not found) where a part of that id belongs.
  [[nodiscard]] bool FindPartSlot(std::uint16_t id, std::int32_t& at, bool& found) const;
  // Whole length of the plain-text part whose open tag is at pos, or -1.
  [[nodiscard]] std::int32_t PartLength(std::int32_t pos) const;
  [[nodiscard]] bool InsertPart(std::int32_t at, std::uint16_t id, std::uint16_t flags, const char16_t* text, std::int32_t n,
                  const CharAttr* records);
  [[nodiscard]] bool ReplacePartContent(std::int32_t at, std::uint16_t flags, const char16_t* text, std::int32_t n,
                          const CharAttr* records, std::int32_t& delta);

  CTextStore* store_;
  std::int32_t pos_ = -1;
  std::int32_t type_ = -1;
  std::int32_t subtype_ = -1;
  std::uint32_t flags_ = 0;
  std::int32_t headerLength_ = 0;
  std::int32_t payloadLength_ = 0;
};

}  // namespace mavo::ovmavo
