#include "engine/Row.h"

#include "framework/Widget.h"
#include "support/WidgetMain.h"
