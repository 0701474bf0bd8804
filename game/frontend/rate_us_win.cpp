/*
 * Makes the two answer handlers callable by name; their bodies are inline.
 */
#include "game/frontend/rate_us_win.h"

VEL_INVOKES(RateUsWin, eng::Component, VEL_CALL(onOkBtnDown) VEL_CALL(onNoBtnDown))
