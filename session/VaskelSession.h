// SPDX-License-Identifier: MIT
// The whole game without a window: the rules and the session above them
// (the frame tick, the game flow, the commands, the scripts, the headless
// screen and the keeping of what the game asks to be kept).
#pragma once

#include "engine/Vaskel.h"
#include "session/VaskelControls.h"
#include "session/VaskelFrame.h"
#include "session/VaskelGameFlow.h"
#include "session/VaskelHeadlessScreen.h"
#include "session/VaskelRequests.h"
#include "session/VaskelScript.h"
