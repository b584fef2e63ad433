#include <gtest/gtest.h>
#include <QtCore/QObject>
