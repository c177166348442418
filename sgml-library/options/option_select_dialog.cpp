#include "sgml-library/options/option_select_dialog.h"

#include <algorithm>

#include "platform/com/result.h"
#include "platform/com/task_memory.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/dialog_template.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "sgml-library/options/option_item.h"
#include "sgml-ui/common/sgml_option_interfaces.h"

namespace mavo::sgml {

std::int32_t FitTextHeight(std::int32_t textHeight, std::int32_t lineHeight, std::int32_t border) {
  if (textHeight <= 0) return 0;
  const std::int32_t height = std::max(lineHeight, textHeight + border);
  return height >= 7 * lineHeight ? 7 * lineHeight + border : height;
}

SelectDialogLayout LayoutControls(const SelectDialogLayoutInput& in) {
  SelectDialogLayout out;
  std::int32_t w = in.charWidth, h = in.charHeight;
  if (!in.newerWindows) {
    w = w * 6 / 5;
    h = h * 3 / 2;
  }
  const std::int32_t gap = h * 4 / 8, bw = w * 40 / 4, bh = h * 11 / 8, th = h * 10 / 8;
  const std::int32_t left = in.client.left + w * 8 / 4, right = in.client.right - w * 8 / 4;
  std::int32_t y = in.client.top + h;
  if (in.caption) {
    out.caption = {left, y, right, y + h};
    y += h + gap;
  }
  if (in.content) {
    const std::int32_t fitted = FitTextHeight(in.contentTextHeight, h, in.borderHeight);
    out.content = {left + 4, y, right, y + fitted};
    y += fitted + gap;
  }
  if (in.check) {
    out.check = {left + w, y, right, y + h};
    y += h + gap;
  }
  if (in.entry) {
    out.entry = {left + w, y, right, y + th};
    y += th + gap;
  }
  if (in.list) {
    out.list = {left + w, y, right, y + 10 * h + 4};
    y += 10 * h + 4 + gap;
  }
  if (in.description) {
    const std::int32_t fitted = FitTextHeight(in.descriptionTextHeight, h, in.borderHeight);
    out.description = {left + w, y, right, y + fitted};
    if (fitted > 0) y += fitted + gap;
  }
  out.cancel = {right - bw, y, right, y + bh};
  out.ok = in.cancel ? platform::WindowRect{right - 2 * bw - w, y, right - bw - w, y + bh} : out.cancel;
  out.update = {left, y, left + bw, y + bh};
  y += bh;
  out.windowHeight = in.nonClientHeight + y + h;
  return out;
}

namespace {

constexpr char16_t kContentTitle[] = u"内容";
constexpr char16_t kCheckTitle[] = u"設定";
constexpr char16_t kListTitleSuffix[] = u"の選択";
constexpr char16_t kListTitleNoName[] = u"一覧からの選択";
constexpr char16_t kListCaptionSuffix[] = u"一覧";
constexpr char16_t kListCaptionNoName[] = u"項目一覧";
constexpr char16_t kCloseText[] = u"閉じる";
constexpr std::int32_t kMaxOptions = 30000;
constexpr std::size_t kMaxOptionUnits = 1024;

bool IsList(const CSGMLOptionItem* item) {
  return item && (item->kind() == kOptionList || item->kind() == kOptionProviderList);
}

}  // namespace

void COptionSelectDialog::Initialize(SelectDialogView& view) {
  if (item_ && item_->description()) {
    view.SetControlText(kSelectDescription, *item_->description());
    view.ShowControl(kSelectDescription, true);
  }
  const OptionItemKind kind = item_ ? item_->kind() : kOptionContent;
  if (!item_ || (kind != kOptionContent && kind != kOptionCheck && !IsList(item_))) {
    view.ShowControl(kSelectOk, false);
    view.SetControlText(kSelectCancel, kCloseText);
    return;
  }
  // A field whose name the form left empty has none.
  const OptionText name = item_->name() && !item_->name()->empty() ? item_->name() : std::nullopt;
  if (kind == kOptionContent) {
    view.SetTitle(kContentTitle);
    view.ShowControl(kSelectOk, false);
    view.SetControlText(kSelectCancel, kCloseText);
    view.SetControlText(kSelectContent, item_->display().value_or(u""));
    view.ShowControl(kSelectContent, true);
    return;
  }
  if (kind == kOptionCheck) {
    view.SetTitle(name ? *name : std::u16string(kCheckTitle));
    view.ShowControl(kSelectCaption, false);
    view.SetThreeState(item_->flags() == kOptionFlagOther);
    if (item_->state() != 1 && item_->state() != 2) item_->SetState(0);
    view.SetCheck(item_->state());
    view.SetControlText(kSelectCheck, item_->display().value_or(u""));
    view.ShowControl(kSelectCheck, true);
    return;
  }
  view.SetTitle(name ? *name + kListTitleSuffix : std::u16string(kListTitleNoName));
  view.SetControlText(kSelectCaption, name ? *name + kListCaptionSuffix : std::u16string(kListCaptionNoName));
  view.ShowControl(kSelectCaption, true);
  view.ShowControl(kSelectList, true);
  view.EnableControl(kSelectList, false);
  listEnabled_ = false;
  if (item_->flags() & kOptionFlagOther) {
    view.ShowControl(kSelectEntry, true);
    entryShown_ = true;
  } else {
    view.EnableControl(kSelectOk, false);
  }
  if (kind == kOptionProviderList) view.ShowControl(kSelectUpdate, true);
}

void COptionSelectDialog::FillList(SelectDialogView& view) {
  if (!IsList(item_)) return;
  chosenText_ = item_->display();
  settingText_ = true;
  view.SetControlText(kSelectEntry, chosenText_.value_or(u""));
  settingText_ = false;
  if (item_->kind() == kOptionList || item_->GetOptionCount() > 0) {
    for (std::int32_t i = 0; i < item_->GetOptionCount() && i < kMaxOptions; ++i)
      if (view.AddListEntry(item_->GetOptionLabel(i).value_or(u""), i) < 0) break;
    EndFill(view);
    return;
  }
  Load(view);
}

void COptionSelectDialog::Load(SelectDialogView& view) {
  view.ResetList();
  item_->ClearOptions();
  ISGMLOptionList* list = item_->OpenOptionList();
  if (!list) return;
  for (std::int32_t i = 0; i < kMaxOptions; ++i) {
    char16_t* block = nullptr;
    std::uint32_t fetched = 0;
    if (list->Next(1, &block, &fetched) != platform::S_OK || fetched == 0) {
      platform::CoTaskMemFree(block);
      break;
    }
    bool refused = false;
    // A string is taken only when its count fits the block it came in.
    const std::size_t size = platform::CoTaskMemSize(block);
    if (block && size >= 2 && size >= 2 + 2 * static_cast<std::size_t>(block[0]) && block[0] < kMaxOptionUnits) {
      const std::u16string text(block + 1, block[0]);
      refused = view.AddListEntry(text, i) < 0;
      static_cast<void>(item_->AddOption(text, std::nullopt, i));
    }
    platform::CoTaskMemFree(block);
    if (refused) break;
  }
  list->Release();
  EndFill(view);
}

void COptionSelectDialog::EndFill(SelectDialogView& view) {
  view.EnableControl(kSelectList, true);
  listEnabled_ = true;
  OnEntryChanged(view);
  view.EnableControl(kSelectOk, true);
}

void COptionSelectDialog::OnEntryChanged(SelectDialogView& view) {
  if (findTimer_) {
    view.StopTimer(kFindTimerId);
    findTimer_ = false;
  }
  if (!entryShown_ || settingText_ || !listEnabled_) return;
  findTimer_ = view.StartTimer(kFindTimerId, kFindDelayMs);
  if (!findTimer_) OnFindTimer(view);
}

void COptionSelectDialog::OnFindTimer(SelectDialogView& view) {
  if (findTimer_) view.StopTimer(kFindTimerId);
  findTimer_ = false;
  view.SelectListEntry(view.FindListEntry(view.ControlText(kSelectEntry)));
}

void COptionSelectDialog::OnListSelectionChanged(SelectDialogView& view) {
  const std::int32_t entry = view.SelectedListEntry();
  const OptionText label = entry >= 0 && item_ ? item_->GetOptionLabel(view.ListData(entry)) : std::nullopt;
  settingText_ = true;
  view.SetControlText(kSelectEntry, label.value_or(u""));
  settingText_ = false;
}

void COptionSelectDialog::OnUpdate(SelectDialogView& view) {
  if (item_ && item_->kind() == kOptionProviderList) Load(view);
}

void COptionSelectDialog::OnOK(SelectDialogView& view) {
  if (item_ && item_->kind() == kOptionCheck) {
    chosenNumber_ = view.Check() & 3;
  } else if (IsList(item_)) {
    const std::int32_t entry = view.SelectedListEntry();
    if (entry >= 0) chosenNumber_ = view.ListData(entry);
    chosenText_ = view.ControlText(kSelectEntry);
  }
  view.End(kDialogOk);
}

void COptionSelectDialog::OnCancel(SelectDialogView& view) {
  chosenNumber_ = -1;
  view.End(kDialogCancel);
}

// ---- The dialog's window on the platform's dialog layer -------------------

namespace {

constexpr std::uint32_t kDialogStyle = 0x80C80080;

// The template has no controls: the dialog makes them itself.
const platform::DialogTemplate kSelectTemplate{kOptionSelectDialogId, u"", 182, 121, kDialogStyle, {}};

struct ControlSpec {
  std::int32_t id;
  const char* className;
  std::uint32_t style;
  const char16_t* text;
};
constexpr char16_t kOkText[] = u"ＯＫ";
constexpr char16_t kCancelText[] = u"キャンセル";
constexpr char16_t kUpdateText[] = u"更新";
const ControlSpec kControls[] = {
    {kSelectOk, platform::kButtonClass, 0x54030001, kOkText},
    {kSelectCancel, platform::kButtonClass, 0x54010000, kCancelText},
    {kSelectCaption, platform::kStaticClass, 0x4402008C, u""},
    {kSelectDescription, platform::kStaticClass, 0x44020080, u""},
    {kSelectContent, platform::kEditClass, 0x44830844, u""},
    {kSelectCheck, platform::kButtonClass, 0x44030003, u""},
    {kSelectEntry, platform::kEditClass, 0x44830080, u""},
    {kSelectList, platform::kListBoxClass, 0x44A31401, u""},
    {kSelectUpdate, platform::kButtonClass, 0x44010000, kUpdateText},
};

// The lines a text takes in a width of chars characters.
std::int32_t TextLines(std::u16string_view text, std::int32_t chars) {
  if (text.empty()) return 0;
  std::int32_t lines = 0;
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = text.find(u'\n', from);
    const std::size_t n = (end == std::u16string_view::npos ? text.size() : end) - from;
    lines += std::max<std::int32_t>(1, static_cast<std::int32_t>((n + chars - 1) / std::max(1, chars)));
    if (end == std::u16string_view::npos) return lines;
    from = end + 1;
  }
}

class SelectDialogWindow final : public platform::DialogWindow, public SelectDialogView {
 public:
  explicit SelectDialogWindow(COptionSelectDialog& dialog) : DialogWindow(kSelectTemplate), dialog_(dialog) {}

