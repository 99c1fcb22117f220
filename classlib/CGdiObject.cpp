#include "CGdiObject.h"

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

// Takes ownership; an object already held is deleted first.
BOOL CGdiObject::Attach(HGDIOBJ object) noexcept
{
    if (m_hObject == object)
        return object != nullptr;
    DeleteObject();
    m_hObject = object;
    return object != nullptr;
}

HGDIOBJ CGdiObject::Detach() noexcept
{
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

// Stock objects are never deleted by GDI, so deleting one is harmless.
BOOL CGdiObject::DeleteObject() noexcept
{
    if (!m_hObject)
        return FALSE;
    BOOL ok = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return ok;
}

int CGdiObject::GetObject(int size, void* buffer) const noexcept
{
    return m_hObject ? ::GetObjectA(m_hObject, size, buffer) : 0;
}
