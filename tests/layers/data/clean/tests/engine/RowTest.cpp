#include "engine/Row.h"

#include <gtest/gtest.h>

#include "RowFixture.h"
#include "base/Number.h"
#include "support/TempDir.h"
