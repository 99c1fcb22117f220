// CWnd: a C++ object attached to one window. It does not own the window
// unless it created it. Messages arrive in WindowProc, which hands them to the
// named virtuals below; whatever a handler leaves goes on with Default() to the
// window's previous procedure (subclassed windows) or DefWindowProc.
#pragma once

#include <windows.h>

class CCmdUI;

class CWnd {
public:
    CWnd() noexcept;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    HWND m_hWnd = nullptr;
    operator HWND() const noexcept { return m_hWnd; }

    // The object attached to a window, or null.
    static CWnd* FromHandle(HWND hwnd) noexcept;

    // Registers (once) a window class whose procedure attaches objects.
    static LPCSTR RegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr,
                                   HBRUSH background = nullptr, HICON icon = nullptr);
    // Registers a class of this module under the name others know it by,
    // with the fields of wc but the procedure that attaches objects.
    static ATOM RegisterNamedClass(WNDCLASSA wc);

    virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                          const RECT& rect, HWND parent, UINT_PTR idOrMenu);
    BOOL DestroyWindow();

    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, HWND parent);
    HWND UnsubclassWindow();

    // Pre-translation: offered each message of the message loops before it
    // is dispatched; TRUE when it was handled here.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Offers msg to the objects of msg->hwnd and its parents, up to stop.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);

    // Command states: the application asks its main window at idle time; a
    // window answers OnUpdateCommand for the commands it knows.
    virtual void UpdateCommandStates();
    virtual BOOL OnUpdateCommand(CCmdUI* cmdUI);

    // Thin helpers over the Win32 calls of the same names.
    LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::SendMessageA(m_hWnd, msg, wp, lp); }
    BOOL PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::PostMessageA(m_hWnd, msg, wp, lp); }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    BOOL ShowWindow(int cmd) const { return ::ShowWindow(m_hWnd, cmd); }
    BOOL EnableWindow(BOOL enable) const { return ::EnableWindow(m_hWnd, enable); }
    BOOL SetWindowText(LPCSTR text) const { return ::SetWindowTextA(m_hWnd, text); }
    int GetWindowText(LPSTR text, int size) const { return ::GetWindowTextA(m_hWnd, text, size); }
    BOOL Invalidate(BOOL erase = TRUE) const { return ::InvalidateRect(m_hWnd, nullptr, erase); }
    BOOL GetClientRect(RECT* rect) const { return ::GetClientRect(m_hWnd, rect); }
    BOOL GetWindowRect(RECT* rect) const { return ::GetWindowRect(m_hWnd, rect); }
    BOOL IsWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
    BOOL SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) const { return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags); }
    void SetFont(HFONT font, BOOL redraw = TRUE) const { ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)font, redraw); }
    HFONT GetFont() const { return (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0); }
    LONG_PTR ModifyStyle(DWORD remove, DWORD add) const;
    LONG_PTR ModifyStyleEx(DWORD remove, DWORD add) const;
    BOOL CenterWindow(HWND alternateOwner = nullptr) const;

protected:
    // The message dispatcher. Overrides handle what they need and call the
    // base for the rest.
    virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
    // The current message to the previous procedure.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp);

    // Reflection: notifications and colour messages of a child control go
    // first to the child's own object. TRUE when the child answered.
    virtual BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    // A reflected WM_CTLCOLOR*: the brush, or null to leave it to the parent.
    virtual HBRUSH CtlColor(HDC dc, UINT ctlColorMsg);

    // Named handlers. Those returning BOOL answer FALSE when they did not
    // handle the message; the others call Default() unless overridden.
    virtual BOOL OnCommand(WPARAM wp, LPARAM lp);
    virtual BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result);
    virtual HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg);
    virtual int OnCreate(CREATESTRUCTA* cs);
    virtual void OnDestroy();
    virtual void OnClose();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(HDC dc);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnMouseMove(UINT flags, POINT pt);
    virtual void OnLButtonDown(UINT flags, POINT pt);
    virtual void OnLButtonUp(UINT flags, POINT pt);
    virtual void OnMouseLeave();
    virtual BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT msg);
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual void OnSetFocus(HWND oldFocus);
    virtual void OnKillFocus(HWND newFocus);
    virtual void OnContextMenu(HWND hwnd, POINT pt);
    virtual void OnDropFiles(HDROP drop);
    virtual BOOL OnHelpInfo(HELPINFO* info);
    virtual void OnInitMenuPopup(HMENU menu, UINT index, BOOL sysMenu);
    // Called after WM_NCDESTROY, when the object is no longer attached and
    // none of its handlers runs any more (a window destroyed from inside a
    // handler is told when that handler has returned); an object that lives
    // on the heap for its window's life deletes itself here.
    virtual void PostNcDestroy();

    void Attach(HWND hwnd) noexcept;
    void Detach() noexcept;
    LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);

    WNDPROC m_pfnSuper = nullptr;  // the procedure that subclassing replaced

private:
    static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    BOOL ReflectToChild(HWND child, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);

    const MSG* m_pCurrentMsg = nullptr;  // the message being handled
    int m_nDispatchDepth = 0;             // handlers of this object running
    bool m_bNcDestroyPending = false;     // PostNcDestroy waits for them

    friend class CDialog;
    friend class CPropertySheet;
};
