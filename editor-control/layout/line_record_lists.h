/*
 * Gives small containers whose common empty or single-element state needs little or no heap
 * memory. Both lists take their element access from a shared base, which asks the derived list for
 * its storage on every call, so a list can change where its elements live without telling the
 * base. One list switches between bytes inside itself and a heap block, marked by a bit in its
 * count; the other, like the record of values, holds a pointer that stays null while there is
 * nothing to store. References, pointers and iterators therefore last only until the next call
 * that changes the list.
 */
#pragma once
// The two lists a line record holds. A document keeps a record for each of
// its lines, so their empty and one-element cases must cost little: nearly
// every line has one segment and no ruled-line cell.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace mavo::ovmavo {

// The reads both lists share, over the derived list's data() and size().
template <class List, class T>
class ContiguousReads {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;
  using reverse_iterator = std::reverse_iterator<T*>;
  using const_reverse_iterator = std::reverse_iterator<const T*>;

  [[nodiscard]] bool empty() const { return Self().size() == 0; }
  iterator begin() { return Self().data(); }
  iterator end() { return Self().data() + Self().size(); }
  const_iterator begin() const { return Self().data(); }
  const_iterator end() const { return Self().data() + Self().size(); }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
  T& operator[](size_type i) { return Self().data()[i]; }
  const T& operator[](size_type i) const { return Self().data()[i]; }
  T& at(size_type i) { return Self().data()[Checked(i)]; }
  const T& at(size_type i) const { return Self().data()[Checked(i)]; }
  // front and back need a non-empty list. With no elements, back would compute size() - 1 on an
  // unsigned zero, which wraps to a huge index. Only at checks its index.
  T& front() { return Self().data()[0]; }
  const T& front() const { return Self().data()[0]; }
  T& back() { return Self().data()[Self().size() - 1]; }
  const T& back() const { return Self().data()[Self().size() - 1]; }

 private:
  // The cast is valid only because each list derives from this base with itself as List. The calls
  // resolve at compile time, so there is no virtual table to enlarge the list.
  List& Self() { return static_cast<List&>(*this); }
  const List& Self() const { return static_cast<const List&>(*this); }
  [[nodiscard]] size_type Checked(size_type i) const {
    if (i >= Self().size()) throw std::out_of_range("line record list");
    return i;
  }
};

// A vector of plain records that keeps one element in place and only more
// than one on the heap. The heap block's address and capacity take the
// place's bytes, so the list is the element and a count.
template <class T>
class InlineOneVector : public ContiguousReads<InlineOneVector<T>, T> {
  // Elements move between the place and the heap as plain bytes and are dropped without a
  // destructor call, so T must allow both.
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  // The block's address and capacity are written over the element's bytes and must fit there: 12
  // bytes where a pointer takes 8.
  static_assert(sizeof(T) >= sizeof(T*) + sizeof(std::uint32_t));

 public:
  using typename ContiguousReads<InlineOneVector<T>, T>::size_type;
  using ContiguousReads<InlineOneVector<T>, T>::begin;
  using ContiguousReads<InlineOneVector<T>, T>::end;
  using ContiguousReads<InlineOneVector<T>, T>::front;
  using ContiguousReads<InlineOneVector<T>, T>::back;

  InlineOneVector() = default;
  explicit InlineOneVector(size_type n) { resize(n); }
  InlineOneVector(std::initializer_list<T> items) { assign(items.begin(), items.end()); }
  InlineOneVector(const InlineOneVector& other) { assign(other.begin(), other.end()); }
  InlineOneVector(InlineOneVector&& other) noexcept { TakeFrom(other); }
  InlineOneVector& operator=(const InlineOneVector& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  InlineOneVector& operator=(InlineOneVector&& other) noexcept {
    if (this != &other) {
      // The old block must go first, because TakeFrom overwrites the only copy of its address.
      Release();
      TakeFrom(other);
    }
    return *this;
  }
  InlineOneVector& operator=(const std::vector<T>& items) {
    assign(items.begin(), items.end());
    return *this;
  }
  InlineOneVector& operator=(std::initializer_list<T> items) {
    assign(items.begin(), items.end());
    return *this;
  }
  ~InlineOneVector() { Release(); }

  // The top bit of the count is the heap flag, so it is masked off here: 0x80000003 means three
  // elements on the heap.
  [[nodiscard]] size_type size() const { return count_ & ~kOnHeap; }
  [[nodiscard]] T* data() { return OnHeap() ? Block().items : Place(); }
  [[nodiscard]] const T* data() const { return OnHeap() ? Block().items : Place(); }

  void clear() {
    Release();
    count_ = 0;
  }
  void push_back(const T& item) {
    const T copy = item;  // item may lie in the storage that moves
    const size_type n = size();
    Reserve(n + 1);
    new (data() + n) T(copy);
    SetSize(n + 1);
  }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    // The braces let T be a plain aggregate, and they reject narrowing arguments.
    push_back(T{std::forward<Args>(args)...});
    return back();
  }
  void resize(size_type n) { resize(n, T{}); }
  // Shrinking to zero or one element gives the heap block back, so between calls a list on the
  // heap holds at least two elements. Going from three to one copies the first element out, frees
  // the block and writes the copy into the place. Shrinking from five to three keeps the block and
  // lowers only the count.
  void resize(size_type n, const T& fill) {
    const T copy = fill;
    const size_type old = size();
    if (n <= 1 && OnHeap()) {
      const T first = old > 0 ? front() : copy;
      clear();
      if (n == 1) PutInPlace(first);
      return;
    }
    Reserve(n);
    for (size_type i = old; i < n; ++i) new (data() + i) T(copy);
    SetSize(n);
  }
  void assign(size_type n, const T& fill) {
    // fill may be one of this list's own elements, which clear would free.
    const T copy = fill;
    clear();
    resize(n, copy);
  }
  template <class It>
  void assign(It first, It last) {
    const std::vector<T> items(first, last);  // the range may be this list's own
    clear();
    Reserve(items.size());
    T* out = data();
    for (const T& item : items) new (out++) T(item);
    SetSize(items.size());
  }

