#include "engine/Row.h"

#include "master/Master.h"
