// CGdiObject: owns one GDI object (pen, brush, font, bitmap) and deletes it
// when destroyed or replaced. Not copyable.
#pragma once

#include <windows.h>

class CGdiObject {
public:
    CGdiObject() noexcept = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();

    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const noexcept { return m_hObject; }

    BOOL Attach(HGDIOBJ object) noexcept;
    HGDIOBJ Detach() noexcept;
    BOOL DeleteObject() noexcept;
    int GetObject(int size, void* buffer) const noexcept;
};
