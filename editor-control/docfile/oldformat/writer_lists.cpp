/*
 * Implements small containers addressed by index, used while a body is written. Lookups are linear
 * searches that give the first match, and in the plain lists an index out of range yields a
 * default such as -1, null or 0, or changes nothing. RuledLineAnchorMap is stricter and has a
 * fixed order of calls: Build, two passes of MapBelow that EndPass closes, then Lookup. A call in
 * the wrong phase raises the codec error, and ClearBlocks opens the map for another Build.
 */
#include "editor-control/docfile/oldformat/writer_lists.h"

#include <algorithm>
#include <new>

#include "editor-control/docfile/oldformat/codec_error.h"

namespace mavo::ovmavo::oldformat {

int LineRecordState::AddId(std::int32_t value) {
  try {
    ids_.push_back(value);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return static_cast<int>(ids_.size()) - 1;
}

int LineRecordState::FindId(std::int32_t value) const {
  const auto it = std::find(ids_.begin(), ids_.end(), value);
  return it == ids_.end() ? -1 : static_cast<int>(it - ids_.begin());
}

// Later ids move down by one, so indexes past this one that were obtained earlier go stale.
void LineRecordState::RemoveId(int index) {
  if (index >= 0 && index < IdCount()) ids_.erase(ids_.begin() + index);
}

std::int32_t LineRecordState::IdAt(int index) const { return index >= 0 && index < IdCount() ? ids_[index] : -1; }

// A repeated key gives the index it already has, so its values gather in one entry. When memory
// runs out the result is -1, an index AddKeyedValue ignores.
int LineRecordState::FindOrAddKey(std::int32_t key) {
  const int found = FindKey(key);
  if (found >= 0) return found;
  try {
    keyed_.push_back(Keyed{key, {}});
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return KeyCount() - 1;
}

void LineRecordState::AddKeyedValue(int index, std::int32_t value) {
  if (index >= 0 && index < KeyCount()) keyed_[index].values.push_back(value);
}

void LineRecordState::RemoveKey(int index) {
  if (index >= 0 && index < KeyCount()) keyed_.erase(keyed_.begin() + index);
}

std::int32_t LineRecordState::KeyAt(int index) const { return index >= 0 && index < KeyCount() ? keyed_[index].key : -1; }

int LineRecordState::KeyedCount(int index) const {
  return index >= 0 && index < KeyCount() ? static_cast<int>(keyed_[index].values.size()) : 0;
}

std::int32_t LineRecordState::KeyedValue(int index, int i) const {
  if (index < 0 || index >= KeyCount() || i < 0 || i >= KeyedCount(index)) return -1;
  return keyed_[index].values[i];
}

int LineRecordState::FindKey(std::int32_t key) const {
  for (int i = 0; i < KeyCount(); ++i) {
    if (keyed_[i].key == key) return i;
  }
  return -1;
}

void RuledLineAnchorMap::InsertSorted(std::vector<Pair>& block, Pair pair) {
  // Before the first pair whose position is not lower: the piece walked
  // later stands first among equal positions.
  const auto at = std::find_if(block.begin(), block.end(), [&](const Pair& p) { return p.position >= pair.position; });
  block.insert(at, pair);
}

void RuledLineAnchorMap::Build(std::int32_t text, std::span<const AnchorPiece> pieces) {
  if (phase_ != kNotBuilt) RaiseCodecError();
  for (auto& block : blocks_) block.clear();
  // Walking backwards leaves equal positions in piece order: if pieces 0 and 1 both start at 5,
  // piece 1 goes in first and piece 0 then lands before it.
  for (std::size_t i = pieces.size(); i-- > 0;) {
    const AnchorPiece& piece = pieces[i];
    if (piece.text != text) continue;
    // The index counts the whole span, pieces of other texts included, so Lookup must be given the
    // same span.
    const auto index = static_cast<std::int32_t>(i);
    InsertSorted(blocks_[kStarts], {index, piece.start});
    InsertSorted(blocks_[kSeconds], {index, piece.second});
    if (piece.hasExtent) InsertSorted(blocks_[kExtents], {index, piece.start + piece.extent});
  }
  std::fill(std::begin(cursors_), std::end(cursors_), 0);
  phase_ = kBuilt;
}

// Blocks are ascending, so a cursor can stop at the first position not below limit, and what it
// has passed is not compared again in this pass. With positions 3, 7 and 12, MapBelow(8, 100)
// gives 100, 100, 12, and MapBelow(13, 140) then turns the 12 into 140.
void RuledLineAnchorMap::MapBelow(std::int32_t limit, std::int32_t value) {
  if (phase_ != kBuilt && phase_ != kFirstPass) RaiseCodecError();
  for (int b = 0; b < kBlockCount; ++b) {
    auto& block = blocks_[b];
    while (cursors_[b] < block.size() && block[cursors_[b]].position < limit) block[cursors_[b]++].position = value;
  }
}

void RuledLineAnchorMap::EndPass() {
  if (phase_ != kBuilt && phase_ != kFirstPass) RaiseCodecError();
  for (int b = 0; b < kBlockCount; ++b) {
    // A position that no MapBelow call reached is still unmapped, so the pass may not end here.
    if (cursors_[b] != blocks_[b].size()) RaiseCodecError();
  }
  // The second pass starts over on the values the first one wrote, and so relies on those being
  // ascending too.
  std::fill(std::begin(cursors_), std::end(cursors_), 0);
  phase_ = phase_ == kBuilt ? kFirstPass : kSecondPass;
}

void RuledLineAnchorMap::Lookup(int index, std::int32_t& start, std::int32_t& second, std::int32_t& extent,
                                std::span<const AnchorPiece> pieces, AnchorPiece& piece) const {
  if (phase_ != kSecondPass || index < 0 || index >= Count()) RaiseCodecError();
  const Pair& first = blocks_[kStarts][index];
  // Blocks are sorted by their own positions, so one index can mean different pieces in different
  // blocks; the piece number ties the pairs together.
  const auto find = [&](Block b) -> const Pair* {
    for (const Pair& p : blocks_[b]) {
      if (p.piece == first.piece) return &p;
    }
    return nullptr;
  };
  const Pair* other = find(kSeconds);
  if (!other || first.piece < 0 || static_cast<std::size_t>(first.piece) >= pieces.size()) RaiseCodecError();
  start = first.position;
  second = other->position;
  piece = pieces[first.piece];
  extent = -1;
  if (piece.hasExtent) {
    const Pair* ext = find(kExtents);
    if (!ext) RaiseCodecError();
    extent = ext->position;
  }
}

void RuledLineAnchorMap::Free() {
  for (auto& block : blocks_) block = {};
}

void RuledLineAnchorMap::ClearBlocks() {
  for (auto& block : blocks_) block.clear();
  std::fill(std::begin(cursors_), std::end(cursors_), 0);
  phase_ = kNotBuilt;
}

int AnchorList::Add(std::int32_t first, const void* map, std::int32_t third) {
  try {
    entries_.push_back({first, map, third});
  } catch (const std::bad_alloc&) {
    RaiseCodecError();
  }
  return static_cast<int>(entries_.size()) - 1;
}

std::int32_t AnchorList::FirstAt(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < entries_.size() ? entries_[index].first : -1;
}

const void* AnchorList::MapAt(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < entries_.size() ? entries_[index].map : nullptr;
}

std::int32_t AnchorList::ThirdAt(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < entries_.size() ? entries_[index].third : 0;
}

void KeyedOffsetList::Clear() {
  entries_.clear();
  totals[0] = totals[1] = 0;
}

// A new entry has no owner and offset 0. Adding one may move the others in memory, so a pointer
// from At should not be kept across this call.
int KeyedOffsetList::FindOrAdd(std::int32_t key) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].key == key) return static_cast<int>(i);
  }
  try {
    entries_.push_back({nullptr, key, 0});
  } catch (const std::bad_alloc&) {
    RaiseCodecError();
  }
  return static_cast<int>(entries_.size()) - 1;
}

// Replaces an earlier owner of the key but keeps the offset gathered so far.
int KeyedOffsetList::SetOwner(std::int32_t key, const void* owner) {
  const int index = FindOrAdd(key);
  entries_[index].owner = owner;
  return index;
}

bool KeyedOffsetList::AddOffset(int index, std::int32_t delta) {
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return false;
  entries_[index].offset += delta;
  return true;
}

const KeyedOffsetList::Entry* KeyedOffsetList::At(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < entries_.size() ? &entries_[index] : nullptr;
}

// Ranges are half-open, and the first one holding the position wins. With base 2 and an entry of
// target 100, start 10 and length 5, position 12 maps to 104 with 3 remaining, while position 15
// is outside.
bool RangeList::Map(std::int32_t position, std::int32_t& target, std::int32_t& remaining) const {
  for (const Entry& e : entries_) {
    if (e.start <= position && position < e.start + e.length) {
      target = position - e.start + e.target + base;
      remaining = e.start + e.length - position;
      return true;
    }
  }
  target = -1;
  remaining = 0;
  return false;
}

}  // namespace mavo::ovmavo::oldformat
