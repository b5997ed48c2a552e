// Internal to the GL renderer: coarser copies of a mesh for when it is small on screen. A software
// rasteriser pays for every triangle it is given, however few pixels that triangle covers, so a
// prop of a thousand triangles a few pixels across costs as much as a wall. The copies merge the
// vertices that share a cell of a grid into one, the cells at most 0.7 pixels across at the sizes
// the copy is drawn at, so that no vertex moves by more than about a pixel; whatever looks
// different is too small to see, and switching between copies does not show.
#pragma once

#include "platform/render/gl/asset_mesh.h"

namespace sw::gl {

// The copies of a mesh besides the full one.
inline constexpr int kCoarserMeshes = 5;

// Which copy to draw for a mesh whose bounding sphere is `pixels` pixels in radius on screen:
// 0 for the mesh itself, 1 … kCoarserMeshes for ever coarser ones.
int detailLevel(float pixels);

// The grid cell for copy `level` (1 … kCoarserMeshes) of a mesh of bounding radius `radius`.
float detailCell(int level, float radius);

// `mesh` with the vertices in each cell of a grid of `cell` drawn to one place (their mean), and
// the triangles that this leaves without area dropped (all of them, for a mesh much thinner than a
// cell, which is then better drawn with a finer copy). Merged vertices keep their colour, glow
// and rough facing apart, so that colours never blend and flat faces stay flat; they still share
// the one place, so that a closed mesh stays closed.
AssetMeshData coarserMesh(const AssetMeshData& mesh, float cell);

}  // namespace sw::gl
