// The option fields of fixed forms as the library object offers them: the
// form-support interface for callers with a position, and the selection at
// the caret for the automation object.

#include <new>
#include <vector>

#include "sgml-library/core/sgml_core.h"
#include "sgml-library/options/option_producer.h"
#include "sgml-library/options/option_provider_collector.h"

namespace mavo::sgml {
namespace {

// Request codes of the form-support interface.
constexpr std::int32_t kRequestNext = 2;
constexpr std::int32_t kRequestChoose = 5;
constexpr std::int32_t kRequestPopup = 8;
constexpr std::int32_t kHeaderPayloadMinimum = 4;

}  // namespace

// Creates the producer on first use and gives it the current host on each call. The object stays
// owned by optionProducer_. FixedForm() and OpenFixedFormDsf() both come through here, which is
// how the producer comes to exist for the methods below.
CSGMLOptionProducer* CSGMLCore::OptionProducer() {
  if (ended_) return nullptr;
  if (!optionProducer_) optionProducer_.reset(new (std::nothrow) CSGMLOptionProducer(fullHost_));
  if (optionProducer_) optionProducer_->SetHost(fullHost_);
  return optionProducer_.get();
}

// Uses an existing producer but does not create one; without it, or with a request other than 2, 5
// or 8, the answer is 1.
std::int32_t CSGMLCore::ShowOptionPopup(std::int32_t position, std::int32_t request, const platform::WindowRect* rect) {
  CSGMLOptionProducer* producer = ended_ ? nullptr : optionProducer_.get();
  if (!producer) return 1;
  std::int32_t action = 0;
  switch (request) {
    case kRequestNext: action = kOptionNext; break;
    case kRequestChoose: action = kOptionChoose; break;
    case kRequestPopup: action = kOptionPopup; break;
    default: return 1;
  }
  return producer->RunOptionAction(position, action, rect);
}

platform::HRESULT CSGMLCore::CreateProviderCollector(ISGMLOptionCollector** out) {
  if (!out) return platform::E_INVALIDARG;
  *out = nullptr;
  auto* collector = new (std::nothrow) CSGMLOptionProviderCollector();
  if (!collector) return platform::E_UNEXPECTED;
  *out = collector;  // the new object's own reference is the caller's
  return platform::S_OK;
}

// Takes the action code as it is, with no mapping from request codes, and answers 0 where
// ShowOptionPopup answers 1.
std::int32_t CSGMLCore::SelectContent(std::int32_t action) {
  if (ended_ || !fullHost_ || !optionProducer_) return 0;
  optionProducer_->SetHost(fullHost_);
  return optionProducer_->RunOptionAction(fullHost_->GetCaretPosition(), action, nullptr);
}

std::int32_t CSGMLCore::SelectionType() {
  if (ended_ || !fullHost_) return -1;
  const std::int32_t caret = fullHost_->GetCaretPosition();
  if (!fullHost_->IsElementAt(caret) || fullHost_->GetElementKind(caret) != kOptionElementType) return -1;
  char16_t head[4] = {};
  std::int32_t got = 0;
  if (fullHost_->GetTextUnits(caret, 4, head, &got) != 0 || got < 4) return -1;
  // The length is 32 bits over two units, low half first: 0x0020 and 0x0000 give 32.
  const std::uint32_t length = static_cast<std::uint32_t>(head[2]) | (static_cast<std::uint32_t>(head[3]) << 16);
  // The lower bound keeps the unsigned subtraction below from wrapping; the upper one limits the
  // buffer to 65525 units.
  if (length < 12 || length > 0x10000) return -1;
  // A length of 32 gives room for 21 units.
  std::vector<char16_t> payload(length - 12 + 1);
  const std::int32_t n = fullHost_->GetElementHeader(caret, payload.data());
  if (n < kHeaderPayloadMinimum) return -1;
  // Only the low byte is the type: a first unit of 0x1203 gives 3.
  return payload[0] & 0xFF;
}

}  // namespace mavo::sgml