 private:
  static constexpr std::uint32_t kOnHeap = 0x80000000u;
  struct HeapBlock {
    T* items;
    std::uint32_t capacity;
  };

  [[nodiscard]] bool OnHeap() const { return (count_ & kOnHeap) != 0; }
  T* Place() { return std::launder(reinterpret_cast<T*>(place_)); }
  const T* Place() const { return std::launder(reinterpret_cast<const T*>(place_)); }
  // Copied out bytewise because the place is aligned for T, which may be less than a pointer
  // needs. The result means something only while OnHeap() is true; otherwise these bytes belong to
  // an element.
  [[nodiscard]] HeapBlock Block() const {
    HeapBlock block{};
    std::memcpy(&block.items, place_, sizeof block.items);
    std::memcpy(&block.capacity, place_ + sizeof block.items, sizeof block.capacity);
    return block;
  }
  void SetBlock(HeapBlock block) {
    std::memcpy(place_, &block.items, sizeof block.items);
    std::memcpy(place_ + sizeof block.items, &block.capacity, sizeof block.capacity);
  }
  // Keeps the heap flag as it is, so Reserve must already have chosen the storage for n elements.
  void SetSize(size_type n) { count_ = static_cast<std::uint32_t>(n) | (count_ & kOnHeap); }
  void PutInPlace(const T& item) {
    new (place_) T(item);
    count_ = 1;
  }
  [[nodiscard]] size_type Capacity() const { return OnHeap() ? Block().capacity : 1; }
  // Makes room for n elements and keeps the present ones. Growth at least doubles: pushing one at
  // a time gives capacities 1, 2, 4, 8. After clear the size is zero, so assigning three elements
  // allocates exactly three. The count has 31 bits for the size, hence the limit.
  void Reserve(size_type n) {
    if (n <= Capacity()) return;
    if (n >= kOnHeap) throw std::length_error("InlineOneVector");
    const size_type capacity = std::min<size_type>(std::max<size_type>(n, 2 * size()), kOnHeap - 1);
    T* items = std::allocator<T>().allocate(capacity);
    const size_type n0 = size();
    // The elements are copied before SetBlock, which would overwrite the one held in place.
    // Allocation comes earlier still, so if it throws the list is unchanged.
    std::uninitialized_copy(begin(), end(), items);
    Release();
    SetBlock({items, static_cast<std::uint32_t>(capacity)});
    count_ = static_cast<std::uint32_t>(n0) | kOnHeap;
  }
  // Frees the block but leaves the size bits and the stale address behind. Each caller must then
  // reset the count, install a new block or be the destructor.
  void Release() {
    if (!OnHeap()) return;
    const HeapBlock block = Block();
    std::allocator<T>().deallocate(block.items, block.capacity);
    count_ &= ~kOnHeap;
  }
  // One byte copy serves both states, since the place holds either the element or the block's
  // address and capacity. Zeroing the other count clears its heap flag, so the block has one owner
  // and the source is left empty. Any block this list had must already be released.
  void TakeFrom(InlineOneVector& other) {
    std::memcpy(place_, other.place_, sizeof place_);
    count_ = other.count_;
    other.count_ = 0;
  }

  alignas(T) unsigned char place_[sizeof(T)];
  std::uint32_t count_ = 0;
};

