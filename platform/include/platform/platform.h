// Everything the platform layer offers.
#pragma once

#include "platform/memory.h"
#include "platform/resources.h"
#include "platform/types.h"
