#include "sgml-ui/database/dtd_dsf_list_dialog.h"

#include <filesystem>
#include <system_error>

#include "platform/settings/registry_key.h"
#include "platform/storage/file_attributes.h"
#include "platform/text/codepage.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "platform/window/window_system.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/common/sgml_paths.h"
#include "sgml-ui/common/sgml_registry.h"
#include "sgml-ui/common/sgml_ui_dialogs.h"
#include "sgml-ui/common/wide_strings.h"
#include "sgml-ui/database/database_settings_dialog.h"
#include "sgml-ui/database/dtd_info_dialog.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kDatabaseCombo = 1170;
constexpr std::int32_t kSettingsButton = 1231;
constexpr std::int32_t kKindCombo = 1139;
constexpr std::int32_t kOpenAll = 1126;
constexpr std::int32_t kCloseAll = 1127;
constexpr std::int32_t kList = 1147;
constexpr std::int32_t kStandard = 1169;
constexpr std::int32_t kDtdEdit = 1145;
constexpr std::int32_t kDsfEdit = 1014;
constexpr std::int32_t kRegister = 1136;
constexpr std::int32_t kDelete = 1142;
constexpr std::int32_t kInfo = 1143;
constexpr std::int32_t kHelpButton = 9;

constexpr std::int32_t kEventClick = -600;
constexpr std::int32_t kEventDblClick = -601;

constexpr std::int16_t kKindAll = 1;
constexpr std::int16_t kKindTagEdit = 2;
constexpr std::int16_t kKindFixedForm = 4;

constexpr char kEditDbKey[] = "Software\\Orvane\\SGML\\2.0\\Dialogs\\EditDB";
constexpr char kEditDsfKey[] = "Software\\Orvane\\SGML\\2.0\\Dialogs\\EditDSF";
constexpr char kSelectionValue[] = "Selection";
constexpr char kDefaultDsfValue[] = "DefaultDSF";

constexpr std::uint32_t kWarn = platform::MB_OK | platform::MB_ICONEXCLAMATION;

std::int16_t KindFromSettings(const char* key, std::int16_t fallback) {
  platform::RegistryKey k;
  std::string value;
  if (platform::RegistryKey::Open(platform::RegistryRoot::CurrentUser, key, k) != platform::ERROR_SUCCESS ||
      k.GetString(kSelectionValue, value) != platform::ERROR_SUCCESS) {
    return fallback;
  }
  while (!value.empty() && value.back() == '\0') value.pop_back();
  if (value == "ALL") return kKindAll;
  if (value == "TAGEDIT") return kKindTagEdit;
  if (value == "FIXEDFORM") return kKindFixedForm;
  return fallback;
}

// Off without the key, on without the value, else on when not 0.
bool DefaultDsfOn() {
  platform::RegistryKey k;
  if (platform::RegistryKey::Open(platform::RegistryRoot::CurrentUser, kSystemEnvKey, k) != platform::ERROR_SUCCESS) {
    return false;
  }
  std::uint32_t v = 0;
  return k.GetDword(kDefaultDsfValue, v) != platform::ERROR_SUCCESS || v != 0;
}

// The current database's catalogue marked read-only, found whatever the
// case of its name.
bool CatalogueReadOnly() {
  char16_t* folder = GetSGMLDatabaseFolder();
  if (!folder) return false;
  const std::filesystem::path dir = HostPath(folder);
  FreeWideString(folder);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (CompareWideNoCase(it->path().filename().u16string().c_str(), u"OVSGMLDB") == 0) {
      return platform::IsReadOnlyEntry(it->path().u16string());
    }
  }
  return false;
}

// A file of the list against the current database folder: found or not.
bool FoundInDatabase(const std::u16string& name) {
  if (name.empty()) return true;
  char16_t* folder = GetSGMLDatabaseFolder();
  if (!folder) return false;
  const std::int32_t kind = name[0] == u'/' ? (kPathAbsolute | (std::filesystem::exists(HostPath(name)) ? kPathFile : 0))
                                            : ClassifyPath(name.c_str(), folder);
  FreeWideString(folder);
  return (kind & 0xF) != kPathMissing;
}

}  // namespace

