#pragma once

#include "base/Number.h"
#include "engine/RowText.h"