  void SetTitle(std::u16string_view title) override { static_cast<void>(platform::SetWindowText(Window(), title)); }
  void ShowControl(std::int32_t id, bool show) override { ShowItem(id, show); }
  void EnableControl(std::int32_t id, bool enable) override { EnableItem(id, enable); }
  void SetControlText(std::int32_t id, std::u16string_view text) override { SetItemText(id, text); }
  std::u16string ControlText(std::int32_t id) override { return ItemText(id); }
  void SetThreeState(bool three) override {
    threeState_ = three;
    static_cast<void>(SendItem(kSelectCheck, platform::BM_SETSTYLE, three ? platform::BS_AUTO3STATE : platform::BS_AUTOCHECKBOX, 1));
  }
  void SetCheck(std::int32_t state) override { static_cast<void>(SendItem(kSelectCheck, platform::BM_SETCHECK, static_cast<platform::WPARAM>(state), 0)); }
  std::int32_t Check() override { return static_cast<std::int32_t>(SendItem(kSelectCheck, platform::BM_GETCHECK, 0, 0)); }
  void ResetList() override { static_cast<void>(SendItem(kSelectList, platform::LB_RESETCONTENT, 0, 0)); }
  std::int32_t AddListEntry(std::u16string_view text, std::int32_t data) override {
    const std::u16string copy(text);
    const auto at = SendItem(kSelectList, platform::LB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(copy.c_str()));
    if (at < 0) return -1;
    static_cast<void>(SendItem(kSelectList, platform::LB_SETITEMDATA, static_cast<platform::WPARAM>(at), data));
    return static_cast<std::int32_t>(at);
  }
  std::int32_t ListData(std::int32_t entry) override {
    return static_cast<std::int32_t>(SendItem(kSelectList, platform::LB_GETITEMDATA, static_cast<platform::WPARAM>(entry), 0));
  }
  void SelectListEntry(std::int32_t entry) override {
    static_cast<void>(SendItem(kSelectList, platform::LB_SETCURSEL, static_cast<platform::WPARAM>(entry), 0));
  }
  std::int32_t SelectedListEntry() override { return static_cast<std::int32_t>(SendItem(kSelectList, platform::LB_GETCURSEL, 0, 0)); }
  std::int32_t FindListEntry(std::u16string_view text) override {
    const std::u16string copy(text);
    return static_cast<std::int32_t>(SendItem(kSelectList, platform::LB_FINDSTRING, static_cast<platform::WPARAM>(-1),
                                              reinterpret_cast<platform::LPARAM>(copy.c_str())));
  }
  bool StartTimer(std::uintptr_t id, std::uint32_t ms) override { return platform::SetTimer(Window(), id, ms) != 0; }
  void StopTimer(std::uintptr_t id) override { static_cast<void>(platform::KillTimer(Window(), id)); }
  void End(std::int32_t result) override { EndDialog(result); }

