// Fixed identifiers of the context-menu extension: its COM class, its
// interface and type library, and its names in the registry.
#pragma once

#include <windows.h>

// {850E5280-4044-48D8-B418-C7884196854A}
inline constexpr CLSID CLSID_ZubShExt = {
    0x850E5280, 0x4044, 0x48D8, {0xB4, 0x18, 0xC7, 0x88, 0x41, 0x96, 0x85, 0x4A}};
inline constexpr char kZubShExtClassIdText[] = "{850E5280-4044-48D8-B418-C7884196854A}";
// {D021069B-9097-4DD6-9871-5A70C9C575EB}
inline constexpr IID IID_IZubShExt = {
    0xD021069B, 0x9097, 0x4DD6, {0x98, 0x71, 0x5A, 0x70, 0xC9, 0xC5, 0x75, 0xEB}};
// {88E9ED28-5CCE-4613-9164-D1B44509BB08}
inline constexpr GUID LIBID_ZUBSHELLEXTLib = {
    0x88E9ED28, 0x5CCE, 0x4613, {0x91, 0x64, 0xD1, 0xB4, 0x45, 0x09, 0xBB, 0x08}};
inline constexpr char kZubShExtLibraryIdText[] = "{88E9ED28-5CCE-4613-9164-D1B44509BB08}";

inline constexpr char kZubShExtClassName[] = "ZubShExt Class";
inline constexpr char kZubShExtProgId[] = "ZubShellExt.ZubShExt";
inline constexpr char kZubShExtVersionedProgId[] = "ZubShellExt.ZubShExt.1";
// The handler key of all files (not folders or drives).
inline constexpr char kZubShExtHandlerKey[] = "*\\ShellEx\\ContextMenuHandlers\\SimpleShlExt";
