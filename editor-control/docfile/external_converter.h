#pragma once
// The converter of the formats an outside converter component handles
// (codes above 99 but RTF and HTML, SGML included): the component is found by
// the class identifier registered under its number and spoken to through
// one of three converter interfaces (on a storage, a stream or a file).

#include <string>

#include "editor-control/docfile/format_converter.h"
#include "platform/com/unknown.h"

namespace mavo::ovmavo {

// The operations all three interfaces share.
class IOutsideConverter : public platform::IUnknown {
 public:
  virtual void Initialise(platform::IUnknown* control) = 0;
  [[nodiscard]] virtual std::uint16_t AskLoadRoute(int code, std::uint32_t flags, const FormatRequest* options) = 0;
  [[nodiscard]] virtual std::uint16_t AskSaveRoute(int code, std::uint32_t flags, const FormatRequest* options) = 0;
  // The component may read or fill the intermediate path the field holds.
  [[nodiscard]] virtual std::uint16_t AskLoadOutputKind(std::u16string* intermediatePath) = 0;
  [[nodiscard]] virtual std::uint16_t AskSaveOutputKind(std::u16string* intermediatePath) = 0;

 protected:
  ~IOutsideConverter() = default;
};

class IStorageConverter : public IOutsideConverter {
 public:
  static constexpr platform::IID kIid{0x4D41564F, 0x0205, 0x4001, {0x8A, 0x10, 0x4F, 0x56, 0x43, 0x56, 0x53, 0x54}};
  [[nodiscard]] virtual std::uint16_t Load(platform::Storage& storage, int code, std::uint32_t flags,
                                           FormatRequest* options) = 0;
  [[nodiscard]] virtual std::uint16_t Save(platform::Storage& storage, int code, std::uint32_t flags,
                                           FormatRequest* options) = 0;

 protected:
  ~IStorageConverter() = default;
};

class IStreamConverter : public IOutsideConverter {
 public:
  static constexpr platform::IID kIid{0x4D41564F, 0x0205, 0x4002, {0x8A, 0x10, 0x4F, 0x56, 0x43, 0x56, 0x53, 0x4D}};
  [[nodiscard]] virtual std::uint16_t Load(platform::Stream& stream, int code, std::uint32_t flags,
                                           FormatRequest* options) = 0;
  [[nodiscard]] virtual std::uint16_t Save(platform::Stream& stream, int code, std::uint32_t flags,
                                           FormatRequest* options) = 0;

 protected:
  ~IStreamConverter() = default;
};

class IFileConverter : public IOutsideConverter {
 public:
  static constexpr platform::IID kIid{0x4D41564F, 0x0205, 0x4003, {0x8A, 0x10, 0x4F, 0x56, 0x43, 0x56, 0x46, 0x4C}};
  // password: null when none was given.
  [[nodiscard]] virtual std::uint16_t Load(const char16_t* path, const char16_t* password, int code,
                                           std::uint32_t flags, FormatRequest* options) = 0;
  [[nodiscard]] virtual std::uint16_t Save(const char16_t* path, const char16_t* password, int code,
                                           std::uint32_t flags, FormatRequest* options) = 0;

 protected:
  ~IFileConverter() = default;
};

namespace outside_converter {
// Where the class identifier of converter N is registered (under LocalMachine).
inline constexpr char kRegistryKey[] = "SOFTWARE\\Orvane\\Mavo\\8.0\\USER\\ExtConverter\\";
inline constexpr char kClassValue[] = "clsid";
// The SGML converter component needs no registry value.
inline constexpr platform::CLSID kSgmlConverterClass{
    0x4D41564F, 0x0205, 0x4101, {0x8A, 0x10, 0x53, 0x47, 0x4D, 0x4C, 0x43, 0x56}};
// Output kinds: the high byte says where the result is, the low one what it is.
inline constexpr std::uint16_t kIntermediateFile = 0x0200;
inline constexpr std::uint16_t kInPlace = 0x0400;
inline constexpr std::uint16_t kReadAsVersion6 = 0x04;
inline constexpr std::uint16_t kNothingMore = 0x05;
// Statuses.
inline constexpr int kStatusNoInterface = 80;
}  // namespace outside_converter

class CExternalConverter : public CReaderConverter {
 public:
  ~CExternalConverter() override;

  // 0 bound, 5 no class identifier or no component, 80 none of the three interfaces.
  [[nodiscard]] int BindConverter(int number);

  [[nodiscard]] int GetLoadRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int GetSaveRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int LoadFromStorage(platform::Storage& storage, int code, std::uint32_t flags,
                                    FormatRequest* options) override;
  [[nodiscard]] int LoadFromStream(platform::Stream& stream, int code, std::uint32_t flags,
                                   FormatRequest* options) override;
  [[nodiscard]] int LoadFromFile(const std::u16string& path, const std::optional<std::u16string>& password, int code,
                                 std::uint32_t flags, FormatRequest* options) override;
  [[nodiscard]] int SaveToStorage(platform::Storage& storage, int code, std::uint32_t flags,
                                  FormatRequest* options) override;
  [[nodiscard]] int SaveToStream(platform::Stream& stream, int code, std::uint32_t flags,
                                 FormatRequest* options) override;
  [[nodiscard]] int SaveToFile(const std::u16string& path, const std::optional<std::u16string>& password, int code,
                               std::uint32_t flags, FormatRequest* options) override;

 private:
  IOutsideConverter* Held() const;
  void ReleaseInterfaces();
  // What the component's load left behind, by the load output kind.
  [[nodiscard]] int FinishLoad(platform::Storage* given, std::uint32_t flags, FormatRequest* options);

  IStorageConverter* storage_ = nullptr;
  IStreamConverter* stream_ = nullptr;
  IFileConverter* file_ = nullptr;
  std::uint16_t loadKind_ = 0;
  std::uint16_t saveKind_ = 0;
  std::u16string intermediate_;
};

}  // namespace mavo::ovmavo
