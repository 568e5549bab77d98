#pragma once

// Every wait object a routine can co_await, in one include.
#include "engine/routine/EndOfFrame.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/routine/WaitForSecondsRealtime.h"
