#include "CListBox.h"

