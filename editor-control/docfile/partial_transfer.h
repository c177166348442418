#pragma once
// One kind of data moved between the document and another file without the
// rest of the document: the index entries (kind 23) or style data (kind 24).
// The other file's format decides which converter route carries the data; a
// caller makes one object for one Load or Save.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "editor-control/docfile/format_converter.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CPageIndexLinkTable;
class StyleFileStreams;

namespace partial_kind {
inline constexpr int kIndexEntries = 23;
inline constexpr int kStyleData = 24;
}  // namespace partial_kind

namespace partial_status {
inline constexpr int kOk = 0;
inline constexpr int kNoMemory = 3;
inline constexpr int kNotSupported = 4;
inline constexpr int kPartsMissing = 5;
inline constexpr int kStorageNotOpened = 8;
inline constexpr int kFileNotOpened = 9;
inline constexpr int kCommitFailed = 74;
}  // namespace partial_status

// What a transfer moves and what it tells back: the index-entry table, or a
// style table's streams of one selector (1 page setups, 2 page styles, 3
// style formats, 4 to 6 the further readers) and the streams' own result
// once they were reached.
struct PartialData {
  CPageIndexLinkTable* indexEntries = nullptr;
  StyleFileStreams* styleStreams = nullptr;
  int styleSelector = 0;
  bool streamsReached = false;
  int streamResult = 0;
};

class CIndexEntryConverter : public CReaderConverter {
 public:
  explicit CIndexEntryConverter(CPageIndexLinkTable& table) : table_(table) {}
  [[nodiscard]] int GetLoadRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int GetSaveRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int LoadFromStorage(platform::Storage& storage, int code, std::uint32_t flags,
                                    FormatRequest* options) override;
  [[nodiscard]] int LoadFromStream(platform::Stream& stream, int code, std::uint32_t flags,
                                   FormatRequest* options) override;
  [[nodiscard]] int LoadFromFile(const std::u16string& path, const std::optional<std::u16string>& password, int code,
                                 std::uint32_t flags, FormatRequest* options) override;
  [[nodiscard]] int SaveToStream(platform::Stream& stream, int code, std::uint32_t flags,
                                 FormatRequest* options) override;

 private:
  CPageIndexLinkTable& table_;
  int code_ = -1;
};

class CStyleDataConverter : public CFormatConverter {
 public:
  explicit CStyleDataConverter(PartialData& data) : data_(data) {}
  [[nodiscard]] int GetLoadRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int GetSaveRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int LoadFromStorage(platform::Storage& storage, int code, std::uint32_t flags,
                                    FormatRequest* options) override;
  [[nodiscard]] int SaveToStorage(platform::Storage& storage, int code, std::uint32_t flags,
                                  FormatRequest* options) override;

 private:
  PartialData& data_;
};

class CPartialTransfer {
 public:
  explicit CPartialTransfer(PartialData& data) : data_(data) {}
  ~CPartialTransfer();
  CPartialTransfer(const CPartialTransfer&) = delete;
  CPartialTransfer& operator=(const CPartialTransfer&) = delete;

  // Each answers one of partial_status or a mapped storage status.
  [[nodiscard]] int Load(const std::u16string& path, const std::optional<std::u16string>& password, int kind,
                         std::uint32_t flags);
  [[nodiscard]] int Save(const std::u16string& path, const std::optional<std::u16string>& password, int kind,
                         std::uint32_t flags);
  // The format code of the file of the last call; -1 before one was known.
  [[nodiscard]] int FormatCode() const { return formatCode_; }
  // The route the converter chose in the last call.
  [[nodiscard]] int Route() const { return route_; }

  // The format code of an opened data file from its creator: 0, or 4 for a
  // creator of no data file.
  [[nodiscard]] static int ReadFormatCode(platform::Storage& storage, int kind, int& code);

 private:
  [[nodiscard]] std::unique_ptr<CFormatConverter> MakeConverter(int kind, int& status);

  PartialData& data_;
  std::shared_ptr<platform::Storage> kept_;
  int formatCode_ = -1;
  int route_ = 0;
};

}  // namespace mavo::ovmavo
