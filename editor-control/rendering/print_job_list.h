#pragma once
// The background print jobs of a control, made on first use: the first job
// runs, the others wait at their gates. A finished job leaves the list on its
// worker thread; the list's own thread joins and deletes it.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace mavo::ovmavo {

class CPrintJob;

class CPrintJobList {
 public:
  CPrintJobList();
  // Cancels every job and waits for all workers.
  ~CPrintJobList();
  CPrintJobList(const CPrintJobList&) = delete;
  CPrintJobList& operator=(const CPrintJobList&) = delete;

  void Add(std::unique_ptr<CPrintJob> job);
  // Called by a job's worker when it is done: the next job is resumed.
  void Remove(CPrintJob* job);
  void ResumeFirst();
  // Cancels the job that runs first.
  void CancelCurrent();
  // Cancels every job and returns once none is left.
  void CancelAll();
  // Jobs not finished yet.
  [[nodiscard]] std::int16_t GetJobCount();
  // The queued job at i, or null; for the list's own thread.
  CPrintJob* JobAt(std::size_t i);

 private:
  // Joins and deletes the jobs whose workers are done.
  void JoinFinished();

  std::mutex lock_;
  std::condition_variable emptied_;
  std::vector<std::unique_ptr<CPrintJob>> jobs_;
  std::vector<std::unique_ptr<CPrintJob>> finished_;
};

}  // namespace mavo::ovmavo
