#include "frame/load_game_script.h"

#include "frame/audio_manager.h"
#include "platform/core/engine.h"

namespace game {

void LoadGameScript::start() {
    // The screen works without the sound player (a run that opens here); the cue is then lost.
    if (AudioManager* player = AudioManager::Instance())
        player->PlaySound("Horn");
    ChangeScene = false;
    if (!_ProgressBar.empty())
        bar_ = engine().service<sw::MaterialLibrary>().named(_ProgressBar);
    if (sw::Text* text = _loadingText.get())
        text->setText("Loading 0 %");
    invoke("LoadNextScene", 2.0f);
    if (bar_)
        bar_->setFloat("_Progress", 0.0f);
    engine().store().setInt("ISFromLoadingPage", 0);
    levelName = "Level" + std::to_string(engine().store().getInt("CurrentLevel"));
}

void LoadGameScript::LoadNextScene() {
    startSequence(LoadLevel());
}

sw::Sequence LoadGameScript::LoadLevel() {
    if (levelName.empty())
        co_return;
    _async = engine().scenes().loadSceneAsync(levelName);
    // A scene the build lacks is reported by the scene manager; the screen stays as it is.
    if (!_async)
        co_return;
    _async->allowSceneActivation = false;
    std::shared_ptr<sw::AsyncLoad> load = _async;
    auto finished = [load] { return load->isDone(); };
    co_await sw::waitUntil(finished);
}

void LoadGameScript::update() {
    if (ChangeScene || !_async)
        return;
    // Held back, the progress stops at 0.9, so 0.85 is always reached.
    float progress = _async->progress();
    if (progress >= 0.85f) {
        _async->allowSceneActivation = true;
        ChangeScene = true;
    }
    show(progress);
}

void LoadGameScript::show(float progress) {
    if (bar_)
        bar_->setFloat("_Progress", progress);
    if (sw::Text* text = _loadingText.get())
        text->setText(loadingText(progress));
}

std::string loadingText(float progress) {
    float percent = progress * 100.0f;  // in single precision, so 0.42 gives 42
    return "Loading " + std::to_string(static_cast<int>(percent)) + " %";
}

}  // namespace game
