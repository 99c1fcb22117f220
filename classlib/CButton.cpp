#include "CButton.h"

