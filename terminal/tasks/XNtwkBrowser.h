// XNtwkBrowser: the computer browser ("Browse for Computer"). It lists the
// computers of the network in a tree under the network's root and a
// "Computers" node; OK hands back the chosen computer's name, or "*" (every
// computer) for the root or the node. When the network cannot be listed the
// tree and OK are disabled and the prompt says why.
#pragma once

#include "CDialog.h"
#include "CImageList.h"
#include "CTreeCtrl.h"

class XNtwkBrowser : public CDialog {
public:
    // The form the task pages use: only the root, the computers node and
    // the computers.
    static constexpr UINT kComputersOnly = 1;

    // The bitmap of the tree's three images (root, node, computer), then the
    // strings: prompt, root, computers node, domains node, wait text.
    XNtwkBrowser(HWND parent, UINT bitmapId, UINT promptId, UINT rootId, UINT computersId,
                 UINT domainsId, UINT waitId, UINT flags) noexcept;

    // Out: the chosen computer, or "*".
    char m_szResult[512] = {};

    // The item data of the tree's items.
    static constexpr LPARAM kComputerItem = 0;
    static constexpr LPARAM kRootItem = 1;
    static constexpr LPARAM kComputersNode = 2;

    // The result of the computer enumeration (0 success).
    DWORD EnumerationResult() const noexcept { return m_dwEnumResult; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    DWORD FillComputers();

    CTreeCtrl m_tree;
    UINT m_nBitmapId;
    UINT m_nPromptId;
    UINT m_nRootId;
    UINT m_nComputersId;
    UINT m_nDomainsId;
    UINT m_nWaitId;
    UINT m_nFlags;
    CImageList m_images;
    HTREEITEM m_hRoot = nullptr;
    HTREEITEM m_hComputers = nullptr;
    DWORD m_dwEnumResult = 0;
};
