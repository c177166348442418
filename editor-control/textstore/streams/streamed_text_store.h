#pragma once
// The main text's store (store 0) and the working copies made while saving:
// long texts are cut into runs of about 16384 units, each in its own chunk of
// "DocumentText", so that a save rewrites only changed runs and a load can
// read further runs only when a position beyond them is touched.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/textstore/text_store.h"

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo {

class CStreamedTextStore : public CTextStore {
 public:
  static constexpr std::int32_t kRunLength = 16384;
  static constexpr std::uint32_t kRunChanged = 0x1;
  static constexpr std::int32_t kNoChunk = -1;

  struct Run {
    std::int32_t start = 0;
    std::int32_t length = 0;
    std::uint32_t flags = 0;
    std::int32_t chunk = kNoChunk;
  };

  CStreamedTextStore(TextStoreOwner* owner, std::uint16_t number, bool recordUndo);
  ~CStreamedTextStore() override;

  [[nodiscard]] bool LoadFromStorageStream(const std::shared_ptr<platform::Stream>& stream, bool lazy);
  [[nodiscard]] bool SaveToStorageStream(platform::Stream& stream, bool incremental);
  [[nodiscard]] bool LoadFromStream(CChunkedStream& stream, std::uint32_t chunk) override;
  [[nodiscard]] bool EnsureLoaded(std::int32_t pos);

  const std::vector<Run>& Runs() const { return runs_; }
  [[nodiscard]] std::size_t LoadedRunCount() const { return loadedRuns_; }
  [[nodiscard]] bool IsStreamAttached() const { return attached_ != nullptr; }

  [[nodiscard]] bool IsValidPos(std::int32_t pos) const override;
  [[nodiscard]] bool ClampReadRange(std::int32_t pos, std::int32_t& count) const override;
  [[nodiscard]] bool ClampEditRange(std::int32_t pos, std::int32_t& count) const override;
  [[nodiscard]] bool PrepareInsert(std::int32_t pos, std::int32_t count) override;
  [[nodiscard]] bool PrepareReplace(std::int32_t pos, std::int32_t& oldCount, std::int32_t newCount) override;
  [[nodiscard]] bool ConvertStorage(int flag) override;
  void Clear() override;

 protected:
  void OnInserted(std::int32_t pos, std::int32_t count) override;
  void OnInsertReplayed(std::int32_t pos, std::int32_t count, bool modified) override;
  void OnDeleted(std::int32_t pos, std::int32_t count) override;
  void OnDeleteReplayed(std::int32_t pos, std::int32_t count, bool modified) override;
  void OnOverwritten(std::int32_t pos, std::int32_t count) override;
  void OnOverwriteReplayed(std::int32_t pos, std::int32_t count, bool modified) override;
  void OnReplaced(std::int32_t pos, std::int32_t oldCount, std::int32_t newCount) override;
  [[nodiscard]] std::int32_t ReadUnitBlock(std::int32_t pos, std::int32_t count, char16_t* units, int load) override;
  [[nodiscard]] std::int32_t ReadCharAttrBlock(std::int32_t pos, std::int32_t count, CharAttr* records, int load) override;

 private:
  [[nodiscard]] bool LoadChunked(CChunkedStream& stream, std::uint32_t chunk, const std::shared_ptr<platform::Stream>& attach);
  void ReadRunTable(CStreamReaderBase& in, std::int32_t& lastAtOnce);
  void LoadRunsUpTo(CChunkedStream& stream, std::int32_t index);
  void UpdateStarts(std::size_t upTo);
  [[nodiscard]] std::size_t FindRun(std::int32_t pos);
  // Cuts a read at the loaded part, or loads what it needs; answers the count to read.
  [[nodiscard]] std::int32_t PrepareBlockRead(std::int32_t pos, std::int32_t count, int load);
  [[nodiscard]] bool EnsureLoadedConst(std::int32_t pos) const;
  void Detach();
  void DropRuns();
  [[nodiscard]] bool RunsBalanced() const;
  [[nodiscard]] bool RebuildRuns();
  [[nodiscard]] bool SaveRuns(CChunkedStream& stream);
  [[nodiscard]] std::int32_t FirstRunToLoad();
  void FollowInsert(std::int32_t pos, std::int32_t count);
  void FollowDelete(std::int32_t pos, std::int32_t count);
  void MarkChanged(std::int32_t pos, std::int32_t count);

  std::vector<Run> runs_;
  std::size_t startsValid_ = 0;
  std::size_t loadedRuns_ = 0;
  std::int32_t lastLoaded_ = -1;
  std::shared_ptr<platform::Stream> attached_;
  // The attached stream opened for the runs still to load, once one was asked for.
  std::unique_ptr<CChunkedStream> reader_;
};

}  // namespace mavo::ovmavo
