// The preparation of SGML editing: the DTD and the DSF chosen or checked and
// loaded, the document's type checked against the DTD, a new document's
// declaration built, every problem told in a message box (or not, when the
// caller asks for silence), the SGML mode decided, and the document opened,
// created or loaded.

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "platform/makers/sgml_parser_library.h"
#include "platform/memory/global_block.h"
#include "platform/text/codepage.h"
#include "platform/window/message_box.h"
#include "sgml-library/core/document_report_part.h"
#include "sgml-library/core/public_values.h"
#include "sgml-library/core/sgml_core.h"
#include "sgml-library/core/sgml_public.h"
#include "sgml-library/dsf/dsf_file.h"
#include "sgml-library/dsf/library_routines.h"
#include "sgml-library/dtd/dtd_public.h"
#include "sgml-library/dtd/sgml_error_list.h"
#include "sgml-ui/common/sgml_paths.h"
#include "sgml-ui/common/sgml_ui_interface.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

// The preparation's messages, by their ids in the module's string table.
struct PreloadMessage {
  std::int32_t id;
  const char16_t* text;
};
constexpr PreloadMessage kMessages[] = {
    {100, u"DSFに誤りがあります。処理を中止します。"},
    {101, u"DTDに誤りがあります。\nＤＴＤを修正しますか？\nキャンセルすると、編集を中止します。"},
    {102, u"DTDに誤りがあります。\nＤＴＤを修正しますか？"},
    {103, u"SGML文書中で文書型が指定されていません。\nDSFファイル中で指定されている文書型を使用します。"},
    {104, u"SGML文書中で文書型が指定されていません。\nDTD に設定されている文書型を使用します。"},
    {105, u"DSFファイル中で指定された文書型とSGML文書中で指定された文書型が異なります。\nDSFファイル中で指定されている文書型を使用します。"},
    {106, u"DTDに設定された文書型とSGML文書中で指定された文書型が異なります。\nDTDに設定された文書型を使用します。"},
    {107, u"指定された文書ファイルが見つかりません。\n作成しますか？"},
    {108, u"指定されたDSFファイルが見つかりません。\n編集を中止します。"},
    {109, u"指定されたDTDファイルが見つかりません。\n編集を中止します。"},
    {110, u"DSF内で指定されているDTDファイルが見つかりません。\n編集を中止します。"},
    {111, u"作成する文書の基本文書型名が不明です。\n編集を中止します。"},
    {112, u"指定されたDTDファイルとDSFファイルが見つかりません。\n編集を中止します。"},
    {113, u"指定されたSGML文書にアクセスできませんでした。\n指定したSGML文書を調べてください。"},
    {114, u"指定されたDTDファイルにアクセスできませんでした。\n指定したDTDファイルを調べてください。"},
    {115, u"指定されたDSFファイルにアクセスできませんでした。\n指定したDSFファイルを調べてください。"},
    {116, u"DTDファイルとして、拡張子が\".DTD\"でないファイルが指定されました。\nDTDファイルの拡張子は、\".DTD\"でなければなりません。"},
    {117, u"DSFファイルとして、拡張子が\".DSF\"でないファイルが指定されました。\nDSFファイルの拡張子は、\".DSF\"でなければなりません。"},
    {118, u"作成するSGML文書のファイル名が指定されていません。"},
    {119, u"SGML文書の作成が指定されていない場合は、指定されたDSFファイル名は無視されます。"},
    {120, u"DTDファイルの読み込みに失敗しました。\n指定しているＤＴＤファイルを調べてください。"},
    {122, u"指定されている基本文書型が、ＤＴＤに定義されていません。\nＤＴＤまたは指定した基本文書型をチェックしてください。"},
    {124, u"SGML文書中に指定されている基本文書型が、ＤＴＤに定義されていません。\n指定したＤＴＤ、またはSGML文書中に指定されている基本文書型が正しいかどうか、調べてください。"},
};
// A row lost from the table would cause no other error: MessageText would fall through to its
// empty text and the box would come up blank.
static_assert(std::size(kMessages) == 23);

