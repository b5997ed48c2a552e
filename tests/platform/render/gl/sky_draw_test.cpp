// Drawing the scene's light and air: the camera's sky where a scene has no Environment, and where
// it has one, its sky, clouds, sun and fog on the shapes and the sea.
#include "platform/ocean/ocean_simulation.h"
#include "platform/render/environment.h"
#include "platform/render/gl/gl_test_support.h"

namespace sw::test {
namespace {

float brightness(Vec3 c) {
    return c.r + c.g + c.b;
}

// A dusk of a low orange sun ahead (+z) under a dark blue zenith.
void makeDusk(Environment& e) {
    e.sunElevation = 6;
    e.sunAzimuth = 0;
    e.sunColor = {1.0f, 0.54f, 0.24f, 1.0f};
    e.sunIntensity = 0.85f;
    e.ambient = AmbientLight{0.5f, false, Vec3(0.0f)};
    e.zenithColor = {0.12f, 0.15f, 0.28f, 1.0f};
    e.horizonColor = {0.85f, 0.54f, 0.38f, 1.0f};
}

class SkyTest : public GlTest {
protected:
    Environment& environment() { return engine->scene().create("Air").addComponent<Environment>(); }
};

TEST_F(SkyTest, WithoutAnEnvironmentTheSkyIsTheCamerasBackground) {
    const Vec4 background{0.5f, 0.2f, 0.3f, 1.0f};
    const Vec3 haze = glm::mix(Vec3(background), Vec3(0.86f, 0.90f, 0.94f), 0.55f);
    Camera& up = camera({0, 0, 0}, {0, 1, 0});
    up.setBackgroundColor(background);
    EXPECT_LT(glm::distance(draw("sky-camera-up").at(kWidth / 2, kHeight / 2), Vec3(background)),
              0.01f);
    // Just below the horizon, where the sky is the haze alone (a pixel above, the gradient
    // toward the zenith begins steeply).
    up.transform().lookAt({0, 0, 100});
    const int horizon = kHeight / 2 - 1;
    EXPECT_LT(glm::distance(draw("sky-camera-horizon").at(kWidth / 2, horizon), haze), 0.01f);

    // An Environment takes over from every camera's background, and gives it back when it goes.
    Environment& dusk = environment();
    makeDusk(dusk);
    EXPECT_GT(glm::distance(draw("sky-environment").at(kWidth / 2, horizon), haze), 0.1f);
    dusk.setEnabled(false);
    EXPECT_LT(glm::distance(draw("sky-camera-again").at(kWidth / 2, horizon), haze), 0.01f);
}

TEST_F(SkyTest, ADuskSkyIsDarkerOverheadAndWarmerTowardTheSun) {
    camera({0, 0, 0}, {0, 30, 100});
    Picture day = draw("sky-day");
    makeDusk(environment());
    Picture dusk = draw("sky-dusk");
    const Vec3 dayTop = day.mean(0, kHeight - 20, kWidth, kHeight);
    const Vec3 duskTop = dusk.mean(0, kHeight - 20, kWidth, kHeight);
    EXPECT_LT(brightness(duskTop), brightness(dayTop) * 0.8f);
    // Low in the picture, near the sun: more red than blue, where the day's sky is bluer.
    const Vec3 dayLow = day.mean(kWidth / 2 - 20, 0, kWidth / 2 + 20, 20);
    const Vec3 duskLow = dusk.mean(kWidth / 2 - 20, 0, kWidth / 2 + 20, 20);
    EXPECT_LT(dayLow.r, dayLow.b);
    EXPECT_GT(duskLow.r, duskLow.b + 0.2f);
}

TEST_F(SkyTest, CloudsCoverAboutTheirShareOfTheSkyAndDrift) {
    Camera& cam = camera({0, 0, 0}, {0, 1, 0});
    Environment& e = environment();
    e.sunElevation = -30;  // no sun in the picture
    e.zenithColor = {0.1f, 0.3f, 0.8f, 1.0f};
    e.horizonColor = {0.1f, 0.3f, 0.8f, 1.0f};
    e.cloudColor = {0.9f, 0.9f, 0.9f, 1.0f};
    // A pixel is clouded when it is nearer the clouds' grey than the sky's blue; the share is
    // taken all around the sky, high above the horizon's haze.
    auto clouded = [&](const std::string& name) {
        int n = 0, all = 0;
        for (int yaw = 0; yaw < 360; yaw += 45) {
            const float a = glm::radians(static_cast<float>(yaw));
            cam.transform().lookAt({std::sin(a), 1.2f, std::cos(a)});
            Picture p = draw(name + "-" + std::to_string(yaw));
            for (int y = 0; y < kHeight; y += 4)
                for (int x = 0; x < kWidth; x += 4, ++all)
                    n += p.at(x, y).b - p.at(x, y).r < 0.35f ? 1 : 0;
        }
        return static_cast<float>(n) / static_cast<float>(all);
    };
    struct Case {
        float cover, least, most;
    };
    const Case cases[] = {{0.0f, 0.0f, 0.0f}, {0.5f, 0.25f, 0.75f}, {0.9f, 0.85f, 1.0f}};
    for (const Case& c : cases) {
        e.cloudCover = c.cover;
        const float share = clouded("clouds-" + std::to_string(c.cover));
        EXPECT_GE(share, c.least) << "cover " << c.cover;
        EXPECT_LE(share, c.most) << "cover " << c.cover;
    }
    e.cloudCover = 0.5f;
    Picture now = draw("clouds-now");
    for (int i = 0; i < 60; ++i)
        engine->frame(0.3f);
    Picture later = draw("clouds-later");
    float moved = 0.0f;
    for (int x = 0; x < kWidth; x += 4)
        moved += glm::distance(now.at(x, kHeight / 2), later.at(x, kHeight / 2));
    EXPECT_GT(moved, 1.0f);
}

TEST_F(SkyTest, TheSunLightsShapesFromWhereItStandsInItsColour) {
    // A white ball ahead; the sun from the right (+x) or the left, white or orange.
    struct Case {
        float azimuth;
        Vec4 color;
        bool rightLit;
        bool warm;
    };
    const Case cases[] = {
        {90.0f, Vec4(1.0f), true, false},
        {270.0f, Vec4(1.0f), false, false},
        {90.0f, {1.0f, 0.5f, 0.2f, 1.0f}, true, true},
    };
    for (const Case& c : cases) {
        freshScene();
        Camera& cam = camera({0, 0, 0}, {0, 0, 1});
        shape(PrimitiveShape::Sphere, {0, 0, 6}, Vec4(1.0f), Vec3(3.0f));
        Environment& e = environment();
        e.sunElevation = 0;
        e.sunAzimuth = c.azimuth;
        e.sunColor = c.color;
        e.ambient = AmbientLight{0.2f, true, Vec3(0.2f)};
        Picture p = draw("sun-" + std::to_string(c.azimuth));
        const Vec3 right = p.at(cam.worldToScreenPoint({1.2f, 0, 5.2f}));
        const Vec3 left = p.at(cam.worldToScreenPoint({-1.2f, 0, 5.2f}));
        EXPECT_EQ(brightness(right) > brightness(left) + 0.5f, c.rightLit) << c.azimuth;
        EXPECT_EQ(brightness(left) > brightness(right) + 0.5f, !c.rightLit) << c.azimuth;
        const Vec3 lit = c.rightLit ? right : left;
        EXPECT_EQ(lit.r > lit.b + 0.3f, c.warm) << c.azimuth;
    }
}

TEST_F(SkyTest, DenseFogHidesFarShapesInTheHorizonColour) {
    const Vec4 red{0.9f, 0.1f, 0.1f, 1.0f};
    struct Case {
        float density;
        bool hidden;
    };
    for (const Case& c : {Case{0.0005f, false}, Case{0.006f, true}}) {
        freshScene();
        Camera& cam = camera({0, 0, 0}, {0, 0, 1}, 1000.0f);
        shape(PrimitiveShape::Sphere, {0, 0, 700}, red, Vec3(60.0f)).material().emission = red;
        Environment& e = environment();
        e.horizonColor = {0.5f, 0.52f, 0.55f, 1.0f};
        e.fogDensity = c.density;
        const Vec3 seen =
            draw("fog-" + std::to_string(c.density)).at(cam.worldToScreenPoint({0, 0, 700}));
        EXPECT_EQ(glm::distance(seen, Vec3(0.5f, 0.52f, 0.55f)) < 0.05f, c.hidden)
            << c.density << ": " << seen.r << " " << seen.g << " " << seen.b;
    }
}

TEST_F(SkyTest, TheSeaDarkensInADimLightUnderTheSameSky) {
    OceanSettings s;
    s.windSpeed = 8.0f;
    OceanSimulation ocean(s);
    ocean.update(1.0f);
    renderer->setOceanSource([&ocean](Engine&) { return &ocean; });
    // Looking down, where the water's own colour shows more than the sky it reflects.
    camera({0, 5, 0}, {0, 0, 4}, 800.0f);
    Environment& e = environment();
    const Vec3 bright = draw("sea-bright").mean(0, 0, kWidth, kHeight);
    e.sunIntensity = 0.3f;
    e.ambient = AmbientLight{0.2f, false, Vec3(0.0f)};
    const Vec3 dim = draw("sea-dim").mean(0, 0, kWidth, kHeight);
    EXPECT_LT(brightness(dim), brightness(bright) * 0.7f);
    renderer->setOceanSource(nullptr);
}

}  // namespace
}  // namespace sw::test
