// The class object of the context-menu extension: it makes CZubShExt objects.
#pragma once

#include "CZubShExt.h"
#include "ClassFactory.h"

using CZubShExtClassFactory = CClassFactory<CZubShExt>;