// Bits of the caller's flags: two that change behaviour, then the kHas bits, which say which of
// the texts passed to PreLoadEx2 count. A text whose bit is off is ignored even when it is not
// empty.
constexpr std::uint32_t kSilent = 0x8;
constexpr std::uint32_t kFixedForm = 0x10;
constexpr std::uint32_t kHasDocument = 0x10000;
constexpr std::uint32_t kHasDsf = 0x20000;
constexpr std::uint32_t kHasDtd = 0x40000;
constexpr std::uint32_t kHasDoctype = 0x100000;
// Leaves out kHasDoctype, because MemberPreLoadEx takes no document type text.
constexpr std::uint32_t kPreLoadExMask = 0x1F | 0x10000 | 0x20000 | 0x40000 | 0x200000;
// Status bits that PreLoadEx2 gathers about the files before anything is loaded. Each file has its
// own hexadecimal digit, so findings can stand side by side: a missing DTD together with a missing
// DSF gives 0x440.
constexpr std::uint32_t kNewDocument = 0x1, kDocumentInaccessible = 0x2, kDocumentMissing = 0x4;
constexpr std::uint32_t kDtdBadName = 0x10, kDtdInaccessible = 0x20, kDtdMissing = 0x40;
constexpr std::uint32_t kDsfBadName = 0x100, kDsfInaccessible = 0x200, kDsfMissing = 0x400;
// Tested in the code from LoadDocument and added to the result handed to the caller;
// SetReadOnlyMode sets the same bit in the host's mode word.
constexpr std::int32_t kReadOnlyBit = 0x8000;
// Results of the preparation. Refusal is the one negative value, so a test for result < 0
// separates it from the editing kinds below, even when kReadOnlyBit has been added to one of them.
constexpr std::int32_t kRefused = -1;
constexpr std::int32_t kDtdEditing = 1;
constexpr std::int32_t kTagEditing = 0;
constexpr std::int32_t kFixedFormEditing = 2;
constexpr std::int16_t kKindFixedForm = 3;
constexpr std::int32_t kLoadDenied = 20;

const char16_t* MessageText(std::int32_t id) {
  for (const PreloadMessage& m : kMessages) {
    if (m.id == id) return m.text;
  }
  return u"";
}

// The extension must be given in lower case, since only the letters of the name are folded, and
// only A to Z. The minimum of five characters asks for something before a four-character
// extension: "a.DSF" passes, while ".dsf" alone does not.
bool EndsWithNoCase(const std::u16string& name, const char16_t* ext) {
  const std::size_t n = std::char_traits<char16_t>::length(ext);
  if (name.size() < 5 || name.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char16_t c = name[name.size() - n + i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (c != ext[i]) return false;
  }
  return true;
}

// 1 a file, 0 missing, -1 there but not readable as one.
std::int32_t FileState(const std::u16string& path) {
  return CheckFilePath(platform::UnicodeToAnsi(path).c_str());
}

std::u16string Upper(std::u16string s) {
  for (char16_t& c : s) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  }
  return s;
}

bool Blank(char16_t c) { return c == u' ' || c == u'\t'; }

// A document type text read as name, a SYSTEM or PUBLIC keyword and its
// literal without quotes.
struct DoctypeParts {
  std::optional<std::u16string> name, keyword, identifier;
};

// Reads from left to right and stops at the first piece that does not fit, leaving the later parts
// unset. For example, report SYSTEM "r.dtd" gives the name report, the keyword SYSTEM and the
// identifier r.dtd, while report alone gives just the name. Empty text, or text that starts with a
// blank, gives no parts at all.
DoctypeParts ParseDoctypeText(const std::u16string& text) {
  DoctypeParts parts;
  std::size_t p = 0;
  auto word = [&] {
    const std::size_t start = p;
    while (p < text.size() && !Blank(text[p])) ++p;
    return text.substr(start, p - start);
  };
  if (text.empty() || Blank(text[0])) return parts;
  parts.name = word();
  while (p < text.size() && Blank(text[p])) ++p;
  const std::u16string keyword = word();
  const std::u16string up = Upper(keyword);
  // The comparison ignores case, but the keyword is kept as it was written.
  if (up != u"SYSTEM" && up != u"PUBLIC") return parts;
  parts.keyword = keyword;
  while (p < text.size() && Blank(text[p])) ++p;
  if (p < text.size() && (text[p] == u'"' || text[p] == u'\'')) {
    const char16_t quote = text[p++];
    const std::size_t close = text.find(quote, p);
    // Without a closing quote the literal runs to the end of the text. An empty literal counts as
    // no identifier, which lets PreLoadWithFiles put the DTD's file name there for a new document.
    std::u16string id = text.substr(p, close == std::u16string::npos ? std::u16string::npos : close - p);
    if (!id.empty()) parts.identifier = id;
  }
  return parts;
}

