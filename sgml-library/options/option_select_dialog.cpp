#include "sgml-library/options/option_select_dialog.h"

#include <algorithm>

#include "platform/com/result.h"
#include "platform/com/task_memory.h"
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
  const OptionText& name = item_->name();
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

// The window of the dialog needs the platform's dialog layer (controls made
// in code, a modal run); until it stands the dialog cannot be made and the
// field keeps its value.
std::int32_t COptionSelectDialog::DoModal() {
  static_cast<void>(host_);
  return -1;
}

}  // namespace mavo::sgml
