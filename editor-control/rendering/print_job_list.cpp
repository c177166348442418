#include "editor-control/rendering/print_job_list.h"

#include <algorithm>

#include "editor-control/rendering/print_job.h"

namespace mavo::ovmavo {

CPrintJobList::CPrintJobList() = default;

CPrintJobList::~CPrintJobList() { CancelAll(); }

void CPrintJobList::Add(std::unique_ptr<CPrintJob> job) {
  if (!job) return;
  std::lock_guard guard(lock_);
  jobs_.push_back(std::move(job));
}

void CPrintJobList::Remove(CPrintJob* job) {
  {
    std::lock_guard guard(lock_);
    auto it = std::find_if(jobs_.begin(), jobs_.end(), [job](const auto& j) { return j.get() == job; });
    if (it == jobs_.end()) return;
    // Its worker is still on its way out: deleting it here would end the
    // thread that runs this.
    finished_.push_back(std::move(*it));
    jobs_.erase(it);
  }
  emptied_.notify_all();
  ResumeFirst();
}

void CPrintJobList::ResumeFirst() {
  std::lock_guard guard(lock_);
  if (!jobs_.empty()) static_cast<void>(jobs_.front()->Resume());  // a job that is not waiting runs on
}

void CPrintJobList::CancelCurrent() {
  std::lock_guard guard(lock_);
  if (!jobs_.empty()) static_cast<void>(jobs_.front()->Cancel());  // always 1
}

void CPrintJobList::CancelAll() {
  {
    std::unique_lock guard(lock_);
    for (auto& job : jobs_) static_cast<void>(job->Cancel());  // always 1
    // Every cancelled job ends without printing further, so the wait ends.
    emptied_.wait(guard, [this] { return jobs_.empty(); });
  }
  JoinFinished();
}

std::int16_t CPrintJobList::GetJobCount() {
  JoinFinished();
  std::lock_guard guard(lock_);
  return static_cast<std::int16_t>(std::min<std::size_t>(jobs_.size(), INT16_MAX));
}

CPrintJob* CPrintJobList::JobAt(std::size_t i) {
  std::lock_guard guard(lock_);
  return i < jobs_.size() ? jobs_[i].get() : nullptr;
}

void CPrintJobList::JoinFinished() {
  std::vector<std::unique_ptr<CPrintJob>> done;
  {
    std::lock_guard guard(lock_);
    done.swap(finished_);
  }
  for (auto& job : done) job->Join();
}

}  // namespace mavo::ovmavo
