#pragma once
// The DSF text file in the editor: its reader fills the model (header,
// element entries, entity characters) with the tokens and unquoting the SGML
// library reads the same files with; its writer writes the model in the one
// layout the editor makes, in three steps, each answering false as soon as
// a write fails.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mavo::sgml {

class CDSFHeader;
class CEntityHolder;
class CMavoAttr;
class CTagValueHolder;
class IStream;

// Read's answer when the file cannot be read.
inline constexpr std::int32_t kDsfReadFailed = 7;

class CDSFReader {
 public:
  CDSFReader(const CMavoAttr& catalogue, CEntityHolder& entities, CTagValueHolder& elements, CDSFHeader& header)
      : catalogue_(catalogue), entities_(entities), elements_(elements), header_(header) {}
  // 0, or kDsfReadFailed when the file is missing, over 1 MiB or holds no
  // text; the model is then left as it was.
  [[nodiscard]] std::int32_t Read(const char16_t* path);
  // A whole DSF text read into the model, in the text form mark.
  void ReadText(const char16_t* text, std::uint32_t mark);

 private:
  void ReadLine(const char16_t*& pos);
  void ReadForm(const char16_t*& pos);
  void ReadArguments(const char16_t*& pos, std::int32_t function, class CTagValue* entry);
  const CMavoAttr& catalogue_;
  CEntityHolder& entities_;
  CTagValueHolder& elements_;
  CDSFHeader& header_;
};

// The raw text unchanged, then the value quoted with its double quotes and
// backslashes escaped (two double quotes for an empty one, nothing for none),
// then CR LF when endLine is set.
[[nodiscard]] bool WriteDsfItem(IStream& stream, std::u16string_view raw, const std::optional<std::u16string>& value,
                                bool endLine);
// The DSF Info, Init Text and Unknown Text sections.
[[nodiscard]] bool WriteDsfHeader(IStream& stream, const CDSFHeader& header);
// The Form, Alias, Note and Search sections.
[[nodiscard]] bool WriteDsfElements(IStream& stream, const CTagValueHolder& elements);
// The Entity Characters section.
[[nodiscard]] bool WriteDsfEntities(IStream& stream, const CEntityHolder& entities);

}  // namespace mavo::sgml
