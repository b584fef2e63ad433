#include "engine/Row.h"

#include "Helper.h"
#include "base/Number.h"
