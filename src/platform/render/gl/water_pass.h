// Internal to the GL renderer: the sea surface. A disc of rings around the camera (water_rings.h),
// fine near it and coarser with distance out to the far clip, is displaced in the vertex shader
// by the ocean simulation's height and choppy displacement fields, which repeat every tile; the
// waves flatten with distance, where the rings grow too coarse to carry them. The water shader
// colours by depth (wave troughs darker) and view angle (the sky reflected at grazing angles), adds
// the sun's glint and foam on the crests, and fogs toward the horizon. Bands of rings past the
// ripples' and the waves' reach, and the parts of sectors away from the wakes, are drawn by
// shaders without them: the same picture for less. The
// wakes of the scene come in through the foam map (wake_foam.h): foam and shadows drawn into the
// surface, and the water raised where the bow waves stand.
#pragma once

#include <string>
#include <vector>

#include "platform/render/gl/shader.h"
#include "platform/render/gl/texture.h"
#include "platform/render/gl/view.h"
#include "platform/render/gl/wake_foam.h"
#include "platform/render/gl/water_rings.h"

namespace sw {
class OceanSimulation;
class Wake;
}  // namespace sw

namespace sw::gl {

class WaterPass {
public:
    // The shaders: all detail; without the wakes' map; without ripples; without either; calm.
    static constexpr int kDetailLevels = 5;

    WaterPass() = default;
    ~WaterPass();
    WaterPass(const WaterPass&) = delete;
    WaterPass& operator=(const WaterPass&) = delete;

    bool init(std::string& error);
    // Uploads the simulation's current fields (skipped when they have not moved on).
    void update(const OceanSimulation& ocean);
    // Draws the wakes, with the hulls' shadows or without, into the foam map that the next draws
    // show, placed around `view`'s camera. Before anything else of the frame is drawn: it draws
    // into a target of its own.
    void drawWakes(const std::vector<const Wake*>& wakes, bool shadows, const View& view);
    void draw(const View& view);
    // Of the last draw, the sectors drawn out to the far clip (the others not as far, or not at
    // all).
    int sectorsDrawn() const { return sectorsDrawn_; }
    // Of the last draw, the sea's triangles, and those of them drawn with the wakes' map.
    int trianglesDrawn() const { return trianglesDrawn_; }
    int wakeTrianglesDrawn() const { return wakeTrianglesDrawn_; }
    // Of the last draw, metres from the camera within which the sea covers every ray that meets
    // its rest level: out to its rings' outer edge, or 0 when the camera was not above every
    // crest.
    float reach() const { return reach_; }
    // The quads of wake foam and shadow of the last drawWakes.
    int wakeQuads() const { return wakeFoam_.quads(); }

private:
    void buildMesh();
    void setUniforms(ShaderProgram& shader, const View& view);
    float gridCell() const;
    float calmRadius() const;

    // One draw of the sea: bands `from` to `to` of a sector, by one of the shaders.
    struct Draw {
        int shader, sector, from, to;
    };

    ShaderProgram shaders_[kDetailLevels];
    Texture displacement_;
    Texture slope_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    WaterRings rings_;
    WakeFoam wakeFoam_;
    std::vector<Draw> draws_;               // of the last draw, kept for their storage
    std::vector<int> firstBand_, endBand_;  // by sector, the bands of the last draw
    int sectorsDrawn_ = 0;
    int trianglesDrawn_ = 0;
    int wakeTrianglesDrawn_ = 0;
    float reach_ = 0.0f;
    float highestCrest_ = 0.0f;  // metres above the rest level, of the uploaded field
    float farthestMove_ = 0.0f;  // metres, the most the uploaded field moves a vertex, and more
    const OceanSimulation* uploadedFrom_ = nullptr;
    float uploadedTime_ = -1.0f;
    float tileSize_ = 1.0f;
    int gridSize_ = 1;
};

}  // namespace sw::gl
