#pragma once
// One background print job of a control: its settings, offsets and worker.
// Made by a print member, owned by the control's job list once started.

#include <cstdint>
#include <memory>

#include "editor-control/rendering/print_settings.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

// The second control a job prints from, loaded with the saved document.
class PrintCopy {
 public:
  virtual ~PrintCopy() = default;
  // The control's load-from-storage, then its layout started afresh; false
  // when either fails.
  [[nodiscard]] virtual bool Load(platform::Storage& saved) = 0;
};

// The control a job is made for: its document saved aside and the copy made
// on the user-interface thread, before the job is queued.
class PrintCopySource {
 public:
  // The document saved into a new temporary storage; false when it cannot be.
  [[nodiscard]] virtual bool SaveTempCopy(std::shared_ptr<platform::Storage>& saved) = 0;
  // A second control initialised as this one's print copy; null when it cannot be made.
  [[nodiscard]] virtual std::unique_ptr<PrintCopy> CreatePrintCopy() = 0;

 protected:
  ~PrintCopySource() = default;
};

class CPrintJob {
 public:
  static constexpr std::int32_t kErrorCopyFailed = 301;
  static constexpr std::int32_t kErrorLoadFailed = 302;

  // 1 with the document saved aside, else 0.
  [[nodiscard]] int SaveTempCopy(PrintCopySource& source);
  // 1 with the copy made, else 0 and error 301.
  [[nodiscard]] int CreatePrintCopy(PrintCopySource& source);
  // 1 with the saved document loaded into the copy, else 0 and error 302.
  [[nodiscard]] int LoadPrintCopy();
  [[nodiscard]] std::int32_t ErrorNumber() const { return error_; }
  [[nodiscard]] PrintCopy* Copy() const { return copy_.get(); }
  [[nodiscard]] platform::Storage* SavedCopy() const { return saved_.get(); }

  // 1 when the job can run.
  [[nodiscard]] int PrepareJob();
  [[nodiscard]] int CheckJob();
  void SetJobSettings(const PrintSettingsRecord& settings) { settings_ = settings; }
  void SetJobOffsets(const PrintOffsets& offsets) { offsets_ = offsets; }
  const PrintSettingsRecord& Settings() const { return settings_; }
  const PrintOffsets& Offsets() const { return offsets_; }
  // Starts the worker, suspended until the list resumes it.
  [[nodiscard]] bool CreateThread();
  void Resume() { resumed_ = true; }
  [[nodiscard]] bool IsResumed() const { return resumed_; }
  [[nodiscard]] bool IsRunning() const { return running_; }
  void Cancel() { running_ = false; }

  static void RefuseNextPrepareForTests() { refuseNextPrepare_ = true; }

 private:
  static inline bool refuseNextPrepare_ = false;

  PrintSettingsRecord settings_;
  PrintOffsets offsets_;
  std::shared_ptr<platform::Storage> saved_;
  std::unique_ptr<PrintCopy> copy_;
  std::int32_t error_ = 0;
  bool running_ = false;
  bool resumed_ = false;
};

}  // namespace mavo::ovmavo
