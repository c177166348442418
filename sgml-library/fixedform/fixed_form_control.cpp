/*
 * Keeps one form record and one document object behind the ISGMLFixedForm calls. Only Initialize
 * and OpenDocument make a record; the setters and file calls then change it, and the text calls
 * pass its structure information, doctype and comment to the document object, which turns them
 * into SGML. The document object is made when first needed and is joined to the current host and
 * tag query at that moment. FillFixedForm lends these objects to a filler that rewrites the
 * record's structure information, so text made afterwards shows the filled form.
 */
#include "sgml-library/fixedform/fixed_form_control.h"

#include <new>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/text/codepage.h"
#include "platform/window/message_box.h"
#include "sgml-library/elements/doctype_declaration.h"

namespace mavo::sgml {

// The parser access's tag answers for the document object.
class COVSFDCtrl::ParserTags final : public FixedFormTagQuery {
 public:
  explicit ParserTags(ovmavo::ISGMLParserAccess* access) : access_(access) {}
  std::int32_t QueryAvailTag(const std::u16string& path, std::u16string* list) override {
    // Without a parser access the answer is -1 and the caller's list stays as it was.
    if (!access_) return -1;
    platform::HGLOBAL block = nullptr;
    const std::int32_t r = access_->QueryAvailTag(path.c_str(), &block, nullptr, 0);
    // When the access gives no block, the list becomes empty, so a caller does not read an older
    // list.
    if (list) *list = block ? std::u16string(platform::GlobalTextOf(block)) : std::u16string();
    platform::GlobalFree(block);
    return r;
  }

