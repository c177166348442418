#pragma once
// What the transfer objects of both directions share: the operation they
// run and the run protocol of their entry points. An entry point that
// changes the document puts an undo mark first; on success the mark goes
// again and its records stay in the user's current step, on a CpErrorCode
// the step is rolled back to the mark, so that a failed transfer leaves the
// document as it was.

#include <cstdint>

#include "editor-control/clipboard/transfer_error.h"

namespace mavo::ovmavo {

class CUndoManager;

class CTransferBase {
 public:
  virtual ~CTransferBase() = default;
  CTransferBase(const CTransferBase&) = delete;
  CTransferBase& operator=(const CTransferBase&) = delete;

  [[nodiscard]] int Operation() const { return operation_; }

 protected:
  CTransferBase() = default;

  // Frees what the entry point made; runs on every way out of it.
  virtual void CleanUp() = 0;

  // Runs work as an entry point: its result, or the code of a CpErrorCode
  // it raised. Any other exception passes on after the same clean-up.
  template <class Work>
  [[nodiscard]] std::int32_t Run(int operation, Work&& work);
  // Puts the undo mark (a null log, or one that records nothing now, needs
  // none); a log that refuses raises -7.
  void PutUndoMark(CUndoManager* log);

 private:
  // Removes the mark after success, rolls the step back after a failure.
  void EndRun(bool failed) noexcept;

  CUndoManager* log_ = nullptr;
  bool undoMarkPlaced_ = false;
  int operation_ = 0;
};

template <class Work>
std::int32_t CTransferBase::Run(int operation, Work&& work) {
  operation_ = operation;
  try {
    const std::int32_t result = work();
    EndRun(false);
    CleanUp();
    return result;
  } catch (const CpErrorCode& error) {
    EndRun(true);
    CleanUp();
    return error.Code();
  } catch (...) {
    EndRun(true);
    CleanUp();
    throw;
  }
}

}  // namespace mavo::ovmavo