// The errors and warnings of the DTD just loaded.
std::int32_t CountDtdErrors(CSGMLCore& library) {
  SGMLErrorList* list = library.ErrorList();
  return list ? list->CountErrors(kErrorsOfDtd) : 0;
}

std::int32_t CountDtdWarnings(CSGMLCore& library) {
  SGMLErrorList* list = library.ErrorList();
  return list ? list->CountWarnings() : 0;
}

// The document's own type name from its declaration; none without one.
std::optional<std::u16string> DocumentTypeName(CSGMLCore& library, const std::u16string& document) {
  // An empty path stands for a new document, which has no declaration to read. An empty name in
  // the head also becomes nullopt, so callers need to test just one case. The name is copied into
  // its own string before the block is freed.
  if (document.empty()) return std::nullopt;
  platform::HGLOBAL head = nullptr;
  std::optional<std::u16string> name;
  if (library.GetFileDoctype(document.c_str(), &head) == 0 && head) {
    const std::u16string first(platform::GlobalTextOf(head));
    if (!first.empty()) name = first;
  }
  platform::GlobalFree(head);
  return name;
}

// Asks for the tag's information and takes success as proof of a declaration, so the DTD must be
// loaded before this is called.
bool DeclaredInDtd(CSGMLCore& library, const std::u16string& name) {
  platform::SgmlTagInfo info{};
  return library.GetTagInfo(name.c_str(), &info) == kDtdOk;
}

}  // namespace

// ---- Messages and mode -----------------------------------------------------------------------

int CSGMLPublic::Message(std::int32_t id, std::uint32_t type) {
  // Silence answers 0, which is no button's value. A question compared with IDYES therefore counts
  // as not agreed to, and the caller goes on down its other path.
  if (preloadFlags_ & kSilent) return 0;
  const platform::HWND owner = library_ ? library_->GetHostWindow() : platform::HWND{};
  return platform::MessageBox(owner, MessageText(id), u"", type);
}

void CSGMLPublic::SetMode(std::int16_t mode) {
  if (ovmavo::ISGMLHost* host = library_ ? library_->Host() : nullptr) host->SetSGMLMode(mode);
}

std::int16_t CSGMLPublic::ModeKind() {
  ovmavo::ISGMLHost* host = library_ ? library_->Host() : nullptr;
  return host ? static_cast<std::int16_t>(host->GetSGMLMode() & kModeKindMask) : std::int16_t{0};
}

void CSGMLPublic::SetReadOnlyMode(bool on) {
  ovmavo::ISGMLHost* host = library_ ? library_->Host() : nullptr;
  if (!host) return;
  // The word is handled unsigned so that setting the top bit involves no sign. Mode 0x0002 becomes
  // 0x8002, stored as -32766, and switching off gives 0x0002 again; the lower fifteen bits keep
  // the mode through both.
  const auto word = static_cast<std::uint16_t>(host->GetSGMLMode());
  host->SetSGMLMode(static_cast<std::int16_t>(on ? word | 0x8000u : word & 0x7FFFu));
}

// ---- The preparation's loads ---------------------------------------------------------------

bool CSGMLPublic::LoadDTDWithErrors(const std::u16string& path, const std::u16string& name) {
  // True means that the file was read and its errors were stored, not that the DTD has none.
  // Callers have to look at CountDtdErrors and CountDtdWarnings afterwards.
  CDTDPublic* dtd = library_ ? library_->Dtd() : nullptr;
  if (!dtd) {
    platform::HGLOBAL none = nullptr;
    static_cast<void>(library_ ? library_->LoadDTD(u"", 0, &none) : 0);  // makes the DTD object
    platform::GlobalFree(none);
    dtd = library_ ? library_->Dtd() : nullptr;
  }
  if (!dtd) return false;
  platform::HGLOBAL errors = nullptr;
  // A null name, not an empty one, tells the loader that no document type was given. On failure
  // the error block is freed here; on success it is handed to StoreErrors.
  if (dtd->LoadDTDFile(path.c_str(), &errors, name.empty() ? nullptr : name.c_str()) != kDtdOk) {
    platform::GlobalFree(errors);
    return false;
  }
  return library_->StoreErrors(errors, kErrorsOfDtd);
}

