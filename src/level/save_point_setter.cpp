/*
 * Turns the ship's entry into a save: the level controller's count goes up, then this object's
 * pose joins the handler's list and the object becomes the current save point. A missing
 * controller or handler skips only its own part.
 */
#include "level/save_point_setter.h"

#include "frame/audio_manager.h"
#include "level/ingame_handler.h"
#include "level/save_point_handler.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace game {

void SavePointSetter::onTriggerEnter(sw::Collider& other) {
    if (!other.object().compareTag("BoatPlayer"))
        return;
    IngameHandler* level = IngameHandler::Instance();
    if (level)
        level->SavePointCount += 1;
    sw::Log::line("---- SavePoint Setting");
    if (SavePointHandler* handler = SavePointHandler::Instance()) {
        handler->mt_Savepoints.push_back({transform().position(), transform().rotation()});
        handler->mg_CurrentSavepoint = &object();
    } else {
        sw::Log::line("SavePointSetter on \"" + object().path() +
                      "\": the level has no SavePointHandler; a resume cannot come back here");
    }
    // The count was already raised above, so 1 means the first entry; without a level controller
    // nothing is played.
    if (level && level->SavePointCount == 1)
        if (AudioManager* player = AudioManager::Instance())
            player->PlaySound("Helicopter");
}

}  // namespace game
