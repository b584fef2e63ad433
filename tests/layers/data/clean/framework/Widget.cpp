#include "framework/Widget.h"

#include <QtWidgets/QLabel>

#include "Widget.moc"
