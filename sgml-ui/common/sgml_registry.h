#pragma once
// The SGML extension's settings keys and value names, shared by both SGML
// modules.

namespace mavo::sgml {

// Per-user, below the current user's root.
inline constexpr char kSystemEnvKey[] = "Software\\Orvane\\SGML\\2.0\\Env\\SystemEnv";
inline constexpr char kTagValue[] = "Tag";
inline constexpr char kEntityValue[] = "Entity";
inline constexpr char kPiValue[] = "PI";
inline constexpr char kDatabaseKey[] = "Software\\Orvane\\SGML\\2.0\\Env\\SGMLDB";
inline constexpr char kCurrentDatabaseValue[] = "CurrentDB";
inline constexpr char kFolderValue[] = "Folder";
// Machine-wide: the installed SGML environment folder.
inline constexpr char kSetupFolderKey[] = "SOFTWARE\\Orvane\\Common\\SETUP\\Folder";
inline constexpr char kSgmlEnvValue[] = "Mavowin8SGMLEnv";

}  // namespace mavo::sgml
