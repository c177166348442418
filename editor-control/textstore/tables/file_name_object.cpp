/*
 * Shortens file names for writing to a stream and completes them again on reading. The writer cuts
 * off the folder when name and base share it, and the reader puts back the folder of the base it
 * is given. A leading slash in the stored text tells a whole name from a shortened one.
 */
#include "editor-control/textstore/tables/file_name_object.h"

#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"

namespace mavo::ovmavo {
namespace {

// The folder part, with its final separator; empty without one.
std::u16string_view FolderOf(std::u16string_view name) {
  const std::size_t slash = name.rfind(u'/');
  return slash == std::u16string_view::npos ? std::u16string_view{} : name.substr(0, slash + 1);
}

}  // namespace

void WriteFileNameObject(CStreamBuffer& out, std::u16string_view name, std::u16string_view base) {
  const std::u16string_view folder = FolderOf(base);
  std::u16string_view stored = name;
  // The second slash search keeps names in subfolders whole: with base /a/b, /a/c is stored as c,
  // but /a/x/c stays as it is.
  if (!folder.empty() && name.substr(0, folder.size()) == folder && name.find(u'/', folder.size()) == name.npos) {
    stored = name.substr(folder.size());
  }
  out.WriteInt32(static_cast<std::int32_t>(stored.size()));
  if (out.WriteUnits(stored.data(), stored.size()) != stored.size()) throw StreamFileError();
}

std::u16string ReadFileNameObject(CStreamReaderBase& in, std::u16string_view base) {
  const std::int32_t count = in.ReadInt32();
  // Tested before the string is made, so a damaged count cannot ask for a huge allocation.
  if (count < 0 || static_cast<std::size_t>(count) > kMaxFileNameUnits) throw StreamFileError();
  std::u16string name(static_cast<std::size_t>(count), u'\0');
  if (in.ReadUnits(name.data(), count) != count) throw StreamFileError();
  if (!name.empty() && name.front() != u'/') name.insert(0, FolderOf(base));
  return name;
}

std::u16string_view FileNamePart(std::u16string_view name) {
  const std::size_t slash = name.rfind(u'/');
  return slash == std::u16string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace mavo::ovmavo
