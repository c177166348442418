#pragma once
// The SGML database of DTD and DSF records ("OV.SGMLDB"), as the SGML
// modules reach it: slots in their order after the three base slots. Texts
// handed out stay the database's.

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/result.h"
#include "platform/com/unknown.h"

namespace mavo::sgml {

inline constexpr char kSGMLDatabaseProgId[] = "OV.SGMLDB";

class ISGMLDatabase : public platform::IUnknown {
 public:
  // {E4162045-4C59-11D0-82DC-00C04FD35D73}
  static constexpr platform::IID kIid{0xE4162045, 0x4C59, 0x11D0, {0x82, 0xDC, 0x00, 0xC0, 0x4F, 0xD3, 0x5D, 0x73}};

  // 3-10: the database and its DTD records.
  virtual platform::HRESULT Open(const char16_t* catalogue, const char16_t* dsfFolder, const char16_t* dtdFolder) = 0;
  virtual platform::HRESULT Save(std::int32_t unused) = 0;
  virtual std::int32_t GetDTDCount() = 0;
  virtual std::int32_t FindDTD(const char16_t* kind, const char16_t* identifier, const char16_t* doctypeName) = 0;
  virtual platform::HRESULT GetDTDInfo(std::int32_t index, const char16_t** kind, const char16_t** identifier,
                                       const char16_t** doctypeName, const char16_t** dtdFile) = 0;
  virtual platform::HRESULT SetDTDInfo(std::int32_t index, const char16_t* kind, const char16_t* identifier,
                                       const char16_t* doctypeName, const char16_t* dtdFile) = 0;
  virtual platform::HRESULT AddDTD(const char16_t* kind, const char16_t* identifier, const char16_t* doctypeName,
                                   const char16_t* dtdFile) = 0;
  virtual platform::HRESULT RemoveDTD(std::int32_t index) = 0;
  // 11-16: the DSF records of a DTD record.
  virtual std::int32_t GetDSFCount(std::int32_t dtdIndex) = 0;
  virtual std::int32_t FindDSF(std::int32_t dtdIndex, const char16_t* kind, const char16_t* dsfName) = 0;
  virtual platform::HRESULT GetDSFInfo(std::int32_t dtdIndex, std::int32_t dsfIndex, const char16_t** kind,
                                       const char16_t** dsfName, const char16_t** dsfFile,
                                       const char16_t** dtdFile) = 0;
  virtual platform::HRESULT SetDSFInfo(std::int32_t dtdIndex, std::int32_t dsfIndex, const char16_t* kind,
                                       const char16_t* dsfName, const char16_t* dsfFile, const char16_t* dtdFile) = 0;
  virtual platform::HRESULT AddDSF(std::int32_t dtdIndex, const char16_t* kind, const char16_t* dsfName,
                                   const char16_t* dsfFile, const char16_t* dtdFile) = 0;
  virtual platform::HRESULT RemoveDSF(std::int32_t dtdIndex, std::int32_t dsfIndex) = 0;
  // 17-26: making, rescanning and listing.
  virtual platform::HRESULT Create(const char16_t* catalogue, const char16_t* dsfFolder, const char16_t* dtdFolder,
                                   std::int32_t unused) = 0;
  virtual platform::HRESULT Rescan(std::int32_t unused) = 0;
  virtual std::int32_t ListDTDFieldTwo(const char16_t* kind, std::int32_t capacity, char16_t* buffer) = 0;
  virtual std::int32_t ListDSFFieldTwo(std::int32_t dtdIndex, const char16_t* kind, std::int32_t capacity,
                                       char16_t* buffer) = 0;
  virtual std::int32_t ListDTDFieldThree(const char16_t* kind, std::int32_t capacity, char16_t* buffer) = 0;
  virtual std::int32_t ListDSFFieldThree(std::int32_t dtdIndex, const char16_t* kind, std::int32_t capacity,
                                         char16_t* buffer) = 0;
  virtual const char16_t* GetDatabaseFolder() = 0;
  virtual const char16_t* GetDatabasePath() = 0;
  virtual platform::HRESULT AddDTDFile(const char16_t* path) = 0;
  virtual platform::HRESULT RegisterFile(const char16_t* path) = 0;

 protected:
  ~ISGMLDatabase() = default;
};

}  // namespace mavo::sgml
