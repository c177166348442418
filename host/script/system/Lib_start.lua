-- The reference system project's start-up macro. The host runs
-- MacroSystemStart with its command line once the macro engine has made the
-- library object; the order is what the library asks of a start: the
-- placement pass of the command line before the macro system's own start,
-- the first pass before the first editor window and the second after it,
-- and the end of start-up last. A raised step ends the start there.
local note = ...

function MacroSystemStart(line)
  note('MacroSystemStart')
  line = line or ''
  MAVOPARSECOMMANDLINE(line, 3)
  INITIALIZETOLV()
  VAPP_ADDCOMPONENT()
  MAVOPARSECOMMANDLINE(line, 1)
  MAVOFILENEWONEXEC()
  MAVOPARSECOMMANDLINE(line, 2)
  FILERINITINTERVALTIMER()
  CLEARWAITCURSOR()
  MAVOINITCOMPLETE()
end
