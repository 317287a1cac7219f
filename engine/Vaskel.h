// SPDX-License-Identifier: MIT
// The whole rules engine.
#pragma once

#include "engine/VaskelChase.h"
#include "engine/VaskelEvents.h"
#include "engine/VaskelGuards.h"
#include "engine/VaskelHero.h"
#include "engine/VaskelHoles.h"
#include "engine/VaskelKeys.h"
#include "engine/VaskelLevel.h"
#include "engine/VaskelMapSetInMemory.h"
#include "engine/VaskelOutcome.h"
#include "engine/VaskelSound.h"
