-- Numbers at and past the ends of a Long put into number members: each is
-- refused with an error, or taken, and the control goes on answering.
local values = {{"min", -2147483648}, {"max", 2147483647}, {"huge", 1e308}, {"nan", 0 / 0}}
local function try(label, f)
  for _, v in ipairs(values) do
    local ok, e = pcall(f, v[2])
    print(label, v[1], ok and "ok" or string.format("0x%08X", e.code), not ok and e.argument or "")
  end
end
local panes = Control.Panes
local pane = panes:Item(1)
local doc = Control.Document
try("ScreenType", function(v) panes.ScreenType = v end)
try("MultiPageNumber", function(v) panes.MultiPageNumber = v end)
try("Item", function(v) return panes:Item(v) end)
try("V7HScroll", function(v) pane:V7HScroll(v, 0) end)
try("FootnoteArea", function(v) pane.FootnoteArea = v end)
try("KeyAssign", function(v) Control.KeyAssign = v end)
try("MaxUndoCount", function(v) doc.MaxUndoCount = v end)
print("screen", panes.ScreenType, "count", panes.Count)
