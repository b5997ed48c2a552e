/*
 * Ties the names used in scene data to the frame components, their authored fields and their
 * callable operations. Several operation names are also the strings that components pass to invoke
 * for delayed calls, such as "CallCaptain" and "LoadNextScene", so a rename has to cover both
 * places.
 */
#include "frame/frame_types.h"

#include "frame/audio_manager.h"
#include "frame/intro_handler.h"
#include "frame/load_game_script.h"
#include "frame/title_card.h"
#include "frame/video_handler.h"
#include "platform/core/type_builder.h"

namespace game {

void registerFrameTypes() {
    sw::registerType<VideoHandler>("VideoHandler").op("LoadScene", &VideoHandler::LoadScene);

    sw::registerType<TitleCard>("TitleCard")
        .field("seconds", &TitleCard::seconds)
        .field("onEnd", &TitleCard::onEnd)
        .op("End", &TitleCard::End);

    sw::registerType<IntroHandler>("IntroHandler")
        .field("Admiral", &IntroHandler::Admiral)
        .field("Captain", &IntroHandler::Captain)
        .op("SkipIntro", &IntroHandler::SkipIntro)
        .op("CallCaptain", &IntroHandler::CallCaptain)
        .op("CaptainTextOff", &IntroHandler::CaptainTextOff);

    // _loadingText refers to a scene object's text, while _ProgressBar is a plain string that
    // start() looks up as a material name.
    sw::registerType<LoadGameScript>("LoadGameScript")
        .field("_loadingText", &LoadGameScript::_loadingText)
        .field("_ProgressBar", &LoadGameScript::_ProgressBar)
        .op("LoadNextScene", &LoadGameScript::LoadNextScene);

    // Scene data binds the cue-by-name forms; the index forms are for code.
    using ByName = void (AudioManager::*)(const std::string&);
    // Each operation has a string and an int overload, so the cast is needed to pick one; the bare
    // member address would be ambiguous.
    sw::registerType<AudioManager>("AudioManager")
        .field("SoundAudioSources", &AudioManager::SoundAudioSources)
        .field("MusicAudioSources", &AudioManager::MusicAudioSources)
        .op("PlaySound", static_cast<ByName>(&AudioManager::PlaySound))
        .op("PlayMusic", static_cast<ByName>(&AudioManager::PlayMusic))
        .op("StopMusic", static_cast<ByName>(&AudioManager::StopMusic));
}

}  // namespace game
