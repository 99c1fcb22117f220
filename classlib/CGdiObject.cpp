#include "CGdiObject.h"

#include "HeldHandle.h"

#include <utility>

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

// Takes ownership; an object already held is deleted first.
BOOL CGdiObject::Attach(HGDIOBJ object) noexcept
{
    return AttachHeld<::DeleteObject>(m_hObject, object);
}

HGDIOBJ CGdiObject::Detach() noexcept
{
    return std::exchange(m_hObject, nullptr);
}

// Stock objects are never deleted by GDI, so deleting one is harmless.
BOOL CGdiObject::DeleteObject() noexcept
{
    return DestroyHeld<::DeleteObject>(m_hObject);
}

int CGdiObject::GetObject(int size, void* buffer) const noexcept
{
    return m_hObject ? ::GetObjectA(m_hObject, size, buffer) : 0;
}
