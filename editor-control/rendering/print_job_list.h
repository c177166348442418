#pragma once
// The background print jobs of a control, made on first use; the oldest job
// runs first.

#include <cstdint>
#include <memory>
#include <vector>

namespace mavo::ovmavo {

class CPrintJob;

class CPrintJobList {
 public:
  CPrintJobList();
  ~CPrintJobList();
  CPrintJobList(const CPrintJobList&) = delete;
  CPrintJobList& operator=(const CPrintJobList&) = delete;

  void Add(std::unique_ptr<CPrintJob> job);
  void ResumeFirst();
  // Cancels the job that runs first.
  void CancelCurrent();
  // Cancels every job and returns once none runs.
  void CancelAll();
  [[nodiscard]] std::int16_t GetJobCount() const;
  CPrintJob* JobAt(std::size_t i) const { return i < jobs_.size() ? jobs_[i].get() : nullptr; }

 private:
  void DropFinished();

  std::vector<std::unique_ptr<CPrintJob>> jobs_;
};

}  // namespace mavo::ovmavo
