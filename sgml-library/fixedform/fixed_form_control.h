#pragma once
// The fixed-form control object: one fixed-form DSF file's record and its
// document object behind ISGMLFixedForm, for other programs ("OV.SGMLFD")
// and for the library's fixed-form mode, which loads the form into the
// editor and writes the filled form back as SGML.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/com/module_lifetime.h"
#include "platform/memory/global_block.h"
#include "sgml-library/fixedform/fixed_form_file.h"
#include "sgml-library/fixedform/fixed_form_filler.h"
#include "sgml-library/fixedform/fixed_form_writer.h"
#include "sgml-ui/common/sgml_fixed_form_interface.h"

namespace mavo::ovmavo {
class ISGMLHost;
class ISGMLParserAccess;
}  // namespace mavo::ovmavo

namespace mavo::sgml {

class CSGMLOptionProducer;
class SGMLNodeCursor;

// The message shown before a form that does not fit its DSF is written.
inline constexpr char16_t kFormMismatchMessage[] =
    u"DSFの文書構造と合致しない文書要素の影響で、保存すると不正なSGML文書が作成されます。";

class COVSFDCtrl final : public ISGMLFixedForm {
 public:
  // The object keeps the module loaded while it lives.
  explicit COVSFDCtrl(platform::ModuleLifetime& module);
  COVSFDCtrl(const COVSFDCtrl&) = delete;
  COVSFDCtrl& operator=(const COVSFDCtrl&) = delete;

  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;

  std::int32_t Initialize() override;
  std::int32_t LoadFile(const char16_t* path) override;
  std::int32_t SaveFile(const char16_t* path) override;
  std::int32_t GenerateSGML() override;
  std::int32_t OpenDocument(const char16_t* path) override;
  std::int32_t SetDoctype(const char16_t* text) override;
  std::int32_t SetDSFName(const char16_t* text) override;
  std::int32_t SetDTD(const char16_t* text) override;
  std::int32_t SetFrameInfo(const char16_t* text) override;
  std::int32_t SetName(const char16_t* text) override;
  std::int32_t SetStructureInfo(const char16_t* text) override;
  std::int32_t SetDocumentFile(const char16_t* text) override;
  std::int32_t SetResultText(const char16_t* text) override;
  std::int32_t SetComment(const char16_t* text) override;
  std::int32_t SetVersion(const char16_t* text) override;
  const char16_t* GetDoctype() override { return Text(&CFixedFormFile::doctype); }
  const char16_t* GetDSFName() override { return Text(&CFixedFormFile::dsfName); }
  const char16_t* GetDTD() override { return Text(&CFixedFormFile::dtd); }
  const char16_t* GetFrameInfo() override { return Text(&CFixedFormFile::frameInfo); }
  const char16_t* GetName() override { return Text(&CFixedFormFile::name); }
  const char16_t* GetStructureInfo() override { return Text(&CFixedFormFile::structureInfo); }
  const char16_t* GetDocumentFile() override { return Text(&CFixedFormFile::documentFile); }
  const char16_t* GetResultText() override { return result_ ? result_->c_str() : nullptr; }
  const char16_t* GetComment() override { return Text(&CFixedFormFile::comment); }
  const char16_t* GetVersion() override { return Text(&CFixedFormFile::version); }

  // The library's side. Host and parser access are not reference counted.
  void SetHost(ovmavo::ISGMLHost* host);
  void SetParserAccess(ovmavo::ISGMLParserAccess* access);
  void SetDoctypeName(const char16_t* text);
  // The document type split at its first two separators into NUL-ended
  // words in a new block; the number of words.
  std::int32_t SplitDoctype(platform::HGLOBAL* out);
  // The form's editor document into the editor: the host's answer, -1 when
  // the file cannot be opened.
  std::int32_t LoadTemplateDocument();
  // Mode 1: the empty form; other modes: the declaration and the filled
  // form. Null when no text came.
  std::optional<std::u16string> MakeSGMLText(std::int32_t mode);
  // 0 with the text (and a NUL) in a new block, -1 when none came.
  std::int32_t GetSGMLText(platform::HGLOBAL* out, std::int32_t mode);
  void SetValid(bool valid) { filler_.valid = valid; }
  bool valid() const { return filler_.valid; }
  // The library's option producer, not owned.
  void SetOptionProducer(CSGMLOptionProducer* producer) { filler_.producer = producer; }
  void SetTemplateFlag() { filler_.templateFlag = true; }
  void SetEntityStyle(std::int32_t style) { filler_.entityStyle = style; }
  // Fills the loaded form from a parse result; 0.
  std::int32_t FillFixedForm(SGMLNodeCursor& cursor);
  CFixedFormFile* record() { return record_.get(); }
  COVSFDDOC* document() { return document_.get(); }

 private:
  ~COVSFDCtrl();
  class ParserTags;
  bool EnsureDocument();
  std::int32_t Set(bool (CFixedFormFile::*setter)(const char16_t*, std::int32_t), const char16_t* text);
  const char16_t* Text(const CFixedFormFile::Value& (CFixedFormFile::*getter)() const) const;
  std::u16string FormDoctype();

  platform::ModuleObjectToken module_;
  std::atomic<std::uint32_t> refs_{1};
  std::unique_ptr<COVSFDDOC> document_;
  std::unique_ptr<CFixedFormFile> record_;
  std::unique_ptr<ParserTags> tags_;
  ovmavo::ISGMLHost* host_ = nullptr;
  ovmavo::ISGMLParserAccess* access_ = nullptr;
  std::optional<std::u16string> doctypeName_;
  std::optional<std::u16string> result_;
  FormFillerState filler_;
};

}  // namespace mavo::sgml
