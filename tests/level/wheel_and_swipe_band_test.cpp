// The HUD's steering wheel against the free-hand camera's swipe band, in the first level as it
// ships, at window shapes from portrait to 21:9: the wheel lies wholly below the band, so a finger
// turning it, even from its topmost edge, never swings the camera, while a swipe begun in the
// band does.
#include <initializer_list>
#include <ostream>
#include <string>

#include "camera/camera_smooth_follow_with_rotation.h"
#include "frame/global_variables.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/steering_wheel.h"
#include "support/game_world.h"

namespace game {
namespace {

struct Shape {
    const char* name;
    int width, height;
    friend void PrintTo(const Shape& s, std::ostream* os) {
        *os << s.name << " " << s.width << "x" << s.height;
    }
};

// A world on the shipped scenes at the shape's window size.
class WheelAndSwipeBand : public GameWorld, public ::testing::WithParamInterface<Shape> {
protected:
    WheelAndSwipeBand() : GameWorld(WorldOptions("", true, GetParam().width, GetParam().height)) {
        engine->store().setInt("CurrentLevel", 1);
        engine->store().setInt("HelpPref", 1);
    }

    // Opens Level1, starts it and waits for the camera to switch to the free-hand view.
    void startLevel() {
        open("Level1");
        press("HUD/MissionPanel/Box/StartButton");
        runFor(1.5);
    }
    void drag(int finger, std::initializer_list<sw::Vec2> path) {
        sw::UiService& ui = engine->service<sw::UiService>();
        auto p = path.begin();
        ui.pointerDown(*p, finger);
        frames(1);
        for (++p; p != path.end(); ++p) {
            ui.pointerMove(*p, finger);
            frames(1);
        }
        ui.pointerUp(*(path.end() - 1), finger);
        frames(1);
    }
};

TEST_P(WheelAndSwipeBand, TurningTheWheelNeverSwingsTheCamera) {
    const Shape shape = GetParam();
    startLevel();
    ASSERT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
    CameraSmoothFollowWithRotation* cam = CameraSmoothFollowWithRotation::Instance();
    sw::SteeringWheel* wheel = sw::SteeringWheel::instance();
    ASSERT_TRUE(cam && wheel);

    const sw::Rect rect = wheel->object().getComponent<sw::RectTransform>()->screenRect();
    EXPECT_LE(rect.max.y, cam->YTouchSwipeLowerLimit)
        << "the wheel's top at " << rect.max.y << " px reaches into the band, which starts at "
        << cam->YTouchSwipeLowerLimit << " px";
    EXPECT_GE(rect.min.x, 0.0f);
    EXPECT_GE(rect.min.y, 0.0f);

    // A thumb from the wheel's top edge a quarter turn round: the wheel turns, the camera not.
    const sw::Vec2 c = rect.center();
    const float r = 0.5f * rect.height() - 1.0f;
    const float yaw = cam->rotationOffSet.y, height = cam->height;
    drag(1, {c + sw::Vec2(0.0f, r), c + sw::Vec2(0.7f * r, 0.7f * r), c + sw::Vec2(r, 0.0f)});
    EXPECT_GT(wheel->angle(), 45.0f) << "the drag turned the wheel";
    EXPECT_EQ(cam->xOffset, 0.0f);
    EXPECT_EQ(cam->yOffset, 0.0f);
    EXPECT_EQ(cam->rotationOffSet.y, yaw);
    EXPECT_EQ(cam->height, height);

    // The same sweep begun in the middle of the screen, inside the band, does swing it.
    const sw::Vec2 mid(0.4f * static_cast<float>(shape.width),
                       0.5f * static_cast<float>(shape.height));
    drag(1, {mid, mid + sw::Vec2(40.0f, 0.0f), mid + sw::Vec2(80.0f, 0.0f)});
    EXPECT_NE(cam->rotationOffSet.y, yaw) << "a swipe in the band turns the view";
}

INSTANTIATE_TEST_SUITE_P(Shapes, WheelAndSwipeBand,
                         ::testing::Values(Shape{"portrait", 720, 1280},
                                           Shape{"square", 1000, 1000}, Shape{"4x3", 1024, 768},
                                           Shape{"reference", 800, 480}, Shape{"16x9", 1280, 720},
                                           Shape{"16x10", 1680, 1050}, Shape{"21x9", 2560, 1080},
                                           Shape{"21x9wide", 3440, 1440}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
