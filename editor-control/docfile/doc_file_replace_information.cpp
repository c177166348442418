// Adopting a file as the document's own file without reading its content.

#include "editor-control/docfile/doc_file.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "platform/storage/file_use.h"
#include "platform/storage/storage.h"

namespace mavo::ovmavo {
namespace {

// A missing argument counts as empty text.
std::u16string TextArg(const automation::MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() ? panes::ArgText(*args.GetArg(i)) : std::u16string();
}

std::uint32_t FlagsOfLoadMode(std::int16_t mode) {
  switch (mode) {
    case 1: return 0x40;
    case 2: return 0x80;
    case 3: return CDocFile::kFlagReadOnly;
    case 4: return 0x1040;
    default: return 0;
  }
}

}  // namespace

int CDocFile::ReplaceDocumentInformation(const automation::MacroArgList& args) {
  if (running_) return kStatusBusy;
  const std::u16string path = TextArg(args, 0);
  const std::int16_t mode = args.GetCount() > 2 ? args.GetArg(2)->ToShort() : 0;
  const std::uint32_t flags = FlagsOfLoadMode(mode);
  std::shared_ptr<platform::Storage> storage;
  FileClaim claim;
  if (const int status = OpenForLoad(path, flags, storage, claim); status != kStatusOk) return status;
  // The handle is released with the storage; only the file's identity is kept.
  storage.reset();
  AdoptOwnFile(path, std::move(claim));
  formatCode_ = kFormatCurrent;
  attributes_ = 0;
  lastFlags_ = flags;
  ApplyLoadFlags(flags);
  return kStatusOk;
}

}  // namespace mavo::ovmavo