 protected:
  bool OnInitDialog() override {
    for (const ControlSpec& c : kControls) {
      platform::CreateWindowParams p;
      p.className = c.className;
      p.title = c.text;
      p.style = c.style;
      p.parent = Window();
      p.id = c.id;
      if (!platform::CreateWindow(p)) return true;
    }
    // The type-ahead timer reaches the dialog by its window.
    platform::WindowProc inner = platform::GetWindowProc(Window());
    static_cast<void>(platform::SetWindowProc(Window(), [this, inner](platform::HWND h, std::uint32_t m, platform::WPARAM w, platform::LPARAM l) -> platform::LRESULT {
      if (m == platform::WM_TIMER && w == kFindTimerId) {
        dialog_.OnFindTimer(*this);
        return 0;
      }
      return inner(h, m, w, l);
    }));
    dialog_.Initialize(*this);
    Layout();
    dialog_.FillList(*this);
    return true;
  }
  void OnCommand(std::int32_t id, std::uint16_t code) override {
    if (id == kSelectEntry && code == platform::EN_CHANGE) return dialog_.OnEntryChanged(*this);
    if (id == kSelectList && code == platform::LBN_SELCHANGE) return dialog_.OnListSelectionChanged(*this);
    if (id == kSelectList && code == platform::LBN_DBLCLK) return dialog_.OnOK(*this);
    if (id == kSelectUpdate && code == platform::BN_CLICKED) return dialog_.OnUpdate(*this);
    DialogWindow::OnCommand(id, code);
  }
  void OnOK() override { dialog_.OnOK(*this); }
  void OnCancel() override { dialog_.OnCancel(*this); }

