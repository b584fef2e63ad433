#include <QString>
#include "engine/Gone.h"
