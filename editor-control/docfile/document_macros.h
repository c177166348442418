#pragma once
// The document's macros in its file: the macro site's own sub-storage
// "Macros" and the older product's macro block, kept as read ("V6Data", or
// record 29 of the older format) and converted into site macros when the
// user agrees.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/com/result.h"

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {
namespace oldformat {
class CRecordCodec;
}

// The document's macro site as the file steps reach it.
class MacroSiteAccess {
 public:
  static constexpr std::size_t kOldHeadSize = 18;
  using OldHead = std::array<std::uint8_t, kOldHeadSize>;

  [[nodiscard]] virtual platform::HRESULT LoadMacros(platform::Storage& storage) = 0;
  [[nodiscard]] virtual platform::HRESULT SaveMacros(platform::Storage& storage) = 0;
  // Negative when the site cannot tell.
  [[nodiscard]] virtual std::int32_t Count() = 0;
  [[nodiscard]] virtual bool Add(std::u16string_view name, std::u16string_view comments,
                                 std::u16string_view script) = 0;
  virtual void AdditionsComplete() = 0;
  // The old block's total size and header, as the site keeps them.
  virtual void KeepOldHead(std::uint32_t size, const OldHead& head) = 0;
  [[nodiscard]] virtual std::uint32_t OldSize() const = 0;
  [[nodiscard]] virtual const OldHead& OldHeadBytes() const = 0;
  // After the site saved into the file: a clean macro object is marked saved.
  virtual void AfterSave() {}

 protected:
  ~MacroSiteAccess() = default;
};

class DocumentMacroHost {
 public:
  // False for a print job's copy of the document and while macros are off.
  [[nodiscard]] virtual bool MacrosAllowed() = 0;
  // Null when there is none (or it cannot be made).
  [[nodiscard]] virtual MacroSiteAccess* MacroSite(bool create) = 0;
  [[nodiscard]] virtual std::int32_t Inquire(std::int32_t message, std::int32_t buttons) = 0;

 protected:
  ~DocumentMacroHost() = default;
};

class CDocumentMacros {
 public:
  static constexpr std::uint32_t kOldRecord = 29;
  static constexpr int kAdditionFailed = -18;
  static constexpr int kNotConvertible = -210;

  [[nodiscard]] int LoadDocumentMacros(platform::Storage& root, int version, DocumentMacroHost& host);
  [[nodiscard]] int SaveDocumentMacros(platform::Storage& root, int type, DocumentMacroHost& host);
  // converted tells whether macros were added to the site.
  [[nodiscard]] int ReadOldMacroBlock(platform::Stream& stream, bool convert, bool ask, DocumentMacroHost& host,
                                      bool* converted = nullptr);
  [[nodiscard]] int WriteOldMacroBlock(platform::Stream& stream, DocumentMacroHost& host) const;
  [[nodiscard]] int LoadOldMacros(const oldformat::CRecordCodec& codec, platform::Storage& records,
                                  DocumentMacroHost& host);
  // lastWord is the save request's last option.
  [[nodiscard]] int SaveOldMacros(const oldformat::CRecordCodec& codec, platform::Storage& records,
                                  std::int32_t lastWord, DocumentMacroHost& host);

  [[nodiscard]] bool HasOldBlock() const { return block_.has_value(); }
  void Drop() { block_.reset(); }

 private:
  [[nodiscard]] int ConvertOldMacros(std::uint16_t count, MacroSiteAccess& site) const;

  // The old block after its header.
  std::optional<std::vector<std::uint8_t>> block_;
};

}  // namespace mavo::ovmavo
