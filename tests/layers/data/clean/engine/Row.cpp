#include "engine/Row.h"

#include "engine/RowParts.h"
#include "engine/RowText.h"
