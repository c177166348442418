#pragma once
// The fixed-form object's interface ("OV.SGMLFD"): the values of one
// fixed-form DSF file, its reading and writing, and its sample SGML text.
// Texts are the object's own (none when unset); the caller frees none.
// A slot never moves once written.

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/unknown.h"

namespace mavo::sgml {

class ISGMLFixedForm : public platform::IUnknown {
 public:
  // {128A9B70-54E1-11D0-9340-00A024CE46DE}
  static constexpr platform::IID kIid{0x128A9B70, 0x54E1, 0x11D0, {0x93, 0x40, 0x00, 0xA0, 0x24, 0xCE, 0x46, 0xDE}};

  // 3-7; BOOL results are 1 or 0.
  virtual std::int32_t Initialize() = 0;
  virtual std::int32_t LoadFile(const char16_t* path) = 0;
  virtual std::int32_t SaveFile(const char16_t* path) = 0;
  virtual std::int32_t GenerateSGML() = 0;
  virtual std::int32_t OpenDocument(const char16_t* path) = 0;
  // 8-17.
  virtual std::int32_t SetDoctype(const char16_t* text) = 0;
  virtual std::int32_t SetDSFName(const char16_t* text) = 0;
  virtual std::int32_t SetDTD(const char16_t* text) = 0;
  virtual std::int32_t SetFrameInfo(const char16_t* text) = 0;
  virtual std::int32_t SetName(const char16_t* text) = 0;
  virtual std::int32_t SetStructureInfo(const char16_t* text) = 0;
  virtual std::int32_t SetDocumentFile(const char16_t* text) = 0;
  virtual std::int32_t SetResultText(const char16_t* text) = 0;
  virtual std::int32_t SetComment(const char16_t* text) = 0;
  virtual std::int32_t SetVersion(const char16_t* text) = 0;
  // 18-27.
  virtual const char16_t* GetDoctype() = 0;
  virtual const char16_t* GetDSFName() = 0;
  virtual const char16_t* GetDTD() = 0;
  virtual const char16_t* GetFrameInfo() = 0;
  virtual const char16_t* GetName() = 0;
  virtual const char16_t* GetStructureInfo() = 0;
  virtual const char16_t* GetDocumentFile() = 0;
  virtual const char16_t* GetResultText() = 0;
  virtual const char16_t* GetComment() = 0;
  virtual const char16_t* GetVersion() = 0;

 protected:
  ~ISGMLFixedForm() = default;
};

}  // namespace mavo::sgml
