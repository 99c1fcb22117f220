/*
 * Owns at most one image list and destroys the old one before creating the next, so handles taken
 * earlier end with Create.
 */
#include "ImageListWrapper.h"

ImageListWrapper::~ImageListWrapper()
{
    if (m_hList)
        ::ImageList_Destroy(m_hList);
}

bool ImageListWrapper::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    if (m_hList)
        ::ImageList_Destroy(m_hList);
    m_hList = ::ImageList_Create(cx, cy, flags, initial, grow);
    return m_hList != nullptr;
}
