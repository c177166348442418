-- OUT=<folder> mavo script select_all_after_scroll.lua: a text of PAGES pages
-- (each "pN" then a page break), the pane scrolled back BACK pages, then
-- select all: the string of the range, its delete, and the text after a save
-- and reload.
local doc = Control.Document
local E, R = doc.Edit, doc.Ranges
local pages = tonumber(os.getenv("PAGES") or "2")
local back = tonumber(os.getenv("BACK") or "1")
local want = {}
for i = 1, pages do
  E:Insert("p" .. i)
  want[#want + 1] = "p" .. i
  if i < pages then E:InsertPageBreak(1) end
end
if back > 0 then Control.Panes:Item(1):ScrollPrev(back) end
print("moved back", doc.Cursor.Page < pages or back == 0)
E:SelectAll(0)
local r = R:Add()
local s = r and r:GetString() or "-"
print("whole", (s:gsub("[%c]", "")) == table.concat(want))
print("delete", R:Delete())
R:Release(2)
local path = os.getenv("OUT") .. "/sa.omd"
print("save", doc:SaveAs(path), "load", doc:Load(path))
E:SelectAll(0)
local r2 = R:Add()
print("left", string.format("%q", r2 and r2:GetString() or "-"))
