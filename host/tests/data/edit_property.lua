-- Random edits through the automation members, a round at a time: after each
-- round, undoing every step gives the text the round started from, redoing
-- them gives the edited text again, and a save and reload keep it byte for
-- byte. SEED chooses the edits, ROUNDS and STEPS how many; OUT is a folder
-- for the saved files; FAST=1 loads them back with their layout cache.
-- Prints one line per round and "ok" at the end.
local doc = Control.Document
local pane = Control.Panes:Item(1)
local function E() return doc.Edit end
local function R() return doc.Ranges end
local function Text()
  E():SelectAll(0)
  local r = R():Add()
  local s = r and r:GetString() or ""
  R():Release(2)
  return s
end

local seed = tonumber(os.getenv("SEED") or "1")
local rounds = tonumber(os.getenv("ROUNDS") or "2")
local steps = tonumber(os.getenv("STEPS") or "20")
local out = os.getenv("OUT") or "."
local fast = os.getenv("FAST") == "1"
math.randomseed(seed)

local pieces = {"a", "xyz", "語", "かな", "ｶﾅ", "ＡＢ", "😀", "𠮷", "\t", "\r", "、", "」"}
local function Piece()
  local s = ""
  for _ = 1, math.random(1, 4) do s = s .. pieces[math.random(#pieces)] end
  return s
end

local edits = {
  function() E():Insert(Piece()) end,
  function() E():BackSpace(math.random(1, 3)) end,
  function() E():Delete(math.random(1, 3), math.random(0, 3)) end,
  function() E():Undelete(math.random(0, 2)) end,
  function() E():InsertReturn(1) end,
  function() E():InsertPageBreak(1) end,
  function() E():SelectAll(2) R():Add() R():Delete() R():Release(2) end,
  function() E():SelectAll(0) R():Add() R():Cut() R():Release(2) end,
  function() doc:Undo() end,
  function() doc:Redo() end,
  function() pane:ScrollDown(math.random(1, 5)) end,
}

-- The page and row of the text's end.
local function EndPlace()
  local cur = doc.Cursor
  cur:JumpEnd()
  return cur.Page .. "/" .. cur.Row
end

doc.MaxUndoCount = 100000
local failed = false
for round = 1, rounds do
  doc:UndoClear()
  local start = Text()
  for _ = 1, steps do edits[math.random(#edits)]() end
  local edited = Text()
  local undone = 0
  while doc.UndoCount > 0 and undone < 100000 do
    undone = undone + 1
    doc:Undo()
  end
  local backToStart = Text() == start
  for _ = 1, undone do doc:Redo() end
  local redone = Text() == edited
  local laidOut = EndPlace()
  local path = string.format("%s/edit-property-%d-%d.omd", out, seed, round)
  local saved = doc:SaveAs(path)
  local loaded = fast and doc:Load(path, nil, nil, nil, false, true) or doc:Load(path)
  local reloaded = Text() == edited
  -- The pages laid out as the edits went are the pages of the loaded text.
  local samePages = EndPlace() == laidOut
  os.remove(path)
  print(string.format("round %d undo %s redo %s save %d load %d reload %s pages %s", round, tostring(backToStart),
                      tostring(redone), saved, loaded, tostring(reloaded), tostring(samePages)))
  if not (backToStart and redone and saved == 0 and loaded == 0 and reloaded and samePages) then failed = true end
end
print(failed and "failed" or "ok")
