// The platform-free core as the windows of the game use it: the rules, the
// stored data and the key tables.
#pragma once

#include "data/VaskelDate.h"
#include "data/VaskelHighScores.h"
#include "data/VaskelLevelText.h"
#include "data/VaskelMapSet.h"
#include "data/VaskelOptions.h"
#include "data/VaskelSavedGames.h"
#include "dialogs/core/VaskelKeys.h"
#include "engine/Vaskel.h"
