#pragma once
// What a document knows of the file behind it: the file's path, its type
// name and text code set, whether it is protected, and the
// document-information object handed to the host. The document object owns
// two: one for its own file and one used while it is embedded or in KEB mode.

#include <string>

namespace mavo::ovmavo {

class CDocFile;
class CDocumentInformation;

// The facts of one file, as the document file reports them.
struct DocFileFacts {
  std::u16string fullPath;
  std::u16string typeName;
  std::u16string textCodeSet;
  std::u16string title;
  std::u16string keyword;
  bool hasPassword = false;
  bool readOnly = false;
};

class CDocFileInfo {
 public:
  CDocFileInfo();
  ~CDocFileInfo();
  CDocFileInfo(const CDocFileInfo&) = delete;
  CDocFileInfo& operator=(const CDocFileInfo&) = delete;

  // Refills the facts from the document file's current file; none without one.
  void Refresh(const CDocFile& file);
  void SetFacts(DocFileFacts facts);
  void Reset() { SetFacts({}); }
  const DocFileFacts& Facts() const { return facts_; }

  // The type name as the document answers it: a text file read as Unicode is "UnicodeText".
  std::u16string PublicTypeName() const;
  [[nodiscard]] bool HasPassword() const { return facts_.hasPassword; }
  // The document-information object, made on first request and kept; null when
  // it cannot be made. The caller adds its own reference.
  CDocumentInformation* GetInformation();

  // The type name of a format code; empty for a code without one.
  static std::u16string TypeNameOfFormat(int formatCode);

 private:
  DocFileFacts facts_;
  CDocumentInformation* information_ = nullptr;  // one reference
};

}  // namespace mavo::ovmavo
