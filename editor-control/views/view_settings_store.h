#pragma once
// The view settings a document carries: written from the panes when the
// document is saved, read while it loads and held until the load is shown,
// then given to every pane. Sub-blocks this program does not know, and the
// bytes a newer version adds to known ones, go back into the next save of the
// same document. One per control, made with its engine.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

class CTileManager;

// What the store needs of the control.
class ViewSettingsStoreHost {
 public:
  // The document's summarizer keeps the summary display to itself (its flag 512).
  [[nodiscard]] virtual bool SummaryDisplayHeld() = 0;
  // The draft text re-evaluates which lines it shows; redraw repaints the panes.
  virtual void RefreshOutlineViews(int redraw) = 0;

 protected:
  ~ViewSettingsStoreHost() = default;
};

class CViewSettingsStore {
 public:
  // Results of Save and Load besides 1.
  static constexpr int kMalformed = -1;
  static constexpr int kBlockUnreadable = -2;
  static constexpr int kBlockUnwritable = -3;
  static constexpr int kNoMemory = -7;
  static constexpr std::uint16_t kEndMarker = 0xFFFF;

  CViewSettingsStore(CTileManager* tiles, ViewSettingsStoreHost* host) : tiles_(tiles), host_(host) {}
  CViewSettingsStore(const CViewSettingsStore&) = delete;
  CViewSettingsStore& operator=(const CViewSettingsStore&) = delete;
  void SetTileManager(CTileManager* tiles) { tiles_ = tiles; }

  // 0 for the record formats, 1 for the previous release, 2 otherwise.
  [[nodiscard]] static int SettingsFormatOf(int formatCode);
  [[nodiscard]] int SettingsFormat() const { return format_; }

  // The panes show something other than a default record.
  [[nodiscard]] bool HasChanges() const;
  // The active pane's settings, else the manager's; false without a manager.
  [[nodiscard]] bool GetCurrentSettings(ViewSettings& out) const;
  // The content of the document's view settings block (sub-blocks and end marker).
  [[nodiscard]] int Save(std::vector<std::uint8_t>& out, int formatCode, int saveKind);
  [[nodiscard]] int Load(std::span<const std::uint8_t> content, int formatCode);
  // The older files' view records, made from the current settings; false
  // without settings or for another id.
  [[nodiscard]] bool MakeOldRecord(std::uint16_t id, bool version4, std::vector<std::uint8_t>& payload) const;
  // Read into the load's settings; only the first record of each id counts.
  void TakeOldRecord(std::uint16_t id, bool version4, std::span<const std::uint8_t> payload);

  // A document load starts: what it reads replaces the kept sub-blocks once it is shown.
  void BeginLoad();
  // The settings a load reads into, made on first use.
  ViewSettings& GetLoadTarget(int format);
  [[nodiscard]] bool HasLoaded() const { return loaded_ != nullptr; }
  // apply 1: the load is shown; the read settings go to every pane and its
  // foreign sub-blocks are kept. 0: whatever the load read is dropped.
  void FinishLoad(int apply);
  void ApplyToAllPanes(const ViewSettings& settings, int refresh);
  // The document the kept sub-blocks came from is gone.
  void ForgetKept() { kept_.Clear(); }
  void ClearLoaded();

  [[nodiscard]] std::int32_t FullScreen() const { return fullScreen_; }
  void SetFullScreen(std::int32_t value) { fullScreen_ = value; }

  struct ForeignBlock {
    std::uint16_t id = 0;
    std::vector<std::uint8_t> bytes;
  };
  struct KeptTail {
    std::int32_t blockId = 0;
    std::vector<std::uint8_t> bytes;
  };
  const std::vector<ForeignBlock>& KeptBlocks() const { return kept_.blocks; }
  const std::vector<KeptTail>& KeptTails() const { return kept_.tails; }

 private:
  struct Kept {
    std::vector<ForeignBlock> blocks;
    std::vector<KeptTail> tails;
    void Clear() {
      blocks.clear();
      tails.clear();
    }
  };
  const std::vector<std::uint8_t>* TailOf(std::int32_t blockId) const;
  // One known sub-block's content into its block of the target.
  [[nodiscard]] int ReadKnownBlock(CSettingsBlock& block, std::span<const std::uint8_t> content);

  CTileManager* tiles_;
  ViewSettingsStoreHost* host_;
  Kept kept_;
  // What the load in progress read; kept only when the load is shown.
  Kept reading_;
  bool loading_ = false;
  std::unique_ptr<ViewSettings> loaded_;
  // The user's settings that complete those of an older document.
  std::unique_ptr<ViewSettings> user_;
  std::int32_t fullScreen_ = 0;
  int format_ = 2;
  // The older records of each id read by the load in progress.
  std::int32_t oldRecordsRead_[3] = {};
};

}  // namespace mavo::ovmavo
