#pragma once

#include <QMainWindow>

#include "base/Number.h"
#include "framework/Widget.h"
#include "master/Master.h"
