#pragma once
// The modal list-selection dialog of an option field: a content field's
// text, a check field's box, or a list field's options (a provider field's
// from its provider) with an optional entry for another text. Built in code,
// laid out from the font's metrics; made, run and ended within one call.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {
class ISGMLHost;
}

namespace mavo::sgml {

class CSGMLOptionItem;

inline constexpr std::int32_t kDialogOk = 1;
inline constexpr std::int32_t kDialogCancel = 2;
// The dialog's template id, for whoever answers it.
inline constexpr std::int32_t kOptionSelectDialogId = 30101;
inline constexpr std::uintptr_t kFindTimerId = 2;
inline constexpr std::uint32_t kFindDelayMs = 100;

// Control ids of the dialog.
enum SelectDialogControl : std::int32_t {
  kSelectOk = 1,
  kSelectCancel = 2,
  kSelectCaption = 101,
  kSelectContent = 102,
  kSelectDescription = 103,
  kSelectList = 104,
  kSelectCheck = 105,
  kSelectEntry = 106,
  kSelectUpdate = 107,
};

// What the layout needs of the dialog: the font's average width and height,
// the client rectangle, which blocks are shown and the heights their texts
// take (0 for an empty text).
struct SelectDialogLayoutInput {
  std::int32_t charWidth = 8;
  std::int32_t charHeight = 16;
  bool newerWindows = true;
  platform::WindowRect client;
  std::int32_t nonClientHeight = 0;
  bool caption = false, content = false, check = false, entry = false, list = false, description = false;
  bool ok = true, cancel = true, update = false;
  std::int32_t contentTextHeight = 0, descriptionTextHeight = 0;
  std::int32_t borderHeight = 2;
};

struct SelectDialogLayout {
  platform::WindowRect caption, content, check, entry, list, description, ok, cancel, update;
  std::int32_t windowHeight = 0;
};

// The rectangles of the shown controls and the dialog's new height.
SelectDialogLayout LayoutControls(const SelectDialogLayoutInput& in);
// The height of a text block: 0 when empty, else at least the text's height
// and the border (at least one line), at most seven lines and the border.
std::int32_t FitTextHeight(std::int32_t textHeight, std::int32_t lineHeight, std::int32_t border);

// What the dialog does with its controls; the window that shows them is
// the platform's dialog, or a test's stand-in.
class SelectDialogView {
 public:
  virtual void SetTitle(std::u16string_view title) = 0;
  virtual void ShowControl(std::int32_t id, bool show) = 0;
  virtual void EnableControl(std::int32_t id, bool enable) = 0;
  virtual void SetControlText(std::int32_t id, std::u16string_view text) = 0;
  virtual std::u16string ControlText(std::int32_t id) = 0;
  virtual void SetThreeState(bool three) = 0;
  virtual void SetCheck(std::int32_t state) = 0;
  virtual std::int32_t Check() = 0;
  virtual void ResetList() = 0;
  // The new entry's number, or -1 when the list refuses it.
  virtual std::int32_t AddListEntry(std::u16string_view text, std::int32_t data) = 0;
  virtual std::int32_t ListData(std::int32_t entry) = 0;
  virtual void SelectListEntry(std::int32_t entry) = 0;
  virtual std::int32_t SelectedListEntry() = 0;
  // The first entry from the start that begins with text, without regard to case; -1 none.
  virtual std::int32_t FindListEntry(std::u16string_view text) = 0;
  // False when the timer cannot be made.
  virtual bool StartTimer(std::uintptr_t id, std::uint32_t ms) = 0;
  virtual void StopTimer(std::uintptr_t id) = 0;
  virtual void End(std::int32_t result) = 0;

 protected:
  ~SelectDialogView() = default;
};

class COptionSelectDialog {
 public:
  COptionSelectDialog(CSGMLOptionItem* item, ovmavo::ISGMLHost* host) : item_(item), host_(host) {}

  // kDialogOk, kDialogCancel, or -1 when the dialog cannot be made; the
  // dialog's template id is kOptionSelectDialogId.
  std::int32_t DoModal();
  std::int32_t chosenNumber() const { return chosenNumber_; }
  const std::optional<std::u16string>& chosenText() const { return chosenText_; }

  // The dialog's steps on its view, as the window calls them.
  void Initialize(SelectDialogView& view);
  void FillList(SelectDialogView& view);
  void OnEntryChanged(SelectDialogView& view);
  void OnFindTimer(SelectDialogView& view);
  void OnListSelectionChanged(SelectDialogView& view);
  void OnUpdate(SelectDialogView& view);
  void OnOK(SelectDialogView& view);
  void OnCancel(SelectDialogView& view);
  bool findTimerRunning() const { return findTimer_; }

 private:
  void Load(SelectDialogView& view);
  void EndFill(SelectDialogView& view);

  CSGMLOptionItem* item_;
  ovmavo::ISGMLHost* host_;
  std::int32_t chosenNumber_ = -1;
  std::optional<std::u16string> chosenText_;
  bool settingText_ = false;
  bool findTimer_ = false;
  bool entryShown_ = false;
  bool listEnabled_ = false;
};

}  // namespace mavo::sgml
