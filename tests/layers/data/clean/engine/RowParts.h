#pragma once

#include "engine/RowText.h"
