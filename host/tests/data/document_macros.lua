-- A user's macros go with the document: FROM names a document to load first,
-- ADD a macro to add through the document's macro object, TO the file the
-- document is saved as.
local doc = Control.Document
local from, to, add = os.getenv("FROM"), os.getenv("TO"), os.getenv("ADD")
if from then print("load", doc:Load(from)) end
local macros = doc.DocumentMacros
if add then
  local m = macros:Add(add)
  m.Comments = "by " .. add
  m.Script = "print('" .. add .. "')"
end
print("count", macros.Count)
for i = 1, macros.Count do
  local m = macros:Item(i)
  print(m.Name, m.Comments, m.Script)
end
print("saved", macros.Saved)
print("saveas", doc:SaveAs(to))
print("saved", macros.Saved)
