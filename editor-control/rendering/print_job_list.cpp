#include "editor-control/rendering/print_job_list.h"

#include "editor-control/rendering/print_job.h"

#include <algorithm>

namespace mavo::ovmavo {

CPrintJobList::CPrintJobList() = default;
CPrintJobList::~CPrintJobList() { CancelAll(); }

void CPrintJobList::Add(std::unique_ptr<CPrintJob> job) {
  if (job) jobs_.push_back(std::move(job));
}

void CPrintJobList::ResumeFirst() {
  if (!jobs_.empty()) jobs_.front()->Resume();
}

void CPrintJobList::DropFinished() {
  std::erase_if(jobs_, [](const std::unique_ptr<CPrintJob>& j) { return !j->IsRunning(); });
}

void CPrintJobList::CancelCurrent() {
  if (jobs_.empty()) return;
  jobs_.front()->Cancel();
  DropFinished();
  ResumeFirst();
}

void CPrintJobList::CancelAll() {
  for (auto& job : jobs_) job->Cancel();
  DropFinished();
}

std::int16_t CPrintJobList::GetJobCount() const {
  return static_cast<std::int16_t>(std::min<std::size_t>(jobs_.size(), INT16_MAX));
}

}  // namespace mavo::ovmavo
