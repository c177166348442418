-- Replays recorded edits (OPS: typing, deletes, page breaks, scrolls, undo
-- and redo) on an empty document, then undoes every step and redoes as many.
doc = Control.Document
pane = Control.Panes:Item(1)
function E() return doc.Edit end
function R() return doc.Ranges end
function ToStart() E():SelectAll(0) local r = R():Add() if r then r:StartOfRange() end R():Release(2) end
function ToEnd() E():SelectAll(0) local r = R():Add() if r then r:EndOfRange() end R():Release(2) end
function SelectToEndDelete() E():SelectAll(2) R():Add() R():Delete() R():Release(2) end
function SelectAllCut() E():SelectAll(0) R():Add() R():Cut() R():Release(2) end
local function Text()
  E():SelectAll(0)
  local r = R():Add()
  local s = r and r:GetString() or ""
  R():Release(2)
  return s
end
doc.MaxUndoCount = 100000
local start = Text()
dofile(os.getenv("OPS"))
local edited = Text()
local steps = 0
while doc.UndoCount > 0 and steps < 100000 do
  steps = steps + 1
  doc:Undo()
end
print("undone", doc.UndoCount, Text() == start)
for _ = 1, steps do doc:Redo() end
print("redone", Text() == edited, #edited > 0)
