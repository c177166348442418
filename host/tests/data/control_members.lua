print("assign", Control.KeyAssign)
Control.KeyAssign = 2
print("assign", Control.KeyAssign)
print("mode", Control.FunctionMode)
Control.NeutralMode = 1
print("neutral", Control.NeutralMode, Control.FunctionMode)
Control.NeutralMode = 0
print("back", Control.FunctionMode)
Control.QuitType = 5
print("quit", Control.QuitType)
print("rured", Control.RuredMode, Control.xovRuredKeisenDrawing)
Control:Redraw()
Control:DisposeKeyEvent()
-- Properties with arguments: GetName(args) and SetName(args, value).
local setup = Control.Panes:Item(1).ImageSetup
print("colour", setup.BackColor, setup:GetBackColor(), setup:GetBackColor(1), setup:GetBackColor(2))
setup:SetBackColor(2, 255)
print("stored", setup.BackColor, setup:GetBackColor(1))
setup:SetBackColor(1, 0)
print("typed", setup.BackColor, setup:GetBackColor(1))
setup.BackColor = 0x00FF00
print("assigned", setup:GetBackColor(2), setup:GetBackColor(1))
local function fails(f, ...)
  local ok, e = pcall(f, ...)
  print("error", ok, e.code and string.format("0x%08X", e.code), e.member, e.argument)
end
fails(setup.GetBackColor, setup, 3)
fails(setup.SetBackColor, setup, 1, 2, 3)
fails(function() return setup:SetParent(setup) end)
fails(function() return setup.SetNothing end)
fails(function() return Control:GetRedraw() end)
-- A member whose whole name it is wins over the property it prefixes.
local doc = Control.Document
doc:SetPrintMergeFileName("/data/list.csv", "", 2, 3)
print("merge", doc.PrintMergeFileName)
