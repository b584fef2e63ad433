#pragma once

#include <queue>
#include <vector>

#include "base/Number.h"
