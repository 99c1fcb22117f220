// CSetupLink: the installer's links. Their context menu still lists "Add to
// Favorites" and "Add to Desktop", but in the installer those two commands do
// nothing (nothing of the maker's is left on the user's computer before the
// product is installed); the other commands work as in every link.
#pragma once

#include "CHLinkCtrl.h"

class CSetupLink : public CHLinkCtrl {
protected:
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
};
