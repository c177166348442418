-- The document's Clear between a save and the next one, and member
-- arguments at the edge of their range.
local doc = Control.Document
local path = os.tmpname()
os.remove(path)
path = path .. ".omd"
print("saveas", doc:SaveAs(path), doc.FullName == path)
print("clear", doc:Clear(2), doc.FullName, doc.Saved)
print("save refused", doc:Save() ~= 0)
print("load", doc:Load(path), doc.FullName == path)
print("clear", doc:Clear(1), doc.FullName)
os.remove(path)

local panes = Control.Panes
panes.ScreenType = 2
panes.ScreenType = -2147483648
print("screen", panes.ScreenType)
panes:Item(1):V7HScroll(-2147483648, 0)
print("scrolled")