// A record of values that costs one pointer while every value holds its
// default: a value is set by its field; setting a default where there is no
// record makes none, and the last value set back to its default lets the
// record go.
template <class T>
class EmptyCheapValues {
 public:
  EmptyCheapValues() = default;
  EmptyCheapValues(const EmptyCheapValues& other) : values_(Copy(other)) {}
  EmptyCheapValues(EmptyCheapValues&&) noexcept = default;
  EmptyCheapValues& operator=(const EmptyCheapValues& other) {
    if (this != &other) values_ = Copy(other);
    return *this;
  }
  EmptyCheapValues& operator=(EmptyCheapValues&&) noexcept = default;
  ~EmptyCheapValues() = default;

  // The reference points into the record or at the shared defaults, so it should not be kept
  // across a Set or Clear: a first Set creates a record that an earlier reference does not see.
  [[nodiscard]] const T& Get() const { return values_ ? *values_ : Defaults(); }
  template <class V>
  void Set(V T::*field, V value) {
    if (!values_) {
      if (value == Defaults().*field) return;
      values_ = std::make_unique<T>();
    }
    (*values_).*field = value;
    // The record can have become all defaults only if this value is one, so the cheap field test
    // comes before comparing the whole record. With two fields changed, resetting the first keeps
    // the record and resetting the second frees it.
    if (value == Defaults().*field && *values_ == Defaults()) values_.reset();
  }
  // Every value back to its default.
  void Clear() { values_.reset(); }

 private:
  static const T& Defaults() {
    static const T defaults{};
    return defaults;
  }
  // Copies are deep, so changing one holder leaves the other alone; a holder without a record
  // copies as a null pointer and allocates nothing.
  static std::unique_ptr<T> Copy(const EmptyCheapValues& other) {
    return other.values_ ? std::make_unique<T>(*other.values_) : nullptr;
  }

  std::unique_ptr<T> values_;
};

// A vector that costs one pointer while it is empty.
template <class T>
class EmptyCheapVector : public ContiguousReads<EmptyCheapVector<T>, T> {
 public:
  using typename ContiguousReads<EmptyCheapVector<T>, T>::size_type;

  EmptyCheapVector() = default;
  EmptyCheapVector(std::initializer_list<T> items) { Assign(std::vector<T>(items)); }
  EmptyCheapVector(const EmptyCheapVector& other) { Assign(std::vector<T>(other.Items())); }
  EmptyCheapVector(EmptyCheapVector&&) noexcept = default;
  EmptyCheapVector& operator=(const EmptyCheapVector& other) {
    if (this != &other) Assign(std::vector<T>(other.Items()));
    return *this;
  }
  EmptyCheapVector& operator=(EmptyCheapVector&&) noexcept = default;
  EmptyCheapVector& operator=(std::vector<T> items) {
    Assign(std::move(items));
    return *this;
  }
  EmptyCheapVector& operator=(std::initializer_list<T> items) {
    Assign(std::vector<T>(items));
    return *this;
  }
  ~EmptyCheapVector() = default;

  // Read-only callers take the list as a vector.
  operator const std::vector<T>&() const { return Items(); }
  // An empty list hands out one static vector shared by all lists of the same T, so this works
  // without an allocation. A reference taken then does not follow elements added later.
  [[nodiscard]] const std::vector<T>& Items() const { return items_ ? *items_ : Empty(); }

  [[nodiscard]] size_type size() const { return items_ ? items_->size() : 0; }
  [[nodiscard]] T* data() { return items_ ? items_->data() : nullptr; }
  [[nodiscard]] const T* data() const { return items_ ? items_->data() : nullptr; }

  // Frees the vector itself along with its capacity, returning to the null state rather than
  // keeping an empty vector.
  void clear() { items_.reset(); }
  void push_back(const T& item) {
    const T copy = item;  // item may lie in the storage that moves
    Own().push_back(copy);
  }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    return Own().emplace_back(std::forward<Args>(args)...);
  }

 private:
  static const std::vector<T>& Empty() {
    static const std::vector<T> none;
    return none;
  }
  // Creates the vector on first use. Callers add an element straight away, so that an allocated
  // vector is not left empty.
  std::vector<T>& Own() {
    if (!items_) items_ = std::make_unique<std::vector<T>>();
    return *items_;
  }
  // Takes its vector by value, so the new contents exist apart from the old before those are
  // dropped. An empty one becomes null, which keeps the empty list at one pointer.
  void Assign(std::vector<T> items) {
    if (items.empty()) {
      items_.reset();
    } else {
      items_ = std::make_unique<std::vector<T>>(std::move(items));
    }
  }

  std::unique_ptr<std::vector<T>> items_;
};

}  // namespace mavo::ovmavo
