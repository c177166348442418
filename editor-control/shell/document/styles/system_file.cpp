// The SystemFile automation object and the PhraseFile object it hands out, with their member tables.

#include <new>

#include "editor-control/shell/document/styles/system_file.h"

#include "editor-control/attributes/style_file_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/uvra_dispatch.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/common/member_table.h"
#include "editor-control/docfile/merge_source_loading.h"
#include "editor-control/docfile/style_file.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/page_setup/sys_page_setups.h"
#include "editor-control/shell/document/styles/page_styles.h"
#include "editor-control/shell/document/styles/style_collections.h"
#include "editor-control/shell/panes/album_writer.h"
#include "editor-control/shell/panes/phrase_file_object.h"

namespace mavo::ovmavo {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

using namespace platform;
using namespace panes;


// Answers macro reads and calls on the system-file object, making its child objects on first
// request and handing out the kept one afterwards. The member tables tie names to entries, and
// through them the dispatch base reaches the member functions. The three style collections share
// one store that Store() makes and attaches on demand; CloseStores() detaches and releases them
// before it destroys that store. The object knows its control by instance number, so a collection
// asked for after the control is gone leaves the result untouched.
constexpr UvraEntry kGetAlbum{Fn<CSystemFile, &CSystemFile::MemberGetAlbumFileName>, &kMin0, &kNoParams,
                              kTypesString};
constexpr UvraEntry kPutAlbum{Fn<CSystemFile, &CSystemFile::MemberPutAlbumFileName>, &kMin0, &kOneValue,
                              kTypesPutAny};
constexpr UvraEntry kGetPhraseFile{Fn<CSystemFile, &CSystemFile::MemberGetPhraseFile>, &kMin0, &kNoParams,
                                   kTypesObject};
// A Long answer of two strings.
constexpr std::uint8_t kTypesTwoStrings[] = {kUvraTypeLong, kUvraTypeString, kUvraTypeString};
constexpr UvraEntry kCheckPrintMerge{Fn<CSystemFile, &CSystemFile::MemberCheckPrintMergeFile>, &kMin2, &kTwoArgs,
                                     kTypesTwoStrings};
constexpr UvraEntry kGetPageStyles{Fn<CSystemFile, &CSystemFile::MemberGetPageStyles>, &kMin0, &kNoParams,
                                   kTypesObject};
constexpr UvraEntry kGetPageSetups{Fn<CSystemFile, &CSystemFile::MemberGetPageSetups>, &kMin0, &kNoParams,
                                   kTypesObject};
constexpr UvraEntry kGetStyleFormats{Fn<CSystemFile, &CSystemFile::MemberGetStyleFormats>, &kMin0, &kNoParams,
                                     kTypesObject};
// A row gives the name, the get or method entry, the put entry and the kind. AlbumFileName is the
// one property with a put; the null in the other rows means an assignment finds no entry.
constexpr MemberSpec kSystemFileSpecs[] = {
    {u"AlbumFileName", &kGetAlbum, &kPutAlbum, Prop},
    {u"StyleFormats", &kGetStyleFormats, nullptr, Prop},
    {u"PageStyles", &kGetPageStyles, nullptr, Prop},
    {u"PageSetups", &kGetPageSetups, nullptr, Prop},
    {u"PhraseFile", &kGetPhraseFile, nullptr, Prop},
    {u"CheckPrintMergeFile", &kCheckPrintMerge, nullptr, kUvraKindMethod},
};
constexpr IID kSystemFileIid{0x58A2D4C6, 0x0B93, 0x4F2E, {0xA7, 0x41, 0x6C, 0x15, 0xE8, 0x3B, 0x90, 0x2D}};
constexpr const UvraClassInfo& kSystemFileClass = MemberClass<kSystemFileSpecs, kSystemFileIid>::info;

constexpr UvraEntry kConvert{Fn<CPhraseFile, &CPhraseFile::MemberConvertToAlbumFile>, &kMin2, &kTwoArgs,
                             kTypesTwoStrings};
constexpr MemberSpec kPhraseFileSpecs[] = {
    {u"ConvertToAlbumFile", &kConvert, nullptr, kUvraKindMethod},
};
constexpr IID kPhraseFileIid{0x6A1F3E27, 0xC459, 0x4D02, {0x9B, 0x16, 0x7E, 0x48, 0xA3, 0x0D, 0x25, 0xC1}};
constexpr const UvraClassInfo& kPhraseFileClass = MemberClass<kPhraseFileSpecs, kPhraseFileIid>::info;

}  // namespace

// ---- ISystemFile ---------------------------------------------------------------------

CSystemFile* SystemFileOf(CVantorControl& control) { return static_cast<CSystemFile*>(control.GetSystemFile()); }

