-- FILE=in.omd mavo script lay_out.lua: loads FILE as a user opens it and
-- prints where the text's end was laid out (page, row and column of the
-- caret there) and the pages the document has.
local doc = Control.Document
local loaded = doc:Load(os.getenv("FILE"))
print(string.format("load 0x%08X", loaded))
if loaded >= 0x01000000 then return end
local cur = doc.Cursor
cur:JumpEnd()
local endPage, endRow, endColumn = cur.Page, cur.Row, cur.Column
cur:JumpStart()
print(string.format("end %d %d %d top %d %d %d", endPage, endRow, endColumn, cur.Page, cur.Row, cur.Column))
