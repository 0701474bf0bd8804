#pragma once
// The autoplay run the options ask for, on a started session: one chapter by the Autoplayer,
// or the whole game from the logo (--autoplay game) by the GamePlayer; with hints or without
// skips. One line per finished step on standard output, then the outcome. Exit status: 0 when
// the chapter (every chapter entered) has ended and is recorded, or the run stopped as asked;
// 1 when there is no chapter to play; 3 when the player is stuck or cannot reach a target.
#include "app/options.h"
#include "tools/autoplay/finger_trace.h"

class GameSession;

// The scene name of --autoplay that means the whole game.
inline constexpr const char* kWholeGame = "game";

int playAutoplay(GameSession& session, autoplay::FingerTracePlayer::Finger& finger, const AppOptions& opt);
