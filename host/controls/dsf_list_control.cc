// The DTD/DSF list control the program ships (module libmavodsflist.so, by
// class id only): the SGML database named current in the settings, shown
// as a list of DTD rows each followed by its DSF rows, with the members the
// SGML dialogs call by number. A DSF row of kind "BS" or "CS" is the
// standard DSF of its DTD. (Named .cc so the per-folder source globs leave
// it to its own target.)

#include <algorithm>
#include <new>
#include <string>
#include <variant>
#include <vector>

#include "platform/com/class_factory.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatch_errors.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_lifetime.h"
#include "platform/com/module_loader.h"
#include "platform/com/object_class.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/hosted_control.h"
#include "platform/window/message_box.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"
#include "sgml-ui/common/sgml_database_interface.h"

using namespace mavo::platform;
using mavo::sgml::ISGMLDatabase;

namespace {

// Each control holds a token on this object for its lifetime, and DllCanUnloadNow asks it whether
// the module may go.
ModuleLifetime gModule;

constexpr char kTypeName[] = "Mavo DTD/DSF List Control";
// {33FF1483-AB51-11D0-BF46-00C04FD6D9D1}
constexpr CLSID kClsid{0x33FF1483, 0xAB51, 0x11D0, {0xBF, 0x46, 0x00, 0xC0, 0x4F, 0xD6, 0xD9, 0xD1}};
constexpr char kProgId[] = "OV.DTDDSFList.1";
constexpr char16_t kNotRegistered[] = u"指定されたファイルを登録できませんでした。";
constexpr char16_t kUnreadable[] = u"データベースのカタログ ファイル \"OvSGMLDB\" を読み込めません。";

// These two are the standard OLE dispatch ids for the background colour and border style
// properties; the control's own members have positive numbers.
constexpr std::int32_t kBackColor = -501;
constexpr std::int32_t kBorderStyle = -504;

// The kinds a mask lets through: bit 0x2 the tag-edit DSF files, 0x4 the
// fixed forms, all of 0xFFF0 every other kind (the maintenance form).
bool KindShown(char16_t kind, std::int32_t mask) {
  if (kind == u'B') return (mask & 0x2) != 0;
  if (kind == u'C') return (mask & 0x4) != 0;
  // The whole group of bits must be set, so 0x10 alone shows none of the other kinds, while the
  // starting mask 0xFFFF shows everything. A DSF without a kind falls in this group.
  return (mask & 0xFFF0) == 0xFFF0;
}

std::u16string Str(const std::vector<DispValue>& args, std::size_t i) {
  // A missing argument or one of another type reads as empty text, so Invoke can fetch arguments
  // without checking their count first.
  if (i >= args.size()) return {};
  if (const auto* s = std::get_if<std::u16string>(&args[i])) return *s;
  return {};
}

std::int32_t Long(const std::vector<DispValue>& args, std::size_t i) {
  if (i >= args.size()) return 0;
  if (const auto* n = std::get_if<std::int32_t>(&args[i])) return *n;
  // A caller may pass a truth value where a number is expected; it counts as 1 or 0.
  if (const auto* b = std::get_if<bool>(&args[i])) return *b ? 1 : 0;
  return 0;
}

std::u16string Text(const char16_t* s) { return s ? std::u16string(s) : std::u16string(); }

// Only s is folded to lower case, and only for ASCII letters, so tail must be given in lower case:
// "A.DTD" ends with ".dtd".
bool EndsWithNoCase(const std::u16string& s, std::u16string_view tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char16_t a = s[s.size() - tail.size() + i];
    if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a + 32);
    if (a != tail[i]) return false;
  }
  return true;
}

// A list box over the SGML database. rows_ runs parallel to the list box, entry r describing line
// r, so both must be filled and cleared together. Callers work through Invoke by member number,
// and most members act on the selected line.
class DsfListControl final : public ComObject<IHostedControl, IDispatch> {
 public:
  DsfListControl() : token_(gModule) {}

