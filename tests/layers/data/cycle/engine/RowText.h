#pragma once

#include "engine/Row.h"