// The conversion to the second base may shift the pointer, so the way back is the static_cast in
// SystemFileOf, not a reinterpretation. A failed allocation stays null through both.
ControlSystemFile* MakeControlSystemFile(CVantorControl& control) { return new (std::nothrow) CSystemFile(control); }

// Only the number is kept, never the reference, because a macro may hold this object longer than
// the control lives.
CSystemFile::CSystemFile(CVantorControl& parent)
    : CAutomationTarget(&kSystemFileClass), controlNumber_(parent.InstanceNumber()) {}

CSystemFile::~CSystemFile() {
  if (phraseFile_) phraseFile_->ExternalRelease();
  CloseStores();
}

// May run twice, first when the control closes and again from the destructor: the pointers are
// nulled, so the second run finds nothing. A read after it makes a new store if the control can
// still be found.
void CSystemFile::CloseStores() {
  if (styleFormats_) {
    // Detaching comes before the release, since a macro may hold a reference of its own and keep
    // the collection alive after the store is destroyed.
    styleFormats_->DetachFileTable();
    styleFormats_->ExternalRelease();
    styleFormats_ = nullptr;
  }
  if (pageStyles_) {
    pageStyles_->Detach();
    pageStyles_->ExternalRelease();
    pageStyles_ = nullptr;
  }
  if (pageSetups_) {
    pageSetups_->Detach();
    pageSetups_->ExternalRelease();
    pageSetups_ = nullptr;
  }
  // Last, because the collections above were built on a reference to this store.
  store_.reset();
}

// A store already made is returned without looking for the control, which is why the getters test
// the control separately.
CStyleFileTable* CSystemFile::Store() {
  if (store_) return store_.get();
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  if (!control) return nullptr;
  auto store = std::make_unique<CStyleFileTable>(MakeStyleFile);
  // Any answer but 1 drops the local store and keeps nothing, so the next call tries again from
  // the start.
  if (store->Attach(control, control->GetFontTable(), control->GetTextStoreTable()) != 1) return nullptr;
  store_ = std::move(store);
  return store_.get();
}

void CSystemFile::MemberGetPageStyles(MacroArgList&, MacroValue& result) {
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  CStyleFileTable* store = Store();
  if (!control || !store) return;
  try {
    // Plain new inside the try also covers memory running out within the constructor, which
    // nothrow new would let through. The member then stays null and a later read tries again.
    if (!pageStyles_) pageStyles_ = new CPageStyles(*control, *store, *this);
  } catch (const std::bad_alloc&) {
    return;
  }
  SetObjectResult(result, *pageStyles_);
}

void CSystemFile::MemberGetPageSetups(MacroArgList&, MacroValue& result) {
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  CStyleFileTable* store = Store();
  if (!control || !store) return;
  if (!pageSetups_) pageSetups_ = new (std::nothrow) CSysPageSetups(*control, *store, *this);
  if (!pageSetups_) return;
  SetObjectResult(result, *pageSetups_);
}

// Needs neither control nor store, so it still works when the control is gone.
void CSystemFile::MemberGetPhraseFile(MacroArgList&, MacroValue& result) {
  if (!phraseFile_) phraseFile_ = new (std::nothrow) CPhraseFile;
  if (phraseFile_) SetObjectResult(result, *phraseFile_);
}

void CSystemFile::MemberGetAlbumFileName(MacroArgList&, MacroValue& result) { SetText(result, albumFileName_); }

// The value of a put is the last argument. Empty clears the name directly instead of being
// converted to text.
void CSystemFile::MemberPutAlbumFileName(MacroArgList& args, MacroValue&) {
  const MacroValue& value = LastArg(args);
  albumFileName_ = value.Type() == platform::kMacroEmpty ? std::u16string() : ArgText(value);
}

// An argument left out counts as an empty string, and the count is tested before each access. The
// classification code is the macro's answer.
void CSystemFile::MemberCheckPrintMergeFile(MacroArgList& args, MacroValue& result) {
  const std::u16string path = args.GetCount() > 0 ? ArgText(*args.GetArg(0)) : std::u16string();
  const std::u16string password = args.GetCount() > 1 ? ArgText(*args.GetArg(1)) : std::u16string();
  result.SetLong(ClassifyMergeSourceByName(path, password));
}

// ---- IPhraseFile --------------------------------------------------------------------

CPhraseFile::CPhraseFile() : CAutomationTarget(&kPhraseFileClass) {}

// Takes the phrase file first and the album second, with the same rule for arguments left out; the
// converter's code is passed on unchanged.
void CPhraseFile::MemberConvertToAlbumFile(MacroArgList& args, MacroValue& result) {
  const std::u16string phrase = args.GetCount() > 0 ? ArgText(*args.GetArg(0)) : std::u16string();
  const std::u16string album = args.GetCount() > 1 ? ArgText(*args.GetArg(1)) : std::u16string();
  result.SetLong(ConvertPhraseFileToAlbum(phrase, album));
}

}  // namespace mavo::ovmavo
