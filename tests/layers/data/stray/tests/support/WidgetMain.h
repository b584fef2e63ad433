#pragma once

#include "framework/Widget.h"
