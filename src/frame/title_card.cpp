/*
 * Schedules End after `seconds`; a flag keeps onEnd from firing twice.
 */
#include "frame/title_card.h"

namespace game {

void TitleCard::start() {
    invoke("End", seconds);
}

void TitleCard::End() {
    if (ended_)
        return;
    ended_ = true;
    onEnd.invoke();
}

}  // namespace game
