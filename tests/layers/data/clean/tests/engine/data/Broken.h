#include <QString>
#include "desktop/Nowhere.h"
