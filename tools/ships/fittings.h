// Fittings that several ships carry: navigation lights, masts, radar scanners, rows of windows,
// fender tyres and the default hull paint.
#pragma once

#include "hull.h"
#include "shapes.h"

namespace ships {

// The sidelights on either side of a wheelhouse at `z`, `halfWidth` out from the centre line,
// and the white masthead light on top of a mast at `masthead`.
void navigationLights(Mesh& mesh, float y, float z, float halfWidth, vec3 masthead);

// A pole mast from `base` up by `height`, with a yard across near its top.
void mast(Mesh& mesh, vec3 base, float height, float radius, float yard);

// A radar scanner: a pedestal and a bar across, on top of `base`.
void radar(Mesh& mesh, vec3 base, float width);

// `count` windows evenly along a face, between heights v0 and v1 of it (shares of its height).
void windowRow(const Block& block, int glass, Face face, int count, float v0, float v1,
               float gap = 0.15f);

// Tyres hung along both sides of the hull, from z0 to z1.
void fenderTyres(Mesh& mesh, const Hull& hull, float z0, float z1, int count);

// Antifouling up to the waterline, a dark boot top, then the topsides; a stripe optional.
Paint hullPaint(const Lines& lines, const Material& topsides, const Material& deck,
                const Material& bulwarkInside);

// Where the still water meets a hull floated as its template floats it: 40 % of the hull's
// depth under water.
float waterlineY(const Lines& lines);

}  // namespace ships
