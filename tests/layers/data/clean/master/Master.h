#pragma once

#include "base/Number.h"
#include "engine/Row.h"
#include "platform/file/File.h"
#include "platform/text/Text.h"
