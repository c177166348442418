#pragma once
// The figures of an older document as one of its texts is read or written:
// the figure numbers the file gives them against the records the figure
// manager keeps. A load or save holds one on the manager while it runs, each
// box chain's text one of its own; whoever made it lets it go on every path.

#include <cstdint>
#include <utility>
#include <vector>

namespace mavo::ovmavo {

class CFigureManager;

class CFigureRenumberTable {
 public:
  explicit CFigureRenumberTable(CFigureManager& figures) : figures_(figures) {}
  CFigureRenumberTable(const CFigureRenumberTable&) = delete;
  CFigureRenumberTable& operator=(const CFigureRenumberTable&) = delete;
  ~CFigureRenumberTable() { Release(); }

  // On the manager from now on, in place of any table it held.
  void Start();
  // Off the manager, when it still holds this one.
  void Release();
  [[nodiscard]] bool Started() const;

  // The figure the file numbers `number` became the manager's `record`;
  // a number given again takes the later record.
  void Add(std::int32_t number, std::int32_t record);
  // -1 when the text brought no figure of that number.
  [[nodiscard]] std::int32_t RecordOf(std::int32_t number) const;
  [[nodiscard]] std::size_t Count() const { return pairs_.size(); }

 private:
  CFigureManager& figures_;
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs_;
};

}  // namespace mavo::ovmavo