// Two different outcomes return nullopt: the DSF could not be loaded, or it loaded but gave no
// usable DTD path. The loaded flag tells them apart, and PreLoadWithFiles needs that because a DTD
// given by its caller can still stand in for the one the DSF lacks.
std::optional<std::u16string> CSGMLPublic::LoadDSFForDTD(const std::u16string& path, bool* loaded) {
  if (loaded) *loaded = false;
  if (!library_ || library_->LoadDSFFile(path.c_str()) != 0) return std::nullopt;
  if (loaded) *loaded = true;
  const char16_t* named = library_->GetDTDFileName();
  if (!named || !named[0]) return std::nullopt;
  // A name from this file system's root is as absolute as one with a drive.
  if (named[0] == u'/' || IsAbsolutePath(named)) return std::u16string(named);
  // A relative name is resolved to a path in a separately allocated string, which is copied and
  // then released here.
  char16_t* resolved = ResolveDatabasePath(named);
  if (!resolved) return std::nullopt;
  std::u16string out(resolved);
  FreeWideString(resolved);
  return out;
}

// Opens a DTD for editing with no document. The type name is the text up to the first blank, so
// report SYSTEM "r.dtd" passes on report; text that begins with a blank passes on no name. The
// mode changes only after the load has succeeded.
std::int32_t CSGMLPublic::LoadDTDOnly(const std::u16string& dtd, const std::u16string& doctype) {
  std::u16string name;
  for (char16_t c : doctype) {
    if (Blank(c)) break;
    name += c;
  }
  if (!LoadDTDWithErrors(dtd, name)) return kRefused;
  SetMode(kModeDtdEditing);
  return kDtdEditing;
}

// With no document to edit, a DSF has no use and brings only a notice. The result stays refused
// unless a DTD was given and loaded, and a refusal also clears the host's mode.
std::int32_t CSGMLPublic::PreLoadWithoutDocument(const std::u16string& dsf, const std::u16string& dtd,
                                                 const std::u16string& doctype) {
  std::int32_t result = kRefused;
  if (!dsf.empty()) static_cast<void>(Message(119, platform::MB_OK | platform::MB_ICONHAND));
  if (!dtd.empty()) result = LoadDTDOnly(dtd, doctype);
  if (result < 0) SetMode(kModeNone);
  return result;
}

// Turns the status bits into at most one message and decides whether the preparation may go on.
// The order of the tests sets the priority: missing files come before inaccessible ones, and those
// before wrong extensions. A missing DTD and DSF share message 112, so that pair must be tested
// ahead of either one alone.
bool CSGMLPublic::ShowPreLoadMessage(std::uint32_t status, std::uint32_t flags) {
  std::int32_t id = 0;
  if ((status & kDtdMissing) && (status & kDsfMissing)) {
    id = 112;
  } else if (status & kDtdMissing) {
    id = 109;
  } else if (status & kDsfMissing) {
    id = 108;
  } else if (status & kDocumentInaccessible) {
    id = 113;
  } else if (status & kDtdInaccessible) {
    id = 114;
  } else if (status & kDsfInaccessible) {
    id = 115;
  } else if (status & kDtdBadName) {
    id = 116;
  } else if (status & kDsfBadName) {
    id = 117;
  } else if ((status & kNewDocument) && (flags & kFixedForm)) {
    id = 118;
  }
  // Silence is read from the flags argument because PreLoadEx2 calls this before it stores them in
  // preloadFlags_. It hides the box but does not change the refusal.
  const bool silent = (flags & kSilent) != 0;
  if (id != 0) {
    if (!silent) {
      const platform::HWND owner = library_ ? library_->GetHostWindow() : platform::HWND{};
      static_cast<void>(platform::MessageBox(owner, MessageText(id), u"", platform::MB_OK | platform::MB_ICONEXCLAMATION));
    }
    return false;
  }
  // A missing document is the one finding that can be accepted. The user is asked whether to
  // create it; in silence the answer is taken as yes.
  if (!(status & kDocumentMissing) || silent) return true;
  const platform::HWND owner = library_ ? library_->GetHostWindow() : platform::HWND{};
  return platform::MessageBox(owner, MessageText(107), u"", platform::MB_YESNO | platform::MB_ICONEXCLAMATION) ==
         platform::IDYES;
}

