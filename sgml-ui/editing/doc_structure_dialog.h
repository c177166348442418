#pragma once
// The document structure window (template 166, "文書構造の表示"): the element
// tree of the SGML document in the outside structure tree control, searched
// by element name and content (a five-entry history of each, newest first),
// with the attributes shown or not, and a lower pane of the structure errors
// the tree found. Modeless and resizable; made once by the palette's first
// structure command, then reloaded, hidden and shown. Its place, the
// attribute switch and the histories are kept in "Dialogs\TreeView".
// The search settings dialog (template 180, "検索設定") edits the histories.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/dialogs/dialog_window.h"
#include "sgml-ui/editing/structure_tree_wrapper.h"

namespace mavo::ovmavo {
class ISGMLParserAccess;
}

namespace mavo::sgml {

inline constexpr char kTreeViewKey[] = "Software\\Orvane\\SGML\\2.0\\Dialogs\\TreeView";
inline constexpr std::size_t kSearchHistory = 5;
using SearchHistory = std::array<std::optional<std::u16string>, kSearchHistory>;

class CStructureSearchDlg final : public platform::DialogWindow {
 public:
  CStructureSearchDlg(SearchHistory elements, SearchHistory contents, bool wildcard);
  [[nodiscard]] const SearchHistory& Elements() const { return elements_; }
  [[nodiscard]] const SearchHistory& Contents() const { return contents_; }
  [[nodiscard]] bool Wildcard() const { return wildcard_; }

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnOK() override;

 private:
  void Fill(std::int32_t combo, const SearchHistory& history);
  void Take(std::int32_t combo, SearchHistory& history);

  SearchHistory elements_;
  SearchHistory contents_;
  bool wildcard_;
};

class CDocStructureDlg final : public platform::DialogWindow {
 public:
  // text: the document as SGML, read during the call only.
  CDocStructureDlg(ovmavo::ISGMLParserAccess* parser, std::u16string_view text);
  ~CDocStructureDlg() override { DestroyModeless(); }

  [[nodiscard]] bool Create(platform::HWND parent);
  void Reload(std::u16string_view text);
  void OnDocumentDeactivate();
  void OnDocumentActivate();
  [[nodiscard]] bool Visible() const;

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnNotify(const platform::NotifyHeader& header) override;
  void OnSize(std::int32_t width, std::int32_t height) override;
  void OnGetMinMaxInfo(platform::MinMaxInfo& limits) override;
  void OnDestroy() override;
  void OnOK() override { Hide(); }
  void OnCancel() override { Hide(); }

 private:
  void Hide();
  [[nodiscard]] bool LoadErrors();
  void FillErrorPane();
  void ShowErrors(bool any);
  void EnableSearch(bool enable);
  void Search(bool upward);
  void EditSearch();
  void ToggleErrorPane();
  void LayOut();
  void LoadSettings(platform::WindowRect& rect);
  void SaveSettings();

  ovmavo::ISGMLParserAccess* parser_;  // the library's, not owned
  std::u16string text_;
  bool layoutEnabled_ = true;
  bool errorPaneShown_ = false;
  bool showAttributes_ = false;
  SearchHistory elements_;
  SearchHistory contents_;
  bool wildcard_ = false;
  COvSgTrVw tree_;
  bool wasVisible_ = false;
  std::vector<StructureErrorItem> errors_;
};

}  // namespace mavo::sgml
