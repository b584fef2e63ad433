#pragma once

#include "base/Number.h"
