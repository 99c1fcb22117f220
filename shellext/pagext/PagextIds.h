// Fixed identifiers of the property-page extension: its COM class, its type
// library, its names in the registry, and its resource ids.
#pragma once

#include <windows.h>

// {673A337B-7677-4C2F-8480-5206268EF944}
inline constexpr CLSID CLSID_TarrowPPShellEx = {
    0x673A337B, 0x7677, 0x4C2F, {0x84, 0x80, 0x52, 0x06, 0x26, 0x8E, 0xF9, 0x44}};
inline constexpr char kTarrowClassIdText[] = "{673A337B-7677-4C2F-8480-5206268EF944}";
// {BC2414E6-618E-4599-B89A-DF71088A50DD}
inline constexpr GUID LIBID_PPSEXLib = {
    0xBC2414E6, 0x618E, 0x4599, {0xB8, 0x9A, 0xDF, 0x71, 0x08, 0x8A, 0x50, 0xDD}};
inline constexpr char kTarrowClassName[] = "TarrowPPShellEx Class";
