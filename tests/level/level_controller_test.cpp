// The level's companions: the far clipping distance chosen from the measured frame rate, the
// frame-rate figure itself, and the direction arrow.
#include <cmath>
#include <limits>

#include "level/arrow_look_at.h"
#include "level/fps_hud.h"
#include "level_world.h"
#include "platform/render/camera.h"

namespace game {
namespace {

class LevelCompanions : public LevelWorld {
protected:
    LevelCompanions() { FPSHUD::fps = 0.0f; }
    sw::Camera& camera() { return *object("Camera").getComponent<sw::Camera>(); }
};

TEST_F(LevelCompanions, FarClippingFollowsTheFrameRate) {
    struct Case {
        float fps;
        float farClip;  // the authored 900 where it stays
    };
    const Case cases[] = {
        {60.0f, 1200.0f}, {30.01f, 1200.0f},
        {30.0f, 900.0f},  {29.99f, 800.0f},
        {25.0f, 800.0f},  {24.99f, 500.0f},
        {0.0f, 500.0f},   {std::numeric_limits<float>::quiet_NaN(), 900.0f},
    };
    open("Level1");
    for (const Case& c : cases) {
        camera().setFarClipPlane(900.0f);
        FPSHUD::fps = c.fps;
        controller().LateCall();
        EXPECT_FLOAT_EQ(camera().farClipPlane(), c.farClip) << c.fps;
    }
}

TEST_F(LevelCompanions, FarClippingIsChosenThreeSecondsIn) {
    open("Level1");
    runFor(2.9);
    EXPECT_FLOAT_EQ(camera().farClipPlane(), 900.0f);
    runFor(0.2);
    EXPECT_NEAR(FPSHUD::fps, 60.0f, 0.01f);  // measured on the HUD's own figure
    EXPECT_FLOAT_EQ(camera().farClipPlane(), 1200.0f);
}

class FrameRateFigure : public LevelWorld {
protected:
    FrameRateFigure() { FPSHUD::fps = 0.0f; }
    FPSHUD& figure(bool withText = true) {
        sw::SceneObject& o = engine->scene().create("Figure");
        if (withText)
            o.addComponent<sw::Text>();
        return o.addComponent<FPSHUD>();
    }
    std::string shownText() {
        return engine->scene().find("Figure")->getComponent<sw::Text>()->text();
    }
    sw::Vec4 shownColor() {
        return engine->scene().find("Figure")->getComponent<sw::Text>()->color();
    }
};

TEST_F(FrameRateFigure, MeasuresEveryIntervalAndColoursByThe30Mark) {
    struct Case {
        float frameTime;
        const char* text;
        bool slow;
    };
    for (Case c : {Case{1.0f / 60.0f, "60.00 FPS", false}, Case{0.05f, "20.00 FPS", true}}) {
        SCOPED_TRACE(c.text);
        FPSHUD& hud = figure();
        // A little past the first half-second interval.
        int n = static_cast<int>(0.55f / c.frameTime) + 1;
        for (int i = 0; i < n; ++i)
            engine->frame(c.frameTime);
        EXPECT_EQ(shownText(), c.text);
        EXPECT_NEAR(FPSHUD::fps, 1.0f / c.frameTime, 0.01f);
        if (c.slow) {
            // A slow figure is not reset: it goes on averaging from the last reset.
            EXPECT_GT(hud.frames, 10);
            EXPECT_LE(hud.timeleft, 0.0f);
        } else {
            EXPECT_LT(hud.frames, 30);
            EXPECT_GT(hud.timeleft, 0.0f);
        }
        EXPECT_EQ(shownColor().r > 0.5f, c.slow);  // yellow has red, green has none
        engine->destroy(hud.object());
        frames(1);
    }
}

TEST_F(FrameRateFigure, PausedFramesDoNotSpoilTheFigure) {
    FPSHUD& hud = figure();
    frames(20);
    engine->time().setTimeScale(0.0f);
    frames(100);
    engine->time().setTimeScale(1.0f);
    frames(15);  // the first measurement after the pause
    EXPECT_TRUE(std::isfinite(FPSHUD::fps));
    EXPECT_NEAR(FPSHUD::fps, 60.0f, 0.01f);
    EXPECT_TRUE(std::isfinite(hud.accum));
    EXPECT_EQ(shownText(), "60.00 FPS");
}

TEST_F(FrameRateFigure, WithoutATextTheFigureKeepsItsLastValue) {
    FPSHUD::fps = 42.0f;
    FPSHUD& hud = figure(false);
    frames(120);
    EXPECT_FALSE(hud.enabled());
    EXPECT_FLOAT_EQ(FPSHUD::fps, 42.0f);
}

TEST_F(LevelCompanions, ArrowPointsAtTheFirstTargetThenTheNext) {
    open("Level1");
    frames(1);
    ArrowLookAt& arrow = *object("Arrow").getComponent<ArrowLookAt>();
    sw::SceneObject& first = object("Target1");
    EXPECT_EQ(arrow.MyDestination.get(), &first);
    EXPECT_EQ(arrow.lookatObj.get(), &first);
    sw::Vec3 f = arrow.transform().forward();
    EXPECT_NEAR(f.z, 1.0f, 1e-5f);

    engine->destroy(first);
    frames(1);  // removed at the end of this frame
    frames(1);  // the arrow chooses the next target
    EXPECT_EQ(arrow.lookatObj.get(), &object("Target2"));
    frames(1);
    f = arrow.transform().forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace game
