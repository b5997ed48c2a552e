// The synthesised clips, one function each. One-shots start and end at silence; loops hold a
// whole number of every period in them and join without a seam. Levels are raw: the clip table
// normalises each clip.
#pragma once

#include "dsp.h"

namespace synth {

// Effects, played once.
Signal buttonClick();
Signal airPlane();
Signal horn();
Signal warningSiren();
Signal hurryUp();
Signal helicopter();
Signal rockEffect();
Signal blast();
Signal medal();
Signal coinBox();
Signal levelComplete();

// Music and ambience, looped.
Signal menuTune();
Signal sea();

// The looping engine of ship `ship` (0 … 5), recorded at its top revs; the game lowers the
// playback rate for lower revs.
Signal engine(int ship);
inline constexpr int kShipCount = 6;

}  // namespace synth
