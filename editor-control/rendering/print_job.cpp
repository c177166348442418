#include "editor-control/rendering/print_job.h"

#include <system_error>

#include "editor-control/rendering/print_job_list.h"
#include "editor-control/rendering/print_output.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

// The name as the error record holds it: whole characters only.
std::string MultibyteName(std::u16string name) {
  std::string bytes = platform::UnicodeToAnsi(name);
  while (bytes.size() >= PrintErrorRecord::kNameBytes && !name.empty()) {
    name.pop_back();
    bytes = platform::UnicodeToAnsi(name);
  }
  return bytes;
}

}  // namespace

CPrintJob::CPrintJob(std::unique_ptr<PrintErrorTarget> owner) : owner_(std::move(owner)) {}

CPrintJob::~CPrintJob() {
  // A job is deleted on the list's thread after its worker ended; one that
  // never ran is let through its gate as cancelled.
  if (thread_.joinable()) {
    static_cast<void>(Cancel());  // always 1
    thread_.join();
  }
}

std::int32_t CPrintJob::MapResult(std::int32_t result) {
  if (result == 0 || result == CPrintOutput::ResultOfStatus(CPrintOutput::kStatusCancelled)) return 0;
  constexpr struct {
    int status;
    std::int32_t error;
  } kErrors[] = {
      {CPrintOutput::kStatusNothingToPrint, 1}, {CPrintOutput::kStatusNoPrinter, 2},
      {CPrintOutput::kStatusDeviceFault, 3},    {CPrintOutput::kStatusPageEndFailed, 4},
      {CPrintOutput::kStatusSheetFailed, 5},
  };
  for (const auto& e : kErrors) {
    if (result == CPrintOutput::ResultOfStatus(e.status)) return e.error;
  }
  return 6;
}

int CPrintJob::SaveTempCopy(PrintCopySource& source) {
  name_ = MultibyteName(source.DocumentName());
  saved_.reset();
  return source.SaveTempCopy(saved_) && saved_ ? 1 : 0;
}

int CPrintJob::CreatePrintCopy(PrintCopySource& source) {
  copy_ = source.CreatePrintCopy();
  if (copy_) return 1;
  error_ = kErrorCopyFailed;
  return 0;
}

int CPrintJob::LoadPrintCopy() {
  if (copy_ && saved_ && copy_->Load(*saved_)) return 1;
  error_ = kErrorLoadFailed;
  return 0;
}

int CPrintJob::StartPrint() {
  std::shared_ptr<PrintCancelEvent> event = std::make_shared<PrintCancelEvent>();
  {
    // A cancel that came after Run's last look and before the event exists
    // would find no event to set: it is seen here, and nothing prints.
    std::lock_guard guard(lock_);
    if (cancelled_) return 0;
    cancelEvent_ = event;
  }
  error_ = MapResult(copy_->Print(settings_, std::u16string(platform::AnsiToUnicode(name_)), offsets_, *event));
  return error_ == 0 ? 1 : 0;
}

int CPrintJob::Run() {
  int answer = 0;
  // StartPrint looks again, under the lock, as it makes the cancel event.
  if (!IsCancelled() && LoadPrintCopy() == 1) answer = StartPrint();
  // The copy goes with the job, on the list's thread; the saved document now.
  saved_.reset();
  return answer;
}

void CPrintJob::PostError() {
  if (!owner_) return;
  PrintErrorRecord record;
  record.name = name_;
  record.error = error_;
  static_cast<void>(owner_->PostPrintError(record));  // a control without a window shows nothing
}

bool CPrintJob::CreateThread(CPrintJobList& list) {
  try {
    thread_ = std::thread([this, &list] { ThreadProc(list); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void CPrintJob::ThreadProc(CPrintJobList& list) {
  {
    std::unique_lock guard(lock_);
    gate_.wait(guard, [this] { return !suspended_; });
  }
  if (Run() == 0) PostError();
  list.Remove(this);
}

int CPrintJob::Resume() {
  {
    std::lock_guard guard(lock_);
    if (!suspended_) return 1;
    suspended_ = false;
  }
  gate_.notify_all();
  return 1;
}

int CPrintJob::Cancel() {
  // Cancelled before it is let go: a queued job woken first could start
  // loading its copy before it saw the cancel.
  {
    std::lock_guard guard(lock_);
    if (!cancelled_ && cancelEvent_) cancelEvent_->Set();
    cancelled_ = true;
  }
  static_cast<void>(Resume());  // a job that is not waiting sees the cancel itself
  return 1;
}

bool CPrintJob::IsSuspended() const {
  std::lock_guard guard(lock_);
  return suspended_;
}

bool CPrintJob::IsCancelled() const {
  std::lock_guard guard(lock_);
  return cancelled_;
}

void CPrintJob::Join() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace mavo::ovmavo
