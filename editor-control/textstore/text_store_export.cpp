// The text export conversions of CTextStore: units to plain text and plain
// text to the ANSI code page, block to block.

#include "editor-control/textstore/text_store.h"

#include "platform/memory/movable_block.h"
#include "platform/text/codepage.h"

#include <new>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

constexpr std::size_t kPlainPiece = 128;
constexpr std::size_t kMultiBytePiece = 256;
constexpr char16_t kTab = 9;
constexpr char16_t kLineFeed = 10;
constexpr char16_t kFormFeed = 12;
constexpr char16_t kCarriageReturn = 13;
constexpr char16_t kFirstPrintable = 32;

void Require(const platform::MovableBlock* block, std::size_t elementSize) {
  if (!block || block->ElementSize() != elementSize) throw std::bad_alloc();
}

void Append(platform::MovableBlock& target, const void* data, std::size_t count) {
  if (count > 0 && !target.Insert(target.Count(), count, data)) throw std::bad_alloc();
}

void AppendPlain(char16_t unit, std::vector<char16_t>& out) {
  switch (unit) {
    case kTab:
      out.push_back(kTab);
      return;
    case 10:
    case 11:
    case 13:
    case 14:
    case 16:
    case 18:
      out.push_back(kCarriageReturn);
      out.push_back(kLineFeed);
      return;
    case kFormFeed:
      out.push_back(kFormFeed);
      out.push_back(kLineFeed);
      return;
    default:
      if (unit >= kFirstPrintable && unit != kEndUnit) out.push_back(unit);
  }
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }

}  // namespace

std::size_t CTextStore::ConvertUnitsToPlainText(const platform::MovableBlock* source,
                                                platform::MovableBlock* target) {
  Require(source, sizeof(char16_t));
  Require(target, sizeof(char16_t));
  target->Empty();
  char16_t piece[kPlainPiece];
  std::vector<char16_t> out;
  for (std::size_t pos = 0;; pos += kPlainPiece) {
    const std::size_t got = source->Read(pos, kPlainPiece, piece);
    if (got == 0) break;
    out.clear();
    for (std::size_t i = 0; i < got; ++i) AppendPlain(piece[i], out);
    Append(*target, out.data(), out.size());
  }
  return target->Count();
}

std::size_t CTextStore::ConvertPlainTextToMultiByte(const platform::MovableBlock* source,
                                                    platform::MovableBlock* target) {
  Require(source, sizeof(char16_t));
  Require(target, 1);
  target->Empty();
  char16_t piece[kMultiBytePiece];
  std::size_t pos = 0;
  while (true) {
    std::size_t got = source->Read(pos, kMultiBytePiece, piece);
    if (got == 0) break;
    // A surrogate pair is never split between two pieces.
    if (got == kMultiBytePiece && IsHighSurrogate(piece[got - 1])) --got;
    const std::string bytes = platform::UnicodeToAnsi(std::u16string_view(piece, got));
    Append(*target, bytes.data(), bytes.size());
    pos += got;
  }
  return target->Count();
}

std::size_t CTextStore::ConvertUnitsToMultiByte(const platform::MovableBlock* source, platform::MovableBlock* target) {
  std::unique_ptr<platform::MovableBlock> plain = platform::MovableBlock::Create(sizeof(char16_t));
  if (!plain) throw std::bad_alloc();
  static_cast<void>(ConvertUnitsToPlainText(source, plain.get()));  // failures raise; the count is the block's own
  return ConvertPlainTextToMultiByte(plain.get(), target);
}

}  // namespace mavo::ovmavo
