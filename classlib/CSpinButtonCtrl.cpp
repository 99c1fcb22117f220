#include "CSpinButtonCtrl.h"

