#include "ResourceSource.h"

#include <mutex>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

// The own module starts as the one this code is linked into.
struct SourceState {
    std::mutex lock;
    HMODULE own = reinterpret_cast<HMODULE>(&__ImageBase);
    HMODULE source = reinterpret_cast<HMODULE>(&__ImageBase);
    int users = 0;
};

SourceState& State()
{
    static SourceState state;
    return state;
}

}  // namespace

void InitResourceSource(HMODULE ownModule)
{
    SourceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.own = ownModule;
    if (!s.source)
        s.source = ownModule;
}

HMODULE OwnResourceModule()
{
    SourceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.own;
}

HMODULE CurrentResourceSource()
{
    SourceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.source;
}

void TakeResourceSource(HMODULE loaded)
{
    SourceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    const bool languageInUse = s.users > 0 && s.source && s.source != s.own;
    ++s.users;
    if (!loaded || (loaded == s.own && s.source == s.own))
        return;
    if (languageInUse) {
        // Pages alive use the loaded language module: it stays the source
        // and this page shares it; the new load (another reference, or
        // another mapping) is given back.
        if (loaded != s.own)
            ::FreeLibrary(loaded);
        return;
    }
    if (s.source && s.source != s.own)
        ::FreeLibrary(s.source);
    s.source = loaded;
}

void GiveBackResourceSource()
{
    SourceState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.users > 0)
        --s.users;
    if (s.users == 0 && s.source && s.source != s.own) {
        ::FreeLibrary(s.source);
        s.source = s.own;
    }
}
