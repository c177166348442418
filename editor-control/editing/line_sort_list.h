#pragma once
// The lines of a block being sorted: one item per line, keyed, empty or
// fixed in place, and the stable sort that puts them in key order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/editing/line_sort_keys.h"

namespace mavo::ovmavo {

struct SortLineItem {
  // Item states.
  static constexpr std::int32_t kKeyed = 0;
  static constexpr std::int32_t kEmptyKey = 1;
  static constexpr std::int32_t kFixed = 2;

  std::int32_t index = 0;  // in the block
  std::int32_t line = 0;
  std::vector<std::uint16_t> footnotes;
  std::int32_t state = kKeyed;
  std::u16string key;
  line_sort::NumericKey number;  // numeric lists only
};

class CSortLineList {
 public:
  // Lists of up to this many keyed items are sorted by insertion.
  static constexpr std::size_t kInsertionLimit = 26;

  // A list for a key kind; null for a kind other than 0-2. descending: order 1.
  static std::unique_ptr<CSortLineList> Make(std::int32_t kind, bool descending);
  virtual ~CSortLineList() = default;
  CSortLineList(const CSortLineList&) = delete;
  CSortLineList& operator=(const CSortLineList&) = delete;

  // The state follows from the key: keyed when it is not empty.
  void Add(SortLineItem item);
  void AddFixed(std::int32_t index, std::int32_t line);
  [[nodiscard]] std::int32_t KeyedCount() const { return keyed_; }
  [[nodiscard]] bool IsDescending() const { return descending_; }
  // Sorts; true when the order changed.
  [[nodiscard]] bool Sort();
  [[nodiscard]] bool Changed() const { return changed_; }
  const std::vector<SortLineItem>& Items() const { return items_; }

  // The order of two keyed items in the list's direction.
  [[nodiscard]] int Compare(const SortLineItem& a, const SortLineItem& b) const;

 protected:
  explicit CSortLineList(bool descending) : descending_(descending) {}
  [[nodiscard]] virtual int CompareKeys(const SortLineItem& a, const SortLineItem& b) const = 0;
  [[nodiscard]] virtual bool IsKeyed(const SortLineItem& item) const { return !item.key.empty(); }

 private:
  void InsertionSort(std::vector<SortLineItem>& items) const;
  void SplitSort(std::vector<SortLineItem>& items) const;

  std::vector<SortLineItem> items_;
  std::int32_t keyed_ = 0;
  bool descending_ = false;
  bool changed_ = false;
};

class CReadingOrderLineList final : public CSortLineList {
 public:
  explicit CReadingOrderLineList(bool descending) : CSortLineList(descending) {}

 private:
  [[nodiscard]] int CompareKeys(const SortLineItem& a, const SortLineItem& b) const override;
};

class CCodeOrderLineList final : public CSortLineList {
 public:
  explicit CCodeOrderLineList(bool descending) : CSortLineList(descending) {}

 private:
  [[nodiscard]] int CompareKeys(const SortLineItem& a, const SortLineItem& b) const override;
};

class CNumericLineList final : public CSortLineList {
 public:
  explicit CNumericLineList(bool descending) : CSortLineList(descending) {}

 private:
  [[nodiscard]] int CompareKeys(const SortLineItem& a, const SortLineItem& b) const override;
  [[nodiscard]] bool IsKeyed(const SortLineItem& item) const override { return item.number.HasNumber(); }
};

}  // namespace mavo::ovmavo
