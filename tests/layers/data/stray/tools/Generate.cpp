#include "engine/Row.h"
