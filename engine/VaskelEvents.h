// SPDX-License-Identifier: MIT
// How the rules report what happened: small helpers that append an event to
// the game's list (see GameEventKind). Nothing here draws, plays or shows
// anything; the caller of the rules carries the events out afterwards.
#pragma once

#include <string>

#include "global/VaskelGlobal.h"

namespace vaskel {

inline void ReportEvent(GameState& g, GameEventKind kind) {
    GameEvent& event = g.Events.emplace_back();
    event.Kind = kind;
}

inline void ReportCellChanged(GameState& g, int row, int col) {
    GameEvent& event = g.Events.emplace_back();
    event.Kind = GameEventKind::CellChanged;
    event.Row = row;
    event.Col = col;
}

inline void ReportText(GameState& g, GameEventKind kind, const std::string& text) {
    GameEvent& event = g.Events.emplace_back();
    event.Kind = kind;
    event.Text = text;
}

inline void ReportMessage(GameState& g, const std::string& text) { ReportText(g, GameEventKind::Message, text); }
inline void ReportNotice(GameState& g, const std::string& text) { ReportText(g, GameEventKind::Notice, text); }

}  // namespace vaskel
