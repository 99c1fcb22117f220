// CLabel: a static text that paints itself, with its own colours, font,
// frame, flashing, 3-D text, rotation and click behaviour. Attached by
// subclassing a static of a dialog; the setters chain.
#pragma once

#include "CBrush.h"
#include "CFont.h"
#include "CStatic.h"

// The notification code a clickable label without shell open sends to its
// parent in WM_NOTIFY.
constexpr UINT NM_LABELCLICK = 0x8200;

class CLabel : public CStatic {
public:
    CLabel() noexcept;
    ~CLabel() override;

    virtual CLabel& SetBkColor(COLORREF color);
    virtual CLabel& SetTextColor(COLORREF color);
    virtual CLabel& SetText(const char* text);
    virtual CLabel& SetFontBold(BOOL bold);
    virtual CLabel& SetFontName(const char* face);
    virtual CLabel& SetFontUnderline(BOOL underline);
    virtual CLabel& SetFontItalic(BOOL italic);
    virtual CLabel& SetFontSize(int points);
    virtual CLabel& SetSunken(BOOL sunken);
    virtual CLabel& SetBorder(BOOL border);
    virtual CLabel& SetTransparent(BOOL transparent);
    virtual CLabel& FlashText(BOOL on);
    virtual CLabel& FlashBackground(BOOL on);
    virtual CLabel& SetLink(BOOL link, BOOL shellOpen);
    virtual CLabel& SetLinkCursor(HCURSOR cursor);
    virtual CLabel& SetFont3D(BOOL on, BOOL direction);
    virtual CLabel& SetRotationAngle(int degrees, BOOL rotate);

    // Deletes the font and creates it again from the font description.
    void ReconstructFont();

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT msg) override;

private:
    void Redraw() const;
    void RedrawFrame() const;
    // Stops the flash timer and, when on, starts it again; true when on.
    bool RestartFlashTimer(BOOL on);
    void Paint(HDC dc, const RECT& client);

    COLORREF m_crText;
    CBrush m_hwndBrush;       // COLOR_BTNFACE, the default background
    CBrush m_hBackBrush;      // the custom background, once set
    LOGFONTA m_lf = {};
    CFont m_font;
    BOOL m_bState = FALSE;    // flash state, toggled every 500 ms
    BOOL m_bTimer = FALSE;
    BOOL m_bLink = TRUE;
    BOOL m_bTransparent = FALSE;
    int m_nFlashType = 0;     // 0 none, 1 text, 2 background
    HCURSOR m_hCursor = nullptr;
    BOOL m_b3dDirection = FALSE;
    BOOL m_bFont3D = FALSE;
    BOOL m_bShellOpen = FALSE;
    BOOL m_bRotation = FALSE;
};