// The preparation's result by the mode it reached; a new document of tag
// editing or a fixed form takes its template first (tag editing verifies it).
std::int32_t CSGMLPublic::ResultOfMode(bool newDocument) {
  // The mode is read back from the host, so it must be set before this call. A kind that is none
  // of the three gives a refusal. The caller must also have checked library_, which is used here
  // without a test.
  const std::int16_t kind = ModeKind();
  std::int32_t result = kind == kKindDtd ? kDtdEditing : kind == kKindTag ? kTagEditing
                                                       : kind == kKindFixedForm ? kFixedFormEditing : kRefused;
  if (newDocument && (kind == kKindTag || kind == kKindFixedForm)) {
    if (library_->LoadTemplate() != 0) {
      result = kRefused;
    } else if (kind == kKindTag) {
      // The outcome of the check is dropped: a new document that fails it is still opened for tag
      // editing.
      static_cast<void>(RunVerify());
    }
  }
  return result;
}

// Prepares from files already named, with no dialog to choose them; an empty document means a new
// one. The order matters. The DSF loads first because it may supply both the document type and the
// DTD's path. The DTD follows, and only then can the type name be looked up in it. The mode is
// settled near the end, where ResultOfMode reads it.
std::int32_t CSGMLPublic::PreLoadWithFiles(const std::u16string& document, const std::u16string& dsf,
                                           const std::u16string& dtdName, const std::u16string& doctype) {
  if (!library_) return kRefused;
  static_cast<void>(library_->ReadSystemSettings());
  const bool newDocument = document.empty();
  const std::optional<std::u16string> ownName = DocumentTypeName(*library_, document);
  const bool givenDsf = EndsWithNoCase(dsf, u".dsf");
  std::optional<std::u16string> dsfDtd;
  std::u16string dsfDoctype;
  // The common way out on failure: it shows the message, unless the id is 0, and clears the host's
  // mode so that no editing mode outlives the refusal.
  auto refuse = [&](std::int32_t id, std::uint32_t type) {
    if (id) static_cast<void>(Message(id, type));
    SetMode(kModeNone);
    return kRefused;
  };
  constexpr std::uint32_t kOk = platform::MB_OK | platform::MB_ICONEXCLAMATION;
  if (givenDsf) {
    bool loaded = false;
    dsfDtd = LoadDSFForDTD(dsf, &loaded);
    if (!loaded) return refuse(100, kOk);
    if (const char16_t* line = library_->GetDSFDoctype()) dsfDoctype = line;
  }
  // A document type in the DSF takes precedence over the one passed in by the caller.
  const std::u16string typeText = !dsfDoctype.empty() ? dsfDoctype : doctype;
  DoctypeParts parts = ParseDoctypeText(typeText);
  std::u16string dtdFile;
  // A DTD named by the caller wins over the DSF's own. PreLoadEx2 has already tested that file,
  // whereas the path from the DSF is new here and must be tested now, with separate messages for
  // unreadable (114) and missing (110).
  if (!dtdName.empty()) {
    dtdFile = dtdName;
  } else if (dsfDtd) {
    dtdFile = *dsfDtd;
    const std::int32_t state = FileState(dtdFile);
    if (state < 0) return refuse(114, kOk);
    if (state == 0) return refuse(110, kOk);
  } else {
    return refuse(109, kOk);
  }
  if (!LoadDTDWithErrors(dtdFile, u"")) return refuse(120, kOk);
  if (CountDtdErrors(*library_) > 0) {
    // No one can be asked whether to correct the DTD, so errors end the preparation at once.
    if (preloadFlags_ & kSilent) return refuse(0, 0);
    if (Message(101, platform::MB_YESNO | platform::MB_ICONEXCLAMATION) == platform::IDYES) {
      SetMode(kModeDtdEditing);
      return kDtdEditing;
    }
    return refuse(0, 0);
  }
  // Warnings do not block the work. Any answer but yes goes on with the document, and so does
  // silence, because Message then returns 0.
  if (CountDtdWarnings(*library_) > 0 &&
      Message(102, platform::MB_YESNO | platform::MB_ICONHAND) == platform::IDYES) {
    SetMode(kModeDtdEditing);
    return kDtdEditing;
  }
  // Exactly one source of the type name is checked: the document's own declaration first, then the
  // DSF's or caller's text, and last the name the DTD itself offers. Only the first two can fail
  // the lookup, with 124 or 122; the third fails when the DTD gives no name.
  if (ownName) {
    if (!DeclaredInDtd(*library_, *ownName)) return refuse(124, kOk);
  } else if (parts.name) {
    if (!DeclaredInDtd(*library_, *parts.name)) return refuse(122, kOk);
  } else {
    platform::HGLOBAL name = nullptr;
    std::u16string dtdType;
    if (library_->GetDoctypeName(&name) == kDtdOk) dtdType = std::u16string(platform::GlobalTextOf(name));
    platform::GlobalFree(name);
    if (dtdType.empty()) return refuse(111, kOk);
    parts = DoctypeParts{dtdType, std::nullopt, std::nullopt};
  }
  if (newDocument) {
    // A new document needs a declaration that points to its DTD. When the type text held no
    // identifier, the file name of the DTD is used with SYSTEM, replacing any keyword that came
    // without a literal.
    if (!parts.identifier) {
      parts.identifier = std::u16string(FileNamePart(dtdFile.c_str()));
      parts.keyword = u"SYSTEM";
    }
    static_cast<void>(library_->BuildDoctype(parts.name ? parts.name->c_str() : u"",
                                             parts.keyword ? parts.keyword->c_str() : nullptr,
                                             parts.identifier ? parts.identifier->c_str() : nullptr));
  }
  // With a DSF the mode is left as it stands at this point, and ResultOfMode goes by that.
  if (!givenDsf && !dtdFile.empty()) SetMode(kModeTagEditing);
  // These are notices about an existing document and do not change the result.
  if (!newDocument && givenDsf) {
    if (!ownName) {
      static_cast<void>(Message(103, kOk));
    } else if (parts.name && *parts.name != *ownName) {
      static_cast<void>(Message(105, kOk));
    }
  }
  std::int32_t result = ResultOfMode(newDocument);
  if (result < 0) SetMode(kModeNone);
  return result;
}

