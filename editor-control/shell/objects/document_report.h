#pragma once
// IDocumentReport: a plain interface part of the document object through which
// an outside module names a top-level window by its title and then announces
// document events to it by a posted "OVReportMessage". Its slot order and
// widths are shared with other modules and never change. The part has no
// reference count of its own: it forwards to its owner's.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/com/unknown.h"

namespace mavo::automation {
class CAutomationTarget;
}

namespace mavo::ovmavo {

class IDocumentReport : public platform::IUnknown {
 public:
  // {8B3F2D71-4C6E-4A19-9E52-1D7A0C4B38F6}
  static constexpr platform::IID kIid{0x8B3F2D71, 0x4C6E, 0x4A19, {0x9E, 0x52, 0x1D, 0x7A, 0x0C, 0x4B, 0x38, 0xF6}};
  // The second identifier the macro library asks for first; the same part answers it.
  // {8B3F2D72-4C6E-4A19-9E52-1D7A0C4B38F6}
  static constexpr platform::IID kFlagsIid{0x8B3F2D72, 0x4C6E, 0x4A19,
                                           {0x9E, 0x52, 0x1D, 0x7A, 0x0C, 0x4B, 0x38, 0xF6}};

  [[nodiscard]] virtual platform::HRESULT SetReportTarget(const char16_t* target, std::int32_t id, std::uint32_t flags) = 0;
  [[nodiscard]] virtual platform::HRESULT SendReport(std::uint16_t code) = 0;
  [[nodiscard]] virtual std::int32_t IsReportEnabled() = 0;
  [[nodiscard]] virtual std::uint32_t GetReportFlags() = 0;
  [[nodiscard]] virtual platform::HRESULT GetReportTarget(const char16_t** target, std::int32_t* id, std::uint32_t* flags) = 0;

 protected:
  ~IDocumentReport() = default;
};

inline constexpr char kReportMessageName[] = "OVReportMessage";
inline constexpr std::uint32_t kReportEnabledFlag = 0x8;
// Codes the SGML library sends after writing a document.
inline constexpr std::uint16_t kReportSgmlSaved = 3;
inline constexpr std::uint16_t kReportSgmlFailed = 103;

class CDocumentReport final : public IDocumentReport {
 public:
  explicit CDocumentReport(automation::CAutomationTarget& owner) : owner_(owner) {}
  ~CDocumentReport();
  CDocumentReport(const CDocumentReport&) = delete;
  CDocumentReport& operator=(const CDocumentReport&) = delete;

  // True for the two identifiers this part answers.
  [[nodiscard]] static bool Answers(const platform::IID& iid) { return iid == kIid || iid == kFlagsIid; }

  [[nodiscard]] platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  [[nodiscard]] platform::HRESULT SetReportTarget(const char16_t* target, std::int32_t id, std::uint32_t flags) override;
  [[nodiscard]] platform::HRESULT SendReport(std::uint16_t code) override;
  [[nodiscard]] std::int32_t IsReportEnabled() override { return (flags_ & kReportEnabledFlag) ? 1 : 0; }
  [[nodiscard]] std::uint32_t GetReportFlags() override { return flags_; }
  [[nodiscard]] platform::HRESULT GetReportTarget(const char16_t** target, std::int32_t* id, std::uint32_t* flags) override;

 private:
  automation::CAutomationTarget& owner_;
  // The target handed out by GetReportTarget stays valid for the document's
  // life, so replaced targets are kept here until then.
  std::unique_ptr<char16_t[]> target_;
  std::vector<std::unique_ptr<char16_t[]>> retired_;
  std::int32_t id_ = 0;
  std::uint32_t flags_ = 0;
  std::uint32_t message_ = 0;
};

}  // namespace mavo::ovmavo