CDTDDSFListDlg::CDTDDSFListDlg() : DialogWindow(SgmlUiDialog(kDTDDSFListDialog)) {}
CDTDDSFListDlg::~CDTDDSFListDlg() = default;

COVDSFList& CDTDDSFListDlg::List() {
  if (!list_.Attached()) {
    platform::IDispatch* control = nullptr;
    if (platform::IUnknown* hosted = HostedControl(kList)) {
      static_cast<void>(hosted->QueryInterface(platform::IDispatch::kIid, reinterpret_cast<void**>(&control)));
    }
    list_.Attach(control);
  }
  return list_;
}

std::int32_t CDTDDSFListDlg::Warn(std::int32_t id, std::uint32_t type) {
  return platform::MessageBox(Window(), SgmlUiString(id), u"", type);
}

std::int32_t CDTDDSFListDlg::Mask() const {
  const bool m = Maintenance();
  switch (kind) {
    case kKindAll: return m ? 0xFFFF : 0x1006;
    case kKindTagEdit: return m ? 0xFFF2 : 0x1002;
    case kKindFixedForm: return m ? 0xFFF4 : 0x1004;
    default: return 0;
  }
}

void CDTDDSFListDlg::FillDatabases() {
  static_cast<void>(SendItem(kDatabaseCombo, platform::CB_RESETCONTENT, 0, 0));
  for (std::int32_t i = 0; i < registry_->Count(); ++i) {
    static_cast<void>(SendItem(kDatabaseCombo, platform::CB_ADDSTRING, 0,
                               reinterpret_cast<platform::LPARAM>(registry_->NameAt(i)->c_str())));
  }
  static_cast<void>(SendItem(kDatabaseCombo, platform::CB_SELECTSTRING, static_cast<platform::WPARAM>(-1),
                             reinterpret_cast<platform::LPARAM>(shown_.c_str())));
}

void CDTDDSFListDlg::FillList(bool initial) {
  COVDSFList& list = List();
  if (Maintenance()) {
    if (initial) {
      list.Fill(Mask(), true);
    } else {
      list.Refill();
    }
    return;
  }
  if (purpose_ == 4 && !doctypeName.empty()) list.Restrict(doctypeName, doctypeKeyword, doctypeIdentifier, extra);
  list.Fill(Mask(), initial);
}

void CDTDDSFListDlg::CheckReadOnly(bool afterChange) {
  if (purpose_ != 1 && purpose_ != 2) return;
  if (CatalogueReadOnly()) {
    static_cast<void>(Warn(3105, kWarn));
    for (std::int32_t id : {kRegister, kDelete, kStandard}) EnableItem(id, false);
    if (purpose_ == 2) EnableItem(platform::IDOK, false);
    readOnly_ = true;
  } else {
    if (afterChange) {
      for (std::int32_t id : {kRegister, kDelete, static_cast<std::int32_t>(platform::IDOK)}) EnableItem(id, true);
    }
    readOnly_ = false;
  }
}

