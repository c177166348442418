#pragma once
// The base of the short-lived operations that change the ruled lines of a
// text part: what every one of them does when it lays its lines out again.

#include <cstdint>

namespace mavo::ovmavo {

// The lines of the text part an operation is bound to, as the editing
// engine's line walker lays them out.
class KeisenOperationLines {
 public:
  virtual ~KeisenOperationLines() = default;
  // The composer's bulk-edit mark: while it is on, the text the table code
  // put into a cell's pieces stays in them.
  virtual void SetComposeFlag(int value) = 0;
  virtual void ResetComposeMark() = 0;
  // Lays the lines first..last out again; 0 when that fails.
  [[nodiscard]] virtual int ReformatLines(std::int32_t first, std::int32_t last) = 0;
};

class CKeisenOperation {
 public:
  static constexpr std::int32_t kGeneralFailure = 1;

  CKeisenOperation() = default;
  virtual ~CKeisenOperation() = default;
  CKeisenOperation(const CKeisenOperation&) = delete;
  CKeisenOperation& operator=(const CKeisenOperation&) = delete;

  void BindLines(KeisenOperationLines* lines) { lines_ = lines; }
  // Raised by an operation whose rows the table code refitted itself.
  void SetBulkEditMark(bool on) { bulkEditMark_ = on; }

  // Lays first..last out again under the bulk-edit mark when asked, and
  // ends the mark; 0 with the error set when there are no lines or the
  // layout fails.
  [[nodiscard]] virtual int Reformat(std::int32_t first, std::int32_t last);

  [[nodiscard]] std::int32_t GetError() const { return error_; }

 protected:
  KeisenOperationLines* lines_ = nullptr;
  std::int32_t error_ = 0;
  bool bulkEditMark_ = false;
};

}  // namespace mavo::ovmavo
