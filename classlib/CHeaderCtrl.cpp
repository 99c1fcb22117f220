#include "CHeaderCtrl.h"