bool CDTDDSFListDlg::OnInitDialog() {
  if (kind == -1) {
    purpose_ = (offer & kOfferMaintenance) ? 1 : 2;
    kind = purpose_ == 1 ? KindFromSettings(kEditDbKey, kKindAll) : KindFromSettings(kEditDsfKey, kKindTagEdit);
  } else {
    purpose_ = doctypeName.empty() ? 3 : 4;
  }
  if (!registry_) {
    registry_ = std::make_unique<CSGMLDBRegistry>();
    registry_->Load();
  }
  if (purpose_ == 1 || purpose_ == 4) {
    shown_ = registry_->DefaultName();
    if (registry_->WriteCurrent(shown_)) registry_->SetCurrentName(shown_);
  } else {
    shown_ = registry_->CurrentName();
  }
  FillDatabases();
  // the kinds offered, the kind's own selected
  const std::pair<std::uint16_t, std::int32_t> offers[] = {{kOfferAll, 3000}, {kOfferTagEdit, 3001}, {kOfferFixedForm, 3002}};
  for (const auto& [bit, text] : offers) {
    const bool all = (offer & kOfferAll) != 0;
    if (all || (offer & bit)) {
      static_cast<void>(SendItem(kKindCombo, platform::CB_ADDSTRING, 0,
                                 reinterpret_cast<platform::LPARAM>(std::u16string(SgmlUiString(text)).c_str())));
    }
  }
  if (kind & kKindAll) {
    kind = kKindAll;
  } else if (kind & kKindTagEdit) {
    kind = kKindTagEdit;
  } else if (kind & kKindFixedForm) {
    kind = kKindFixedForm;
  }
  const std::int32_t kindText = kind == kKindAll ? 3000 : kind == kKindTagEdit ? 3001 : 3002;
  static_cast<void>(SendItem(kKindCombo, platform::CB_SELECTSTRING, static_cast<platform::WPARAM>(-1),
                             reinterpret_cast<platform::LPARAM>(std::u16string(SgmlUiString(kindText)).c_str())));
  FillList(true);
  if (autoAccept && purpose_ == 4 && !doctypeName.empty() && DefaultDsfOn() && List().Acceptable() == 1 &&
      List().StandardChosen()) {
    dsfName_ = List().DsfName();
    dtdName_ = List().DtdName();
    kindText_ = ControlText(Item(kKindCombo));
    static_cast<void>(ComputeDoctypeResult());
    EndDialog(platform::IDOK);
    return true;
  }
  if (Maintenance()) {
    static_cast<void>(platform::SetWindowText(Window(), SgmlUiString(4001)));
    EnableItem(kDatabaseCombo, true);
    EnableItem(kSettingsButton, true);
    EnableItem(kStandard, false);
    const bool any = List().Count() > 0;
    EnableItem(kDelete, any);
    EnableItem(kInfo, any);
  } else {
    static_cast<void>(platform::SetWindowText(Window(), SgmlUiString(4000)));
    EnableItem(kDatabaseCombo, true);
    for (std::int32_t id : {kInfo, kDelete, kStandard, kRegister}) {
      EnableItem(id, false);
      ShowItem(id, false);
    }
    ShowItem(kSettingsButton, false);
  }
  OnClick();
  CheckReadOnly(false);
  return true;
}

void CDTDDSFListDlg::OnClick() {
  COVDSFList& list = List();
  const bool dsf = list.SelectedDsf() != -1;
  const bool m = Maintenance();
  if (dsf) {
    SetItemText(kDsfEdit, list.DsfName());
    if (m && !readOnly_) {
      EnableItem(kInfo, false);
      const std::u16string mark = list.StandardMark();
      SetItemText(kStandard, mark == u"BS" || mark == u"CS" ? u"標準を解除(&S)" : u"標準に設定(&S)");
      EnableItem(kStandard, true);
    }
    EnableItem(platform::IDOK, true);
  } else {
    SetItemText(kDsfEdit, u"");
    if (m) {
      EnableItem(kInfo, false);
      EnableItem(kStandard, false);
    }
    if ((purpose_ == 2 || purpose_ == 3) && readOnly_) EnableItem(platform::IDOK, false);
  }
  if (list.SelectedDtd() >= 0) {
    SetItemText(kDtdEdit, list.DtdName());
    if (m) {
      if (!dsf) EnableItem(kInfo, true);
      if (!readOnly_) EnableItem(kDelete, true);
    }
    if (readOnly_ && (purpose_ == 2 || purpose_ == 3) && !dsf) EnableItem(platform::IDOK, false);
  } else {
    SetItemText(kDtdEdit, u"");
    if (m) {
      for (std::int32_t id : {kInfo, kDelete, kStandard}) EnableItem(id, false);
    }
  }
}

void CDTDDSFListDlg::OnDoubleClick() {
  COVDSFList& list = List();
  const bool dsf = list.SelectedDsf() != -1;
  SetItemText(kDsfEdit, dsf ? list.DsfName() : std::u16string());
  SetItemText(kDtdEdit, list.SelectedDtd() >= 0 ? list.DtdName() : std::u16string());
  if (Maintenance()) EnableItem(kInfo, !dsf);
  if ((purpose_ == 2 || purpose_ == 3) && readOnly_ && !dsf) {
    EnableItem(platform::IDOK, false);
  } else if (!Maintenance()) {
    OnOK();
  } else if (!dsf && list.SelectedDtd() >= 0) {
    RunDTDInfo();
  }
}