  HRESULT CreateControlWindow(HWND parent, const WindowRect& rect, std::int32_t id, HWND* out) override {
    RegisterDialogControlClasses();
    CreateWindowParams params;
    params.className = kListBoxClass;
    // LBS_SORT must stay out of this style: a sorted list box would reorder its lines and they
    // would no longer match the indexes of rows_.
    params.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_HASSTRINGS;
    params.parent = parent;
    params.rect = rect;
    params.id = id;
    window_ = CreateWindow(params);
    if (!window_) return E_FAIL;
    // the database is read when the dialog first fills the list
    if (out) *out = window_;
    return S_OK;
  }
  // The list's clicks reach the dialog as the list box's own notifications.
  void SetControlSite(IControlSite*) override {}

  HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(std::uint32_t, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  // Names are not resolved, so callers must know the member numbers.
  HRESULT GetIDsOfNames(const std::vector<std::u16string>&, std::int32_t*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT Invoke(std::int32_t id, std::uint16_t flags, const std::vector<DispValue>& args, DispValue* result) override;

 protected:
  ~DsfListControl() override {
    if (db_) db_->Release();
  }

 private:
  // Holds positions in the database, not in the list. A DTD line has dsf -1, and both are -1 when
  // nothing is selected. Adding or removing entries can shift positions, so such changes are
  // followed by Fill.
  struct Row {
    std::int32_t dtd = -1;
    std::int32_t dsf = -1;
  };

  // A catalogue that cannot be read is told, and the list stays empty:
  // nothing is written over it.
  void OpenDatabase() {
    if (db_) db_->Release();
    db_ = nullptr;
    ISGMLDatabase* db = nullptr;
    const HRESULT made = CreateObject(mavo::sgml::kSGMLDatabaseProgId, ISGMLDatabase::kIid, reinterpret_cast<void**>(&db));
    if (Succeeded(made) && db) {
      // Only S_OK counts as opened; other success codes are treated as a failure too. db_ takes
      // over the reference here, and on the other path it is released at once.
      if (db->Open(nullptr, nullptr, nullptr) == S_OK) {
        db_ = db;
      } else {
        db->Release();
        static_cast<void>(MessageBox(window_ ? GetParent(window_) : HWND{}, kUnreadable, u"",
                                     MB_OK | MB_ICONEXCLAMATION));
      }
    }
    // Runs after a failure as well, so the lines of the previous database do not stay on show.
    Fill();
  }

  // The DTD records the list shows: all, or those of the document type it
  // was restricted to.
  [[nodiscard]] bool DtdShown(std::int32_t i) const {
    // From here on db_ is used without a test; Fill calls this only after checking it.
    if (!restricted_) return true;
    const char16_t *kind = nullptr, *identifier = nullptr, *name = nullptr;
    if (db_->GetDTDInfo(i, &kind, &identifier, &name, nullptr) != S_OK) return false;
    // Name and identifier must match exactly, while an empty restriction kind accepts every kind.
    return Text(name) == restrictName_ && Text(identifier) == restrictIdentifier_ &&
           (restrictKind_.empty() || Text(kind) == restrictKind_);
  }

  void Fill() {
    // Read before rows_ is cleared, because Selected looks the line up there.
    const Row selected = Selected();
    rows_.clear();
    if (window_) static_cast<void>(SendMessage(window_, LB_RESETCONTENT, 0, 0));
    if (!db_) return;
    for (std::int32_t i = 0; i < db_->GetDTDCount(); ++i) {
      if (!DtdShown(i)) continue;
      const char16_t *file = nullptr, *identifier = nullptr;
      static_cast<void>(db_->GetDTDInfo(i, nullptr, &identifier, nullptr, &file));
      // A DTD without a file is shown by its identifier.
      Add({i, -1}, Text(file).empty() ? Text(identifier) : Text(file));
      // A closed list shows the DTD lines alone.
      if (!open_) continue;
      for (std::int32_t j = 0; j < db_->GetDSFCount(i); ++j) {
        const char16_t *kind = nullptr, *name = nullptr;
        static_cast<void>(db_->GetDSFInfo(i, j, &kind, &name, nullptr, nullptr));
        if (KindShown(kind ? kind[0] : u'\0', mask_)) Add({i, j}, u"  " + Text(name));
      }
    }
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      // The selection is restored by database position, not by name, so after a removal it may
      // rest on a different entry. With nothing selected before, -1 matches no line.
      if (rows_[r].dtd == selected.dtd && rows_[r].dsf == selected.dsf) Select(static_cast<std::int32_t>(r));
    }
  }

  void Add(Row row, const std::u16string& text) {
    rows_.push_back(row);
    if (window_) static_cast<void>(SendMessage(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  }

  void Select(std::int32_t row) {
    if (window_) static_cast<void>(SendMessage(window_, LB_SETCURSEL, static_cast<WPARAM>(row), 0));
  }

  [[nodiscard]] Row Selected() const {
    if (!window_) return {};
    const auto r = static_cast<std::int32_t>(SendMessage(window_, LB_GETCURSEL, 0, 0));
    // The list box answers a negative number when nothing is selected, which becomes the row with
    // both positions -1.
    if (r < 0 || r >= static_cast<std::int32_t>(rows_.size())) return {};
    return rows_[static_cast<std::size_t>(r)];
  }

  // which picks the text: 0 kind, 1 identifier, 2 name, 3 file. No database, no DTD or a failed
  // lookup gives empty text.
  [[nodiscard]] std::u16string DtdText(std::int32_t dtd, int which) const {
    if (!db_ || dtd < 0) return {};
    const char16_t *kind = nullptr, *identifier = nullptr, *name = nullptr, *file = nullptr;
    if (db_->GetDTDInfo(dtd, &kind, &identifier, &name, &file) != S_OK) return {};
    const char16_t* texts[] = {kind, identifier, name, file};
    return Text(texts[which]);
  }

  // The numbering differs from DtdText: 0 kind, 1 name, 2 file. A DTD line gives empty text
  // because its dsf is -1.
  [[nodiscard]] std::u16string DsfText(Row row, int which) const {
    if (!db_ || row.dsf < 0) return {};
    const char16_t *kind = nullptr, *name = nullptr, *file = nullptr;
    if (db_->GetDSFInfo(row.dtd, row.dsf, &kind, &name, &file, nullptr) != S_OK) return {};
    const char16_t* texts[] = {kind, name, file};
    return Text(texts[which]);
  }

  // The standard DSF of the one DTD record shown is selected; false when
  // there is no such one.
  bool SelectStandard() {
    // Searches only the lines on show, so a standard DSF hidden by the mask or by a closed list is
    // not found. The first match wins.
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      const std::u16string kind = DsfText(rows_[r], 0);
      if (kind == u"BS" || kind == u"CS") {
        Select(static_cast<std::int32_t>(r));
        return true;
      }
    }
    return false;
  }

  [[nodiscard]] std::int32_t ShownDtds() const {
    std::int32_t n = 0;
    // There is one line with dsf -1 for each DTD shown, so counting those counts the DTDs.
    for (const Row& r : rows_) n += r.dsf < 0 ? 1 : 0;
    return n;
  }

  void SetStandard(bool standard) {
    const Row row = Selected();
    if (row.dsf < 0) return;
    const std::u16string kind = DsfText(row, 0);
    if (kind.empty()) return;
    // one standard DSF of a kind for each DTD
    if (standard) {
      for (std::int32_t j = 0; j < db_->GetDSFCount(row.dtd); ++j) {
        const char16_t* other = nullptr;
        static_cast<void>(db_->GetDSFInfo(row.dtd, j, &other, nullptr, nullptr, nullptr));
        // The first letter is the family and "S" marks the standard. Making a "B" entry standard
        // turns another "BS" of the same DTD back into "B" and leaves a "CS" alone.
        if (j != row.dsf && Text(other) == std::u16string(1, kind[0]) + u"S") {
          static_cast<void>(db_->SetDSFInfo(row.dtd, j, std::u16string(1, kind[0]).c_str(), nullptr, nullptr, nullptr));
        }
      }
    }
    const std::u16string next = standard ? std::u16string(1, kind[0]) + u"S" : std::u16string(1, kind[0]);
    static_cast<void>(db_->SetDSFInfo(row.dtd, row.dsf, next.c_str(), nullptr, nullptr, nullptr));
  }

  std::int32_t Register(const std::u16string& path) {
    if (!db_) return 0;
    // The extension alone decides how the file is added; anything but ".dtd" goes the way of a
    // DSF.
    const bool dtd = EndsWithNoCase(path, u".dtd");
    const HRESULT hr = dtd ? db_->AddDTDFile(path.c_str()) : db_->RegisterFile(path.c_str());
    // a DSF not read (missing, not a DSF, in UTF-8) or filed already is told
    if (hr != S_OK) {
      static_cast<void>(MessageBox(window_ ? GetParent(window_) : HWND{}, kNotRegistered, u"", MB_OK | MB_ICONEXCLAMATION));
    }
    // The new entry has a line to select only after this refill. It also runs when registering
    // failed.
    Fill();
    // the new entry is the one selected: a DTD by its file, a DSF by its file
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      // Paths are compared exactly. If no line matches, for instance because the mask hides the
      // new DSF, the selection restored by Fill stays.
      const bool match = dtd ? (rows_[r].dsf < 0 && DtdText(rows_[r].dtd, 3) == path)
                             : (rows_[r].dsf >= 0 && DsfText(rows_[r], 2) == path);
      if (match) Select(static_cast<std::int32_t>(r));
    }
    return hr == S_OK ? 1 : 0;
  }

  HWND window_;
  ISGMLDatabase* db_ = nullptr;
  std::vector<Row> rows_;
  std::int32_t mask_ = 0xFFFF;
  bool open_ = true;
  bool restricted_ = false;
  std::u16string restrictName_, restrictKind_, restrictIdentifier_;
  std::int32_t backColor_ = static_cast<std::int32_t>(0x80000005);
  std::int32_t borderStyle_ = 1;
  ModuleObjectToken token_;
};

HRESULT DsfListControl::Invoke(std::int32_t id, std::uint16_t flags, const std::vector<DispValue>& args,
                               DispValue* result) {
  DispValue answer;
  // Taken before the member runs, so each case works on the line that was selected when the call
  // came in.
  const Row row = Selected();
  const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
  switch (id) {
    case kBackColor:
      if (put) {
        backColor_ = Long(args, 0);
      } else {
        answer = backColor_;
      }
      break;
    case kBorderStyle:
      if (put) {
        borderStyle_ = Long(args, 0);
      } else {
        answer = borderStyle_;
      }
      break;
    // Counts every DTD in the database, while member 17 counts only those the restriction lets
    // through.
    case 5: answer = db_ ? db_->GetDTDCount() : 0; break;
    // With a DSF line selected, the DTD members describe the DTD it belongs to.
    case 6: answer = DtdText(row.dtd, 0); break;
    case 7: answer = DtdText(row.dtd, 1); break;
    case 8: answer = DtdText(row.dtd, 2); break;
    case 9: answer = DsfText(row, 0); break;
    case 11: answer = DsfText(row, 2); break;
    case 12: answer = DtdText(row.dtd, 3); break;
    // Answers -1 for a DTD line as well as for no selection; member 15 tells the two apart.
    case 14: answer = row.dsf; break;
    case 15: answer = row.dtd; break;
    case 17: answer = ShownDtds(); break;
    // Answers 1 even when the database could not be opened; member 5 then gives 0.
    case 18: OpenDatabase(); answer = std::int32_t{1}; break;
    case 19:
      // The mask is the third argument. With fewer arguments the earlier mask stays in force, and
      // a new one also holds for later refills.
      if (args.size() >= 3) mask_ = Long(args, 2);
      OpenDatabase();
      answer = std::int32_t{1};
      break;
    case 20: {
      if (!db_ || row.dtd < 0) {
        answer = std::int32_t{0};
        break;
      }
      // A DSF line removes that DSF alone; a DTD line removes the DTD.
      const HRESULT hr = row.dsf >= 0 ? db_->RemoveDSF(row.dtd, row.dsf) : db_->RemoveDTD(row.dtd);
      Fill();
      answer = std::int32_t{hr == S_OK ? 1 : 0};
      break;
    }
    case 22: answer = std::int32_t{db_ && db_->Save(Long(args, 0)) == S_OK ? 1 : 0}; break;
    case 23: {
      if (!db_ || row.dtd < 0) {
        answer = std::int32_t{0};
        break;
      }
      const std::u16string name = Str(args, 0), kind = Str(args, 1), identifier = Str(args, 2);
      // The caller passes name, kind, identifier, but the database takes kind, identifier, name,
      // so the order is changed here.
      const HRESULT hr = db_->SetDTDInfo(row.dtd, kind.c_str(), identifier.c_str(), name.c_str(), nullptr);
      Fill();
      answer = std::int32_t{hr == S_OK ? 1 : 0};
      break;
    }
    // Members 24, 25 and 33 take a database position from the caller instead of using the
    // selection. A missing argument reads as 0, the first DTD.
    case 24: answer = DtdText(Long(args, 0), 2); break;
    case 25: answer = DtdText(Long(args, 0), 1); break;
    case 26: answer = Register(Str(args, 0)); break;
    case 27: {
      // An empty name lifts the restriction, whatever the other arguments hold.
      restricted_ = !Str(args, 0).empty();
      restrictName_ = Str(args, 0);
      const std::u16string keyword = Str(args, 1);
      // "PUBLIC" becomes kind "0" and "SYSTEM" kind "1". Any other keyword leaves the kind empty,
      // which DtdShown takes as no condition.
      restrictKind_ = keyword == u"PUBLIC" ? u"0" : keyword == u"SYSTEM" ? u"1" : u"";
      restrictIdentifier_ = Str(args, 2);
      Fill();
      break;
    }
    case 28: open_ = true; Fill(); break;
    case 29: open_ = false; Fill(); break;
    case 30: SetStandard(true); Fill(); break;
    case 31: SetStandard(false); Fill(); break;
    // With no DTD or several on show the answer is false and the selection is not touched.
    case 32: answer = ShownDtds() == 1 && SelectStandard(); break;
    case 33: answer = DtdText(Long(args, 0), 0); break;
    // Returns before result is written, so the caller's value stays as it was.
    default: return DISP_E_MEMBERNOTFOUND;
  }
  // Members that set no answer, such as 27 to 31, hand back a default value.
  if (result) *result = answer;
  return S_OK;
}

// Only its address matters: registration uses it to find the path of the module this code is in.
const int gAnchor = 0;

}  // namespace

extern "C" HRESULT DllGetClassObject(const GUID* clsid, const GUID* iid, void** out) {
  return ServeClassObject<DsfListControl>(kClsid, clsid, iid, out, gModule);
}

extern "C" HRESULT DllCanUnloadNow() { return gModule.CanUnloadNow(); }

extern "C" HRESULT DllRegisterServer() {
  ControlClassRegistration reg;
  reg.modulePath = ModulePathOf(&gAnchor);
  reg.clsid = kClsid;
  reg.progId = kProgId;
  reg.typeName = kTypeName;
  return RegisterObjectClass(reg);
}

extern "C" HRESULT DllUnregisterServer() {
  // Any failure to unregister is reported as the one self-registration error for classes.
  return Failed(UnregisterClass(kClsid, kProgId)) ? SELFREG_E_CLASS : S_OK;
}
