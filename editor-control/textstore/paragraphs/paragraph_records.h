#pragma once
// Paragraph-level record operations on one text store: each binds a block
// accessor to the paragraph that starts at pos. The text-store interface of
// the text parts answers its paragraph calls through these.

#include <cstdint>

namespace mavo::ovmavo {

class CTextStore;
struct CharAttr;

[[nodiscard]] int ReadParagraphRecord(CTextStore& store, std::int32_t pos, std::uint16_t code, char16_t* dst, std::int32_t max,
                        std::int32_t& count);
[[nodiscard]] int ReadParagraphRecordWithCharAttrs(CTextStore& store, std::int32_t pos, std::uint16_t code, char16_t* dst,
                                     CharAttr* attrs, std::int32_t max, std::int32_t& count);
// Makes the block when the paragraph has none; a block made here goes again
// when the record cannot be written (delta 0).
[[nodiscard]] int SetParagraphRecord(CTextStore& store, std::int32_t pos, std::uint16_t code, std::int32_t length,
                       const char16_t* data, const CharAttr* attrs, std::int32_t& delta);
// 1 also when the paragraph has no block.
[[nodiscard]] int DeleteParagraphRecord(CTextStore& store, std::int32_t pos, std::uint16_t code, std::int32_t& delta);
[[nodiscard]] int DeleteParagraphBlock(CTextStore& store, std::int32_t pos, std::int32_t& length);
// 1 when neither paragraph has a block, or both blocks are the same units
// with the same records.
[[nodiscard]] int SameParagraphRecords(CTextStore& store, std::int32_t pos1, std::int32_t pos2);
// The expanded length of the paragraph's run text, or with buffers the text
// itself (at most max units) and its records.
[[nodiscard]] std::int32_t GetParagraphText(CTextStore& store, std::int32_t pos, char16_t* text, CharAttr* attrs, std::int32_t max);
[[nodiscard]] int SetParagraphText(CTextStore& store, std::int32_t pos, const char16_t* text, const CharAttr* attrs,
                     std::int32_t length);
// Record 0, else the second unit of record 80, else 0xFFFF.
[[nodiscard]] std::uint16_t GetParagraphStyleKey(CTextStore& store, std::int32_t pos);
[[nodiscard]] int IsParagraphKindZero(CTextStore& store, std::int32_t pos);
// Inserts a copy of the paragraph's block at `at` (length 0 and success when
// it has none); withoutText leaves the run text out, fixRecord32 copies the
// first line spacing over the second.
[[nodiscard]] int CopyParagraphBlock(CTextStore& store, std::int32_t pos, std::int32_t at, std::int32_t& length, bool withoutText,
                       bool fixRecord32);

}  // namespace mavo::ovmavo
