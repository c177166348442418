#pragma once
// One background print job of a control: its settings, offsets and worker.
// Made by a print member, owned by the control's job list once started.

#include <cstdint>

#include "editor-control/rendering/print_settings.h"

namespace mavo::ovmavo {

class CPrintJob {
 public:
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
  bool running_ = false;
  bool resumed_ = false;
};

}  // namespace mavo::ovmavo