void CDTDDSFListDlg::OnKindChange() {
  const std::u16string text = ControlText(Item(kKindCombo));
  if (text == SgmlUiString(3000)) kind = kKindAll;
  if (text == SgmlUiString(3001)) kind = kKindTagEdit;
  if (text == SgmlUiString(3002)) kind = kKindFixedForm;
  List().Fill(Mask(), false);
  FocusItem(kKindCombo);
}

void CDTDDSFListDlg::OnDatabaseChange() {
  const std::u16string name = ControlText(Item(kDatabaseCombo));
  if (name == shown_) return;
  if (purpose_ == 1 && !readOnly_) {
    const std::int32_t answer =
        Warn(3108, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON3);
    if (answer == platform::IDCANCEL) {
      static_cast<void>(SendItem(kDatabaseCombo, platform::CB_SELECTSTRING, static_cast<platform::WPARAM>(-1),
                                 reinterpret_cast<platform::LPARAM>(shown_.c_str())));
      return;
    }
    if (answer == platform::IDYES) List().SaveDatabase();
  }
  if (!registry_->WriteCurrent(name)) return;
  if (purpose_ == 1) {
    if (!registry_->WriteDefault(name)) return;
    registry_->SetDefaultName(name);
  }
  shown_ = name;
  registry_->SetCurrentName(name);
  // The list reads the database the settings now name as current.
  FillList(false);
  OnClick();
  CheckReadOnly(true);
}

void CDTDDSFListDlg::RunDTDInfo() {
  COVDSFList& list = List();
  CDTDInfoDlg info(readOnly_, &list);
  info.dtdName = list.DtdName();
  info.doctypeName = list.DoctypeName();
  info.kind = list.IdKind();
  info.identifier = list.Identifier();
  if (info.DoModal(Window()) != platform::IDOK) return;
  list.SetDoctype(info.doctypeName, info.kind, info.identifier, info.dtdName);
}

void CDTDDSFListDlg::AfterListChange() {
  COVDSFList& list = List();
  if (list.Count() > 0) {
    const bool dsf = list.SelectedDsf() != -1;
    EnableItem(kInfo, !dsf);
    EnableItem(kStandard, dsf);
    EnableItem(kDelete, !readOnly_);
  } else {
    for (std::int32_t id : {kDelete, kInfo, kStandard}) EnableItem(id, false);
  }
}

void CDTDDSFListDlg::RegisterFile() {
  platform::FileDialogRequest request;
  request.title = u"DTD/DSFﾌｧｲﾙの選択";
  request.filter = u"DTD,DSF ﾌｧｲﾙ (*.dtd;*.dsf)|*.dtd;*.dsf|DTD ﾌｧｲﾙ (*.dtd)|*.dtd|DSF ﾌｧｲﾙ (*.dsf)|*.dsf|";
  if (std::optional<std::u16string> folder = registry_->DefaultFolder()) request.initialPath = *folder;
  std::u16string path;
  if (!platform::RunFileDialog(request, path)) return;
  // a file of the database folder by its name, one below it by its part behind the folder
  if (char16_t* folder = GetSGMLDatabaseFolder()) {
    std::u16string f(folder);
    FreeWideString(folder);
    std::u16string host = HostPath(f).u16string();
    for (const std::u16string& prefix : {f, host}) {
      if (char16_t* rest = StripFolderPrefix(path.c_str(), prefix.c_str())) {
        if (rest[0]) path = rest;
        FreeWideString(rest);
        break;
      }
    }
  }
  auto endsWith = [&](const char16_t* tail) {
    return path.size() >= 4 && CompareWideNoCase(path.substr(path.size() - 4).c_str(), tail) == 0;
  };
  const bool dtd = endsWith(u".dtd");
  if (!dtd && !endsWith(u".dsf")) {
    static_cast<void>(Warn(3107, kWarn));
    return;
  }
  List().Register(path);
  if (dtd) RunDTDInfo();
  AfterListChange();
}

