// A headless engine over the shipped scenes and templates and the synthesised clips, on an
// 800 x 480 screen (canvas units are pixels) at 60 frames a second, with the log captured: what
// the menu and ad-service tests drive.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/video_handler.h"
#include "platform/ads/house_ads.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"
#include "support/game_world.h"

namespace game {

class MenuWorld : public GameWorld {
protected:
    explicit MenuWorld(WorldOptions options = WorldOptions()) : GameWorld(std::move(options)) {}

    // The first-run defaults, written by the first scene's own script. A load still pending
    // from the case before takes effect first, so that it cannot take the script with it.
    void firstRun() {
        frames(1);
        sw::SceneObject& o = engine->scene().create("FirstRun");
        o.addComponent<VideoHandler>();
        frames(1);
        engine->destroy(o);
        frames(1);
    }
    // A finger down and up at a screen point, over two frames.
    void tapAt(sw::Vec2 point) {
        engine->service<sw::UiService>().pointerDown(point);
        frames(1);
        engine->service<sw::UiService>().pointerUp(point);
        frames(1);
    }
    sw::Vec2 centreOf(const std::string& path) {
        return object(path).getComponent<sw::RectTransform>()->screenRect().center();
    }

    bool shown(const std::string& path) {
        sw::SceneObject* o = engine->scene().findPath(path);
        return o && o->activeInHierarchy();
    }
    std::string textOf(const std::string& path) {
        sw::Text* t = object(path).getComponent<sw::Text>();
        return t ? t->text() : "<no text>";
    }
    std::string spriteOf(const std::string& path) {
        sw::Image* i = object(path).getComponent<sw::Image>();
        return i ? i->sprite() : "<no image>";
    }
    sw::SettingsStore& store() { return engine->store(); }
    sw::HouseAds& house() { return engine->service<sw::HouseAds>(); }
};

}  // namespace game
