#pragma once

#include "engine/RowParts.h"