void CDTDDSFListDlg::DeleteEntry() {
  if (Warn(3106, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2) != platform::IDYES) return;
  COVDSFList& list = List();
  list.DeleteEntry();
  if (list.Count() > 0) {
    EnableItem(kInfo, list.SelectedDsf() == -1);
    EnableItem(kDelete, !readOnly_);
  } else {
    EnableItem(kDelete, false);
    EnableItem(kInfo, false);
  }
}

void CDTDDSFListDlg::OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>&) {
  if (id != kList) return;
  if (dispatchId == kEventClick) OnClick();
  if (dispatchId == kEventDblClick) {
    OnClick();
    OnDoubleClick();
  }
}

void CDTDDSFListDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (id == kList) {
    // the list's own clicks, as its list box tells them
    if (code == platform::LBN_SELCHANGE) OnClick();
    if (code == platform::LBN_DBLCLK) OnDoubleClick();
    return;
  }
  if (id == kKindCombo && code == platform::CBN_SELCHANGE) return OnKindChange();
  if (id == kDatabaseCombo && code == platform::CBN_SELCHANGE) return OnDatabaseChange();
  if (code == platform::BN_CLICKED) {
    switch (id) {
      case kHelpButton: return ShowModuleHelp(purpose_ == 1 ? 13038 : purpose_ == 2 ? 13041 : 13040);
      case kOpenAll: return List().OpenAll();
      case kCloseAll: return List().CloseAll();
      case kInfo: return RunDTDInfo();
      case kRegister: return RegisterFile();
      case kDelete: return DeleteEntry();
      case kStandard: {
        const std::u16string mark = List().StandardMark();
        if (mark == u"BS" || mark == u"CS") {
          List().ClearStandard();
        } else {
          List().SetStandard();
        }
        OnClick();
        return;
      }
      case kSettingsButton: {
        CDatabaseSettingsDlg settings(registry_->DefaultName(), *registry_);
        if (settings.DoModal(Window()) == platform::IDOK) {
          shown_ = registry_->DefaultName();
          FillDatabases();
        }
        return;
      }
      default: break;
    }
  }
  DialogWindow::OnCommand(id, code);
}

bool CDTDDSFListDlg::ComputeDoctypeResult() {
  doctypeResult_.clear();
  COVDSFList& list = List();
  const std::u16string idKind = list.IdKind();
  const std::u16string identifier = list.Identifier();
  const std::u16string name = list.DoctypeName();
  if (name.empty() || identifier.empty() || (idKind != u"0" && idKind != u"1")) return false;
  doctypeResult_ = name + u'\0' + (idKind == u"0" ? u"PUBLIC" : u"SYSTEM") + u'\0' + identifier + u'\0';
  return true;
}

void CDTDDSFListDlg::OnOK() {
  const std::u16string dtd = ItemText(kDtdEdit);
  const std::u16string dsf = ItemText(kDsfEdit);
  if (purpose_ >= 2) {
    if (!FoundInDatabase(dtd)) return static_cast<void>(Warn(3103, kWarn));
    if (!FoundInDatabase(dsf)) return static_cast<void>(Warn(3104, kWarn));
  }
  dtdName_ = dtd;
  dsfName_ = dsf;
  kindText_ = ControlText(Item(kKindCombo));
  if (!Maintenance()) {
    static_cast<void>(ComputeDoctypeResult());
  } else if (!readOnly_) {
    List().SaveDatabase();
  }
  if (purpose_ == 1 || purpose_ == 2) {
    platform::RegistryKey key;
    if (platform::RegistryKey::Create(platform::RegistryRoot::CurrentUser, purpose_ == 1 ? kEditDbKey : kEditDsfKey,
                                      key) == platform::ERROR_SUCCESS) {
      static_cast<void>(key.SetString(kSelectionValue, kind == kKindAll       ? "ALL"
                                                       : kind == kKindTagEdit ? "TAGEDIT"
                                                                              : "FIXEDFORM"));
    }
  }
  EndDialog(platform::IDOK);
}

void CDTDDSFListDlg::OnCancel() {
  if (registry_) static_cast<void>(registry_->Restore());
  EndDialog(platform::IDCANCEL);
}

std::intptr_t RunDTDDSFList(CDTDDSFListDlg& dialog) { return dialog.DoModal(platform::HWND{}); }

}  // namespace mavo::sgml
