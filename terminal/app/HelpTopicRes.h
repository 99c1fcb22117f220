// Resource numbers of the help opener.
#pragma once

#define IDS_HELP_OPEN_FAILED 7535
