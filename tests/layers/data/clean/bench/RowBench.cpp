#include <QWidget>

#include "desktop/MainFrame.h"
#include "engine/Row.h"
