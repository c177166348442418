#pragma once
// A fixed-form DSF file in memory: the compound file that holds a form's
// editor document ("MAVODOC"), its document type, DTD, structure
// information, frame information and comment as UTF-16 text streams.
// The record owns the separate compound file its form document lives in and
// removes it from the disk when it goes.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mavo::sgml {

class CFixedFormFile {
 public:
  using Value = std::optional<std::u16string>;

  // Null when memory runs out.
  static std::unique_ptr<CFixedFormFile> Create();
  static void Destroy(std::unique_ptr<CFixedFormFile> record) { record.reset(); }
  CFixedFormFile() = default;
  CFixedFormFile(const CFixedFormFile&) = delete;
  CFixedFormFile& operator=(const CFixedFormFile&) = delete;
  virtual ~CFixedFormFile();

  // A copy of the first length units (all of them up to a NUL for -1)
  // replaces the value; null clears it.
  bool SetName(const char16_t* text, std::int32_t length = -1) { return Set(&name_, text, length); }
  bool SetDSFName(const char16_t* text, std::int32_t length = -1) { return Set(&dsfName_, text, length); }
  bool SetDTD(const char16_t* text, std::int32_t length = -1) { return Set(&dtd_, text, length); }
  bool SetDoctype(const char16_t* text, std::int32_t length = -1) { return Set(&doctype_, text, length); }
  // The file named before is not removed: whoever set it keeps it.
  bool SetDocumentFile(const char16_t* text, std::int32_t length = -1) { return Set(&documentFile_, text, length); }
  bool SetStructureInfo(const char16_t* text, std::int32_t length = -1) { return Set(&structureInfo_, text, length); }
  bool SetFrameInfo(const char16_t* text, std::int32_t length = -1) { return Set(&frameInfo_, text, length); }
  bool SetComment(const char16_t* text, std::int32_t length = -1) { return Set(&comment_, text, length); }
  bool SetVersion(const char16_t* text, std::int32_t length = -1) { return Set(&version_, text, length); }

  const Value& name() const { return name_; }
  const Value& dsfName() const { return dsfName_; }
  const Value& dtd() const { return dtd_; }
  const Value& doctype() const { return doctype_; }
  const Value& documentFile() const { return documentFile_; }
  const Value& structureInfo() const { return structureInfo_; }
  const Value& frameInfo() const { return frameInfo_; }
  const Value& comment() const { return comment_; }
  const Value& version() const { return version_; }

  // Reads the file; the form document goes to a new temporary compound file
  // of its own. Values read before a failure stay.
  bool LoadFile(const std::filesystem::path& path);
  // Writes the record; the file on disk changes only when every stream was
  // written, so a failed save keeps the file it would have replaced.
  bool SaveFile(const std::filesystem::path& path);

 private:
  static bool Set(Value* slot, const char16_t* text, std::int32_t length);

  Value name_, dsfName_, dtd_, doctype_, documentFile_, structureInfo_, frameInfo_, comment_, version_;
};

}  // namespace mavo::sgml
