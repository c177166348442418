/*
 * Moves units and their character records between a text store and buffers of 32 entries. The
 * reader keeps the store position of its buffer in base_ and its place within it in index_, and
 * Refill starts a new buffer at their sum. In the writer, position_ is where the buffer will be
 * inserted and count_ is how much waits there. Flush has to run before the store is read, deleted
 * from or handed back, or its contents would lag behind Position().
 */
#include "editor-control/docfile/oldformat/text_store_cursors.h"

#include <algorithm>

#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo::oldformat {

bool TextStoreReader::Attach(CTextStore* store, std::int32_t position) {
  store_ = store;
  base_ = position;
  Reset();
  return store_ != nullptr;
}

// Leaves base_ alone, so progress made by Advance is lost unless base_ is moved first, as Refill
// and Seek do.
void TextStoreReader::Reset() {
  index_ = 0;
  count_ = 0;
}

std::int32_t TextStoreReader::Seek(std::int32_t position) {
  const std::int32_t old = Position();
  if (position != old) {
    base_ = position;
    Reset();
  }
  return old;
}

std::int32_t TextStoreReader::Left() const { return store_ ? std::max(store_->Count() - Position(), 0) : 0; }

void TextStoreReader::Refill() {
  // index_ must go into base_ before Reset clears it: with base_ 100 and index_ 32 the next buffer
  // starts at 132.
  base_ += index_;
  Reset();
  const std::int32_t want = std::min(kBufferSize, Left());
  // A null store makes Left() 0, so this raises before store_ is used.
  if (want <= 0 || base_ < 0) RaiseCodecError();
  const std::int32_t units = store_->ReadUnits(base_, want, units_);
  if (units <= 0 || units > want) RaiseCodecError();
  const std::int32_t attrs = store_->ReadCharAttrs(base_, units, attrs_);
  if (attrs <= 0 || attrs > units) RaiseCodecError();
  // The records may stop short of the units; taking their count keeps units_ and attrs_ parallel.
  count_ = attrs;
}

const char16_t* TextStoreReader::PeekUnit() {
  if (index_ < 0 || index_ >= count_) Refill();
  return units_ + index_;
}

const CharAttr* TextStoreReader::PeekAttr() {
  if (index_ < 0 || index_ >= count_) Refill();
  return attrs_ + index_;
}

// A refill starts at the current position, so n entries come to lie in one piece even when the old
// buffer held just the first few. Pointers from NeedUnits and NeedAttrs hold until the next
// refill.
void TextStoreReader::NeedBuffered(std::int32_t n) {
  if (n < 0 || n > kBufferSize || n > Left()) RaiseCodecError();
  if (index_ < 0 || count_ - index_ < n) Refill();
  if (count_ - index_ < n) RaiseCodecError();
}

const char16_t* TextStoreReader::NeedUnits(std::int32_t n) {
  NeedBuffered(n);
  return units_ + index_;
}

const CharAttr* TextStoreReader::NeedAttrs(std::int32_t n) {
  NeedBuffered(n);
  return attrs_ + index_;
}

std::int32_t TextStoreReader::CopyUnits(char16_t* out, std::int32_t n) {
  n = std::min(n, Left());
  if (n <= 0) return 0;
  if (index_ < 0 || count_ - index_ < n) Refill();
  const std::int32_t buffered = std::min(n, count_ - index_);
  std::copy(units_ + index_, units_ + index_ + buffered, out);
  if (buffered == n) return n;
  // The tail bypasses the buffer: for n 50 with 32 buffered, 18 units are read from Position() +
  // 32. A negative result counts as 0, so the copy is then short.
  const std::int32_t rest = store_->ReadUnits(Position() + buffered, n - buffered, out + buffered);
  return buffered + std::clamp(rest, 0, n - buffered);
}

bool TextStoreWriter::Attach(CTextStore* store, std::int32_t position) {
  store_ = store;
  count_ = 0;
  position_ = position < 0 ? BeforeEnd() : position;
  return store_ != nullptr;
}

std::int32_t TextStoreWriter::BeforeEnd() const { return store_ ? std::max(store_->Count() - 1, 0) : 0; }

CTextStore* TextStoreWriter::Detach() {
  Flush();
  CTextStore* store = store_;
  store_ = nullptr;
  position_ = 0;
  return store;
}

CTextStore& TextStoreWriter::Store() const {
  if (!store_) RaiseCodecError();
  return *store_;
}

std::uint16_t TextStoreWriter::StoreNumber() const { return Store().Number(); }

std::int32_t TextStoreWriter::Seek(std::int32_t position) {
  const std::int32_t old = Position();
  if (position < 0) {
    // The insertion changes Count(), from which BeforeEnd is worked out, so the flush comes first.
    Flush();
    position_ = BeforeEnd();
  } else if (position != old) {
    Flush();
    position_ = position;
  }
  return old;
}

void TextStoreWriter::Flush() {
  if (count_ == 0) return;
  if (Store().InsertUnits(position_, count_, units_, attrs_) != count_) RaiseCodecError();
  position_ += count_;
  count_ = 0;
}

void TextStoreWriter::Put(char16_t unit, const CharAttr& attr) {
  if (count_ == kBufferSize) Flush();
  units_[count_] = unit;
  attrs_[count_] = attr;
  ++count_;
}

void TextStoreWriter::PutRun(const char16_t* units, const CharAttr* attrs, std::int32_t n) {
  if (n <= 0) return;
  // With 20 units waiting and n 15, the buffer is flushed and the run starts an empty one. A run
  // of 40 goes straight to the store, and this flush keeps it behind the units put earlier.
  if (count_ + n > kBufferSize) Flush();
  if (n > kBufferSize) {
    if (Store().InsertUnits(position_, n, units, attrs) != n) RaiseCodecError();
    position_ += n;
    return;
  }
  std::copy(units, units + n, units_ + count_);
  std::copy(attrs, attrs + n, attrs_ + count_);
  count_ += n;
}

void TextStoreWriter::PutDefaultRun(const char16_t* units, std::int32_t n) {
  if (n <= 0) return;
  if (count_ + n > kBufferSize) Flush();
  if (n > kBufferSize) {
    if (Store().InsertUnitsDefault(position_, n, units) != n) RaiseCodecError();
    position_ += n;
    return;
  }
  std::copy(units, units + n, units_ + count_);
  FillDefaultCharAttrs(attrs_ + count_, static_cast<std::size_t>(n));
  count_ += n;
}

std::int32_t TextStoreWriter::ReadUnitsAt(std::int32_t position, std::int32_t n, char16_t* out) {
  Flush();
  const std::int32_t got = Store().ReadUnits(position, n, out);
  if (got <= 0) RaiseCodecError();
  return got;
}

std::int32_t TextStoreWriter::ReadAttrsAt(std::int32_t position, std::int32_t n, CharAttr* out) {
  Flush();
  const std::int32_t got = Store().ReadCharAttrs(position, n, out);
  if (got <= 0) RaiseCodecError();
  return got;
}

void TextStoreWriter::DeleteAt(std::int32_t position, std::int32_t n) {
  Flush();
  if (Store().DeleteUnits(position, n) <= 0) RaiseCodecError();
  // The write position follows the text that moved down, which presumes a range wholly before it.
  position_ -= n;
}

}  // namespace mavo::ovmavo::oldformat
