#pragma once
// One background print job of a control: the document saved aside and loaded
// into a second control, printed on a worker thread of its own. Made by a
// print member, owned by the control's job list once queued.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "editor-control/rendering/print_cancel_event.h"
#include "editor-control/rendering/print_settings.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CPrintJobList;

// The second control a job prints from, loaded with the saved document.
class PrintCopy {
 public:
  virtual ~PrintCopy() = default;
  // The control's load-from-storage, then its layout started afresh; false
  // when either fails.
  [[nodiscard]] virtual bool Load(platform::Storage& saved) = 0;
  // Prints the loaded document in the background under the job's name; the
  // print's result code (0 after a success).
  [[nodiscard]] virtual std::int32_t Print(const PrintSettingsRecord& settings, const std::u16string& name,
                                           const PrintOffsets& offsets, PrintCancelEvent& cancel) = 0;
};

// What a failed job tells its control: the name it printed under and why.
struct PrintErrorRecord {
  static constexpr std::size_t kNameBytes = 256;
  std::string name;  // multibyte, at most kNameBytes - 1 bytes
  std::int32_t error = 0;
};

// The control a job is made for: its document saved aside and the copy made
// on the user-interface thread, before the job is queued; its window told of
// a failed job from the worker.
class PrintCopySource {
 public:
  // The document saved into a new temporary storage; false when it cannot be.
  [[nodiscard]] virtual bool SaveTempCopy(std::shared_ptr<platform::Storage>& saved) = 0;
  // A second control initialised as this one's print copy; null when it cannot be made.
  [[nodiscard]] virtual std::unique_ptr<PrintCopy> CreatePrintCopy() = 0;
  // The document's name as a print shows it.
  [[nodiscard]] virtual std::u16string DocumentName() = 0;

 protected:
  ~PrintCopySource() = default;
};

// Called on a job's worker thread: posts the record to the control's window.
class PrintErrorTarget {
 public:
  virtual ~PrintErrorTarget() = default;
  [[nodiscard]] virtual bool PostPrintError(const PrintErrorRecord& record) = 0;
};

class CPrintJob {
 public:
  static constexpr std::int32_t kErrorCopyFailed = 301;
  static constexpr std::int32_t kErrorLoadFailed = 302;

  // owner: where a failure is posted (null: nowhere).
  explicit CPrintJob(std::unique_ptr<PrintErrorTarget> owner);
  ~CPrintJob();
  CPrintJob(const CPrintJob&) = delete;
  CPrintJob& operator=(const CPrintJob&) = delete;

  // 1 with the document saved aside and its name taken, else 0.
  [[nodiscard]] int SaveTempCopy(PrintCopySource& source);
  // 1 with the copy made, else 0 and error 301.
  [[nodiscard]] int CreatePrintCopy(PrintCopySource& source);
  // 1 with the saved document loaded into the copy, else 0 and error 302.
  [[nodiscard]] int LoadPrintCopy();
  // Prints the copy with a fresh cancel event; 1 when the print succeeded or
  // was cancelled, with the mapped result as the error number.
  [[nodiscard]] int StartPrint();
  // The load and the print, unless cancelled before either: 1 when both ran
  // and succeeded. The saved document is let go afterwards.
  [[nodiscard]] int Run();
  // Posts the job's name and error number to the owner.
  void PostError();

  [[nodiscard]] std::int32_t ErrorNumber() const { return error_; }
  [[nodiscard]] PrintCopy* Copy() const { return copy_.get(); }
  [[nodiscard]] platform::Storage* SavedCopy() const { return saved_.get(); }
  [[nodiscard]] const std::string& Name() const { return name_; }

  void SetJobSettings(const PrintSettingsRecord& settings) { settings_ = settings; }
  void SetJobOffsets(const PrintOffsets& offsets) { offsets_ = offsets; }
  const PrintSettingsRecord& Settings() const { return settings_; }
  const PrintOffsets& Offsets() const { return offsets_; }

  // Starts the worker held at its gate until Resume; it runs the job, posts
  // a failure and removes the job from list. False when no thread starts.
  [[nodiscard]] bool CreateThread(CPrintJobList& list);
  // Opens the gate; 1 (a job already running stays so).
  int Resume();
  // Resumes the job and cancels it: before printing it will not print,
  // while printing its page loop stops after the current sheet. 1.
  int Cancel();
  [[nodiscard]] bool IsSuspended() const;
  [[nodiscard]] bool IsCancelled() const;
  // Waits for the worker to end; on the thread that owns the list.
  void Join();

  // The job's error number of a print's result code.
  [[nodiscard]] static std::int32_t MapResult(std::int32_t result);

 private:
  void ThreadProc(CPrintJobList& list);

  std::unique_ptr<PrintErrorTarget> owner_;
  PrintSettingsRecord settings_;
  PrintOffsets offsets_;
  std::string name_;
  std::shared_ptr<platform::Storage> saved_;
  std::unique_ptr<PrintCopy> copy_;
  std::int32_t error_ = 0;

  // The gate, the cancelled flag and the event are shared with the worker.
  mutable std::mutex lock_;
  std::condition_variable gate_;
  bool suspended_ = true;
  bool cancelled_ = false;
  std::shared_ptr<PrintCancelEvent> cancelEvent_;
  std::thread thread_;
};

}  // namespace mavo::ovmavo
