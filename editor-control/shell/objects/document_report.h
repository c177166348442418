#pragma once
// The document object's report part (IDocumentReport, the interface other
// modules compile): the target window's title, id and flags it keeps, and the
// report posted to every window of that title. The part has no reference
// count of its own: it forwards to its owner's.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/automation/document_report_interface.h"
#include "platform/com/unknown.h"

namespace mavo::automation {
class CAutomationTarget;
}

namespace mavo::ovmavo {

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