 private:
  ovmavo::ISGMLParserAccess* access_;
};

COVSFDCtrl::COVSFDCtrl(platform::ModuleLifetime& module) : module_(module) {}
COVSFDCtrl::~COVSFDCtrl() = default;

platform::HRESULT COVSFDCtrl::QueryInterface(const platform::IID& iid, void** out) {
  if (!out) return platform::E_POINTER;
  *out = nullptr;
  // *out is already null here, so a caller asking for another interface does not keep an old
  // pointer.
  if (iid != platform::IID_IUnknown && iid != ISGMLFixedForm::kIid) return platform::E_NOINTERFACE;
  *out = static_cast<ISGMLFixedForm*>(this);
  AddRef();
  return platform::S_OK;
}

std::uint32_t COVSFDCtrl::AddRef() { return ++refs_; }

// The count starts at 1 for the creator, and the last Release deletes the object. The result is
// kept in a local because no member may be read after the delete.
std::uint32_t COVSFDCtrl::Release() {
  const std::uint32_t left = --refs_;
  if (left == 0) delete this;
  return left;
}

bool COVSFDCtrl::EnsureDocument() {
  if (document_) return true;
  document_.reset(new (std::nothrow) COVSFDDOC());
  if (!document_) return false;
  document_->SetHostDocument(host_);
  // ParserTags keeps the pointer it is given, so one made here before SetParserAccess answers -1
  // until that call replaces it.
  if (!tags_) tags_.reset(new (std::nothrow) ParserTags(access_));
  document_->SetTagQuery(tags_.get());
  return true;
}

std::int32_t COVSFDCtrl::Initialize() {
  // A second call starts over: the earlier record goes with its document file.
  document_.reset();
  record_ = CFixedFormFile::Create();
  // The reset above leaves host_, access_ and tags_ alone, so the new document object is joined to
  // the same ones.
  return EnsureDocument() && record_ ? 1 : 0;
}

std::int32_t COVSFDCtrl::LoadFile(const char16_t* path) {
  return record_ && path && record_->LoadFile(std::filesystem::path(platform::Utf16ToUtf8(path))) ? 1 : 0;
}

std::int32_t COVSFDCtrl::SaveFile(const char16_t* path) {
  return record_ && path && record_->SaveFile(std::filesystem::path(platform::Utf16ToUtf8(path))) ? 1 : 0;
}

std::int32_t COVSFDCtrl::GenerateSGML() {
  // Cleared first, so after a failed run GetResultText gives null and not the text of an earlier
  // run.
  result_.reset();
  if (!record_ || !EnsureDocument()) return 0;
  // A value that was never set or was cleared goes in as empty text.
  result_ = document_->GenerateSampleText(record_->structureInfo().value_or(u""), record_->doctype().value_or(u""),
                                          record_->comment().value_or(u""));
  return result_ ? 1 : 0;
}

// Answers 0 for success, the reverse of LoadFile's 1, and makes the record itself when Initialize
// has not run.
std::int32_t COVSFDCtrl::OpenDocument(const char16_t* path) {
  if (!record_) record_ = CFixedFormFile::Create();
  if (!record_ || !path) return kFormWriterFailed;
  return record_->LoadFile(std::filesystem::path(platform::Utf16ToUtf8(path))) ? 0 : kFormWriterFailed;
}

// The -1 copies up to the NUL. A null text clears the value and still answers 1; 0 means no record
// or no memory.
std::int32_t COVSFDCtrl::Set(bool (CFixedFormFile::*setter)(const char16_t*, std::int32_t), const char16_t* text) {
  return record_ && (record_.get()->*setter)(text, -1) ? 1 : 0;
}

// The pointer leads into the record's own string, so it holds only until that value is set again
// or the record is replaced.
const char16_t* COVSFDCtrl::Text(const CFixedFormFile::Value& (CFixedFormFile::*getter)() const) const {
  if (!record_) return nullptr;
  const CFixedFormFile::Value& v = (record_.get()->*getter)();
  return v ? v->c_str() : nullptr;
}

std::int32_t COVSFDCtrl::SetDoctype(const char16_t* t) { return Set(&CFixedFormFile::SetDoctype, t); }
std::int32_t COVSFDCtrl::SetDSFName(const char16_t* t) { return Set(&CFixedFormFile::SetDSFName, t); }
std::int32_t COVSFDCtrl::SetDTD(const char16_t* t) { return Set(&CFixedFormFile::SetDTD, t); }
std::int32_t COVSFDCtrl::SetFrameInfo(const char16_t* t) { return Set(&CFixedFormFile::SetFrameInfo, t); }
std::int32_t COVSFDCtrl::SetName(const char16_t* t) { return Set(&CFixedFormFile::SetName, t); }
std::int32_t COVSFDCtrl::SetStructureInfo(const char16_t* t) { return Set(&CFixedFormFile::SetStructureInfo, t); }
std::int32_t COVSFDCtrl::SetDocumentFile(const char16_t* t) { return Set(&CFixedFormFile::SetDocumentFile, t); }
std::int32_t COVSFDCtrl::SetComment(const char16_t* t) { return Set(&CFixedFormFile::SetComment, t); }
std::int32_t COVSFDCtrl::SetVersion(const char16_t* t) { return Set(&CFixedFormFile::SetVersion, t); }

std::int32_t COVSFDCtrl::SetResultText(const char16_t* text) {
  result_.reset();
  if (!text) return 0;
  try {
    result_ = std::u16string(text);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

void COVSFDCtrl::SetHost(ovmavo::ISGMLHost* host) {
  host_ = host;
  // A document object made by this EnsureDocument already has the host; the call after it serves
  // one that existed before.
  if (EnsureDocument()) document_->SetHostDocument(host);
}

void COVSFDCtrl::SetParserAccess(ovmavo::ISGMLParserAccess* access) {
  access_ = access;
  // This destroys the old query object while the document still points to it, so the document must
  // get the new one before anything else uses it.
  tags_.reset(new (std::nothrow) ParserTags(access));
  if (EnsureDocument()) document_->SetTagQuery(tags_.get());
}

void COVSFDCtrl::SetDoctypeName(const char16_t* text) {
  if (text) {
    doctypeName_ = std::u16string(text);
  } else {
    doctypeName_.reset();
  }
}

// For the doctype book PUBLIC "-//X//DTD Y//EN" "y.dtd" the separators at 4 and 11 become NULs and
// i stops at 12, on the quote. That quote is removed and the text is cut at the closing one, which
// leaves the words book, PUBLIC and -//X//DTD Y//EN and the answer 3.
std::int32_t COVSFDCtrl::SplitDoctype(platform::HGLOBAL* out) {
  if (out) *out = nullptr;
  std::u16string text = record_ ? record_->doctype().value_or(u"") : u"";
  std::int32_t replaced = 0;
  std::size_t i = 0;
  auto separator = [](char16_t c) { return c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == u' '; };
  for (; i < text.size() && replaced < 2; ++i) {
    // Each separator counts by itself, so two blanks in a row give an empty word between them.
    if (!separator(text[i])) continue;
    text[i] = u'\0';
    ++replaced;
  }
  // An empty pair of quotes stays as written, and a quote without a partner loses just its opening
  // mark.
  if (replaced == 2 && i + 1 < text.size() && (text[i] == u'"' || text[i] == u'\'') && text[i + 1] != text[i]) {
    const char16_t quote = text[i];
    text.erase(i, 1);
    const std::size_t close = text.find(quote, i);
    if (close != std::u16string::npos) text.resize(close);
  }
  platform::HGLOBAL block = platform::GlobalAlloc((text.size() + 1) * sizeof(char16_t));
  // Outside the range 1 to 3 of real word counts, so a caller can tell that no block was made.
  if (!block) return 0xFFFF;
  if (auto* units = static_cast<char16_t*>(platform::GlobalLock(block))) {
    text.copy(units, text.size());
    units[text.size()] = u'\0';
    platform::GlobalUnlock(block);
  }
  if (out) {
    *out = block;
  } else {
    platform::GlobalFree(block);
  }
  return replaced + 1;
}

std::int32_t COVSFDCtrl::LoadTemplateDocument() {
  if (!record_ || !record_->documentFile() || !host_) return -1;
  std::shared_ptr<platform::Storage> storage;
  if (platform::Failed(platform::OpenCompoundFile(std::filesystem::path(platform::Utf16ToUtf8(*record_->documentFile())),
                                                  platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &storage)))
    return -1;
  // The storage is open for exclusive use and is held in this scope until the host has answered.
  const std::int32_t r = host_->LoadDocumentStorage(storage.get());
  // The display is updated whether or not the load succeeded; the host's answer to the load is
  // what goes back.
  host_->UpdateDisplay(1);
  return r;
}

// The declaration of the form's document type, its entity subset written
// with the four entities the writer's escapes refer to.
std::u16string COVSFDCtrl::FormDoctype() {
  const std::u16string text = u"<!DOCTYPE " + record_->doctype().value_or(u"") + u" >";
  if (access_) {
    static_cast<void>(access_->AddGeneralEntity(u"lt", u"<", 258, nullptr));
    static_cast<void>(access_->AddGeneralEntity(u"gt", u">", 258, nullptr));
    static_cast<void>(access_->AddGeneralEntity(u"amp", u"&", 258, nullptr));
    static_cast<void>(access_->AddGeneralEntity(u"quot", u"\"", 258, nullptr));
  }
  CDoctypeDeclaration declaration;
  std::u16string out;
  // Text that cannot be read as a declaration gives an empty string, and MakeSGMLText then returns
  // the form without one.
  if (!declaration.SetFromText(text)) return out;
  static_cast<void>(declaration.WriteDeclaration(
      [&out](std::u16string_view piece) {
        out += piece;
        return true;
      },
      access_));
  return out;
}

std::optional<std::u16string> COVSFDCtrl::MakeSGMLText(std::int32_t mode) {
  if (!record_ || !EnsureDocument()) return std::nullopt;
  std::optional<std::u16string> text = document_->GenerateText(mode, record_->structureInfo().value_or(u""),
                                                               record_->doctype().value_or(u""),
                                                               record_->comment().value_or(u""));
  if (!text || mode == 1) return text;
  // The text ends at its first NUL, or at its full length when it has none; one NUL is put back
  // after the joined text.
  std::u16string body = text->substr(0, text->find(u'\0'));
  return FormDoctype() + body + u'\0';
}

std::int32_t COVSFDCtrl::GetSGMLText(platform::HGLOBAL* out, std::int32_t mode) {
  if (out) *out = nullptr;
  // This only warns: the text is still made and handed over after the message is closed.
  if (!filler_.valid) {
    const platform::HWND owner = host_ ? host_->GetWindowHandle() : platform::HWND{};
    static_cast<void>(platform::MessageBox(owner, kFormMismatchMessage, u"", platform::MB_OK | platform::MB_ICONEXCLAMATION));
  }
  const std::optional<std::u16string> text = MakeSGMLText(mode);
  if (!text) return -1;
  platform::HGLOBAL block = platform::GlobalText(text->substr(0, text->find(u'\0')));
  if (!block) return -1;
  if (out) {
    *out = block;
  } else {
    // With no place to put the block it is freed here, and the answer is still 0.
    platform::GlobalFree(block);
  }
  return 0;
}

}  // namespace mavo::sgml

namespace mavo::sgml {

// The pointers are set again on each call, because Initialize and the setters may have replaced
// the objects since the last one. The other filler settings carry over from call to call. The
// answer is 0 both when nothing was filled and after a fill, so it cannot be used to tell them
// apart.
std::int32_t COVSFDCtrl::FillFixedForm(SGMLNodeCursor& cursor) {
  if (!record_ || !EnsureDocument()) return 0;
  filler_.host = host_;
  filler_.access = access_;
  filler_.record = record_.get();
  filler_.document = document_.get();
  filler_.tags = tags_.get();
  CFixedFormFiller filler(filler_);
  return filler.FillFixedForm(cursor);
}

}  // namespace mavo::sgml
