#include "editor-control/clipboard/transfer_reader.h"

#include <string>

#include "editor-control/clipboard/transfer_writer.h"

namespace mavo::ovmavo {

std::int32_t CTransferReader::Read(std::int32_t command, std::uint32_t format, std::uint16_t part,
                                   std::int32_t position) {
  std::string call = "Transfer.Read(" + std::to_string(command) + ", " + std::to_string(format) + ", " +
                     std::to_string(part) + ", " + std::to_string(position) + ")";
  if (!journal_.Note("Transfer.Read", std::move(call))) return 0;
  // Unanswered, the read did nothing: 0 is no transfer result and so an error.
  return journal_.Value("Transfer.ReadResult");
}

std::int32_t CTransferReader::ReplacePaste(std::uint16_t part, std::int32_t position) {
  if (!journal_.Note("Transfer.ReplacePaste",
                     "Transfer.ReplacePaste(" + std::to_string(part) + ", " + std::to_string(position) + ")")) {
    return 0;
  }
  return journal_.Value("Transfer.ReplaceResult");
}

std::int32_t CTransferReader::Test(std::int32_t code) {
  static_cast<void>(journal_.Note("Transfer.Test", "Transfer.Test(" + std::to_string(code) + ")"));  // a test is kept, never refused
  return journal_.Value("Transfer.Test" + std::to_string(code));
}

std::int32_t CTransferReader::Translate(std::int32_t result, int kind) { return MapTransferError(result, kind); }

}  // namespace mavo::ovmavo
