#pragma once
// The fixed-form tool's dialog (148): the form document in a read-only
// editor control, the structure tree and the ruled-frame cell list side by
// side. It owns the tree and the list; the tool that runs it is not owned.
// At OK it writes every value into the tool's fixed form and saves the DSF.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/dialogs/dialog_window.h"
#include "sgml-ui/fixedform/frame_cell_list.h"
#include "sgml-ui/fixedform/structure_tree_view.h"

namespace mavo::sgml {

class CFdDSFTool;
struct PickedAttribute;

class CFixedFormToolDialog final : public platform::DialogWindow {
 public:
  explicit CFixedFormToolDialog(CFdDSFTool& tool);
  ~CFixedFormToolDialog() override;

  // The commands after the element and attribute pick: a child named name
  // under the selected node ("#PCDATA", "CDATA", "RCDATA" a content field).
  void AddChild(const std::u16string& name);
  void AddChild(const std::u16string& name, const std::vector<PickedAttribute>& attributes);

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnNotify(const platform::NotifyHeader& header) override;
  void OnOK() override;
  void OnDestroy() override;
  void OnContextMenu(platform::HWND window, platform::WindowPoint screenPoint) override;

 private:
  class EditorCells;
  std::int32_t Message(std::int32_t id, std::uint32_t type);
  void LoadIntoEditor(const std::u16string& path);
  void ApplyEditorSettings();
  void FillTree();
  void Refresh();
  void UpdateRegionButtons();
  void OnListSelection();
  void SelectCell(std::int32_t index);
  void DeleteNode();
  void Bind();
  void Release();
  // The field replaced by an equal one of name and field kind, in its place.
  void ReplaceField(TreeNode node, const std::u16string& name, std::uint32_t kind);
  void BasicStructure();
  void CheckCommand();
  [[nodiscard]] bool CheckStructure();
  void LoadForm();
  void SaveFormCopy();
  void Browse();
  void CompleteDsfName();
  void ReleaseStaleRegions();
  void AddPicked();
  void AddAttributeNode(TreeNode element, std::int32_t level, const PickedAttribute& attribute);
  [[nodiscard]] bool HasAttribute(TreeNode node, const std::u16string& name);
  void Properties();
  void ElementProperties(TreeNode node);
  void FieldProperties(TreeNode node);
  void CharacterAttributes();
  void EditComment();
  [[nodiscard]] TreeNode AddNode(std::int32_t level, const std::u16string& name, std::int32_t type, std::uint32_t fieldKind,
                                 TreeNode parent, std::optional<std::u16string> attributes,
                                 std::optional<std::u16string> content);
  [[nodiscard]] std::optional<StructureNode> MakeNode(std::int32_t level, const std::u16string& name, std::int32_t type,
                                                      std::uint32_t fieldKind) const;

  CFdDSFTool& tool_;
  std::unique_ptr<EditorCells> editorCells_;
  std::unique_ptr<StructureTreeView> tree_;
  std::unique_ptr<FrameCellList> cells_;
  std::int32_t selectedCell_ = -1;
  std::u16string selectedText_;
  std::uint32_t selectedCode_ = 0;
  std::u16string loadedHeading_, loadedDsfName_;
  std::u16string addable_;  // what may be added under the selected element, each name after "<"
  std::int32_t addableCount_ = 0;
  bool paragraphAllowed_ = false;  // the selected field's parent may repeat there
  bool ready_ = false;
};

// Runs the dialog modally; its end (IDOK after a save).
std::intptr_t RunFixedFormToolDialog(CFdDSFTool& tool);

}  // namespace mavo::sgml
