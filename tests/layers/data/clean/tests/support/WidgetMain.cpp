#include <QApplication>

#include "desktop/MainFrame.h"
