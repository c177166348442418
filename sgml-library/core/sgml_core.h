#pragma once
// The library object behind "OV.SGMLLibrary": bound to one document's host by
// SetHost, it owns the automation object, the DTD object, the error list and
// the DSF, and holds the host and the user-interface object. Reference
// counted across its three interfaces; SetHost(null) ends it at once, and
// every slot after that answers its failure until the last Release frees it.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/com/module_lifetime.h"
#include "sgml-library/dsf/formatter_owner.h"
#include "sgml-library/dtd/dtd_owner.h"
#include "sgml-ui/common/sgml_option_interfaces.h"

namespace mavo::sgml {

class CDSFFile;
class CDTDPublic;
class CDoctypeDeclaration;
class CSGMLFormatter;
class SGMLNodeCursor;
class CSGMLPublic;
class ISGMLUserInterface;
class COVSFDCtrl;
class CSGMLOptionProducer;
class SGMLErrorList;

// The library's answer to a call it cannot serve.
inline constexpr std::int32_t kLibraryFailed = -1;

// The SGML mode word the library stores, and the kinds its low bits give.
inline constexpr std::uint16_t kModeKindMask = 0x000F;
inline constexpr std::int16_t kModeNone = 0;
inline constexpr std::int16_t kModeDtdEditing = 1;
inline constexpr std::int16_t kModeTagEditing = 50;
inline constexpr std::int16_t kModeFixedForm = 99;
inline constexpr std::int16_t kKindDtd = 1;
inline constexpr std::int16_t kKindTag = 2;
// The mode kind of a fixed form (a compound-file DSF, mode word 99).
inline constexpr std::int16_t kModeKindFixedForm = 3;
// Display-mode fields: tag, entity, processing instruction.
inline constexpr std::uint32_t kTagModeShift = 0;
inline constexpr std::uint32_t kEntityModeShift = 4;
inline constexpr std::uint32_t kPiModeShift = 8;
inline constexpr std::uint32_t kModeFieldMask = 0xF;
// The document status a DTD load reports to the host.
inline constexpr std::int32_t kStatusDtdLoaded = 101;

// The module's lifetime, for its objects' tokens.
platform::ModuleLifetime& SgmlLibraryLifetime();

class CSGMLCore final : public ovmavo::ISGMLLibrary,
                        public ovmavo::ISGMLParserAccess,
                        public ovmavo::ISGMLStyleAccess,
                        public ISGMLFormSupport,
                        public DtdOwner,
                        public FormatterOwner {
 public:
  CSGMLCore();
  CSGMLCore(const CSGMLCore&) = delete;
  CSGMLCore& operator=(const CSGMLCore&) = delete;

  // IUnknown, shared by the three interfaces.
  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;

  // ISGMLLibrary 3-10.
  platform::HRESULT SetHost(platform::IUnknown* host) override;
  platform::IUvraObject* GetAutomationObject(std::int32_t addRef) override;
  std::int32_t InsertDroppedItem(std::int32_t position, platform::Storage* item) override;
  std::int32_t PreTranslateMessage(const platform::MSG* msg) override;
  std::int32_t GetErrorCount(std::int16_t* kind) override;
  std::int32_t GetErrorPosition(std::int32_t index) override;
  std::int32_t GetErrorCode(std::int32_t index) override;
  std::int32_t MapTextOffset(std::int32_t offset, std::int32_t* position, std::int32_t* count) override;
  // ISGMLLibrary 11-35.
  platform::IUnknown* GetHost() override;
  ovmavo::ISGMLParserAccess* GetParserAccess() override;
  ovmavo::ISGMLStyleAccess* GetStyleAccess() override;
  std::int32_t LoadFromStream(platform::Stream* stream) override;
  std::int32_t GetFileKind(const char16_t* path) override;
  std::int32_t GetLineNumber(std::int32_t position) override;
  platform::HWND GetHostWindow() override;
  std::int32_t GetFileDoctype(const char16_t* path, platform::HGLOBAL* out) override;
  char16_t* GetDoctypeText(std::int32_t whole) override;
  void SetModified() override;
  void SetSaved() override;
  void SetCaretPosition(std::int32_t position) override;
  std::int32_t FormatElementRange(std::int32_t start, std::int32_t end, const char16_t* element) override;
  std::int32_t FormatDocument() override;
  std::int32_t ShowAliases() override;
  std::int16_t GetModeKind() override;
  std::int32_t SearchTag(std::int32_t forward) override;
  char16_t* GetSGMLText() override;
  std::int32_t InsertTag(const char16_t* element, const char16_t* attributes, std::int32_t format) override;
  std::int32_t InsertEntity(const char16_t* name) override;
  std::int32_t InsertSGMLText(const char16_t* text) override;
  std::int32_t Verify() override;
  std::int32_t JumpError(std::int32_t index) override;
  char16_t* CollectTags(std::int32_t* count) override;
  char16_t* GetEntityNameAtCaret() override;

  // ISGMLParserAccess.
  std::int32_t LoadDTD(const char16_t* path, std::int32_t flags, platform::HGLOBAL* messages) override;
  std::int32_t GetParserLastError() override;
  std::int32_t SetDTD(const char16_t* text, platform::HGLOBAL* messages, const char16_t* name) override;
  void ReleaseDTD() override;
  std::int32_t GetDTDPath(platform::HGLOBAL* out) override;
  std::int32_t GetDoctypeName(platform::HGLOBAL* out) override;
  std::int32_t QueryAvailTag(const char16_t* path, platform::HGLOBAL* list, std::int32_t* extra,
                             std::int32_t flags) override;
  std::int32_t GetTagInfo(const char16_t* tag, platform::SgmlTagInfo* info) override;
  std::int32_t GetTagItem(std::int32_t tagId, platform::HGLOBAL* text) override;
  char16_t* GetTagNameText(std::int32_t tagId) override;
  std::int32_t GetTagList(platform::HGLOBAL* names) override;
  std::int32_t GetTagName(std::int32_t tagId, platform::HGLOBAL* out) override;
  std::int32_t EnumTagNames(platform::HGLOBAL* names, std::int32_t* count) override;
  std::int32_t EnumTagIDs(platform::HGLOBAL* ids, std::int32_t* count) override;
  std::int32_t GetTagAttributes(std::int32_t tagId, platform::HGLOBAL* names, std::int32_t* count) override;
  std::int32_t GetAttributeInfo(std::int32_t tagId, const char16_t* attribute,
                                ovmavo::SGMLAttributeInfo* info) override;
  std::int32_t GetGeneralEntity(const char16_t* name, std::int32_t* type, platform::HGLOBAL* text,
                                platform::HGLOBAL* second) override;
  std::int32_t AddGeneralEntity(const char16_t* name, const char16_t* text, std::int32_t type,
                                const char16_t* second) override;
  std::int32_t RemoveGeneralEntity(const char16_t* name) override;
  std::int32_t GetGeneralEntityList(platform::HGLOBAL* names, std::int32_t* count) override;
  std::int32_t GetSGMLInfo(void* info) override;
  std::int32_t QueryAvailTagList(const char16_t* names, const char16_t* unused, std::int32_t* result,
                                 platform::HGLOBAL* list, std::int32_t flags) override;
  std::int32_t GetTagCount() override;
  std::int32_t QueryTag(const char16_t* tag) override;
  std::int32_t IsStandAloneTag(const char16_t* tag) override;
  std::int32_t GetAttributeCount(const char16_t* tag) override;
  char16_t* GetAttributeName(const char16_t* tag, std::int32_t index) override;
  std::int32_t FindAttribute(const char16_t* tag, const char16_t* attribute) override;
  std::int32_t GetAttributeDefaultKind(const char16_t* tag, const char16_t* attribute) override;
  char16_t* GetAttributeDefaultValue(const char16_t* tag, const char16_t* attribute) override;
  std::int32_t GetEnumValueCount(const char16_t* tag, const char16_t* attribute) override;
  char16_t* GetEnumValue(const char16_t* tag, const char16_t* attribute, std::int32_t index) override;
  std::int32_t GetAttributeValueKind(const char16_t* tag, const char16_t* attribute) override;
  std::int32_t GetEntityCount() override;
  std::int32_t GetEntityList(platform::HGLOBAL* names) override;
  std::int32_t GetEntityType(const char16_t* name) override;
  std::intptr_t ParseStart(std::int32_t flags) override;
  std::int32_t Parse(std::intptr_t handle, const char16_t* text, std::int32_t last) override;
  void ParseEnd(std::intptr_t handle) override;
  void ReleaseParseResult(std::intptr_t handle) override;
  std::intptr_t GetErrorInfo(std::intptr_t cursor, platform::HGLOBAL* out) override;
  std::int32_t GetNodeType(std::intptr_t node) override;
  std::intptr_t GetChildNode(std::intptr_t node) override;
  std::intptr_t GetNextNode(std::intptr_t node) override;
  std::intptr_t GetPrevNode(std::intptr_t node) override;
  std::intptr_t GetParentNode(std::intptr_t node) override;
  const char16_t* GetNodeText(std::intptr_t node, std::int32_t* length) override;
  std::int32_t GetNodeTagID(std::intptr_t node) override;
  const char16_t* GetNodeTagName(std::intptr_t node, std::int32_t* length) override;
  std::int32_t GetNodeAttrCount(std::intptr_t node) override;
  const char16_t* GetNodeAttrName(std::intptr_t node, std::int32_t index, std::int32_t* length) override;
  const char16_t* GetNodeAttrValue(std::intptr_t node, std::int32_t index, std::int32_t* length) override;
  const char16_t* GetNodeEntity(std::intptr_t node, std::int32_t* length) override;
  const char16_t* GetNodeComment(std::intptr_t node, std::int32_t* length) override;
  const char16_t* GetNodeInstruction(std::intptr_t node, std::int32_t* length) override;
  std::int32_t GetNodeDoctype(std::intptr_t node, platform::HGLOBAL* out) override;
  std::int32_t GetDoctype() override;
  std::int32_t GetNodeNumber(std::intptr_t node) override;

  // ISGMLStyleAccess.
  std::int32_t LoadDSF(const char16_t* path) override;
  const char16_t* GetDSFName() override;
  const char16_t* GetDSFPath() override;
  const char16_t* GetDSFDoctype() override;
  const char16_t* GetDSFDTDFile() override;
  const char16_t* GetElementAlias(const char16_t* element) override;
  const char16_t* GetElementNote(const char16_t* element) override;
  const char16_t* GetElementSearch(const char16_t* element) override;
  std::int32_t GetElementFormKind(const char16_t* element) override;

  // DtdOwner.
  std::int32_t ReadTextFile(const char16_t* path, platform::HGLOBAL* out) override;
  SGMLErrorList* ErrorList() override { return errorList_.get(); }
  const char16_t* ElementNote(const char16_t* element) override { return GetElementNote(element); }
  ovmavo::ISGMLHost* Host() override { return fullHost_; }
  std::string ModuleFolder() override;

  // FormatterOwner.
  ovmavo::ISGMLHost* FormatterHost() override { return ended_ ? nullptr : fullHost_; }
  const CDSFFile* FormatterDsf() override { return ended_ ? nullptr : dsf_.get(); }
  CDTDPublic* FormatterDtd() override { return ended_ ? nullptr : dtd_; }
  std::uint32_t FormatterDisplayModes() override { return displayModes_; }
  const char16_t* FormatterAlias(const char16_t* element) override { return GetElementAlias(element); }
  const char16_t* FormatterDocumentName() override;
  bool WriteDoctypeTo(std::u16string& out) override;
  std::int32_t ParseWholeText(const char16_t* text, SGMLNodeCursor** cursor) override;
  std::int32_t CollectErrorsOf(std::intptr_t handle) override { return CollectParseErrors(handle); }
  bool StoreErrorBlock(platform::HGLOBAL block, std::int16_t kind) override { return StoreErrors(block, kind); }

  // The document's road: files, the declaration, parses, load and save.
  // The formatter, made on first use; null when it cannot be made.
  [[nodiscard]] CSGMLFormatter* Formatter();
  [[nodiscard]] CDoctypeDeclaration* Doctype() const { return doctype_.get(); }
  // The head of a document type declaration split in place into name,
  // keyword and identifier, each ended by a NUL; 0 or -3.
  static std::int32_t SplitDoctypeHead(char16_t* text);
  std::int32_t TakeDoctype(const std::u16string& text);
  std::int32_t BuildDoctype(const char16_t* name, const char16_t* keyword, const char16_t* identifier);
  std::int32_t ParseStream(platform::Stream* stream, SGMLNodeCursor** out);
  std::int32_t ImportInternalSubset(const std::u16string& subset);
  std::int32_t CollectParseErrors(std::intptr_t handle);
  std::int32_t LoadDocument(const char16_t* path);
  std::int32_t SaveDocument();
  std::int32_t SaveDocumentAs(const char16_t* path, std::int16_t mode);
  std::int32_t WriteToStream(platform::Stream* stream);
  std::int32_t LoadTemplate();
  void SendDocumentReport(std::uint16_t code);
  [[nodiscard]] std::int32_t SourceCharset() const { return sourceCharset_; }

  // Operations of the library's other objects.
  [[nodiscard]] ISGMLUserInterface* GetUserInterface();
  // Reads the display modes from the settings; 1.
  std::int32_t ReadSystemSettings();
  void SetDisplayModes(std::uint32_t flags);
  // -1 leaves a field as it is; 1.
  std::int32_t ApplyDisplayModes(std::int16_t tagMode, std::int16_t entityMode, std::int16_t piMode);
  [[nodiscard]] std::uint32_t DisplayModes() const { return displayModes_; }
  void ActivateWindows();
  void DeactivateWindows();
  // The DTD object (null before the host or a DTD made it); ended with the library.
  [[nodiscard]] CDTDPublic* Dtd() const { return dtd_; }
  [[nodiscard]] CDSFFile* Dsf() const { return dsf_.get(); }
  // The DTD file alone for tag editing: 0 or the load's error; -1 when the
  // empty DSF cannot be made. errors receives the DTD's error block.
  // The DTD file the loaded DSF names, by the mode: in tag editing the DSF's,
  // without a host the DSF's when one is loaded; else null.
  [[nodiscard]] const char16_t* GetDTDFileName();
  // The DSF's document type line as name, keyword and identifier; 1, or 0
  // when the mode or a missing DSF gives none.
  std::int32_t GetDSFDoctypeParts(std::u16string* name, std::u16string* keyword, std::u16string* identifier);
  // The text DSF read in place of the loaded one; 0 or the load's error.
  [[nodiscard]] std::int32_t LoadDSFFile(const char16_t* path);
  [[nodiscard]] std::int32_t LoadEditingDTD(const char16_t* path, const char16_t* name, platform::HGLOBAL* errors);
  // Makes the error list when missing and gives it the block as kind; false
  // (the block freed) when the list cannot be made.
  [[nodiscard]] bool StoreErrors(platform::HGLOBAL block, std::int16_t kind);
  [[nodiscard]] bool Ended() const { return ended_; }
  // The fixed-form object of fixed-form mode (null before a compound-file
  // DSF was opened), bound to the host and the parser access.
  [[nodiscard]] COVSFDCtrl* FixedForm();

  // The option fields of fixed forms: the producer made on first use.
  std::int32_t ShowOptionPopup(std::int32_t position, std::int32_t request, const platform::WindowRect* rect) override;
  platform::HRESULT CreateProviderCollector(ISGMLOptionCollector** out) override;
  [[nodiscard]] CSGMLOptionProducer* OptionProducer();
  // The field at the caret acted on; 0 without a host or a producer.
  std::int32_t SelectContent(std::int32_t action);
  // The item kind of the option field at the caret: -1 when none.
  std::int32_t SelectionType();

 private:
  void EndFixedForm();
  std::int32_t OpenFixedFormDsf(const char16_t* path);
  std::int32_t WriteFixedForm(std::u16string* text);
  std::int32_t LoadFixedFormTemplate();
  std::int32_t LoadFixedFormStream(platform::Stream* stream);
  ~CSGMLCore();
  // Ends the owned objects and forgets the host; the object stays until its last Release.
  void End();
  // The DTD object, made when missing; null when it cannot be made.
  [[nodiscard]] CDTDPublic* MakeDtd();
  [[nodiscard]] std::int16_t ModeWord();

  std::atomic<std::uint32_t> refs_{1};
  platform::ModuleObjectToken module_;
  CSGMLPublic* automation_ = nullptr;  // one reference
  CDTDPublic* dtd_ = nullptr;          // one reference
  std::unique_ptr<SGMLErrorList> errorList_;
  platform::IUnknown* host_ = nullptr;  // the reference the editor handed over
  ovmavo::ISGMLHost* fullHost_ = nullptr;
  ISGMLUserInterface* userInterface_ = nullptr;
  std::uint32_t displayModes_ = 0;
  std::unique_ptr<CDSFFile> dsf_;
  std::unique_ptr<CSGMLFormatter> formatter_;
  std::unique_ptr<CDoctypeDeclaration> doctype_;
  std::int32_t sourceCharset_ = 1;
  COVSFDCtrl* fixedForm_ = nullptr;  // one reference
  std::unique_ptr<CSGMLOptionProducer> optionProducer_;
  bool ended_ = false;
};

}  // namespace mavo::sgml
