// The class object of the property-page extension: it makes CTarrowPPShellEx
// objects.
#pragma once

#include "CTarrowPPShellEx.h"
#include "ClassFactory.h"

using CPageClassFactory = CClassFactory<CTarrowPPShellEx>;
