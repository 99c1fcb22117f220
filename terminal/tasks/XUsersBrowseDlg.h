// XUsersBrowseDlg: the user browser ("Users"). It lists the user accounts of
// this computer with their full names; OK hands back the chosen account's
// name. Without the network library's account enumeration it says the
// function is not supported and only Cancel is left.
#pragma once

#include "CButton.h"
#include "CDialog.h"
#include "CImageList.h"
#include "CListCtrl.h"
#include "XHeaderCtrl.h"

#include <string>

class XUsersBrowseDlg : public CDialog {
public:
    explicit XUsersBrowseDlg(HWND parent = nullptr) noexcept;

    // In: the list answers a single click (full-row hot tracking).
    int m_bOneTouch = 0;
    // Out: the chosen account name.
    std::string m_strResult;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CButton m_btnOK;
    CListCtrl m_lstUsers;
    XHeaderCtrl m_header;
    CImageList m_images;
};
