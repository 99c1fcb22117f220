// COps3: the Options page "Task Profiles". It lists the task command
// profiles of the profiles file and creates, edits and deletes them, one at
// a time in the profile editor. Unlike the other pages it saves every change
// to the profiles file at once, whatever button later closes the Options.
#pragma once

#include "CImageList.h"
#include "CListCtrl.h"
#include "OptionsPage.h"
#include "ProfilesList.h"
#include "XDialogToolBar.h"
#include "XHeaderCtrl.h"

class XOps;

class COps3 : public XOptionsPage {
public:
    COps3() noexcept;
    ~COps3() override;

    // The host, the main frame's confirmation byte of "Delete profile"
    // (null: never ask), the strip's look and whether a single click edits.
    void Link(XOps* host, BYTE* confirmDelete, int xpLook, int oneTouch) noexcept;

    BOOL OnApply() override;
    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

private:
    void LoadProfiles();
    // Saves, reports a failure, and shows the file as it then is.
    void SaveProfiles();
    void OnNewProfile();
    void OnEditProfile();
    void OnDeleteProfiles();
    void OnGetDispInfo(NMLVDISPINFOA& info);
    // The first item that is selected or holds the focus; -1 for none.
    int ChosenItem() const;
    // The profile an item stands for; -1 when it stands for none.
    int ProfileOf(int item) const;

    int m_bXPLook = 0;
    int m_bOneTouch = 0;
    BYTE* m_pConfirmDelete = nullptr;
    XDialogToolBar m_strip;
    CListCtrl m_lstProfiles;
    XHeaderCtrl m_header;
    ProfilesList m_profiles;
    CImageList m_images;
};
