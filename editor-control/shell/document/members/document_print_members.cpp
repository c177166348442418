// The document's print members: the settings record from the arguments,
// background or foreground printing, and the job list.

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/rendering/print_job.h"
#include "editor-control/rendering/print_job_list.h"
#include "editor-control/rendering/print_output.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/shell/view_hosts/control_print_host.h"

#include <memory>
#include <new>

namespace mavo::ovmavo {
namespace {

using automation::MacroArgList;
using automation::MacroValue;

constexpr std::int32_t kErrorNothingToPrint = 0x01010A28;
constexpr std::int32_t kErrorPrintJobFailed = 0x01010A36;
constexpr std::uint32_t kOldestBackgroundVersion = 0x00020013;
constexpr int kForegroundMode = 1;
constexpr std::int16_t kCancelFirstJob = 1;

const MacroValue& Arg(MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() ? *args.GetArg(i) : MacroValue::SharedEmpty();
}

// An older automation library cannot marshal calls from the print worker.
bool SupportsBackgroundPrint() { return OleAutomationVersionMS() > kOldestBackgroundVersion; }

void FireWaitGuidance(CVantorControl& control, std::int32_t mode) {
  MacroValue arg;
  arg.SetLong(mode);
  control.FireEvent(kEventWaitGuidance, &arg, 1);
}

// 0 when the job is queued, else the public code.
std::int32_t StartBackgroundJob(CVantorControl& control, std::unique_ptr<CPrintJob> job,
                                const PrintSettingsRecord& settings, const PrintOffsets& offsets) {
  CPrintOutput* output = control.GetPrintQueue();
  if (!output || output->IsDocumentEmpty()) return kErrorNothingToPrint;
  FireWaitGuidance(control, 1);
  std::int32_t answer = kErrorPrintJobFailed;
  CPrintJobList* jobs = control.GetPrintJobList();
  // The job prints a copy of its own: the document saved aside now, loaded
  // into a second control of print-copy role on the worker.
  ControlPrintCopySource source(control);
  if (jobs && job->SaveTempCopy(source) == 1) {
    job->SetJobSettings(settings);
    job->SetJobOffsets(offsets);
    if (job->CreatePrintCopy(source) == 1 && job->CreateThread(*jobs)) {
      jobs->Add(std::move(job));
      jobs->ResumeFirst();
      answer = 0;
    }
  }
  FireWaitGuidance(control, 0);
  return answer;
}

}  // namespace

// From, To, Copies, SimplePrint, InitialPageNumber, AddPageNumber, ObjectPage,
// ReversePrint, FieldPrint, FillRangeMode, FromRecord, ToRecord,
// BackBroundPrint, HorizontalOffset, VerticalOffset, PrintToFile.
void CVantorDocument::MemberPrintOut(Args& args, Value& result) {
  PrintSettingsRecord s;
  s.kind = PrintSettingsRecord::kKindDocument;
  s.from = Arg(args, 0).ToLong();
  s.to = Arg(args, 1).ToLong();
  s.copies = Arg(args, 2).ToLong();
  s.simplePrint = Arg(args, 3).ToBool();
  s.initialPageNumber = Arg(args, 4).ToLong();
  s.addPageNumber = Arg(args, 5).ToBool();
  s.objectPage = Arg(args, 6).ToShort();
  s.reversePrint = Arg(args, 7).ToBool();
  s.fieldPrint = Arg(args, 8).ToShort();
  s.fillRangeMode = Arg(args, 9).ToShort();
  s.fromRecord = Arg(args, 10).ToLong();
  s.toRecord = Arg(args, 11).ToLong();
  s.backgroundPrint = Arg(args, 12).ToLong() == 1;
  PrintOffsets offsets{Arg(args, 13).ToLong(), Arg(args, 14).ToLong()};
  s.printToFile = Arg(args, 15).ToBool();

  if (s.backgroundPrint) {
    // Without memory for a job, printing runs in the foreground; so does a
    // document whose embedded items an older automation library cannot
    // reach from the worker.
    std::unique_ptr<CPrintJob> job(new (std::nothrow) CPrintJob(MakeControlPrintErrors(control_)));
    const bool itemsAllowBackground = control_.HasContainerDocument() && !control_.HasReportedEmbeddedItem();
    if (job && (SupportsBackgroundPrint() || itemsAllowBackground)) {
      return result.SetLong(StartBackgroundJob(control_, std::move(job), s, offsets));
    }
  }
  CPrintOutput* output = control_.GetPrintQueue();
  if (!output) return;
  result.SetLong(output->Start(s, kForegroundMode, offsets) ? 0 : output->GetPrintError());
}

// From, To, Copies, SimplePrint, FieldPrint, FillRangeMode, FromRecord,
// ToRecord, TackSealPosition, PrintToFile.
void CVantorDocument::MemberTackPrintOut(Args& args, Value& result) {
  PrintSettingsRecord s;
  s.kind = PrintSettingsRecord::kKindTackSeal;
  // Labels are numbered from their first.
  s.initialPageNumber = 1;
  s.from = Arg(args, 0).ToLong();
  s.to = Arg(args, 1).ToLong();
  s.copies = Arg(args, 2).ToLong();
  s.simplePrint = Arg(args, 3).ToBool();
  s.fieldPrint = Arg(args, 4).ToShort();
  s.fillRangeMode = Arg(args, 5).ToShort();
  s.fromRecord = Arg(args, 6).ToLong();
  s.toRecord = Arg(args, 7).ToLong();
  s.tackSealPosition = Arg(args, 8).ToLong();
  s.printToFile = Arg(args, 9).ToBool();
  CPrintOutput* output = control_.GetPrintQueue();
  if (!output) return;
  result.SetLong(output->StartTackPrint(s) ? 0 : output->GetPrintError());
}

void CVantorDocument::MemberGetPrintingObjectCount(Args&, Value& result) {
  CPrintJobList* jobs = control_.GetPrintJobList();
  result.SetShort(jobs ? jobs->GetJobCount() : 0);
}

void CVantorDocument::MemberPrintingObjectDelete(Args& args, Value& result) {
  if (CPrintJobList* jobs = control_.GetPrintJobList()) {
    Arg(args, 0).ToShort() == kCancelFirstJob ? jobs->CancelCurrent() : jobs->CancelAll();
  }
  result.SetLong(0);
}

}  // namespace mavo::ovmavo
