-- The reference system project's postcard tools: the installer's answer and
-- the postcard project are the script's to give (PCARD_INSTALLED, and
-- PCARD_PROJECT false for a project that cannot be opened); the tool box
-- shown is noted in the journal.
local note = ...

function GetPcardInstallerInfo()
  note('GetPcardInstallerInfo')
  return PCARD_INSTALLED == true
end

function OpenPCProjFile()
  note('OpenPCProjFile')
  if PCARD_PROJECT == false then return nil end
  return Projects
end

function PC_DisplayToolBox(form)
  note('PC_DisplayToolBox ' .. tostring(form))
end
