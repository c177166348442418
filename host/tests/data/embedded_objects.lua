-- A document saved as a user saves it, then the same document with embedded
-- objects loaded and saved under another name: FROM and TO name the files;
-- with CLEAR the loaded document is cleared before the save.
local doc = Control.Document
local from, to = os.getenv("FROM"), os.getenv("TO")
if from then print("load", doc:Load(from)) end
if os.getenv("CLEAR") then print("clear", doc:Clear(1)) end
print("saveas", doc:SaveAs(to))