// Prepares with the user choosing the DTD or DSF in a dialog. The chosen file's extension then
// selects the path: a DSF must lead on to a DTD, a DTD is used directly, and anything else is
// refused. Cancelling leaves the chosen path empty and also ends in refusal.
std::int32_t CSGMLPublic::PreLoad(const std::u16string& file) {
  if (!library_) return kRefused;
  static_cast<void>(library_->ReadSystemSettings());
  const bool newDocument = file.empty();
  // The choice of DTD or DSF is the user's, in a dialog of the user-interface object.
  ISGMLUserInterface* ui = library_->GetUserInterface();
  if (!ui) return kRefused;
  platform::HGLOBAL head = nullptr;
  std::u16string headText;
  if (!newDocument && library_->GetFileDoctype(file.c_str(), &head) == 0 && head) {
    const std::size_t units = platform::GlobalSize(head) / sizeof(char16_t);
    if (const auto* t = static_cast<const char16_t*>(platform::GlobalLock(head))) {
      // the head's three strings, each with its NUL
      std::size_t end = 0;
      // Each pass skips one string and its NUL. For doc, SYSTEM and a.dtd the end moves to 4, 11
      // and 17, so 17 units are copied, inner NULs included. A last string without a NUL would
      // take the end one past the block, which is why the copy is limited to units.
      for (int n = 0; n < 3 && end < units; ++n) {
        while (end < units && t[end]) ++end;
        ++end;
      }
      headText.assign(t, std::min(end, units));
      platform::GlobalUnlock(head);
    }
  }
  platform::GlobalFree(head);
  char16_t* info = nullptr;
  // Both returned strings belong to this method, which copies what it needs and then frees them. A
  // new document, or one whose head could not be read, passes null for the head.
  char16_t* chosen = ui->SelectDocumentType(headText.empty() ? nullptr : headText.c_str(), &info, 1, nullptr, 1);
  std::u16string chosenPath = chosen ? std::u16string(chosen) : std::u16string();
  std::u16string chosenParts[3];
  if (info) {
    // The dialog's text is three strings laid end to end: type name, keyword and identifier. Empty
    // ones must still have their NUL, because each step moves by the length plus one: from doc the
    // pointer goes on 4 units to reach SYSTEM.
    const char16_t* p = info;
    for (std::u16string& part : chosenParts) {
      part = p;
      p += part.size() + 1;
    }
  }
  FreeWideString(info);
  FreeWideString(chosen);
  if (chosenPath.empty()) return kRefused;
  constexpr std::uint32_t kOk = platform::MB_OK | platform::MB_ICONEXCLAMATION;
  if (newDocument) {
    // An empty keyword or identifier is passed as null, the same form PreLoadWithFiles uses for an
    // absent part.
    static_cast<void>(library_->BuildDoctype(chosenParts[0].c_str(), chosenParts[1].empty() ? nullptr : chosenParts[1].c_str(),
                                             chosenParts[2].empty() ? nullptr : chosenParts[2].c_str()));
  }
  const bool dsfChosen = EndsWithNoCase(chosenPath, u".dsf");
  std::u16string dtdPath;
  if (dsfChosen) {
    bool loaded = false;
    const std::optional<std::u16string> dtd = LoadDSFForDTD(chosenPath, &loaded);
    // Here a DSF that loads but names no DTD is refused like one that fails to load, since there
    // is no other source for the DTD path.
    if (!dtd) {
      static_cast<void>(Message(100, kOk));
      return kRefused;
    }
    dtdPath = *dtd;
  } else if (EndsWithNoCase(chosenPath, u".dtd")) {
    dtdPath = chosenPath;
    SetMode(kModeTagEditing);
    static_cast<void>(library_->Formatter());
  } else {
    return kRefused;
  }
  const std::optional<std::u16string> ownName = DocumentTypeName(*library_, file);
  if (!newDocument) {
    if (!ownName) {
      static_cast<void>(Message(dsfChosen ? 103 : 104, kOk));
    } else if (*ownName != chosenParts[0]) {
      static_cast<void>(Message(dsfChosen ? 105 : 106, kOk));
    }
  }
  // The name in an existing document's declaration goes to the DTD loader ahead of the one chosen
  // in the dialog.
  const std::u16string name = ownName ? *ownName : chosenParts[0];
  if (!LoadDTDWithErrors(dtdPath, name)) return kRefused;
  if (CountDtdErrors(*library_) > 0) {
    if (Message(101, platform::MB_YESNO | platform::MB_ICONEXCLAMATION) == platform::IDYES) {
      SetMode(kModeDtdEditing);
      return kDtdEditing;
    }
    SetMode(kModeNone);
    return kRefused;
  }
  if (CountDtdWarnings(*library_) > 0 &&
      Message(102, platform::MB_YESNO | platform::MB_ICONHAND) == platform::IDYES) {
    SetMode(kModeDtdEditing);
    return kDtdEditing;
  }
  return ResultOfMode(newDocument);
}

