#pragma once

#include "platform/text/Text.h"
