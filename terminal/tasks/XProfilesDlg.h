// XProfilesDlg: the profile picker ("Task command profiles"). It loads the
// profiles file when it opens, lists the profiles by title and, on OK, hands
// back the chosen profile's command, type code and comment (each '|' of the
// comment made a line break). It frees the profiles when it closes.
#pragma once

#include "CDialog.h"
#include "CImageList.h"
#include "CListCtrl.h"
#include "ProfilesList.h"

// The images of a profile list, one 17-pixel image per task type in the type
// codes' order (the low-colour set on a desktop below 16 bits per pixel),
// green transparent. The bitmap they came from is handed back for its owner
// to delete.
void CreateProfileImages(CImageList& images);

class XProfilesDlg : public CDialog {
public:
    explicit XProfilesDlg(HWND parent = nullptr) noexcept;

    // Out: the chosen profile.
    char m_szCommand[512] = {};
    char m_szComment[512] = {};
    int m_nType = 0;
    // In: a single click chooses a profile.
    int m_bOneTouch = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

private:
    CListCtrl m_lstProfiles;
    ProfilesList m_profiles;
    CImageList m_images;
};
