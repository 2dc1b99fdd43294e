#pragma once

// The report data helpers moved to the core, where every subsystem's reports reach them.
#include "report/DataFeed.h"
