#pragma once

#include <QWidget>

#include "base/Number.h"
#include "platform/text/Text.h"