 private:
  void Layout() {
    platform::WindowRect unit{0, 0, 4, 8};
    platform::MapDialogRect(unit);
    SelectDialogLayoutInput in;
    in.charWidth = std::max(1, unit.right);
    in.charHeight = std::max(1, unit.bottom);
    static_cast<void>(platform::GetClientRect(Window(), in.client));
    platform::WindowRect frame;
    static_cast<void>(platform::GetWindowRect(Window(), frame));
    in.nonClientHeight = frame.Height() - in.client.Height();
    in.caption = IsItemVisible(kSelectCaption);
    in.content = IsItemVisible(kSelectContent);
    in.check = IsItemVisible(kSelectCheck);
    in.entry = IsItemVisible(kSelectEntry);
    in.list = IsItemVisible(kSelectList);
    in.description = IsItemVisible(kSelectDescription);
    in.ok = IsItemVisible(kSelectOk);
    in.cancel = IsItemVisible(kSelectCancel);
    in.update = IsItemVisible(kSelectUpdate);
    const std::int32_t chars = std::max(1, (in.client.Width() - in.charWidth * 4) / std::max(1, in.charWidth));
    in.contentTextHeight = TextLines(ItemText(kSelectContent), chars) * in.charHeight;
    in.descriptionTextHeight = TextLines(ItemText(kSelectDescription), chars) * in.charHeight;
    const SelectDialogLayout l = LayoutControls(in);
    auto place = [this](std::int32_t id, const platform::WindowRect& r) {
      static_cast<void>(platform::MoveWindow(Item(id), r.left, r.top, r.Width(), r.Height()));
    };
    place(kSelectCaption, l.caption);
    place(kSelectContent, l.content);
    place(kSelectCheck, l.check);
    place(kSelectEntry, l.entry);
    place(kSelectList, l.list);
    place(kSelectDescription, l.description);
    place(kSelectOk, l.ok);
    place(kSelectCancel, l.cancel);
    place(kSelectUpdate, l.update);
    static_cast<void>(platform::MoveWindow(Window(), frame.left, frame.top, frame.Width(), l.windowHeight));
  }

  COptionSelectDialog& dialog_;
  bool threeState_ = false;
};

}  // namespace

std::int32_t COptionSelectDialog::DoModal() {
  SelectDialogWindow window(*this);
  const platform::HWND owner = host_ ? host_->GetWindowHandle() : platform::HWND{};
  return static_cast<std::int32_t>(window.DoModal(owner));
}

}  // namespace mavo::sgml
