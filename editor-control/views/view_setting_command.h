#pragma once
// One window-wide view setting changed in the tile manager's own settings
// (the template of new panes) and in every pane: compared first, written
// into a copy only where it differs. Lives on the stack of its runner.

#include <cstdint>

#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

class CTileChild;
class CTileManager;

class CViewSettingCommand {
 public:
  CViewSettingCommand(CTileManager& tiles, std::int32_t value) : tiles_(tiles), value_(value) {}
  virtual ~CViewSettingCommand() = default;
  CViewSettingCommand(const CViewSettingCommand&) = delete;
  CViewSettingCommand& operator=(const CViewSettingCommand&) = delete;

  [[nodiscard]] virtual bool IsSameValue(const ViewSettings& settings) const = 0;
  virtual void ApplyToSettings(ViewSettings& settings) const = 0;
  // The manager's own settings, then each pane in pane-array order.
  void Run();
  virtual void Begin();
  virtual void ApplyToPane(CTileChild& pane);
  // Copies made so far: a value every pane holds makes none.
  [[nodiscard]] int CopiesMade() const { return copies_; }

 protected:
  CTileManager& tiles_;
  std::int32_t value_;

 private:
  int copies_ = 0;
};

// Draft comment lines shown (0 or 1).
class CCommentLineCommand final : public CViewSettingCommand {
 public:
  using CViewSettingCommand::CViewSettingCommand;
  [[nodiscard]] bool IsSameValue(const ViewSettings& s) const override;
  void ApplyToSettings(ViewSettings& s) const override;
};

// Page divide lines of the draft shown (0 or 1).
class CPageDivideCommand final : public CViewSettingCommand {
 public:
  using CViewSettingCommand::CViewSettingCommand;
  [[nodiscard]] bool IsSameValue(const ViewSettings& s) const override;
  void ApplyToSettings(ViewSettings& s) const override;
};

// The screen shown; the print screen also sets the print-screen flag.
class CScreenTypeCommand final : public CViewSettingCommand {
 public:
  using CViewSettingCommand::CViewSettingCommand;
  [[nodiscard]] bool IsSameValue(const ViewSettings& s) const override;
  void ApplyToSettings(ViewSettings& s) const override;
};

class CMultiPageCommand final : public CViewSettingCommand {
 public:
  CMultiPageCommand(CTileManager& tiles, std::int32_t value, std::int32_t selector)
      : CViewSettingCommand(tiles, value), selector_(selector) {}
  [[nodiscard]] bool IsSameValue(const ViewSettings& s) const override;
  void ApplyToSettings(ViewSettings& s) const override;

 private:
  std::int32_t selector_;
};

// The mail-merge record shown (the option word).
class CMergeRecordCommand final : public CViewSettingCommand {
 public:
  using CViewSettingCommand::CViewSettingCommand;
  [[nodiscard]] bool IsSameValue(const ViewSettings& s) const override;
  void ApplyToSettings(ViewSettings& s) const override;
};

class CRankDisplayCommand final : public CViewSettingCommand {
 public:
  using CViewSettingCommand::CViewSettingCommand;
  [[nodiscard]] bool IsSameValue(const ViewSettings& s) const override;
  void ApplyToSettings(ViewSettings& s) const override;
};

class CPickOutContentsCommand final : public CViewSettingCommand {
 public:
  using CViewSettingCommand::CViewSettingCommand;
  [[nodiscard]] bool IsSameValue(const ViewSettings& s) const override;
  void ApplyToSettings(ViewSettings& s) const override;
};

// The ruled-line width rate of every screen, compared with the current one's.
class CKeisenWidthRateCommand final : public CViewSettingCommand {
 public:
  using CViewSettingCommand::CViewSettingCommand;
  [[nodiscard]] bool IsSameValue(const ViewSettings& s) const override;
  void ApplyToSettings(ViewSettings& s) const override;
};

// The summary display of the draft (summary flag 0x1).
class CSummaryDisplayCommand final : public CViewSettingCommand {
 public:
  using CViewSettingCommand::CViewSettingCommand;
  [[nodiscard]] bool IsSameValue(const ViewSettings& s) const override;
  void ApplyToSettings(ViewSettings& s) const override;
};

}  // namespace mavo::ovmavo