// The full entry: it tests the named files, settles problems with the user, prepares by the
// matching method, and then creates or loads the document and reports the outcome to the library.
// The document is opened last, so a refused DTD or DSF never leads to LoadDocument.
std::int32_t CSGMLPublic::PreLoadEx2(const std::u16string& file, const std::u16string& dsf, const std::u16string& dtd,
                                     const std::u16string& doctypeText, std::int32_t flagsIn) {
  if (!library_) return kRefused;
  const auto flags = static_cast<std::uint32_t>(flagsIn);
  std::uint32_t status = 0;
  if (flags & kHasDocument) {
    if (file.empty()) {
      status |= kNewDocument;
    } else {
      const std::int32_t state = FileState(file);
      status |= state < 0 ? kDocumentInaccessible : state == 0 ? kDocumentMissing : 0;
    }
  }
  if (flags & kHasDtd) {
    if (!EndsWithNoCase(dtd, u".dtd")) {
      status |= kDtdBadName;
    } else {
      const std::int32_t state = FileState(dtd);
      status |= state < 0 ? kDtdInaccessible : state == 0 ? kDtdMissing : 0;
    }
  }
  if (flags & kHasDsf) {
    if (!EndsWithNoCase(dsf, u".dsf")) {
      status |= kDsfBadName;
    } else {
      const std::int32_t state = FileState(dsf);
      status |= state < 0 ? kDsfInaccessible : state == 0 ? kDsfMissing : 0;
    }
  }
  const std::u16string doctype = (flags & kHasDoctype) ? doctypeText : std::u16string();
  if (status != 0 && !ShowPreLoadMessage(status, flags)) return kRefused;
  // Stored before any of the preparing methods run, because Message looks here to decide whether
  // to stay silent.
  preloadFlags_ = flags;
  const std::u16string givenDsf = (flags & kHasDsf) ? dsf : std::u16string();
  const std::u16string givenDtd = (flags & kHasDtd) ? dtd : std::u16string();
  if (!(flags & kHasDocument)) {
    if (givenDsf.empty() && givenDtd.empty()) return kRefused;
    return PreLoadWithoutDocument(givenDsf, givenDtd, doctype);
  }
  // A missing document that may be created is prepared like a new one, under an empty name. The
  // real path in file is kept for the save below.
  const bool created = (status & (kNewDocument | kDocumentMissing)) != 0;
  const std::u16string document = created ? std::u16string() : file;
  std::int32_t result = kRefused;
  if (!givenDsf.empty() && givenDtd.empty()) {
    // The caller's document type is dropped whenever a DSF is given; it counts only beside a DTD
    // alone.
    result = PreLoadWithFiles(document, givenDsf, u"", u"");
  } else if (givenDsf.empty() && !givenDtd.empty()) {
    result = PreLoadWithFiles(document, u"", givenDtd, doctype);
  } else if (!givenDsf.empty()) {
    result = PreLoadWithFiles(document, givenDsf, givenDtd, u"");
  } else {
    result = PreLoad(document);
  }
  // When the user turns to the DTD instead, the document is neither loaded nor saved, and no
  // report is sent.
  if (result < 0 || result == kDtdEditing) return result;
  if (status & kNewDocument) {
    library_->SendDocumentReport(kReportCreated);
    return result;
  }
  if (status & kDocumentMissing) {
    // The document now exists only in the editor, so it is saved under the requested name at once.
    // If that fails, the whole preparation is refused.
    if (library_->SaveDocumentAs(file.c_str(), 2) != 0) {
      library_->SendDocumentReport(kReportSaveFailed);
      return kRefused;
    }
    library_->SendDocumentReport(kReportCreated);
    return result;
  }
  std::int32_t loaded = library_->LoadDocument(file.c_str());
  if (loaded & kReadOnlyBit) {
    // Takes the bit off and brings codes 10 to 19 down to 0 to 9: 0x800D has bare value 13 and
    // becomes 3. A negative code such as -1 also has this bit set, but its bare value stays
    // negative, so it is left alone and refused below.
    const std::int32_t bare = loaded & ~kReadOnlyBit;
    if (bare >= 0 && bare <= 9) {
      loaded = bare;
    } else if (bare >= 10 && bare <= 19) {
      loaded = bare - 10;
    }
  }
  if (loaded == 0) {
    library_->SendDocumentReport(kReportLoaded);
    return result;
  }
  // Codes 1 to 5 still count as loaded, but for reading only. The result here is 0 or 2, so the
  // caller receives 0x8000 or 0x8002 and must separate the bit from the editing kind.
  if (loaded >= 1 && loaded <= 5) {
    SetReadOnlyMode(true);
    library_->SendDocumentReport(kReportLoaded);
    return result | kReadOnlyBit;
  }
  // Every other code is a refusal; 20 differs only in the report it sends.
  library_->SendDocumentReport(loaded == kLoadDenied ? kReportLoadDenied : kReportLoadRefused);
  return kRefused;
}

// ---- The members ------------------------------------------------------------------------------

void CSGMLPublic::MemberPreLoad(MacroArgList& args, MacroValue& result) { result.SetLong(PreLoad(PublicArg(args, 0))); }

void CSGMLPublic::MemberPreLoadEx(MacroArgList& args, MacroValue& result) {
  // Bits outside the mask are cleared so that they cannot switch on behaviour this older argument
  // list does not offer. The flags come fourth here, but fifth in MemberPreLoadEx2, after the
  // document type text.
  const auto flags = static_cast<std::uint32_t>(PublicLong(args, 3)) & kPreLoadExMask;
  result.SetLong(PreLoadEx2(PublicArg(args, 0), PublicArg(args, 1), PublicArg(args, 2), u"",
                            static_cast<std::int32_t>(flags)));
}

void CSGMLPublic::MemberPreLoadEx2(MacroArgList& args, MacroValue& result) {
  result.SetLong(PreLoadEx2(PublicArg(args, 0), PublicArg(args, 1), PublicArg(args, 2), PublicArg(args, 3),
                            PublicLong(args, 4)));
}

}  // namespace mavo::sgml
