#pragma once

#include "platform/file/File.h"
