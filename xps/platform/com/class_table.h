// The classes CoCreateInstance can make in this process.
#pragma once

#include <vector>

#include "xps/platform/com/create_instance.h"

const std::vector<InProcessClass>& InProcessClassTable();
