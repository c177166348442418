/*
 * Pairs a file's figure numbers with record numbers in a small list searched from the front, and
 * leaves it to the figure manager to remember which table is attached.
 */
#include "editor-control/frames/figure_renumber_table.h"

#include <algorithm>

#include "editor-control/frames/figure_manager.h"

namespace mavo::ovmavo {

void CFigureRenumberTable::Start() { figures_.AttachRenumberTable(this); }

void CFigureRenumberTable::Release() { figures_.DetachRenumberTable(this); }

bool CFigureRenumberTable::Started() const { return figures_.RenumberTable() == this; }

void CFigureRenumberTable::Add(std::int32_t number, std::int32_t record) {
  const auto it = std::find_if(pairs_.begin(), pairs_.end(), [number](const auto& p) { return p.first == number; });
  if (it != pairs_.end()) {
    // Overwriting in place keeps each number in the list once: after Add(3, 7) and Add(3, 9),
    // RecordOf(3) gives 9.
    it->second = record;
    return;
  }
  pairs_.emplace_back(number, record);
}

std::int32_t CFigureRenumberTable::RecordOf(std::int32_t number) const {
  const auto it = std::find_if(pairs_.begin(), pairs_.end(), [number](const auto& p) { return p.first == number; });
  return it != pairs_.end() ? it->second : -1;
}

}  // namespace mavo::ovmavo
