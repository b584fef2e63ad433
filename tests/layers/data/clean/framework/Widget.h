#pragma once

#include <QWidget>

#include "platform/text/Text.h"
