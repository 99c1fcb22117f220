#include "CStatic.h"

